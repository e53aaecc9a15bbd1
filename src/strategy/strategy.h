// The common ways players choose their numbers, as rows bought draw by draw:
// for every draw of a range, the rows a strategy buys computed from the draws
// before it only. Judging the rows is left to the caller.
//
// Draws are counted as the analysis counts them: a draw whose entry is not a
// D-digit number (a skipped draw) is no draw; it is neither bought nor
// counted, and it neither ends nor lengthens a blank. "Held draws" below are
// the others.
//
// Every strategy buys the same draws: a held draw with at least N held draws
// before it (N the search count). That is what the prediction needs, and so
// every strategy is judged on the same draws, its first ones included.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/rules.h"
#include "core/services.h"
#include "core/state.h"

namespace kav34 {

enum class Strategy {
  // Rows 1-3 of the prediction window: ComputePrediction over draws
  // k-N..k-1 (by draw number, as the backtest runs it).
  kPrediction,
  // Rows 4 and 5 of the same prediction, random by construction.
  kPredictionRandom,
  // Row i takes, at each position, the i-th most frequent digit of that
  // position over the last N held draws; equal counts: the digit seen more
  // recently at that position first (over the whole history before k), then
  // the smaller digit.
  kHot,
  // The same with the least frequent digits; equal counts: the digit seen
  // longer ago first (never seen before all), then the smaller digit.
  kCold,
  // The five numbers with the longest current blank (held draws since they
  // last came up; never: every held draw), equal blanks by the smaller
  // number. Meant for straight and set.
  kOverdue,
  // The five box combinations (a number's digits in ascending order) with
  // the longest current blank, each bought as its sorted digits; only
  // combinations sold as box take part (not 777). Meant for box and set.
  kOverdueBox,
  // 引っ張り: the numbers of the last five held draws, the latest first;
  // a number that came up twice among them is bought once.
  kRepeat,
  // Row i takes, at each position, the digit that followed the last held
  // draw's digit at that position the i-th most often, over every pair of
  // consecutive held draws before k; equal counts: the smaller digit.
  kFollow,
  // The user's numbers (StrategyOptions::favourites), the same every draw.
  kFavourites,
  // Five numbers whose digits are uniform over 0-9, from the caller's
  // source; they may repeat.
  kRandom,
};

inline constexpr Strategy kStrategies[] = {
    Strategy::kPrediction, Strategy::kPredictionRandom, Strategy::kHot,    Strategy::kCold,
    Strategy::kOverdue,    Strategy::kOverdueBox,       Strategy::kRepeat, Strategy::kFollow,
    Strategy::kFavourites, Strategy::kRandom,
};

// At most this many rows per draw.
inline constexpr int kStrategyRows = 5;

// "prediction", "prediction_random", "hot", "cold", "overdue", "overdue_box",
// "repeat", "follow", "favourites", "random": the command line's names.
const char* StrategyName(Strategy strategy);
std::optional<Strategy> StrategyByName(std::string_view name);
// The window's caption, plain words that promise nothing of the next draw:
// "最近多かった数字" …
const char* StrategyCaption(Strategy strategy);

// Whether the strategy's rows are meant to be judged as `bet`: the overdue
// numbers as straight and set, the overdue box combinations as box and set,
// every other strategy as any bet type the game sells.
bool MeantFor(GameKind game, Strategy strategy, BetType bet);

struct StrategyOptions {
  int search_count = 10;                // N, 1 to 1000
  std::vector<std::string> favourites;  // kFavourites: 1 to 5 different D-digit numbers
};

// Why the options cannot run `strategy` on `game` (the search count out of
// 1-1000; for kFavourites no numbers, more than five, one that is not D
// digits or one given twice), or empty.
std::string StrategyOptionsProblem(GameKind game, Strategy strategy,
                                   const StrategyOptions& options);

// Called for every draw bought with its rows (1 to kStrategyRows rows of
// Digits(game) digits); the rows are valid during the call only.
using BuyRows = std::function<void(int draw, std::span<const std::string> rows)>;

// Walks draws from..to of g (clamped to 1..g.Count) in order, calling `buy`
// for every draw bought with the rows of `strategy` computed from the draws
// before it. What the strategies count is kept up draw by draw from draw 1,
// so the rows of a draw do not depend on where the range starts (but for
// the random rows, drawn from `random` in the order of the draws bought).
// kPrediction and kPredictionRandom take the same random numbers as
// RunBacktest does over the same draws. Nothing is bought when the options
// have a StrategyOptionsProblem.
void WalkStrategy(Strategy strategy, const GameData& g, int from, int to,
                  const StrategyOptions& options, RandomSource& random, const BuyRows& buy);

// WalkStrategy a slice at a time, so that a window can run it from a timer:
// the same draws bought with the same rows. `g` and `random` must outlive it.
class StrategyWalk {
 public:
  StrategyWalk(Strategy strategy, const GameData& g, int from, int to,
               const StrategyOptions& options, RandomSource& random);
  ~StrategyWalk();
  // Walks up to `draws` more draws of the history (bought or not), calling
  // `buy` as WalkStrategy does; true once at the end.
  bool Step(int draws, const BuyRows& buy);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kav34
