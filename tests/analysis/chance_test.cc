#include "analysis/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kav34 {
namespace {

TEST(ChanceTest, ChiSquareUpperTailMatchesPublishedCriticalValues) {
  struct Case {
    int df;
    double critical;  // chi-square table, 3 decimals
    double alpha;
  } cases[] = {{9, 21.666, 0.01}, {9, 16.919, 0.05}, {99, 134.642, 0.01}, {99, 123.225, 0.05}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ChiSquareUpperTail(c.critical, c.df), c.alpha, 2e-5) << c.df << " " << c.critical;
  }
}

TEST(ChanceTest, UniformCountsByHand) {
  // Expected 3 each: (9 + 0 + 1 + 1 ... ) / 3.
  const ChiSquare r = ChiSquareUniform({6, 3, 2, 2, 3, 3, 3, 3, 3, 2});
  EXPECT_DOUBLE_EQ(r.statistic, (9.0 + 1 + 1 + 1) / 3);
  EXPECT_EQ(r.df, 9);
  EXPECT_EQ(ChiSquareUniform(std::vector<int>(100, 7)).statistic, 0);
}

// Pooling by hand: the smallest expectation below 5 joins its neighbour
// that expects fewer, until none is below 5.
TEST(ChanceTest, PooledCategoriesByHand) {
  struct Case {
    std::vector<int> observed;
    std::vector<double> expected;
    int df;
    double statistic;
  } cases[] = {
      // 1 joins 4 (its only neighbour): 10 6 4 against 8 7 5.
      {{10, 6, 3, 1}, {8, 7, 4, 1}, 2, 4.0 / 8 + 1.0 / 7 + 1.0 / 5},
      // Expectations in another unit: scaled to the 20 observed first.
      {{10, 6, 3, 1}, {16, 14, 8, 2}, 2, 4.0 / 8 + 1.0 / 7 + 1.0 / 5},
      // 4 joins 11, not 18: 20 13 against 18 15.
      {{20, 3, 10}, {18, 4, 11}, 1, 4.0 / 18 + 4.0 / 15},
      // A category expecting nothing (and holding nothing) joins the rest.
      {{7, 0}, {7, 0}, 0, 0},
      // Everything in one: no test.
      {{2, 1}, {1.5, 1.5}, 0, 0},
      {{0, 0}, {5, 5}, 0, 0},
  };
  for (const Case& c : cases) {
    const ChiSquare r = ChiSquarePooled(c.observed, c.expected);
    EXPECT_EQ(r.df, c.df) << c.observed[0];
    EXPECT_NEAR(r.statistic, c.statistic, 1e-12) << c.observed[0];
    if (c.df > 0) {
      EXPECT_DOUBLE_EQ(r.p_value, ChiSquareUpperTail(c.statistic, c.df));
      EXPECT_FALSE(r.Rough());
    } else {
      EXPECT_EQ(r.p_value, 1);
    }
  }
}

// P(X = i) summed term by term, for small n.
double BinomialTail(int n, double p, int from, int to) {
  double sum = 0;
  for (int i = from; i <= to; ++i) {
    sum += std::tgamma(n + 1) / (std::tgamma(i + 1) * std::tgamma(n - i + 1)) * std::pow(p, i) *
           std::pow(1 - p, n - i);
  }
  return sum;
}

TEST(ChanceTest, BinomialTwoSidedIsTwiceTheSmallerTail) {
  struct Case {
    int k, n;
    double p;
  } cases[] = {{0, 8, 0.1},     {1, 8, 0.1},  {2, 8, 0.60751},
               {8, 8, 0.60751}, {7, 20, 0.1}, {0, 20, 0.5}};
  for (const Case& c : cases) {
    const double lower = BinomialTail(c.n, c.p, 0, c.k);
    const double upper = BinomialTail(c.n, c.p, c.k, c.n);
    EXPECT_NEAR(BinomialTwoSided(c.k, c.n, c.p), std::min(1.0, 2 * std::min(lower, upper)), 1e-12)
        << c.k << " of " << c.n;
  }
  // By hand: no success in 8 at 0.1 is 0.9^8 = 0.43046721, twice that;
  // one success lies in both halves: 1.
  EXPECT_NEAR(BinomialTwoSided(0, 8, 0.1), 0.86093442, 1e-12);
  EXPECT_EQ(BinomialTwoSided(1, 8, 0.1), 1);
}

}  // namespace
}  // namespace kav34
