// ComputePrediction over a full 9999-draw history with the whole history as
// the search range: the real results of draws 1-7054, repeated up to 9999.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "core/install.h"
#include "predict/prediction.h"

namespace kav34 {
namespace {

void BM_ComputePrediction(benchmark::State& state, GameKind game, bool ten_draw) {
  const SharedState& s = bench::FullHistories();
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
