// Every strategy's rows over a full 9999-draw history (the real results of
// draws 1-7054, repeated up to 9999) with the default search count of 10,
// each game on its own and all of them together, next to one backtest of
// the prediction over the same draws.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "backtest/backtest.h"
#include "bench_data.h"
#include "strategy/strategy.h"

namespace kav34 {
namespace {

GameKind GameOf(int64_t digits) { return digits == 3 ? GameKind::Numbers3 : GameKind::Numbers4; }

// The rows of every draw bought, their characters counted so that none is
// left uncomputed.
size_t WalkAll(Strategy strategy, const GameData& g) {
  StrategyOptions options;
  options.favourites = {std::string(static_cast<size_t>(Digits(g.Kind)), '7')};
  LcgRandom random(20240307);
  size_t chars = 0;
  WalkStrategy(strategy, g, 1, g.Count, options, random,
               [&](int, std::span<const std::string> rows) {
                 for (const std::string& row : rows) chars += row.size();
               });
  return chars;
}

void BM_Strategy(benchmark::State& state) {
  const auto strategy = static_cast<Strategy>(state.range(0));
  const GameData& g = bench::FullHistories().Game(GameOf(state.range(1)));
  state.SetLabel(StrategyName(strategy));
  for (auto _ : state) benchmark::DoNotOptimize(WalkAll(strategy, g));
  state.SetItemsProcessed(state.iterations() * kMaxDraw);
}
BENCHMARK(BM_Strategy)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kStrategies) - 1, 1), {3, 4}})
    ->Unit(benchmark::kMillisecond);

// Every strategy over both games.
void BM_EveryStrategyBothGames(benchmark::State& state) {
  const SharedState& s = bench::FullHistories();
  for (auto _ : state) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      for (Strategy strategy : kStrategies)
        benchmark::DoNotOptimize(WalkAll(strategy, s.Game(game)));
    }
  }
}
BENCHMARK(BM_EveryStrategyBothGames)->Unit(benchmark::kMillisecond);

// The yardstick: the prediction backtested over draws 11-9999.
void BM_BacktestOfThePrediction(benchmark::State& state) {
  const GameData& g = bench::FullHistories().Game(GameOf(state.range(0)));
  LcgRandom random(20240307);
  for (auto _ : state) {
    BacktestResult result = RunBacktest(g, 11, kMaxDraw, random);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * (kMaxDraw - 10));
}
BENCHMARK(BM_BacktestOfThePrediction)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
