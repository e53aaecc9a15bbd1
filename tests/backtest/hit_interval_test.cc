#include "backtest/hit_interval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backtest/backtest.h"
#include "real_histories.h"

namespace kav34 {
namespace {

using Groups = std::vector<std::pair<int, double>>;

// The distribution built one row at a time, as the backtest first did it:
// slow, but plainly the Poisson binomial up to the same cap.
std::pair<int, int> RowByRow(const Groups& groups) {
  double mean = 0, variance = 0;
  long long rows = 0;
  for (const auto& [count, p] : groups) {
    mean += count * p;
    variance += count * p * (1 - p);
    rows += count;
  }
  const long long cap =
      std::min<long long>(rows, static_cast<long long>(mean + 12 * std::sqrt(variance) + 20));
  std::vector<double> dist(static_cast<size_t>(cap) + 1, 0.0);
  dist[0] = 1;
  size_t top = 0;
  for (const auto& [count, p] : groups) {
    if (p <= 0) continue;
    for (int row = 0; row < count; ++row) {
      top = std::min(top + 1, static_cast<size_t>(cap));
      for (size_t h = top; h >= 1; --h) dist[h] = dist[h] * (1 - p) + dist[h - 1] * p;
      dist[0] *= 1 - p;
    }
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

TEST(CentralIntervalTest, SmallCasesWorkedOutByHand) {
  const struct {
    const char* name;
    Groups groups;
    int low, high;
  } cases[] = {
      {"no rows", {}, 0, 0},
      {"rows that cannot win", {{5, 0.0}, {3, 0.0}}, 0, 0},
      {"rows that always win", {{3, 1.0}, {2, 0.0}}, 3, 3},
      // P(0) = 1/2 covers 2.5 %, P(<= 1) = 1 covers 97.5 %.
      {"one coin", {{1, 0.5}}, 0, 1},
      // Ten coins: P(<= 1) = 11/1024 < 2.5 % <= P(<= 2) = 56/1024; P(<= 7) =
      // 968/1024 < 97.5 % <= P(<= 8) = 1013/1024.
      {"ten coins", {{4, 0.5}, {6, 0.5}}, 2, 8},
      // 36 box rows at 6/990: P(0) = (984/990)^36 = 0.8035, P(1) = 36 *
      // 6/990 * (984/990)^35 = 0.1765, together 0.9800.
      {"36 box rows", {{4, 6 / 990.0}, {32, 6 / 990.0}}, 0, 1},
      // Two rows that always win shift Binomial(100, 1 %) by 2: P(0) = 0.366,
      // P(<= 2) = 0.921, P(<= 3) = 0.982.
      {"sure rows shift", {{100, 0.01}, {2, 1.0}}, 2, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CentralInterval(c.groups), std::make_pair(c.low, c.high)) << c.name;
    EXPECT_EQ(RowByRow(c.groups), std::make_pair(c.low, c.high)) << c.name;
  }
}

// Groups as the backtest makes them (a few rows per draw at the chances of
// the bet types: 1/1000, 1/10000, 1/100, 3 or 6 of 990, 4 to 24 of 9990,
// none for an unsold number) mixed with arbitrary chances, and runs as long
// as a whole history, where the left tail of the distribution underflows.
TEST(CentralIntervalTest, SameAsRowByRowOverRandomGroups) {
  const std::array<double, 11> chances = {1 / 1000.0,  1 / 10000.0, 1 / 100.0,  3 / 990.0,
                                          6 / 990.0,   4 / 9990.0,  6 / 9990.0, 12 / 9990.0,
                                          24 / 9990.0, 0.0,         1 / 990.0};
  std::mt19937 engine(20240307);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine);
  };
  for (int trial = 0; trial < 300; ++trial) {
    Groups groups;
    const int draws = trial < 5 ? 9999 : uniform(1, 400);
    const bool arbitrary = trial % 3 == 2;
    for (int d = 0; d < draws; ++d) {
      const double p = arbitrary && uniform(0, 3) == 0
                           ? std::uniform_real_distribution<double>(0, 1)(engine)
                           : chances[static_cast<size_t>(uniform(0, chances.size() - 1))];
      groups.emplace_back(uniform(0, 5), p);
    }
    ASSERT_EQ(CentralInterval(groups), RowByRow(groups)) << "trial " << trial;
  }
  // A whole history of mini rows: the chance of no hit at all is 0.99^50000,
  // about 1e-218; 500 hits are expected, give or take 22.2.
  const Groups minis(10000, {5, 0.01});
  EXPECT_EQ(CentralInterval(minis), RowByRow(minis));
  EXPECT_EQ(CentralInterval(minis).first, 457);
}

// The intervals of the backtest of the real histories, as the row-by-row
// distribution gave them (kav34-cli backtest G 11 7054 --seed 5).
TEST(CentralIntervalTest, RealHistoriesKeepTheirIntervals) {
  const struct {
    GameKind game;
    std::vector<std::pair<int, int>> intervals;  // by bet type
  } cases[] = {
      {GameKind::Numbers3, {{24, 47}, {154, 207}, {154, 207}, {316, 389}}},
      {GameKind::Numbers4, {{0, 8}, {47, 78}, {47, 78}}},
  };
  for (const auto& c : cases) {
    LcgRandom random(5);
    const BacktestResult result =
        RunBacktest(testing::RealHistories().Game(c.game), 11, 7054, random);
    ASSERT_EQ(result.bets.size(), c.intervals.size());
    for (size_t b = 0; b < c.intervals.size(); ++b) {
      const BetFigures& f = result.bets[b];
      EXPECT_EQ(std::make_pair(f.random_hits_low, f.random_hits_high), c.intervals[b])
          << Digits(c.game) << " bet " << b;
    }
  }
}

}  // namespace
}  // namespace kav34
