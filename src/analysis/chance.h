// The tests of an analysis against what fair draws give: chi-square
// goodness of fit and the two-sided binomial test (Boost.Math).
#pragma once

#include <string>
#include <vector>

namespace kav34 {

struct ChiSquare {
  double statistic = 0;
  int df = 0;           // 0: too few counts for a test (p_value 1)
  double p_value = 1;   // P(X >= statistic), X chi-squared with df degrees of freedom
  double expected = 0;  // the smallest count expected in a category

  // Below 5 expected per category the chi-squared law is a rough stand-in
  // for the statistic's distribution (a common rule of thumb): the p-value
  // is then only indicative.
  bool Rough() const { return expected < 5; }
};

// P(X >= statistic) for X chi-squared with `df` degrees of freedom.
double ChiSquareUpperTail(double statistic, int df);

// Observed counts against the counts expected of them (as many, all
// positive, with the same total); df = categories - 1. Needs at least two
// categories.
ChiSquare ChiSquareFit(const std::vector<int>& observed, const std::vector<double>& expected);

// Counts against equal expectations (their mean). Needs at least two
// categories and a positive total.
ChiSquare ChiSquareUniform(const std::vector<int>& counts);

// Observed counts against expected shares (`expected` in any unit: scaled
// to the observed total here). A category expecting fewer than 5 first
// joins its neighbour that expects fewer, until every category expects 5
// or more, so that the chi-squared law holds; df 0 when one category (or
// no count) is left.
ChiSquare ChiSquarePooled(std::vector<int> observed, std::vector<double> expected);

// Where the chi-squared law is only a rough stand-in, how rough
// (" (期待度数 0.9 < 5: 近似は粗い)"); else "".
std::string RoughNote(const ChiSquare& result);

// The two-sided p-value of `successes` in `trials` independent trials of
// chance p: twice the smaller tail, P(X <= successes) or P(X >= successes),
// at most 1.
double BinomialTwoSided(int successes, int trials, double p);

}  // namespace kav34
