/*
 * Computes the p-values the analyses report. ChiSquareFit sums (observed − expected)² / expected
 * over the categories and takes the chi-squared upper tail of that sum through ChiSquareUpperTail.
 * ChiSquareUniform and ChiSquarePooled only build the expected counts and hand them to
 * ChiSquareFit. RoughNote turns the smallest expected count of a result into a warning.
 * BinomialTwoSided stands apart and works straight from the binomial law.
 */
#include "analysis/chance.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstdio>

namespace kav34 {

double ChiSquareUpperTail(double statistic, int df) {
  const boost::math::chi_squared distribution(df);
  return boost::math::cdf(boost::math::complement(distribution, statistic));
}

ChiSquare ChiSquareFit(const std::vector<int>& observed, const std::vector<double>& expected) {
  ChiSquare result;
  // The smallest expectation is kept for Rough(); `expected` must not be empty, or this
  // dereferences the end.
  result.expected = *std::min_element(expected.begin(), expected.end());
  for (size_t k = 0; k < observed.size(); ++k) {
    const double d = observed[k] - expected[k];
    // Example: observed {12, 8} against {10, 10} gives 4/10 + 4/10 = 0.8, with df 1.
    result.statistic += d * d / expected[k];
  }
  // One degree is lost because the expected counts share the observed total.
  result.df = static_cast<int>(observed.size()) - 1;
  result.p_value = ChiSquareUpperTail(result.statistic, result.df);
  return result;
}

ChiSquare ChiSquareUniform(const std::vector<int>& counts) {
  double total = 0;
  for (int c : counts) total += c;
  // Every category expects the mean: counts {3, 5, 7} total 15, so each expects 5.
  return ChiSquareFit(
      counts, std::vector<double>(counts.size(), total / static_cast<double>(counts.size())));
}

ChiSquare ChiSquarePooled(std::vector<int> observed, std::vector<double> expected) {
  double counted = 0, weight = 0;
  for (size_t k = 0; k < observed.size(); ++k) {
    counted += observed[k];
    weight += expected[k];
  }
  // With no count or no expected weight nothing can be scaled: the default result has df 0 and
  // p_value 1.
  if (counted == 0 || weight == 0) return {};
  // Scaled to the observed total: shares {1, 3} with 8 counts become {2, 6}.
  for (double& e : expected) e *= counted / weight;
  // Each pass merges the category expecting least into a neighbour, so the observed and expected
  // totals stay the same.
  while (expected.size() > 1) {
    const size_t k =
        static_cast<size_t>(std::min_element(expected.begin(), expected.end()) - expected.begin());
    if (expected[k] >= 5) break;
    // The first category goes into the second, the last into the one before it, and any other into
    // the neighbour expecting less, the left one on a tie. Example: {6, 2, 3, 9} merges index 1
    // into index 2, giving {6, 5, 9}, and the loop stops because 5 is the new minimum.
    const size_t into = k == 0                               ? 1
                        : k + 1 == expected.size()           ? k - 1
                        : expected[k - 1] <= expected[k + 1] ? k - 1
                                                             : k + 1;
    expected[into] += expected[k];
    observed[into] += observed[k];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k));
    observed.erase(observed.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // If everything pooled into one category there is nothing left to test.
  if (expected.size() < 2) return {};
  return ChiSquareFit(observed, expected);
}

std::string RoughNote(const ChiSquare& result) {
  if (!result.Rough()) return "";
  char expected[32];
  // %.2g keeps two significant digits, so 0.934 prints as 0.93.
  std::snprintf(expected, sizeof expected, "%.2g", result.expected);
  return std::string(" (期待度数 ") + expected + " < 5: 近似は粗い)";
}

double BinomialTwoSided(int successes, int trials, double p) {
  const boost::math::binomial_distribution<double> law(trials, p);
  const double lower = boost::math::cdf(law, successes);
  const double upper =
      successes == 0 ? 1.0 : boost::math::cdf(boost::math::complement(law, successes - 1));
  // Example: 5 successes in 10 trials at p 0.5 gives both tails ≈ 0.62, so the doubled value is
  // capped to 1.
  return std::min(1.0, 2 * std::min(lower, upper));
}

}  // namespace kav34
