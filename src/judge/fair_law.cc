#include "judge/fair_law.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <utility>

#include "judge/fft.h"
#include "judge/judge.h"

namespace kav34 {
namespace {

using Complex = std::complex<double>;

// What the series may leave out over all draws: its terms below a millionth
// of this, and the rest of each draw's series once below this over the draws.
constexpr double kSeriesLeftOut = 1e-12;
// A lattice longer than this is not built: the step is made coarser.
constexpr size_t kMostPoints = size_t{1} << 22;

// One draw's paying amounts (lattice steps) with their chances.
struct Atom {
  long long steps = 0;
  double chance = 0;
  bool operator<(const Atom& o) const { return steps < o.steps; }
};

}  // namespace

// Draws that pay the same: their amounts and how many draws pay so.
struct FairLaw::Group {
  std::vector<Atom> atoms;
  int draws = 0;
};

namespace {

using DrawGroup = FairLaw::Group;

// The book's draws [first, last) on a lattice of `step` yen (amounts
// rounded to the nearest step), each paying number's chance `chance`,
// alike draws grouped.
std::vector<DrawGroup> GroupDraws(const JudgeBook& book, size_t first, size_t last, long long step,
                                  double chance) {
  std::vector<std::vector<std::pair<long long, int>>> draws;
  std::vector<long long> amounts;
  for (size_t k = first; k < last; ++k) {
    book.DrawAmounts(k, &amounts);
    std::vector<std::pair<long long, int>> merged;
    for (long long a : amounts) merged.push_back({(a + step / 2) / step, 1});
    std::sort(merged.begin(), merged.end());
    size_t out = 0;
    for (size_t i = 0; i < merged.size(); ++i) {
      if (out > 0 && merged[out - 1].first == merged[i].first) {
        ++merged[out - 1].second;
      } else {
        merged[out++] = merged[i];
      }
    }
    merged.resize(out);
    draws.push_back(std::move(merged));
  }
  std::sort(draws.begin(), draws.end());
  std::vector<DrawGroup> groups;
  for (size_t i = 0; i < draws.size(); ++i) {
    if (i > 0 && draws[i] == draws[i - 1]) {
      ++groups.back().draws;
      continue;
    }
    DrawGroup g;
    g.draws = 1;
    for (const auto& [steps, count] : draws[i]) g.atoms.push_back({steps, count * chance});
    groups.push_back(std::move(g));
  }
  return groups;
}

// The greatest common divisor of the amounts of draws [first, last).
long long AmountsStep(const JudgeBook& book, size_t first, size_t last) {
  long long step = 0;
  std::vector<long long> amounts;
  for (size_t k = first; k < last; ++k) {
    book.DrawAmounts(k, &amounts);
    for (long long a : amounts) step = std::gcd(step, a);
  }
  return std::max(1LL, step);
}

// A winnings s (lattice steps) reached with a chance of at most `chance`:
// Chernoff's bound with log E e^(t X) <= sum of w (e^(t a) - 1) over the
// draws' atoms (log(1 + x) <= x), `times` draws of each group.
double Reach(const std::vector<DrawGroup>& groups, double times, double chance) {
  // The atoms' mass by amount, in at most 512 classes taken at their top.
  long long top = 1;
  for (const DrawGroup& g : groups) {
    for (const Atom& a : g.atoms) top = std::max(top, a.steps);
  }
  constexpr int kClasses = 512;
  std::vector<double> mass(kClasses + 1, 0);
  const double width = static_cast<double>(top) / kClasses;
  for (const DrawGroup& g : groups) {
    for (const Atom& a : g.atoms) {
      const auto c = static_cast<size_t>(std::ceil(static_cast<double>(a.steps) / width));
      mass[std::min<size_t>(c, kClasses)] += a.chance * g.draws * times;
    }
  }
  double best = HUGE_VAL;
  for (double t = 1e-4 / static_cast<double>(top); t * static_cast<double>(top) < 60; t *= 1.25) {
    double log_mgf = 0;
    for (int c = 1; c <= kClasses; ++c) {
      if (mass[static_cast<size_t>(c)] > 0)
        log_mgf += mass[static_cast<size_t>(c)] * std::expm1(t * c * width);
    }
    best = std::min(best, (log_mgf - std::log(chance)) / t);
  }
  return best;
}

// z to the n-th, by squaring.
Complex Power(Complex z, int n) {
  Complex result(1, 0);
  for (; n > 0; n >>= 1) {
    if (n & 1) result *= z;
    z *= z;
  }
  return result;
}

size_t PowerOfTwoAbove(double x) {
  size_t n = 4;
  while (static_cast<double>(n) <= x && n < kMostPoints) n <<= 1;
  return n;
}

// The rounding of transforms of `points` values whose spectrum stays below
// `mass` in size: a generous bound of the error of a probability.
double RoundingBound(size_t points, double mass) {
  return 1e-15 * (1 + mass) * std::log2(static_cast<double>(points)) *
         std::sqrt(static_cast<double>(points));
}

// The book's draws [first, last) grouped on a lattice whose step (from
// `step`, or the amounts' own when 0) doubles, the amounts rounded to it,
// until `times` draws of each reach below `most` points.
struct Lattice {
  long long step = 0;
  std::vector<DrawGroup> groups;
  double reach = 0;  // Reach's
};
void FitLattice(const JudgeBook& book, size_t first, size_t last, double chance, double times,
                size_t most, Lattice* l) {
  if (l->step == 0) l->step = AmountsStep(book, first, last);
  for (bool grouped = !l->groups.empty();; grouped = false) {
    if (!grouped) l->groups = GroupDraws(book, first, last, l->step, chance);
    l->reach = Reach(l->groups, times, kLawReach);
    if (l->reach < static_cast<double>(most)) return;
    l->step *= 2;
  }
}

}  // namespace

FairLaw::FairLaw(const JudgeBook& book, const LawOptions& options) {
  // The amounts' own lattice, unless absurd amounts make it too long.
  Lattice l;
  FitLattice(book, 0, static_cast<size_t>(book.Draws()), options.hit_scale / book.Numbers(), 1,
             kMostPoints, &l);
  *this = FairLaw(l.groups, l.step, PowerOfTwoAbove(l.reach), 1, kSeriesLeftOut);
}

std::vector<double> FairLaw::EdgesFound(const JudgeBook& book, double critical,
                                        const std::vector<double>& powers) {
  constexpr size_t kRough = 4096;
  const size_t draws = static_cast<size_t>(book.Draws());
  std::vector<double> edges(powers.size(), 0);
  if (draws == 0) return edges;
  // The amounts in steps of a law of about kRough points; coarser as the
  // edge tried grows.
  Lattice l;
  FitLattice(book, 0, draws, 1 / book.Numbers(), 1, kRough, &l);
  double paying = 0;  // the largest paying share of a draw
  for (const DrawGroup& g : l.groups) {
    double p = 0;
    for (const Atom& a : g.atoms) p += a.chance;
    paying = std::max(paying, p);
  }
  const double most_edge = paying > 0 ? 0.5 / paying : 0;
  auto power = [&](double edge) {
    FitLattice(book, 0, draws, 1 / book.Numbers(), edge, kRough, &l);
    // A power good to 1e-8 is plenty for an edge good to a thousandth.
    return FairLaw(l.groups, l.step, PowerOfTwoAbove(l.reach), edge, 1e-8).AtLeast(critical);
  };
  for (size_t i = 0; i < powers.size(); ++i) {
    // An edge that reaches the power, doubling from the one before (or
    // none); then false position on the log of the edge (Illinois: the
    // end kept twice is weighted down) until good to a thousandth.
    double low = i > 0 && edges[i - 1] > 0 ? edges[i - 1] : 1, high = low * 2;
    double f_low = power(low) - powers[i], f_high = 0;
    for (; high < most_edge && (f_high = power(high) - powers[i]) < 0; high *= 2) {
      low = high;
      f_low = f_high;
    }
    if (high >= most_edge) continue;
    int kept = 0;  // which end stayed last time: -1 low, 1 high
    while (high / low > 1.001 && f_low < 0) {
      const double a = std::log(low), b = std::log(high);
      double x = b - f_high * (b - a) / (f_high - f_low);
      // Never at an end, and never stuck near one.
      x = std::clamp(x, a + 0.05 * (b - a), b - 0.05 * (b - a));
      const double middle = std::exp(x), f = power(middle) - powers[i];
      if (f < 0) {
        low = middle;
        f_low = f;
        if (kept == 1) f_high /= 2;
        kept = 1;
      } else {
        high = middle;
        f_high = f;
        if (kept == -1) f_low /= 2;
        kept = -1;
      }
    }
    edges[i] = high;
  }
  return edges;
}

FairLaw::FairLaw(const std::vector<Group>& groups, long long step, size_t points, double scale,
                 double tolerance) {
  step_ = step;
  error_ = kLawReach;

  // The log-laws of the draws, added on the cyclic lattice.
  std::vector<Complex> log_law(points / 2 + 1);
  auto at = [&](long long steps) -> double& {
    return RealFft::Sample(log_law, static_cast<size_t>(steps) % points);
  };
  double left_out = 0, mass = 0;
  const double series_end = tolerance / std::max<size_t>(1, groups.size());
  std::vector<Atom> power, next, shifted, merged;
  // Terms this small are left out (their mass counted).
  const double dropped = tolerance * 1e-6;
  for (const DrawGroup& g : groups) {
    double paying = 0;
    for (const Atom& a : g.atoms) paying += a.chance * scale;
    if (paying >= 0.5) {  // an edge no series here follows: nothing to trust
      error_ = 1;
      paying = std::min(paying, 0.5);
    }
    const double ratio = paying / (1 - paying);
    at(0) += g.draws * std::log1p(-paying);
    mass += g.draws * -std::log1p(-paying);
    std::vector<Atom> base = g.atoms;
    for (Atom& a : base) a.chance *= scale / (1 - paying);
    power = base;
    for (int n = 1;; ++n) {
      const double coefficient = (n % 2 == 1 ? 1.0 : -1.0) / n;
      for (const Atom& a : power) {
        at(a.steps) += g.draws * coefficient * a.chance;
        mass += g.draws * a.chance / n;
      }
      // What the series still holds past this term.
      const double rest = std::pow(ratio, n + 1) / ((n + 1) * (1 - ratio));
      if (rest < series_end || power.empty()) {
        left_out += g.draws * rest;
        break;
      }
      // The next power: the sorted power shifted by each atom, merged.
      next.clear();
      for (const Atom& b : base) {
        shifted.clear();
        for (const Atom& a : power) {
          const double chance = a.chance * b.chance;
          if (chance >= dropped) {
            shifted.push_back({a.steps + b.steps, chance});
          } else {  // too small to matter: it goes, with all it would add later
            left_out += g.draws * chance / ((n + 1) * (1 - ratio));
          }
        }
        merged.resize(next.size() + shifted.size());
        std::merge(next.begin(), next.end(), shifted.begin(), shifted.end(), merged.begin());
        next.swap(merged);
      }
      power.clear();
      for (const Atom& a : next) {
        if (!power.empty() && power.back().steps == a.steps) {
          power.back().chance += a.chance;
        } else {
          power.push_back(a);
        }
      }
    }
  }
  const RealFft& fft = RealFft::Of(points);
  fft.Forward(log_law);
  for (Complex& c : log_law) c = std::polar(std::exp(c.real()), c.imag());
  fft.Inverse(log_law);
  FromDensity(std::move(log_law), points);
  error_ += std::expm1(left_out) + RoundingBound(points, mass);
}

FairLaw FairLaw::Year(const JudgeBook& book, size_t first, size_t last, int count) {
  FairLaw law;
  last = std::min(last, static_cast<size_t>(book.Draws()));
  if (first >= last || count <= 0) {
    std::vector<Complex> certain = {{1, 0}, {0, 0}, {0, 0}};
    law.FromDensity(std::move(certain), 4);
    return law;
  }
  const double draws = static_cast<double>(last - first);
  // One draw of the year: one of the window's draws at random.
  Lattice l;
  FitLattice(book, first, last, 1 / book.Numbers() / draws, count, kMostPoints, &l);
  const size_t points = PowerOfTwoAbove(l.reach);
  std::vector<Complex> one(points / 2 + 1);
  auto at = [&](long long steps) -> double& {
    return RealFft::Sample(one, static_cast<size_t>(steps) % points);
  };
  at(0) = 1;
  for (const DrawGroup& g : l.groups) {
    for (const Atom& a : g.atoms) {
      at(a.steps) += g.draws * a.chance;
      at(0) -= g.draws * a.chance;
    }
  }
  const RealFft& fft = RealFft::Of(points);
  fft.Forward(one);
  for (Complex& c : one) c = Power(c, count);
  law.step_ = l.step;
  fft.Inverse(one);
  law.FromDensity(std::move(one), points);
  law.error_ = kLawReach + RoundingBound(points, 2.0 * count);
  return law;
}

void FairLaw::FromDensity(std::vector<Complex>&& packed, size_t points) {
  tails_ = std::move(packed);
  points_ = points;
  double sum = 0;
  for (size_t s = points; s-- > 0;) {
    double& p = RealFft::Sample(tails_, s);
    p = std::min(1.0, sum += std::max(0.0, p));
  }
}

double FairLaw::AtLeast(double yen) const {
  const double s = std::ceil(yen / static_cast<double>(step_) - 1e-9);
  if (s <= 0) return 1;
  if (s >= static_cast<double>(points_)) return 0;
  return Tail(static_cast<size_t>(s));
}

double FairLaw::Above(double yen) const {
  return AtLeast((std::floor(yen / static_cast<double>(step_) + 1e-9) + 1) *
                 static_cast<double>(step_));
}

double FairLaw::AtMost(double yen) const { return 1 - Above(yen); }

double FairLaw::Quantile(double share) const {
  // The tail falls as s grows: the first s whose tail above leaves `share`.
  for (size_t s = 0; s + 1 < points_; ++s) {
    if (1 - Tail(s + 1) >= share) return static_cast<double>(s) * static_cast<double>(step_);
  }
  return static_cast<double>(points_ - 1) * static_cast<double>(step_);
}

double FairLaw::Critical(double level) const {
  size_t s = 0;
  while (s < points_ && Tail(s) > level) ++s;
  return static_cast<double>(s) * static_cast<double>(step_);
}

}  // namespace kav34
