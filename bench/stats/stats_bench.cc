// Each statistics view over a full history of 9999 draws, counting all of
// them: the real results of draws 1-7054, continued by repeating them.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "core/install.h"
#include "core/state.h"
#include "core/text.h"
#include "stats/appearance.h"
#include "stats/digit_count.h"
#include "stats/pairs.h"
#include "stats/search.h"

namespace kav34 {
namespace {

using bench::FullHistories;

GameKind GameOf(const benchmark::State& state) {
  return state.range(0) == 3 ? GameKind::Numbers3 : GameKind::Numbers4;
}

void BM_DigitAppearances(benchmark::State& state) {
  const SharedState& s = FullHistories();
  const GameKind game = GameOf(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CountDigitAppearances(s.Game(game).Numbers, 1, kMaxDraw, Digits(game)));
  }
}
BENCHMARK(BM_DigitAppearances)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// Columns, list lines and count line: what the window needs for one showing.
void BM_DigitCountTable(benchmark::State& state) {
  const SharedState& s = FullHistories();
  const GameKind game = GameOf(state);
  for (auto _ : state) {
    LeadingDigitColumns columns =
        BuildLeadingDigitColumns(s.Game(game).Numbers, 1, kMaxDraw, Digits(game));
    benchmark::DoNotOptimize(CountTableLines(columns));
    benchmark::DoNotOptimize(CountLine(columns));
  }
}
BENCHMARK(BM_DigitCountTable)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// Upper and lower pairs, as one range selection counts them.
void BM_PairCounts(benchmark::State& state) {
  const SharedState& s = FullHistories();
  const GameKind game = GameOf(state);
  const int digits = Digits(game);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CountPairs(s.Game(game).Numbers, 1, kMaxDraw, PairFirstCharacter(PairKind::Upper, digits)));
    benchmark::DoNotOptimize(
        CountPairs(s.Game(game).Numbers, 1, kMaxDraw, PairFirstCharacter(PairKind::Lower, digits)));
  }
}
BENCHMARK(BM_PairCounts)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// One leading digit lists about a tenth of all draws; a whole number lists
// a handful with their payouts.
void BM_SameNumberSearch(benchmark::State& state) {
  const SharedState& s = FullHistories();
  const GameKind game = GameOf(state);
  const std::string pattern(state.range(1) == 1 ? "1" : s.Game(game).Numbers[kMaxDraw]);
  for (auto _ : state) {
    std::vector<Match> matches = MatchDraws(s.Game(game), pattern, 1, MatchOrder::OldestFirst);
    benchmark::DoNotOptimize(BuildMatchList(game, SearchKind::Enter, Len(pattern), matches));
  }
}
BENCHMARK(BM_SameNumberSearch)
    ->ArgsProduct({{3, 4}, {1, 0}})
    ->ArgNames({"game", "one_digit"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
