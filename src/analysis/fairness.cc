#include "analysis/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cstdio>

#include "analysis/history.h"

namespace kav34 {

double ChiSquareUpperTail(double statistic, int df) {
  const boost::math::chi_squared distribution(df);
  return boost::math::cdf(boost::math::complement(distribution, statistic));
}

ChiSquare ChiSquareUniform(const std::vector<int>& counts) {
  double total = 0;
  for (int c : counts) total += c;
  const double expected = total / static_cast<double>(counts.size());
  ChiSquare result;
  result.expected = expected;
  for (int c : counts) result.statistic += (c - expected) * (c - expected) / expected;
  result.df = static_cast<int>(counts.size()) - 1;
  result.p_value = ChiSquareUpperTail(result.statistic, result.df);
  return result;
}

std::string_view Verdict(double p_value) {
  return p_value < 0.01 ? "1 % 水準で偏り" : "偏りの証拠なし";
}

std::string VerdictText(const ChiSquare& result) {
  std::string text(Verdict(result.p_value));
  if (result.Rough()) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2g", result.expected);
    text += std::string(" (期待度数 ") + expected + " < 5: 近似は粗い)";
  }
  return text;
}

Fairness TestFairness(const DrawColumn& numbers, int digits, int from, int to) {
  Fairness fairness;
  const std::vector<int> draws = CountedDraws(numbers, digits, from, to);
  fairness.draws = static_cast<int>(draws.size());
  if (draws.empty()) return fairness;

  for (int p = 0; p < digits; ++p) {
    std::vector<int> counts(10, 0);
    for (int k : draws) ++counts[static_cast<size_t>(numbers[static_cast<size_t>(k)][p] - '0')];
    fairness.tests.push_back({std::to_string(p + 1) + "桁目", ChiSquareUniform(counts), counts});
  }
  struct Pair {
    const char* name;
    int first;  // 0-based position of the pair's first digit
  };
  std::vector<Pair> pairs = {{"上2桁", 0}};
  if (digits == 4) pairs.push_back({"中2桁", 1});
  pairs.push_back({"下2桁", digits - 2});
  for (const Pair& pair : pairs) {
    std::vector<int> counts(100, 0);
    for (int k : draws) {
      const std::string_view number = numbers[static_cast<size_t>(k)];
      const size_t first = static_cast<size_t>(pair.first);
      ++counts[static_cast<size_t>(NumberValue(number.substr(first, 2)))];
    }
    fairness.tests.push_back({pair.name, ChiSquareUniform(counts), counts});
  }
  return fairness;
}

}  // namespace kav34
