// Walk-forward backtest of the prediction: for each draw of a range, the
// five rows the prediction window would have proposed from the draws before
// it (every-draw mode, the saved search count), bought as straight, box,
// set and (Numbers3) mini, judged against the draw and paid with its real
// straight payout or the theoretical payouts of the other bet types; beside
// every figure what a player buying uniform random rows gets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "check/rules.h"
#include "core/services.h"
#include "core/state.h"

namespace kav34 {

inline constexpr int kRowPrice = 200;  // yen per row and bet type

// The search count the prediction window starts with: the saved one, 10
// when none is saved, kept within 10 ... 1000 as the window's bar keeps it.
int SavedSearchCount(const SharedState& s, GameKind game);

// The yen one winning row of `bet` pays in theory at a payout rate of 45 %,
// rounded down to 100 yen: straight 200 × 0.45 × 10^D; box that divided by
// the number of orders of the winning digits; set half the straight plus
// half the box when in order, else half the box; mini 200 × 0.45 × 100.
// 0 for a winning number of one repeated digit with box or set (it cannot
// be bought so) and for mini on Numbers4.
long long TheoreticalPayout(GameKind game, BetType bet, std::string_view winning, bool same_order);

struct BetFigures {
  BetType bet = BetType::Straight;
  int rows = 0;  // rows bought
  int hits = 0;  // rows that won
  long long paid = 0;
  long long won = 0;
  // Everything but straight is paid with TheoreticalPayout.
  bool theoretical = false;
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
};

struct BacktestResult {
  int search_count = 0;
  std::vector<BetFigures> bets;     // straight, box, set and (Numbers3) mini
  std::vector<BacktestDraw> draws;  // the draws bought (skipped draws are not)
};

// Why draws from..to cannot be backtested (outside the history, from > to,
// fewer draws before `from` than the search count), or empty.
std::string BacktestRangeProblem(const SharedState& s, GameKind game, int from, int to);

// The backtest of draws from..to; the range must pass BacktestRangeProblem.
// `random` gives rows 4 and 5 of every prediction, in draw order.
BacktestResult RunBacktest(const SharedState& s, GameKind game, int from, int to,
                           RandomSource& random);

}  // namespace kav34
