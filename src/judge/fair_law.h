// The exact law of a basket's winnings under fair draws.
//
// Each draw pays one of a few amounts, each with the chance of its winning
// numbers, independently of the other draws; the winnings are the sum. On
// the lattice of the amounts (their greatest common divisor, 100 yen for
// real payouts) the law of the sum is the convolution exponential of the
// draws' log-laws: log(1 - p + m) = log(1 - p) + sum over n of
// (-1)^(n+1) / n (m / (1 - p))^(*n), m the draw's paying amounts with their
// chances, p their total. The log-laws are added on a cyclic lattice long
// enough that the sum reaches past its end with a chance below
// kLawReach (a Chernoff bound), transformed once, exponentiated and
// transformed back.
//
// What the figures may be off by (Error()): the series' terms left out
// (every term below 1e-18, and each draw's series stopped once the rest is
// below 1e-12 over the draws: both counted), the chance of reaching past the lattice, and
// the rounding of the transforms (a bound growing with the lattice's length
// and the log-laws' mass). Every probability the law gives is within
// Error() of the true one; p-values below it are shown as a bound.
#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace kav34 {

class JudgeBook;

inline constexpr double kLawReach = 1e-13;

struct LawOptions {
  // The chance of every paying number times this (an edge of the player:
  // their rows win `hit_scale` times as often as fair draws let them).
  double hit_scale = 1;
};

class FairLaw {
  friend class EdgeSearch;
  friend class FairLawBuild;

 public:
  FairLaw() = default;
  // The winnings of every draw of the book.
  explicit FairLaw(const JudgeBook& book, const LawOptions& options = {});
  // The winnings of `count` draws, each like one of the book's draws
  // [first, last) taken at random.
  static FairLaw Year(const JudgeBook& book, size_t first, size_t last, int count);

  // The smallest edge (LawOptions::hit_scale) at which the book's winnings
  // reach `critical` yen with each chance of `powers`, found on a lattice of
  // at most 4096 points (amounts rounded to its step: the figures are good
  // to about a percent); 0 where no edge below 1 / (2 x the paying share of a
  // draw) reaches it.
  static std::vector<double> EdgesFound(const JudgeBook& book, double critical,
                                        const std::vector<double>& powers);

  // P(winnings >= yen), P(winnings > yen), P(winnings <= yen).
  double AtLeast(double yen) const;
  double Above(double yen) const;
  double AtMost(double yen) const;
  // The smallest winnings (yen) with P(winnings <= it) >= share.
  double Quantile(double share) const;
  // The smallest winnings (yen) with P(winnings >= it) <= level.
  double Critical(double level) const;
  // Draws that pay alike, as the law is built from them.
  struct Group;

  // The bound on every probability's error (see above).
  double Error() const { return error_; }
  // The lattice's step (yen) and length.
  long long Step() const { return step_; }
  size_t Points() const { return points_; }

 private:
  // The law of the groups' draws on a lattice of `points` steps, every
  // chance times `scale`, the series leaving out at most about `tolerance`.
  FairLaw(const std::vector<Group>& groups, long long step, size_t points, double scale,
          double tolerance);
  // Its stages: the draws' log-laws added (packed; the error set), the
  // spectrum exponentiated in place, back to the law.
  std::vector<std::complex<double>> LogLaw(const std::vector<Group>& groups, size_t points,
                                           double scale, double tolerance);
  static void Exponentiate(std::vector<std::complex<double>>& log_law, size_t points);
  void FromSpectrum(std::vector<std::complex<double>>&& spectrum, size_t points);

  long long step_ = 1;
  double error_ = 0;
  // P(S >= s step) for s below Points(), summed from the top so that small
  // tails keep their digits (P(S <= s step) is 1 less the tail above: its
  // error stays absolute), in the transforms' own buffer.
  std::vector<std::complex<double>> tails_;
  double Tail(size_t s) const { return reinterpret_cast<const double*>(tails_.data())[s]; }
  size_t points_ = 0;
  // From the law's probabilities (lattice point by point, packed as the
  // transforms leave them), rounding's negative ones taken as 0.
  void FromDensity(std::vector<std::complex<double>>&& packed, size_t points);
};

// FairLaw(book, options) a stage at a time (each at most about a
// transform of the lattice), so that a window can run it from a timer.
// `book` must outlive it.
class FairLawBuild {
 public:
  explicit FairLawBuild(const JudgeBook& book, const LawOptions& options = {});
  ~FairLawBuild();
  // One stage more; true when the law is built.
  bool Step();
  // The lattice's length, once the first stage is done.
  size_t Points() const;
  // The law; once Step returned true.
  FairLaw Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// FairLaw::EdgesFound a law at a time (each about a millisecond), so that
// a window can run it from a timer. `book` must outlive it.
class EdgeSearch {
 public:
  // `step`: where the rough lattice's step starts (yen; 0: the amounts'
  // own), so that the book's draws are grouped once rather than again and
  // again on the way up.
  EdgeSearch(const JudgeBook& book, double critical, std::vector<double> powers, long long step);
  ~EdgeSearch();
  // One more law; true when every edge is found.
  bool Step();
  // The edges, one per power; once Step returned true.
  const std::vector<double>& Edges() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kav34
