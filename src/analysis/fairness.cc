/*
 * Tests a range of draws for uneven digits. It counts each position's digits and each chosen pair
 * of neighbouring positions, then runs a uniform chi-square test on each count. The tests are
 * judged together by Holm at kFairnessLevel, and each also gets the ratio that fair draws would
 * typically show for comparison. Verdict, VerdictText and LargestRatioText format one test for
 * output.
 */
#include "analysis/fairness.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "analysis/history.h"
#include "core/holm.h"

namespace kav34 {
namespace {

// The median of the largest of `categories` equally likely counts over
// `draws` draws, over its expectation. The counts are taken as independent
// binomials: P(largest <= m) = P(count <= m)^categories, close for as
// many categories as here.
double FairLargestRatio(int draws, int categories) {
  const boost::math::binomial_distribution<double> count(draws, 1.0 / categories);
  const double expected = static_cast<double>(draws) / categories;
  // Starting at the expected count, m climbs until P(every count <= m) reaches one half, which
  // makes m the median of the largest count. With 100 draws over 10 categories, the search starts
  // at 10.
  int m = static_cast<int>(expected);
  while (m < draws && std::pow(boost::math::cdf(count, m), categories) < 0.5) ++m;
  return m / expected;
}

}  // namespace

double FairnessTest::LargestRatio() const {
  // For a uniform test result.expected is the mean count, so the ratio is the top count over the
  // mean; counts are never empty here because tests exist only when draws do.
  return *std::max_element(counts.begin(), counts.end()) / result.expected;
}

std::string Verdict(const FairnessTest& test) {
  if (!test.flagged) return "偏りの証拠なし";
  char level[32];
  // With kFairnessLevel 0.01 this prints "1".
  std::snprintf(level, sizeof level, "%g", kFairnessLevel * 100);
  return std::string("偏りあり (Holm 補正後 ") + level + " %)";
}

std::string VerdictText(const FairnessTest& test) { return Verdict(test) + RoughNote(test.result); }

std::string LargestRatioText(const FairnessTest& test) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f 倍 (公平なら %.2f)", test.LargestRatio(),
                test.fair_largest_ratio);
  return text;
}

Fairness TestFairness(const DrawColumn& numbers, int digits, int from, int to) {
  Fairness fairness;
  const std::vector<int> draws = CountedDraws(numbers, digits, from, to);
  fairness.draws = static_cast<int>(draws.size());
  if (draws.empty()) return fairness;

  for (int p = 0; p < digits; ++p) {
    std::vector<int> counts(10, 0);
    // CountedDraws keeps only all-digit numbers, so each character minus '0' indexes 0 to 9.
    for (int k : draws) ++counts[static_cast<size_t>(numbers[static_cast<size_t>(k)][p] - '0')];
    fairness.tests.push_back(
        {std::to_string(p + 1) + "桁目", "数字 10 通り", ChiSquareUniform(counts), counts});
  }
  struct Pair {
    const char* name;
    int first;  // 0-based position of the pair's first digit
  };
  std::vector<Pair> pairs = {{"上2桁", 0}};
  if (digits == 4) pairs.push_back({"中2桁", 1});
  // Numbers3 gets pairs starting at positions 0 and 1; Numbers4 gets 0, 1 and 2.
  pairs.push_back({"下2桁", digits - 2});
  for (const Pair& pair : pairs) {
    std::vector<int> counts(100, 0);
    for (int k : draws) {
      const std::string_view number = numbers[static_cast<size_t>(k)];
      const size_t first = static_cast<size_t>(pair.first);
      // Two digits read as a value 00 to 99 index the hundred counts.
      ++counts[static_cast<size_t>(NumberValue(number.substr(first, 2)))];
    }
    fairness.tests.push_back(
        {pair.name, "隣り合う 2 桁の組合せ 100 通り", ChiSquareUniform(counts), counts});
  }
  std::vector<double> p_values;
  for (FairnessTest& t : fairness.tests) {
    t.fair_largest_ratio = FairLargestRatio(fairness.draws, static_cast<int>(t.counts.size()));
    p_values.push_back(t.result.p_value);
  }
  // Holm returns its flags in the order of the p-values, which is the order of the tests.
  const std::vector<bool> flagged = Holm(p_values, kFairnessLevel);
  for (size_t k = 0; k < flagged.size(); ++k) fairness.tests[k].flagged = flagged[k];
  return fairness;
}

}  // namespace kav34
