// Every common way of choosing numbers bought on the same draws, each as
// every bet type it is meant for, judged by money against fair draws as one
// family (Holm over every test shown together), with each one's cumulative
// 収支 and the fair band of a random player's, per bet type. Run a slice at a
// time, so that a window stays responsive.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest.h"
#include "check/rules.h"
#include "core/state.h"
#include "judge/judge.h"
#include "strategy/strategy.h"

namespace kav34 {

// One strategy bought as one bet type.
struct ComparedTest {
  Strategy strategy = Strategy::kPrediction;
  BetType bet = BetType::Straight;
  Judgement judgement;  // once judged, flagged by Holm over the whole comparison
  // The cumulative 収支 (won - paid) after each draw bought, by draw.
  std::vector<std::pair<int, long long>> balance;
};

struct ComparisonResult {
  int search_count = 0;
  uint32_t seed = 0;  // of the random rows (the random strategy, rows 4-5 of the prediction)
  JudgeOptions judging;
  std::vector<ComparedTest> tests;
  // Once judged: per bet type the game sells, the fair band of the random
  // strategy's 収支 (at most kBandPoints draws).
  std::vector<std::pair<BetType, std::vector<BalanceBand>>> bands;
};

// The tests of a comparison: every strategy, as every bet type it is meant
// for. Favourites without numbers are left out when `favourites_optional`;
// any other strategy the options cannot run is a problem ("お気に入り: …").
std::vector<std::pair<Strategy, BetType>> ComparisonTests(GameKind game,
                                                          const StrategyOptions& options,
                                                          bool favourites_optional,
                                                          std::string* problem);

// True when no test bought a single draw (a range before the search count
// is reached): there is nothing to judge.
bool NothingBought(const ComparisonResult& result);

// Called for every draw a test buys, with its rows and what they paid and won.
using ComparedBuy = std::function<void(const ComparedTest& test, int draw,
                                       std::span<const std::string> rows, const DrawOdds& odds)>;

class Comparison {
 public:
  // Draws from..to of g (within 1..g.Count); `g` must outlive the object and
  // not change while it runs. `tests` as ComparisonTests gives them.
  Comparison(const GameData& g, int from, int to, const StrategyOptions& options, uint32_t seed,
             std::vector<std::pair<Strategy, BetType>> tests, const JudgeOptions& judging = {});
  ~Comparison();
  // Up to `work` units: `work` / 4 draws of the strategy being walked, then
  // `work` / 4 units of a bet type's band, then `work` units of the judging
  // (JudgeFamily::Step); true when done.
  bool Step(int work);
  bool Done() const;
  // For the progress: strategies walked of how many, tests judged of how many.
  int Walked() const;
  int Strategies() const;
  int Judged() const;
  int Tests() const;
  const ComparisonResult& Result() const;
  // The result moved out; once done, and the last call on the object.
  ComparisonResult TakeResult();
  // Sees every draw bought (for a listing draw by draw); set before the first Step.
  void OnBuy(ComparedBuy buy) { buy_ = std::move(buy); }

 private:
  // The walk of one strategy: begun, and each draw it buys.
  void StartWalk(Strategy strategy);
  void Buy(int draw, std::span<const std::string> rows);
  // The fair band of one bet type's random strategy, once run.
  void AddBand(size_t test);

  const GameData& g_;
  int from_, to_;
  StrategyOptions options_;
  std::vector<Strategy> strategies_;  // to walk, in order
  size_t walked_ = 0;
  // The strategy being walked: its random rows, its tests and their 収支 so far.
  LcgRandom walk_random_;
  std::optional<StrategyWalk> walk_;
  std::vector<size_t> mine_;
  std::vector<long long> balance_;
  std::vector<size_t> band_tests_;  // the random strategy's tests, whose bands are still to come
  std::optional<FairBandRun> band_run_;  // the band of the first of them under way
  ComparisonResult result_;
  std::vector<JudgeBook> books_;  // by test
  std::optional<JudgeFamily> judging_;
  // The books made, into the family that judges them (the edges of the
  // largest of each bet type wanted).
  void StartJudging();
  ComparedBuy buy_;
};

}  // namespace kav34
