// ComputePrediction over a full 9999-draw history with the whole history as
// the search range: the real results of draws 1-7054, repeated up to 9999.
// The backtest of that whole history, next to the one prediction of ten
// draws it makes for every draw.
#include <benchmark/benchmark.h>

#include "backtest/backtest.h"
#include "bench_data.h"
#include "core/install.h"
#include "predict/prediction.h"

namespace kav34 {
namespace {

void BM_ComputePrediction(benchmark::State& state, GameKind game, bool ten_draw) {
  const SharedState& s = bench::FullHistories();
  const int to = ten_draw ? TenBase(s.Game(game).Count) : s.Game(game).Count;
  LcgRandom random(20240307);
  for (auto _ : state) {
    PredictionRows rows = ComputePrediction(s.Game(game), 1, to, random);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * to);
}

BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers3EveryDraw, GameKind::Numbers3, false);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers3TenDraw, GameKind::Numbers3, true);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers4EveryDraw, GameKind::Numbers4, false);
BENCHMARK_CAPTURE(BM_ComputePrediction, Numbers4TenDraw, GameKind::Numbers4, true);

void BM_PredictionOfTenDraws(benchmark::State& state, GameKind game) {
  const SharedState& s = bench::FullHistories();
  LcgRandom random(20240307);
  for (auto _ : state) {
    PredictionRows rows = ComputePrediction(s.Game(game), kMaxDraw - 9, kMaxDraw, random);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK_CAPTURE(BM_PredictionOfTenDraws, Numbers3, GameKind::Numbers3);
BENCHMARK_CAPTURE(BM_PredictionOfTenDraws, Numbers4, GameKind::Numbers4);

// Draws 11-9999, each bought from the ten draws before it.
void BM_BacktestWholeHistory(benchmark::State& state, GameKind game) {
  const SharedState& s = bench::FullHistories();
  LcgRandom random(20240307);
  for (auto _ : state) {
    BacktestResult result = RunBacktest(s.Game(game), 11, kMaxDraw, random);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * (kMaxDraw - 10));
}
BENCHMARK_CAPTURE(BM_BacktestWholeHistory, Numbers3, GameKind::Numbers3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BacktestWholeHistory, Numbers4, GameKind::Numbers4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
