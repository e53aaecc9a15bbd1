// Walk-forward backtest of the prediction: for each draw of a range, the
// five rows the prediction window would have proposed from the draws before
// it (every-draw mode, the saved search count), bought as straight, box,
// set and (Numbers3) mini, judged against the draw and paid with the draw's
// real payouts (the theoretical ones where a payout is not known, counted);
// beside every figure what a player buying uniform random rows gets. Then
// judged by money (judge/judge.h): rows 1-3, the prediction proper, and
// rows 4-5, random by construction, each bet type apart, Holm over them
// all; and the fair band of the cumulative 収支.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/payouts.h"
#include "check/rules.h"
#include "core/services.h"
#include "core/state.h"
#include "judge/judge.h"
#include "strategy/strategy.h"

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
  // The draws bought whose payout of this bet type was not known: the
  // random player's expectation took TheoreticalPayout on them, and so did
  // the rows' winnings on those of them the rows won (theoretical_wins).
  int theoretical_draws = 0;
  int theoretical_wins = 0;
  // A player buying as many rows on the same draws, each uniform among the
  // numbers this bet type can buy: the exact expectation of its winnings
  // and hits.
  double random_won = 0;
  double random_hits = 0;

  double ReturnRate() const { return paid == 0 ? 0.0 : static_cast<double>(won) / paid; }
};

// The rows of a prediction are judged apart: rows 1-3 (Strategy::kPrediction)
// are the prediction proper, rows 4-5 (kPredictionRandom) random by
// construction.
struct BacktestVerdict {
  Strategy part = Strategy::kPrediction;
  BetType bet = BetType::Straight;
  Judgement judgement;  // flagged by Holm over every verdict of the backtest
};

// The fair band of the cumulative 収支 at a draw: what buying the same rows
// gives under fair draws, its expectation and central 95 % (simulated, the
// judging's seed); never below what was paid, as winnings are never below 0.
struct BalanceBand {
  int draw = 0;
  double expected = 0, low = 0, high = 0;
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
  // Once judged: by part, then bet type; the options they were judged with.
  std::vector<BacktestVerdict> verdicts;
  JudgeOptions judging;
  // Once judged: at most kBandPoints draws, evenly spread, the last included.
  std::vector<BalanceBand> band;
  // Once judged: all five rows as every bet type, with what a year of them means.
  Judgement basket;
};

inline constexpr int kBandPoints = 400;
inline constexpr int kBandReplicates = 2000;

// The points of a band over `bought` draws: at most kBandPoints, evenly
// spread, the last included.
std::vector<int> BandIndices(int bought);
// A band of winnings (FairBand's) as the 収支's: less what was paid, at the
// draws' numbers (`draws` giving each of the book's draws its number).
std::vector<BalanceBand> AsBalance(const std::vector<BandPoint>& points,
                                   std::span<const int> draws);
// Why draws from..to cannot be backtested (outside the history, from > to,
// fewer draws before `from` than the search count), or empty.
std::string BacktestRangeProblem(const GameData& g, int from, int to);

// The backtest of draws from..to run a few draws at a time, so that a
// window can run it from a timer and show how far it got: first every draw
// is bought (the figures, the draws and their 収支 are then final), then the
// books of the judging are made, then judged. `random` gives rows 4 and 5
// of every prediction, in draw order.
class Backtest {
 public:
  // The range must pass BacktestRangeProblem. `g` and `random` must outlive the object;
  // nothing of `g` may change while it runs (the caller starts a new one after a change).
  Backtest(const GameData& g, int from, int to, RandomSource& random,
           const JudgeOptions& judging = {});
  // Runs up to `work` more draws of the range (skipped draws count as done); once every
  // draw is bought, adds up to `work` / 4 of them to the basket, then runs `work` / 4 units
  // of its band's fair histories, then adds `work` draws to the book of each test in turn,
  // judged for `work` units (JudgeFamily::Step). True when done.
  bool Step(int work);
  bool Done() const;
  // Every draw of the range bought: Result()'s bets and draws are final.
  bool Bought() const;
  // The history now holds draws up to `to` (> To()), the draws up to To()
  // as they were: the range goes on to `to`, as a backtest of From()..to
  // with the same random numbers would, and is judged again.
  void Extend(int to);
  int From() const;
  int To() const;
  int Next() const;  // the next draw to run (To()+1 once every draw is bought)
  // The judging: tests judged so far of how many.
  int Judged() const;
  int Tests() const;
  // What has been run so far; the verdicts and the band only once Done().
  const BacktestResult& Result() const;

 private:
  friend BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random,
                                    const JudgeOptions& judging);

  void RunDraw(int draw);
  // A bought draw into the basket / into the book of test `test` (of result_.verdicts).
  void BookBasket(const BacktestDraw& line);
  void BookDraw(size_t test, const BacktestDraw& line);
  // The verdicts to come, an empty basket, nothing judged.
  void NewBooks();
  // The band done: into the result.
  void MakeBand();

  const GameData& g_;
  int from_, to_, next_;
  RandomSource& random_;
  // The history as the prediction window saw it before the draw bought: the
  // same numbers with the count set back.
  GameData seen_;
  BacktestResult result_;
  long long balance_ = 0;
  // The book of the next test being made. The draws of result_.draws
  // before booked_ are in the basket, or once banded_ in this book.
  std::optional<JudgeBook> book_;
  size_t booked_ = 0;
  bool banded_ = false;  // the basket's band (if any) and year made, the basket gone
  bool band_made_ = false;
  // The band of the basket under way.
  std::optional<FairBandRun> band_run_;
  // All five rows as every bet type at once, for the band.
  JudgeBook basket_;
  // The tests, given their books one at a time.
  std::optional<JudgeFamily> judging_;
};

// The whole backtest of draws from..to at once; the range must pass
// BacktestRangeProblem.
BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random,
                           const JudgeOptions& judging = {});

}  // namespace kav34
