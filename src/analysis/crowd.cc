/*
 * Measures how a draw's straight payout compares with the payouts of the draws around it, class by
 * class of winning number. StraightOf yields a draw's payout only when both its number and its
 * payout text are valid. PayoutLevel averages the nearest such payouts, leaving the draw itself
 * out. CrowdTable divides each draw's payout by that level, puts the ratio into every class
 * InCrowdClass places the number in, and gives each class a mean with a Student's t interval.
 * CrowdClassName gives the labels shown to the user.
 */
#include "analysis/crowd.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "analysis/history.h"
#include "core/text.h"

namespace kav34 {
namespace {

// How many earlier draws' winners make up kRecent; draws without a winning number in that span are
// skipped, not replaced.
constexpr int kRecentDraws = 5;

// The straight payout of a draw with a number and a payout, else 0.
long long StraightOf(const GameData& g, int draw) {
  const auto k = static_cast<size_t>(draw);
  // A draw past either column has no payout, so callers treat it as absent.
  if (k >= g.Numbers.size() || k >= g.Payouts.size()) return 0;
  if (!IsWinningNumber(g.Numbers[k], Digits(g.Kind))) return 0;
  const std::string_view payout = g.Payouts[k];
  // An empty or non-digit payout counts as no payout.
  return IsAsciiDigits(payout) && !payout.empty() ? NumericValue(payout) : 0;
}

}  // namespace

const char* CrowdClassName(CrowdClass kind) {
  switch (kind) {
    case CrowdClass::kOneDigit:
      return "ゾロ目 (777)";
    case CrowdClass::kRun:
      return "連番 (123, 321)";
    case CrowdClass::kRepeated:
      return "同じ数字を含む (112)";
    case CrowdClass::kLowDigits:
      return "0〜4 の数字だけ";
    case CrowdClass::kRecent:
      return "直前 5 回の当選番号";
    case CrowdClass::kNone:
      return "どれでもない";
  }
  return "";
}

bool InCrowdClass(CrowdClass kind, std::string_view number,
                  const std::vector<std::string_view>& before) {
  // True when `rule` holds for each adjacent pair of characters; a one-character or empty number
  // passes every rule.
  const auto all = [&number](auto rule) {
    for (size_t k = 1; k < number.size(); ++k) {
      if (!rule(number[k - 1], number[k])) return false;
    }
    return true;
  };
  switch (kind) {
    case CrowdClass::kOneDigit:
      return all([](char a, char b) { return a == b; });
    case CrowdClass::kRun:
      // Steps of exactly one character up or down: "123" and "321" pass, while "890" does not,
      // because '0' is not '9' + 1.
      return all([](char a, char b) { return b == a + 1; }) ||
             all([](char a, char b) { return b == a - 1; });
    case CrowdClass::kRepeated: {
      std::string sorted(number);
      std::sort(sorted.begin(), sorted.end());
      // Sorting brings equal digits together: "121" sorts to "112" and counts, while "777" is left
      // to kOneDigit.
      return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() &&
             !InCrowdClass(CrowdClass::kOneDigit, number, before);
    }
    case CrowdClass::kLowDigits:
      // Example: "204" falls in this class, "205" does not.
      return std::all_of(number.begin(), number.end(), [](char c) { return c <= '4'; });
    case CrowdClass::kRecent:
      return std::find(before.begin(), before.end(), number) != before.end();
    case CrowdClass::kNone:
      // kNone is true only when no other class matches; it skips itself, so the recursion goes one
      // level deep.
      for (CrowdClass other : kCrowdClasses) {
        if (other != CrowdClass::kNone && InCrowdClass(other, number, before)) return false;
      }
      return true;
  }
  return false;
}

double PayoutLevel(const GameData& g, int draw, int window) {
  // Outward from the draw, one step each way in turn, until the window is
  // full or the history ends on both sides.
  long long sum = 0;
  int taken = 0;
  // The search widens one step each side until the window is full or neither side has draws left.
  // Draws without a payout are passed over, so it may reach further than window / 2 steps.
  for (int step = 1; taken < window && (draw - step >= 1 || draw + step <= g.Count); ++step) {
    for (int d : {draw - step, draw + step}) {
      // Checking taken inside the pair stops an odd window from overfilling: with window 3, a step
      // that fills it with the earlier draw skips the later one.
      if (taken == window || d < 1 || d > g.Count) continue;
      if (const long long yen = StraightOf(g, d); yen > 0) {
        sum += yen;
        ++taken;
      }
    }
  }
  // A level of 0 means no neighbour had a payout; CrowdTable then leaves the draw out.
  return taken == 0 ? 0 : static_cast<double>(sum) / taken;
}

std::vector<CrowdRow> CrowdTable(const GameData& g, int from, int to, int window) {
  std::vector<std::vector<double>> ratios(std::size(kCrowdClasses));
  const int digits = Digits(g.Kind);
  for (int draw = std::max(1, from); draw <= std::min(to, g.Count); ++draw) {
    const long long yen = StraightOf(g, draw);
    // The level is only computed for a draw that has its own payout.
    const double level = yen > 0 ? PayoutLevel(g, draw, window) : 0;
    if (level <= 0) continue;
    const std::string_view number = g.Numbers[static_cast<size_t>(draw)];
    std::vector<std::string_view> before;
    // Walks from the previous draw back to five draws earlier, nearest first, stopping at draw 1.
    for (int d = draw - 1; d >= std::max(1, draw - kRecentDraws); --d) {
      if (IsWinningNumber(g.Numbers[static_cast<size_t>(d)], digits)) {
        before.push_back(g.Numbers[static_cast<size_t>(d)]);
      }
    }
    for (size_t c = 0; c < std::size(kCrowdClasses); ++c) {
      if (InCrowdClass(kCrowdClasses[c], number, before)) {
        // Example: 90000 yen against a level of 100000 adds a ratio of 0.9.
        ratios[c].push_back(static_cast<double>(yen) / level);
      }
    }
  }
  std::vector<CrowdRow> rows;
  for (size_t c = 0; c < std::size(kCrowdClasses); ++c) {
    CrowdRow row;
    row.kind = kCrowdClasses[c];
    const std::vector<double>& r = ratios[c];
    row.draws = static_cast<int>(r.size());
    if (!r.empty()) {
      double sum = 0;
      for (double x : r) sum += x;
      row.ratio = sum / static_cast<double>(r.size());
    }
    if (r.size() >= 2) {
      double squares = 0;
      for (double x : r) squares += (x - row.ratio) * (x - row.ratio);
      const double n = static_cast<double>(r.size());
      // Standard error of the mean: the sample variance over n − 1, divided by n, then the square
      // root.
      const double error = std::sqrt(squares / (n - 1) / n);
      const boost::math::students_t law(n - 1);
      // The upper 2.5 % quantile bounds a two-sided 95 % interval; with two draws (df 1) it is
      // about 12.7, so small classes get wide intervals.
      const double t = boost::math::quantile(boost::math::complement(law, 0.025));
      row.low = row.ratio - t * error;
      row.high = row.ratio + t * error;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kav34
