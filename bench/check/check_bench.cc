// The payout list of a full 9999-draw history, and one press of the check
// button (five filled rows) for each bet type.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_data.h"
#include "check/rules.h"
#include "core/install.h"
#include "stats/payout_lines.h"

namespace kav34 {
namespace {

using bench::FullHistories;

// Only an argument of 3 selects Numbers3; any other value selects Numbers4.
GameKind GameOf(const benchmark::State& state) {
  return state.range(0) == 3 ? GameKind::Numbers3 : GameKind::Numbers4;
}

void BM_PayoutListAllDraws(benchmark::State& state) {
  const SharedState& s = FullHistories();
  const GameKind game = GameOf(state);
  for (auto _ : state) {
    size_t chars = 0;
    // Every draw from 1 to Count is turned into its line, and the lengths are summed so
    // DoNotOptimize keeps the work from being dropped.
    for (int draw = 1; draw <= s.Game(game).Count; ++draw) {
      std::optional<std::string> line = PayoutListLine(s.Game(game), draw);
      chars += line ? line->size() : 0;
    }
    benchmark::DoNotOptimize(chars);
  }
  // The item count assumes that Count equals kMaxDraw, which FullHistories sets.
  state.SetItemsProcessed(state.iterations() * kMaxDraw);
}
BENCHMARK(BM_PayoutListAllDraws)->Arg(3)->Arg(4);

void BM_CheckFiveRows(benchmark::State& state) {
  const GameKind game = GameOf(state);
  // The second argument is the bet type cast to int at registration and cast back here.
  const BetType bet = static_cast<BetType>(state.range(1));
  const bool n3 = game == GameKind::Numbers3;
  // Each winning number repeats the digit 1, and the bought rows below are written against these
  // exact digits.
  const std::string winning = n3 ? "112" : "1123";
  // A same-order hit, an other-order hit, a one-digit number, a miss and a
  // partly filled row: every path of the rules.
  const std::vector<BoughtRow> rows = n3 ? std::vector<BoughtRow>{{"1", "1", "2"},
                                                                  {"2", "1", "1"},
                                                                  {"5", "5", "5"},
                                                                  {"4", "5", "6"},
                                                                  {"", "1", "2"}}
                                         : std::vector<BoughtRow>{{"1", "1", "2", "3"},
                                                                  {"3", "2", "1", "1"},
                                                                  {"5", "5", "5", "5"},
                                                                  {"4", "5", "6", "7"},
                                                                  {"1", "1", "2", ""}};
  for (auto _ : state) {
    // The inputs never change, so each iteration repeats the same check over all the rows.
    std::vector<CheckOutcome> outcomes = CheckRows(game, bet, winning, rows);
    benchmark::DoNotOptimize(outcomes.data());
  }
  // Each iteration counts kCheckRows items.
  state.SetItemsProcessed(state.iterations() * kCheckRows);
}
// Five cases are registered: Numbers3 with straight, box and mini, and Numbers4 with straight and
// set.
BENCHMARK(BM_CheckFiveRows)
    ->Args({3, static_cast<int>(BetType::Straight)})
    ->Args({3, static_cast<int>(BetType::Box)})
    ->Args({3, static_cast<int>(BetType::Mini)})
    ->Args({4, static_cast<int>(BetType::Straight)})
    ->Args({4, static_cast<int>(BetType::Set)});

}  // namespace
}  // namespace kav34

// The macro provides the main that parses the flags and runs the benchmarks above.
BENCHMARK_MAIN();
