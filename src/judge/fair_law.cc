#include "judge/fair_law.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ranges>
#include <span>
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
// What a stage of FairLawBuild does at most: the groups whose log-laws it
// adds, the values its transform's passes touch (a quarter of them
// exponentiated).
constexpr size_t kGroupsAStep = 2500;
constexpr size_t kValuesAStep = size_t{1} << 20;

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
  // Every draw's amounts in steps with how many numbers pay each, one draw
  // after another.
  std::vector<std::pair<long long, int>> atoms;
  std::vector<size_t> starts;
  std::vector<long long> amounts;
  for (size_t k = first; k < last; ++k) {
    book.DrawAmounts(k, &amounts);
    for (long long& a : amounts) a = (a + step / 2) / step;
    std::sort(amounts.begin(), amounts.end());
    starts.push_back(atoms.size());
    for (size_t i = 0; i < amounts.size(); ++i) {
      if (i > 0 && amounts[i] == amounts[i - 1]) {
        ++atoms.back().second;
      } else {
        atoms.push_back({amounts[i], 1});
      }
    }
  }
  starts.push_back(atoms.size());
  const auto draw = [&](size_t d) {
    return std::span<const std::pair<long long, int>>(atoms.data() + starts[d],
                                                      starts[d + 1] - starts[d]);
  };
  std::vector<size_t> order(last - first);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const auto a = draw(x), b = draw(y);
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  });
  std::vector<DrawGroup> groups;
  for (size_t i = 0; i < order.size(); ++i) {
    const auto d = draw(order[i]);
    if (i > 0 && std::ranges::equal(d, draw(order[i - 1]))) {
      ++groups.back().draws;
      continue;
    }
    DrawGroup& g = groups.emplace_back();
    g.draws = 1;
    for (const auto& [steps, count] : d) g.atoms.push_back({steps, count * chance});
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
    // The reach shrinks about as the step grows: as many doublings as that takes.
    long long factor = 2;
    while (static_cast<double>(factor * most) < l->reach) factor *= 2;
    l->step *= factor;
  }
}

// The series of a draw's log-law, log(1 - p + m) = log(1 - p) + sum over n
// of (-1)^(n+1) / n (m / (1 - p))^(*n), for a draw whose atoms pay with
// `chances` (p their sum): each term an exponent for every atom (how often
// it enters the product) and its weight. Terms below `dropped` go, and the
// series ends once what it still holds is below `end`: both counted in
// left_out.
struct LogSeries {
  LogSeries(const std::vector<double>& chances, double end, double dropped) {
    double paying = 0;
    for (double c : chances) paying += c;
    if (paying >= 0.5) {  // an edge no series here follows: nothing to trust
      untrusted = true;
      paying = 0.5;
    }
    const double ratio = paying / (1 - paying);
    log_miss = std::log1p(-paying);
    mass = -log_miss;
    const size_t d = chances.size();
    // The n-th power's terms by their exponents.
    std::map<std::vector<uint8_t>, double> power, next;
    for (size_t j = 0; j < d; ++j) {
      std::vector<uint8_t> e(d, 0);
      e[j] = 1;
      power[e] += chances[j] / (1 - paying);
    }
    double ratio_power = ratio;  // ratio^n
    for (int n = 1;; ++n) {
      const double coefficient = (n % 2 == 1 ? 1.0 : -1.0) / n;
      for (const auto& [e, chance] : power) {
        exponents.insert(exponents.end(), e.begin(), e.end());
        weights.push_back(coefficient * chance);
        mass += chance / n;
      }
      // What the series still holds past this term.
      ratio_power *= ratio;
      const double rest = ratio_power / ((n + 1) * (1 - ratio));
      if (rest < end || power.empty() || n == 255) {
        left_out += rest;
        return;
      }
      next.clear();
      for (const auto& [e, chance] : power) {
        for (size_t j = 0; j < d; ++j) {
          const double product = chance * chances[j] / (1 - paying);
          if (product < dropped) {  // too small to matter: it goes, with all it would add later
            left_out += product / ((n + 1) * (1 - ratio));
            continue;
          }
          std::vector<uint8_t> f = e;
          ++f[j];
          next[f] += product;
        }
      }
      power.swap(next);
    }
  }

  double log_miss = 0, mass = 0, left_out = 0;
  bool untrusted = false;
  std::vector<uint8_t> exponents;  // atoms' count a term, term after term
  std::vector<double> weights;
};

// The draws' log-laws added on the cyclic lattice of `points` (a power of
// two), group by group, every chance times `scale`, the series leaving out
// at most about `tolerance` over `groups` groups.
struct LogLawSum {
  LogLawSum(size_t groups, size_t points, double scale, double tolerance)
      : log_law(points / 2 + 1),
        points(points),
        scale(scale),
        end(tolerance / static_cast<double>(std::max<size_t>(1, groups))),
        dropped(tolerance * 1e-6) {}

  double& At(long long steps) {
    return RealFft::Sample(log_law, static_cast<size_t>(steps) & (points - 1));
  }

  void Add(const DrawGroup& g) {
    chances.clear();
    for (const Atom& a : g.atoms) chances.push_back(a.chance * scale);
    auto it = made.find(chances);
    if (it == made.end()) it = made.emplace(chances, LogSeries(chances, end, dropped)).first;
    const LogSeries& series = it->second;
    untrusted = untrusted || series.untrusted;
    At(0) += g.draws * series.log_miss;
    mass += g.draws * series.mass;
    left_out += g.draws * series.left_out;
    const size_t d = g.atoms.size();
    for (size_t t = 0; t < series.weights.size(); ++t) {
      long long steps = 0;
      for (size_t j = 0; j < d; ++j) steps += series.exponents[t * d + j] * g.atoms[j].steps;
      At(steps) += g.draws * series.weights[t];
    }
  }

  // The bound on the law's probabilities' error (see FairLaw::Error).
  double Error() const {
    return untrusted ? 1 : kLawReach + std::expm1(left_out) + RoundingBound(points, mass);
  }

  std::vector<Complex> log_law;
  const size_t points;
  const double scale, end, dropped;
  // Draws whose numbers pay with the same chances have the same series but
  // for where its terms fall: each term is a product of the draw's atoms,
  // its amount the sum of theirs. The terms are made once for such draws.
  std::map<std::vector<double>, LogSeries> made;
  std::vector<double> chances;
  double left_out = 0, mass = 0;
  bool untrusted = false;
};

}  // namespace

FairLaw::FairLaw(const JudgeBook& book, const LawOptions& options) {
  FairLawBuild build(book, options);
  while (!build.Step()) {
  }
  *this = build.Take();
}

// The law built in stages: the lattice fitted and the draws grouped, their
// log-laws added, transformed and exponentiated, transformed back.
struct FairLawBuild::State {
  State(const JudgeBook& book, const LawOptions& options) : book(book), options(options) {}
  const JudgeBook& book;
  const LawOptions options;
  int stage = 0;
  Lattice lattice;
  size_t points = 0;
  std::optional<LogLawSum> sum;
  size_t added = 0;  // groups added to sum
  std::vector<Complex> buffer;
  size_t pass = 0, bin = 0;  // the transform's next pass, the next bin to exponentiate
  FairLaw law;
};

FairLawBuild::FairLawBuild(const JudgeBook& book, const LawOptions& options)
    : state_(std::make_unique<State>(book, options)) {}
FairLawBuild::~FairLawBuild() = default;

bool FairLawBuild::Step() {
  State& s = *state_;
  switch (s.stage++) {
    case 0:
      // The amounts' own lattice, unless absurd amounts make it too long.
      FitLattice(s.book, 0, static_cast<size_t>(s.book.Draws()),
                 s.options.hit_scale / s.book.Numbers(), 1, kMostPoints, &s.lattice);
      s.points = PowerOfTwoAbove(s.lattice.reach);
      return false;
    case 1:
      (void)RealFft::Of(s.points);  // the transform's plan, made once for each length
      return false;
    case 2: {
      // The log-laws a few thousand groups at a time.
      if (!s.sum) s.sum.emplace(s.lattice.groups.size(), s.points, 1, kSeriesLeftOut);
      const size_t end = std::min(s.lattice.groups.size(), s.added + kGroupsAStep);
      for (; s.added < end; ++s.added) s.sum->Add(s.lattice.groups[s.added]);
      if (s.added < s.lattice.groups.size()) {
        --s.stage;
        return false;
      }
      s.law.step_ = s.lattice.step;
      s.law.error_ = s.sum->Error();
      s.buffer = std::move(s.sum->log_law);
      s.sum.reset();
      s.lattice = {};
      return false;
    }
    case 3:
    case 5: {
      // The transform there (3) and back (5), a few passes a step.
      const RealFft& fft = RealFft::Of(s.points);
      const size_t passes = std::max<size_t>(1, kValuesAStep / (s.points / 2));
      for (size_t k = 0; k < passes && s.pass < fft.Passes(); ++k, ++s.pass) {
        if (s.stage == 4) {
          fft.ForwardPass(s.buffer, s.pass);
        } else {
          fft.InversePass(s.buffer, s.pass);
        }
      }
      if (s.pass < fft.Passes()) {
        --s.stage;
      } else {
        s.pass = 0;
      }
      return false;
    }
    case 4: {
      // The log-law's spectrum exponentiated, the law's spectrum.
      const size_t end = std::min(s.buffer.size(), s.bin + kValuesAStep / 4);
      for (; s.bin < end; ++s.bin) {
        Complex& c = s.buffer[s.bin];
        c = std::polar(std::exp(c.real()), c.imag());
      }
      if (s.bin < s.buffer.size()) --s.stage;
      return false;
    }
    default:
      s.law.FromDensity(std::move(s.buffer), s.points);
      return true;
  }
}

size_t FairLawBuild::Points() const { return state_->points; }
FairLaw FairLawBuild::Take() { return std::move(state_->law); }

// The search a law at a time: each edge bracketed, doubling from the one
// before (or none), then narrowed by false position on its log (Illinois:
// the end kept twice is weighted down) until good to a thousandth.
struct EdgeSearch::State {
  static constexpr size_t kRough = 4096;
  enum class Phase { kStart, kBracket, kNarrow };

  State(const JudgeBook& book, double critical, std::vector<double> powers, long long step)
      : book(book), critical(critical), powers(std::move(powers)), edges(this->powers.size(), 0) {
    lattice.step = step;
    if (book.Draws() == 0) next = edges.size();
  }

  // The amounts in steps of a law of about kRough points; coarser as the
  // edge tried grows.
  void Fit() {
    FitLattice(book, 0, Draws(), 1 / book.Numbers(), 1, kRough, &lattice);
    double paying = 0;  // the largest paying share of a draw
    for (const DrawGroup& g : lattice.groups) {
      double p = 0;
      for (const Atom& a : g.atoms) p += a.chance;
      paying = std::max(paying, p);
    }
    most_edge = paying > 0 ? 0.5 / paying : 0;
  }

  size_t Draws() const { return static_cast<size_t>(book.Draws()); }
  // The chance of reaching the critical value with `edge`, less the power sought.
  double Short(double edge) {
    FitLattice(book, 0, Draws(), 1 / book.Numbers(), edge, kRough, &lattice);
    // A power good to 1e-8 is plenty for an edge good to a thousandth.
    return FairLaw(lattice.groups, lattice.step, PowerOfTwoAbove(lattice.reach), edge, 1e-8)
               .AtLeast(critical) -
           powers[next];
  }
  void Found(double edge) {
    edges[next++] = edge;
    phase = Phase::kStart;
  }

  bool Step() {
    if (next >= edges.size()) return true;
    if (lattice.groups.empty()) {  // a step of its own
      Fit();
      return false;
    }
    switch (phase) {
      case Phase::kStart:
        low = next > 0 && edges[next - 1] > 0 ? edges[next - 1] : 1;
        high = low * 2;
        f_low = Short(low);
        phase = Phase::kBracket;
        break;
      case Phase::kBracket:
        if (high >= most_edge) {
          Found(0);
          break;
        }
        f_high = Short(high);
        if (f_high < 0) {
          low = high;
          f_low = f_high;
          high *= 2;
        } else {
          phase = Phase::kNarrow;
          kept = 0;
        }
        break;
      case Phase::kNarrow: {
        if (high / low <= 1.001 || f_low >= 0) {
          Found(high);
          break;
        }
        const double a = std::log(low), b = std::log(high);
        double x = b - f_high * (b - a) / (f_high - f_low);
        // Never at an end, and never stuck near one.
        x = std::clamp(x, a + 0.05 * (b - a), b - 0.05 * (b - a));
        const double middle = std::exp(x), f = Short(middle);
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
        break;
      }
    }
    return next >= edges.size();
  }

  const JudgeBook& book;
  const double critical;
  const std::vector<double> powers;
  std::vector<double> edges;
  Lattice lattice;
  double most_edge = 0;
  size_t next = 0;  // the power whose edge is sought
  Phase phase = Phase::kStart;
  double low = 1, high = 2, f_low = 0, f_high = 0;
  int kept = 0;  // which end stayed last time: -1 low, 1 high
};

EdgeSearch::EdgeSearch(const JudgeBook& book, double critical, std::vector<double> powers,
                       long long step)
    : state_(std::make_unique<State>(book, critical, std::move(powers), step)) {}
EdgeSearch::~EdgeSearch() = default;
bool EdgeSearch::Step() { return state_->Step(); }
const std::vector<double>& EdgeSearch::Edges() const { return state_->edges; }

std::vector<double> FairLaw::EdgesFound(const JudgeBook& book, double critical,
                                        const std::vector<double>& powers) {
  EdgeSearch search(book, critical, powers, 0);
  while (!search.Step()) {
  }
  return search.Edges();
}

FairLaw::FairLaw(const std::vector<Group>& groups, long long step, size_t points, double scale,
                 double tolerance) {
  step_ = step;
  std::vector<Complex> law = LogLaw(groups, points, scale, tolerance);
  Exponentiate(law, points);
  FromSpectrum(std::move(law), points);
}

std::vector<Complex> FairLaw::LogLaw(const std::vector<Group>& groups, size_t points, double scale,
                                     double tolerance) {
  LogLawSum sum(groups.size(), points, scale, tolerance);
  for (const Group& g : groups) sum.Add(g);
  error_ = sum.Error();
  return std::move(sum.log_law);
}

void FairLaw::Exponentiate(std::vector<Complex>& log_law, size_t points) {
  RealFft::Of(points).Forward(log_law);
  for (Complex& c : log_law) c = std::polar(std::exp(c.real()), c.imag());
}

void FairLaw::FromSpectrum(std::vector<Complex>&& spectrum, size_t points) {
  RealFft::Of(points).Inverse(spectrum);
  FromDensity(std::move(spectrum), points);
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
    return RealFft::Sample(one, static_cast<size_t>(steps) & (points - 1));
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
