#include "analysis/fairness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "stats/history_fixture.h"

namespace kav34 {
namespace {

using testing::Concat;
using testing::History;
using testing::RealNumbers;
using testing::Repeat;

TEST(FairnessTest, OneMoreDrawCrossesOnePercentAloneButNotHolm) {
  // Draws 1-100: every digit ten times at each position; draw 101 skipped;
  // then 777s.
  std::vector<std::string> draws;
  for (int i = 0; i < 100; ++i) draws.push_back(std::string(3, static_cast<char>('0' + i % 10)));
  draws.push_back("");
  const DrawColumn numbers = History(Concat(draws, Repeat("777", 17)));

  // Sixteen extra 7s of 116: 0.9 · 16² / 11.6 = 19.86 (p 0.019);
  // seventeen of 117: 0.9 · 17² / 11.7 = 22.23 (p 0.008), at each position.
  const Fairness fair = TestFairness(numbers, 3, 1, 117);
  const Fairness biased = TestFairness(numbers, 3, 1, 118);
  EXPECT_EQ(fair.draws, 116);
  EXPECT_EQ(biased.draws, 117);
  ASSERT_EQ(biased.tests.size(), 5u);
  EXPECT_EQ(fair.tests[0].name, "1桁目");
  EXPECT_NEAR(fair.tests[0].result.statistic, 0.9 * 256 / 11.6, 1e-9);
  EXPECT_NEAR(biased.tests[0].result.statistic, 0.9 * 289 / 11.7, 1e-9);
  EXPECT_LT(biased.tests[0].result.p_value, 0.01);
  // Only 00, 11, … 99 ever come up as pairs: the two pair tests take
  // Holm's first steps (below 0.01 / 5 and 0.01 / 4); the third step asks
  // 0.01 / 3 of the positions, which their 0.008 misses.
  EXPECT_EQ(biased.tests[3].name, "上2桁");
  EXPECT_EQ(biased.tests[3].result.df, 99);
  std::vector<std::string> verdicts;
  for (const FairnessTest& t : biased.tests) verdicts.push_back(Verdict(t));
  EXPECT_EQ(verdicts,
            (std::vector<std::string>{"偏りの証拠なし", "偏りの証拠なし", "偏りの証拠なし",
                                      "偏りあり (Holm 補正後 1 %)", "偏りあり (Holm 補正後 1 %)"}));
  // 77 came up 27 times against 1.17 expected.
  EXPECT_NEAR(biased.tests[3].LargestRatio(), 27 / 1.17, 1e-9);
  EXPECT_EQ(VerdictText(biased.tests[3]),
            "偏りあり (Holm 補正後 1 %) (期待度数 1.2 < 5: 近似は粗い)");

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

std::vector<bool> Flags(const Fairness& f) {
  std::vector<bool> flags;
  for (const FairnessTest& t : f.tests) flags.push_back(t.flagged);
  return flags;
}

// The real draws 1-7054. Numbers4's second digit alone lies below 1 % (p
// 0.0085) but above Holm's third step (0.01 / 5); its upper and middle
// pairs lie below the first two steps.
TEST(FairnessTest, RealHistoryJudgedAsOneFamily) {
  const Fairness n4 = TestFairness(RealNumbers(GameKind::Numbers4), 4, 1, 7054);
  ASSERT_EQ(n4.tests.size(), 7u);
  EXPECT_EQ(n4.tests[1].name, "2桁目");
  EXPECT_NEAR(n4.tests[1].result.p_value, 0.0085, 0.0001);
  EXPECT_LT(n4.tests[4].result.p_value, 0.01 / 6);
  EXPECT_LT(n4.tests[5].result.p_value, 0.01 / 7);
  EXPECT_EQ(Flags(n4), (std::vector<bool>{false, false, false, false, true, true, false}));
  // Uneven, yet the most frequent pair comes up well under twice as often
  // as expected.
  for (const FairnessTest& t : n4.tests) {
    EXPECT_GT(t.LargestRatio(), 1.0) << t.name;
    EXPECT_LT(t.LargestRatio(), 1.5) << t.name;
  }

  const Fairness n3 = TestFairness(RealNumbers(GameKind::Numbers3), 3, 1, 7054);
  EXPECT_EQ(Flags(n3), std::vector<bool>(5, false));
}

// Fair histories: Holm keeps the share of histories with any test flagged
// at about 1 % (2 of these 400); the seven tests judged alone at 1 % each
// flag 15 of them. The most frequent pair's median ratio is the one the
// tests carry as fair, within a count.
TEST(FairnessTest, FairHistoriesAreRarelyFlagged) {
  std::mt19937 random(7);
  int flagged = 0;
  std::vector<double> largest;
  double fair_largest = 0;
  for (int h = 0; h < 400; ++h) {
    std::vector<std::string> draws(1);
    for (int k = 0; k < 2000; ++k) {
      std::string number(4, '0');
      for (char& digit : number) digit = static_cast<char>('0' + random() % 10);
      draws.push_back(number);
    }
    const Fairness f = TestFairness(draws, 4, 1, 2000);
    const std::vector<bool> flags = Flags(f);
    if (std::find(flags.begin(), flags.end(), true) != flags.end()) ++flagged;
    largest.push_back(f.tests[4].LargestRatio());
    fair_largest = f.tests[4].fair_largest_ratio;
  }
  EXPECT_LE(flagged, 10) << flagged << " of 400 fair histories flagged";
  std::sort(largest.begin(), largest.end());
  EXPECT_NEAR(largest[200], fair_largest, 1 / 20.0 + 1e-9);  // a count of 20 expected
}

}  // namespace
}  // namespace kav34
