// Chi-square goodness-of-fit tests of a range of draws against uniform
// digits: each position (df 9) and the two-digit pairs of the pair
// window (df 99).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

struct ChiSquare {
  double statistic = 0;
  int df = 0;
  double p_value = 1;   // P(X >= statistic), X chi-squared with df degrees of freedom
  double expected = 0;  // the count expected in each category

  // Below 5 expected per category the chi-squared law is a rough stand-in
  // for the statistic's distribution (a common rule of thumb): the p-value
  // is then only indicative.
  bool Rough() const { return expected < 5; }
};

// P(X >= statistic) for X chi-squared with `df` degrees of freedom.
double ChiSquareUpperTail(double statistic, int df);

// Counts against equal expectations (their mean); df = categories - 1.
// Needs at least two categories and a positive total.
ChiSquare ChiSquareUniform(const std::vector<int>& counts);

// "1 % 水準で偏り" below p = 0.01, else "偏りの証拠なし".
std::string_view Verdict(double p_value);

// The verdict of a test as shown to the user: Verdict, and where the
// chi-squared law is only a rough stand-in, how rough
// ("偏りの証拠なし (期待度数 0.9 < 5: 近似は粗い)").
std::string VerdictText(const ChiSquare& result);

struct FairnessTest {
  std::string name;  // "1桁目" … / "上2桁", "中2桁" (Numbers4), "下2桁"
  ChiSquare result;
  std::vector<int> counts;  // observed, by digit 0-9 or pair 00-99
};

struct Fairness {
  int draws = 0;  // counted draws of the range
  std::vector<FairnessTest> tests;
};

// The tests over the counted draws from..to (analysis/history.h); no
// tests when the range counts no draw. The pairs are those the pair
// counts of the statistics show: positions 1-2, 2-3 (Numbers4) and the
// last two.
Fairness TestFairness(const DrawColumn& numbers, int digits, int from, int to);

}  // namespace kav34
