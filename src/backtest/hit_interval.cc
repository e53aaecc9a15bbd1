#include "backtest/hit_interval.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kav34 {
namespace {

// Binomial(rows, p) masses of 0 ... size - 1 hits (size <= rows + 1),
// worked out in logarithms so that the left tail of a long run underflows
// on its own without taking the middle with it.
void BinomialMasses(long long rows, double p, size_t size, std::vector<double>& masses) {
  masses.assign(size, 0.0);
  if (p >= 1) {
    if (static_cast<size_t>(rows) < size) masses[static_cast<size_t>(rows)] = 1;
    return;
  }
  const double odds = std::log(p) - std::log1p(-p);
  double log_mass = static_cast<double>(rows) * std::log1p(-p);
  for (size_t h = 0; h < size; ++h) {
    masses[h] = std::exp(log_mass);
    log_mass += std::log(static_cast<double>(rows - static_cast<long long>(h)) /
                         static_cast<double>(h + 1)) +
                odds;
  }
}

}  // namespace

std::pair<int, int> CentralInterval(const std::vector<std::pair<int, double>>& groups) {
  // Rows of one chance are one binomial: all straight rows share theirs, as
  // do all mini rows; box and set rows have one per count of orders.
  std::vector<std::pair<double, long long>> binomials;  // chance, rows
  double mean = 0, variance = 0;
  long long rows = 0;
  for (const auto& [count, p] : groups) {
    mean += count * p;
    variance += count * p * (1 - p);
    rows += count;
    if (p <= 0 || count <= 0) continue;
    auto same = std::find_if(binomials.begin(), binomials.end(),
                             [p = p](const auto& binomial) { return binomial.first == p; });
    if (same == binomials.end()) {
      binomials.emplace_back(p, count);
    } else {
      same->second += count;
    }
  }
  const size_t cap = static_cast<size_t>(
      std::min<long long>(rows, static_cast<long long>(mean + 12 * std::sqrt(variance) + 20)));

  // The distribution of the hits so far, over 0 ... top, convolved with one
  // binomial after the other; what passes the cap is dropped.
  std::vector<double> dist(cap + 1, 0.0), next, masses;
  dist[0] = 1;
  size_t top = 0;
  for (const auto& [p, count] : binomials) {
    const size_t reach = std::min(static_cast<size_t>(count), cap);
    BinomialMasses(count, p, reach + 1, masses);
    const size_t new_top = std::min(top + reach, cap);
    next.assign(new_top + 1, 0.0);
    for (size_t h = 0; h <= top; ++h) {
      if (dist[h] == 0) continue;
      const size_t last = std::min(reach, new_top - h);
      for (size_t k = 0; k <= last; ++k) next[h + k] += dist[h] * masses[k];
    }
    std::copy(next.begin(), next.end(), dist.begin());
    top = new_top;
  }

  int low = -1, high = -1;
  double cumulative = 0;
  for (size_t h = 0; h < dist.size(); ++h) {
    cumulative += dist[h];
    if (low < 0 && cumulative >= 0.025) low = static_cast<int>(h);
    if (high < 0 && cumulative >= 0.975) high = static_cast<int>(h);
  }
  if (low < 0) low = static_cast<int>(cap);
  if (high < 0) high = static_cast<int>(cap);
  return {low, high};
}

}  // namespace kav34
