// Every strategy's rows over a full 9999-draw history (the real results of
// draws 1-7054, repeated up to 9999) with the default search count of 10,
// each game on its own and all of them together, next to one backtest of
// the prediction over the same draws (now judged too); then the slices the
// analysis window's comparison runs, and the whole comparison.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "backtest/backtest.h"
#include "backtest/comparison.h"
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

// One slice of the comparison in the window: a strategy walked over the
// whole history with what its rows would win as every bet type it is meant
// for (the longest slice the window runs), then one slice of its judging
// (1000 simulated fair histories).
void BM_ComparisonSlice(benchmark::State& state) {
  const GameData& g = bench::FullHistories().Game(GameOf(state.range(1)));
  const auto strategy = static_cast<Strategy>(state.range(0));
  state.SetLabel(StrategyName(strategy));
  StrategyOptions options;
  std::vector<std::pair<Strategy, BetType>> tests;
  for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
    if (MeantFor(g.Kind, strategy, bet)) tests.emplace_back(strategy, bet);
  }
  for (auto _ : state) {
    Comparison comparison(g, 11, g.Count, options, 20240307, tests);
    comparison.Step(1000);  // the walk
    benchmark::DoNotOptimize(comparison.Result());
  }
}
BENCHMARK(BM_ComparisonSlice)
    ->ArgsProduct({{static_cast<int64_t>(Strategy::kPrediction),
                    static_cast<int64_t>(Strategy::kHot), static_cast<int64_t>(Strategy::kRandom)},
                   {3, 4}})
    ->Unit(benchmark::kMillisecond);

// One slice of judging: 1000 simulated fair histories of the random
// strategy's mini (Numbers3) or box (Numbers4) book, the most wins a draw.
void BM_JudgingSlice(benchmark::State& state) {
  const GameData& g = bench::FullHistories().Game(GameOf(state.range(0)));
  const BetType bet = g.Kind == GameKind::Numbers3 ? BetType::Mini : BetType::Box;
  for (auto _ : state) {
    Comparison copy(g, 11, g.Count, {}, 20240307, {{Strategy::kRandom, bet}});
    state.PauseTiming();
    copy.Step(1);  // walked
    copy.Step(1);  // the fair band: the book is ready to judge
    state.ResumeTiming();
    copy.Step(1000);
    benchmark::DoNotOptimize(copy.Judged());
  }
}
BENCHMARK(BM_JudgingSlice)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The whole comparison of both games as kav34-cli strategies runs it:
// every strategy walked and every test judged (20000 histories each).
void BM_WholeComparisonBothGames(benchmark::State& state) {
  const SharedState& s = bench::FullHistories();
  for (auto _ : state) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      StrategyOptions options;
      options.favourites = {std::string(static_cast<size_t>(Digits(game)), '7')};
      std::string problem;
      Comparison comparison(s.Game(game), 11, s.Game(game).Count, options, 20240307,
                            ComparisonTests(game, options, false, &problem));
      while (!comparison.Step(1 << 30)) {
      }
      benchmark::DoNotOptimize(comparison.Result());
    }
  }
}
BENCHMARK(BM_WholeComparisonBothGames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
