// ComputePrediction over a full 9999-draw history with the whole history as
// the search range: the real results of draws 1-7054, repeated up to 9999.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/install.h"
#include "predict/prediction.h"

namespace kav34 {
namespace {

SharedState FullHistory(GameKind game) {
  const char* file = game == GameKind::Numbers3 ? "/numbers3_history.csv" : "/numbers4_history.csv";
  std::ifstream in(std::string(KAV34_DATA_DIR) + file, std::ios::binary);
  std::ostringstream csv;
  csv << in.rdbuf();
  std::vector<std::pair<std::string, std::string>> draws;
  Status st = ParseResultsTable(csv.str(), Digits(game), &draws);
  if (!st.ok() || draws.empty())
    throw std::runtime_error("cannot read the results: " + st.message());

  SharedState s;
  EnsureDrawCapacity(s, game, kMaxDraw);
  for (int k = 1; k <= kMaxDraw; ++k) {
    const auto& [number, payout] = draws[static_cast<size_t>(k - 1) % draws.size()];
    Numbers(s, game)[k] = number;
    Payouts(s, game)[k] = payout;
  }
  Count(s, game) = kMaxDraw;
  TenBaseOf(s, game) = TenBase(kMaxDraw);
  return s;
}

void BM_ComputePrediction(benchmark::State& state, GameKind game, bool ten_draw) {
  const SharedState s = FullHistory(game);
  const int to = ten_draw ? TenBase(Count(s, game)) : Count(s, game);
  LcgRandom random(20240307);
  for (auto _ : state) {
    PredictionRows rows = ComputePrediction(s, game, 1, to, random);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * to);
}

BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers3EveryDraw, GameKind::Numbers3, false);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers3TenDraw, GameKind::Numbers3, true);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers4EveryDraw, GameKind::Numbers4, false);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers4TenDraw, GameKind::Numbers4, true);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
