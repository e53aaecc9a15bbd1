#include "analysis/fairness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/history_fixture.h"

namespace kav34 {
namespace {

using testing::Concat;
using testing::History;
using testing::Repeat;

TEST(FairnessTest, UpperTailMatchesPublishedCriticalValues) {
  struct Case {
    int df;
    double critical;  // chi-square table, 3 decimals
    double alpha;
  } cases[] = {{9, 21.666, 0.01}, {9, 16.919, 0.05}, {99, 134.642, 0.01}, {99, 123.225, 0.05}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ChiSquareUpperTail(c.critical, c.df), c.alpha, 2e-5) << c.df << " " << c.critical;
  }
  // 21.666 lies just above the exact 1 % point (21.66599…): the verdict
  // turns there.
  EXPECT_EQ(Verdict(ChiSquareUpperTail(21.666, 9)), "1 % 水準で偏り");
  EXPECT_EQ(Verdict(ChiSquareUpperTail(21.665, 9)), "偏りの証拠なし");
}

TEST(FairnessTest, UniformCountsByHand) {
  // Expected 3 each: (9 + 0 + 1 + 1 ... ) / 3.
  const ChiSquare r = ChiSquareUniform({6, 3, 2, 2, 3, 3, 3, 3, 3, 2});
  EXPECT_DOUBLE_EQ(r.statistic, (9.0 + 1 + 1 + 1) / 3);
  EXPECT_EQ(r.df, 9);
  EXPECT_EQ(ChiSquareUniform(std::vector<int>(100, 7)).statistic, 0);
}

TEST(FairnessTest, OneMoreDrawTurnsTheVerdict) {
  // Draws 1-100: every first digit ten times; draw 101 skipped; then 777s.
  std::vector<std::string> draws;
  for (int i = 0; i < 100; ++i) draws.push_back(std::string(3, static_cast<char>('0' + i % 10)));
  draws.push_back("");
  const DrawColumn numbers = History(Concat(draws, Repeat("777", 17)));

  // Sixteen extra 7s of 116: 0.9 · 16² / 11.6 = 19.86 (p 0.019);
  // seventeen of 117: 0.9 · 17² / 11.7 = 22.23 (p 0.008).
  const Fairness fair = TestFairness(numbers, 3, 1, 117);
  const Fairness biased = TestFairness(numbers, 3, 1, 118);
  EXPECT_EQ(fair.draws, 116);
  EXPECT_EQ(biased.draws, 117);
  ASSERT_EQ(fair.tests.size(), 5u);
  EXPECT_EQ(fair.tests[0].name, "1桁目");
  EXPECT_NEAR(fair.tests[0].result.statistic, 0.9 * 256 / 11.6, 1e-9);
  EXPECT_NEAR(biased.tests[0].result.statistic, 0.9 * 289 / 11.7, 1e-9);
  EXPECT_EQ(Verdict(fair.tests[0].result.p_value), "偏りの証拠なし");
  EXPECT_EQ(Verdict(biased.tests[0].result.p_value), "1 % 水準で偏り");
  // Only 00, 11, … 99 ever come up as pairs: biased either way.
  EXPECT_EQ(fair.tests[3].name, "上2桁");
  EXPECT_EQ(fair.tests[3].result.df, 99);
  EXPECT_EQ(Verdict(fair.tests[3].result.p_value), "1 % 水準で偏り");

  EXPECT_EQ(TestFairness(numbers, 3, 101, 101).draws, 0);
}

TEST(FairnessTest, PairWindowsOfNumbers4) {
  // Upper 12 12 92, middle 23 23 23, lower 34 35 36; with expectation
  // 3/100 a cell, the statistic is sum(count²) / 0.03 - 3.
  const Fairness f = TestFairness(History({"1234", "1235", "9236"}), 4, 1, 3);
  std::vector<std::string> names;
  for (const FairnessTest& t : f.tests) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"1桁目", "2桁目", "3桁目", "4桁目", "上2桁", "中2桁",
                                             "下2桁"}));
  EXPECT_NEAR(f.tests[4].result.statistic, 5 / 0.03 - 3, 1e-9);
  EXPECT_NEAR(f.tests[5].result.statistic, 9 / 0.03 - 3, 1e-9);
  EXPECT_NEAR(f.tests[6].result.statistic, 3 / 0.03 - 3, 1e-9);
}

}  // namespace
}  // namespace kav34
