/*
 * Holm's step-down test over a list of p-values, and the text that names the correction a family
 * of verdicts used.
 */
#include "core/holm.h"

#include <algorithm>
#include <cstdio>

namespace kav34 {

std::vector<bool> Holm(const std::vector<double>& p_values, double alpha) {
  const size_t m = p_values.size();
  std::vector<size_t> order(m);
  for (size_t k = 0; k < m; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return p_values[a] < p_values[b]; });
  std::vector<bool> rejected(m, false);
  for (size_t i = 0; i < m; ++i) {
    // With alpha 0.05 and p-values 0.01, 0.04, 0.03: 0.01 passes 0.05/3, then 0.03 fails 0.05/2
    // and stops the test, so only the first is rejected.
    if (p_values[order[i]] > alpha / static_cast<double>(m - i)) break;
    rejected[order[i]] = true;
  }
  return rejected;
}

std::string HolmText(size_t tests, double alpha) {
  char level[32];
  std::snprintf(level, sizeof level, "%g", alpha * 100);
  return std::to_string(tests) + " 検定に Holm の補正 (全体で " + level + " %)";
}

}  // namespace kav34
