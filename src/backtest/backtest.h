// Walk-forward backtest of the prediction: for each draw of a range, the
// five rows the prediction window would have proposed from the draws before
// it (every-draw mode, the saved search count), bought as straight, box,
// set and (Numbers3) mini, judged against the draw and paid with the draw's
// real payouts (the theoretical ones where a payout is not known, counted);
// beside every figure what a player buying uniform random rows gets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/payouts.h"
#include "check/rules.h"
#include "core/services.h"
#include "core/state.h"

namespace kav34 {

inline constexpr int kRowPrice = 200;  // yen per row and bet type

// The search count the prediction window starts with: the saved one, 10
// when none is saved, kept within 10 ... 1000 as the window's bar keeps it.
int SavedSearchCount(const GameData& g);

struct BetFigures {
  BetType bet = BetType::Straight;
  int rows = 0;  // rows bought
  int hits = 0;  // rows that won
  long long paid = 0;
  long long won = 0;
  // The draws bought whose payout of this bet type was not known: their
  // wins and the random player's expectation took TheoreticalPayout.
  int theoretical_draws = 0;
  // A player buying as many rows on the same draws, each uniform among the
  // numbers this bet type can buy: the exact expectation of its winnings
  // and hits, and the central 95 % interval of its hits.
  double random_won = 0;
  double random_hits = 0;
  int random_hits_low = 0;
  int random_hits_high = 0;

  double ReturnRate() const { return paid == 0 ? 0.0 : static_cast<double>(won) / paid; }
  bool WithinRandom() const { return hits >= random_hits_low && hits <= random_hits_high; }
};

struct BacktestDraw {
  int draw = 0;
  std::array<std::string, 5> rows;
  std::array<int, 4> hits{};  // by BetType
  long long paid = 0;
  long long won = 0;
  long long balance = 0;  // won - paid over this and every earlier draw of the range
  // A player buying as many uniform random rows of each bet type on the same
  // draws, all bet types together: the expectation of its balance over this
  // and every earlier draw of the range, and the standard deviation of that
  // balance (every row wins independently).
  double random_balance = 0;
  double random_sd = 0;
};

struct BacktestResult {
  int search_count = 0;
  std::vector<BetFigures> bets;     // straight, box, set and (Numbers3) mini
  std::vector<BacktestDraw> draws;  // the draws bought (skipped draws are not)
};

// Why draws from..to cannot be backtested (outside the history, from > to,
// fewer draws before `from` than the search count), or empty.
std::string BacktestRangeProblem(const GameData& g, int from, int to);

// The backtest of draws from..to run a few draws at a time, so that a
// window can run it from a timer and show how far it got. `random` gives
// rows 4 and 5 of every prediction, in draw order.
class Backtest {
 public:
  // The range must pass BacktestRangeProblem. `g` and `random` must outlive the object;
  // nothing of `g` may change while it runs (the caller starts a new one after a change).
  Backtest(const GameData& g, int from, int to, RandomSource& random);
  // Runs up to `draws` more draws of the range (skipped draws count as done); true when the
  // whole range is done (the random player's hit intervals are then filled in).
  bool Step(int draws);
  bool Done() const;
  int From() const;
  int To() const;
  int Next() const;  // the next draw to run (To()+1 when done)
  // What has been run so far; the hit intervals only once Done().
  const BacktestResult& Result() const;

 private:
  friend BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random);

  void RunDraw(int draw);
  void Finish();

  const GameData& g_;
  int from_, to_, next_;
  RandomSource& random_;
  // The history as the prediction window saw it before the draw bought: the
  // same numbers with the count set back.
  GameData seen_;
  BacktestResult result_;
  long long balance_ = 0;
  double random_balance_ = 0;
  double random_variance_ = 0;
  // Every bought draw's rows of each bet type with their chance, by result_.bets.
  std::vector<std::vector<std::pair<int, double>>> random_rows_;
};

// The whole backtest of draws from..to at once; the range must pass
// BacktestRangeProblem.
BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random);

}  // namespace kav34
