// Judging a way of buying numbers by money, not hits: the yen its rows won
// against what exactly those rows would win under fair draws, draw by draw,
// with p-values of both tails from the exact law of the winnings
// (judge/fair_law.h), the central 95 % of the return rate under fair draws,
// the edge the history would find and a year of the basket (Holm's
// correction over every test shown together is core/holm.h).
//
// Under fair draws the winning number is uniform. What a row would win if
// another number had come up is taken at the draw's payout level: the
// draw's straight payout, its box pool (box payout × the orders of the
// winning number) shared by the orders of the row, the set figures by their
// identities from those, its mini payout; where a payout is not known, the
// theoretical one. Rows are fixed before their draw, so the winnings minus
// their conditional expectation form a martingale; the null law is that of
// the sum of the draws' conditional laws.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/rules.h"
#include "core/holm.h"
#include "core/state.h"

namespace kav34 {

inline constexpr int kJudgeRowPrice = 200;

// Everything of one draw the judging needs: what was paid and won, and what
// each winning number would have paid the rows (one amount per number that
// pays anything; each number has probability 1 / 10^D).
struct DrawOdds {
  long long paid = 0;
  long long won = 0;
  std::vector<long long> amounts;
};

// The rows (each Digits(g.Kind) digits; unsellable ones are not bought)
// bought as `bet` on draw `draw` of g.
DrawOdds OddsOfDraw(const GameData& g, int draw, BetType bet, std::span<const std::string> rows);
// The same rows bought as each of `bets` at once: one winning number pays
// every bet type it wins.
DrawOdds OddsOfDraw(const GameData& g, int draw, std::span<const BetType> bets,
                    std::span<const std::string> rows);

// The draws of one way of buying and one bet type, as they are added.
class JudgeBook {
 public:
  explicit JudgeBook(GameKind game);
  void Add(const DrawOdds& odds);
  // Room for `draws` more draws of up to `rows` rows each, so that adding
  // them never copies what is held (the room is only address space until
  // used).
  void Reserve(size_t draws, size_t rows);

  int Draws() const { return static_cast<int>(starts_.size()); }
  long long Paid() const { return paid_; }
  long long Won() const { return won_; }
  // The yen the rows would win on average under fair draws.
  double Expected() const { return expected_; }
  // 10^D: each paying number of a draw comes up once in this many.
  double Numbers() const { return numbers_; }
  // Draw k's amounts (yen), one per number that pays, into `out`.
  void DrawAmounts(size_t k, std::vector<long long>* out) const;
  // What draw k cost.
  long long DrawPaid(size_t k) const { return paids_[k]; }

 private:
  friend struct JudgeRun;
  double numbers_;  // 10^D
  long long paid_ = 0, won_ = 0;
  double expected_ = 0;
  // Every draw's amounts, one after another: in 32 bits, as any real payout
  // fits, or all in 64 bits once one does not.
  std::vector<uint32_t> amounts_;
  std::vector<long long> wide_;
  bool is_wide_ = false;  // the amounts are in wide_
  size_t Amounts() const { return is_wide_ ? wide_.size() : amounts_.size(); }
  long long Amount(size_t i) const { return is_wide_ ? wide_[i] : amounts_[i]; }
  std::vector<uint32_t> starts_;  // where each draw's amounts start
  std::vector<long long> paids_;  // what each draw cost
  uint32_t most_ = 0;             // the most amounts of one draw
};

struct JudgeOptions {
  // The seed of the charts' pointwise bands (FairBand), and whether there
  // is a chart to band at all; no judgement depends on them.
  uint32_t seed = 1;
  bool band = true;
  // The level each test of the family is judged at, for the edge the
  // history would find (Holm's first step: the family's level over the
  // number of tests).
  double test_level = 0.05;
  // A year of the basket (0: no year), at the payout level of the book's
  // last year_draws draws.
  int year_draws = 245;
};

struct Judgement {
  int draws = 0;
  long long paid = 0, won = 0;
  double expected = 0;
  double p_value = 1;  // P(winnings >= won) under fair draws
  double p_low = 1;    // P(winnings <= won) under fair draws
  // What any probability of the law may be off by; p-values below ten
  // times this are shown as a bound (PBoundText).
  double p_error = 0;
  double rate = 0;                     // won / paid
  double rate_low = 0, rate_high = 0;  // central 95 % of won / paid under fair draws
  // The smallest edge (the rows winning this many times as often as fair
  // draws let them) the test at `test_level` finds with a chance of 80 %,
  // and of 50 %; 0 when none the law can follow.
  double detectable = 0, detectable_half = 0;
  // A year of the basket: year_draws draws like the book's last
  // `year_window` ones (their rows and payouts), at their average cost: the
  // mean balance, its central 95 % and the chance of ending ahead.
  int year_window = 0;
  double year_mean = 0, year_low = 0, year_high = 0, year_ahead = 0;
  bool flagged = false;  // set by JudgeFamily (Holm over the family)

  // A test of something bought: a book without a draw (a box of 555 every
  // time) judges nothing, shows no verdict and is not one of the family.
  bool Tested() const { return draws > 0; }
  // The return below the central 95 % of fair draws.
  bool Below() const { return Tested() && p_low < 0.025; }
  // Above it, whether or not Holm's correction lets it count.
  bool Above() const { return Tested() && p_value < 0.025; }
};

Judgement Judge(const JudgeBook& book, const JudgeOptions& options);

// The book's figures and its year only (no test): for a basket shown whole.
Judgement YearOf(const JudgeBook& book, const JudgeOptions& options);
// "1 年 (245 回) を最後の 245 回の配当で続けると: 平均 -130,601 円, 95 % の範囲 … 円,
// 勝ち越す確率 0.0 % (公平な抽選)".
std::string YearText(const Judgement& j, int year_draws);
// A p-value as shown, "< 1e-10" below what its law resolves (ten times its
// error, up to a power of ten: PResolutionText).
std::string PBoundText(double p, double error);
std::string PResolutionText(double error);

// Judging a family of books together, a slice at a time, so that a window
// can run it from a timer: each book is judged as Judge does (the same
// figures), then Holm's correction flags the family.
class JudgeFamily {
 public:
  // `alpha`: the family-wise level. The smallest edge each test could show
  // is taken at alpha over the number of books.
  // `edges`: the books whose edges are wanted (Add), all of them if empty.
  JudgeFamily(std::vector<JudgeBook> books, JudgeOptions options, double alpha,
              const std::vector<bool>& edges = {});
  // For each bet type of `bets` (one per book), the book that paid the most
  // (the first of those): the one whose edges a table's notes give.
  static std::vector<bool> LargestOfEachBet(const std::vector<JudgeBook>& books,
                                            const std::vector<BetType>& bets);
  // A family of `size` books given one at a time (Add), each let go once
  // judged: only the books waiting are held.
  JudgeFamily(size_t size, JudgeOptions options, double alpha);
  ~JudgeFamily();
  JudgeFamily(JudgeFamily&&) noexcept;
  JudgeFamily& operator=(JudgeFamily&&) noexcept;

  // The next book of the family; `edges`: find the edges it would find
  // (Judgement::detectable), a notable part of its judging's time.
  void Add(JudgeBook book, bool edges = true);
  // Books added and not judged yet.
  size_t Waiting() const { return waiting_.size(); }
  // The books added judged for `work` units, a part of a book at a time
  // (its law, its year, its edges; each costs a unit per thousand points of
  // its lattice, at least one, and the first is done whatever it costs);
  // true when every book is judged.
  bool Step(int work);
  bool Done() const;
  // The books judged so far, of Size().
  int Judged() const;
  int Size() const;
  // Every book's judgement, `flagged` by Holm; only once Done().
  const std::vector<Judgement>& Results() const;
  // The number of tests flagged; only once Done().
  int Flagged() const;

 private:
  friend Judgement Judge(const JudgeBook& book, const JudgeOptions& options);
  struct Run;
  size_t size_;
  std::deque<JudgeBook> waiting_;  // the first is the one under way
  std::deque<bool> edges_;         // whether each waiting book's edges are wanted
  JudgeOptions options_;
  double alpha_;
  std::unique_ptr<Run> run_;  // the book under way
  std::vector<Judgement> results_;
  bool flagged_ = false;  // Holm applied
};

// The central 95 % of a book's winnings under fair draws, added up draw by
// draw: at each of `at` (indices of the book's draws, ascending) the
// winnings through that draw that 2.5 % and 97.5 % of `replicates` fair
// histories (seed `seed`) stay below.
struct BandPoint {
  int index = 0;
  long long paid = 0;   // what the draws through this one cost
  double expected = 0;  // the expected winnings through the draw
  double low = 0, high = 0;
};
std::vector<BandPoint> FairBand(const JudgeBook& book, std::span<const int> at, uint32_t seed,
                                int replicates);

// FairBand a slice at a time, so that a window can run it from a timer: the
// same points. `book` must outlive it.
class FairBandRun {
 public:
  FairBandRun(const JudgeBook& book, std::vector<int> at, uint32_t seed, int replicates);
  ~FairBandRun();
  // Simulated histories for `work` units (a history costs a unit per
  // hundred candidate wins it visits, at least one); once all are run,
  // `work` points (each a sort of every history's sum). True when done.
  bool Step(int work);
  // The band; once Step returned true.
  std::vector<BandPoint> TakeResult();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The cells of a judgement as the tables show them: paid, won, expected
// (yen), return rate, the 95 % range of the return rate under fair draws,
// the p-value, the verdict, a year's mean balance, its 95 % range and the
// chance of ending ahead.
std::vector<std::string> JudgementCells(const Judgement& j);
// Their captions.
std::vector<std::string> JudgementCaptions();
// The verdict's words: 偶然では説明しにくい (flagged by Holm), 偶然より悪い
// (below the fair range; its p-value cell then holds the lower tail's),
// 範囲より上 (above it, not flagged), 偶然の範囲, or 購入なし.
std::string JudgementVerdict(const Judgement& j);
// The lines under a table of judgements (`bets`: each one's bet type): the
// headline (how many tests, Holm, what it found), how the p-values were
// found and the smallest edge the history could show for each bet type.
std::vector<std::string> JudgementNotes(const std::vector<Judgement>& judged,
                                        const std::vector<BetType>& bets);
}  // namespace kav34
