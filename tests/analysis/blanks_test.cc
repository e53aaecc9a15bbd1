#include "analysis/blanks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "stats/history_fixture.h"

namespace kav34 {
namespace {

using testing::History;
using testing::RealNumbers;

// Ten draws, draw 4 skipped: nine counted draws. 321 -> 123 across the
// skipped draw are consecutive draws.
DrawColumn TenDraws() {
  return History({"123", "456", "321", "", "123", "789", "132", "456", "999", "913"});
}

std::vector<std::string> Spelled(const std::vector<NumberBlank>& blanks, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < blanks.size(); ++i) {
    out.push_back(blanks[i].number + " " + std::to_string(blanks[i].last_draw) + " " +
                  std::to_string(blanks[i].blank));
  }
  return out;
}

TEST(BlanksTest, CountOnlyDrawsThatHappenedLongestFirst) {
  const DrawColumn numbers = TenDraws();
  const std::vector<NumberBlank> straight = CurrentBlanks(numbers, 3, BlankKey::Straight, 10);
  ASSERT_EQ(straight.size(), 1000u);
  // 993 numbers never came up: blank 9 (every counted draw), by number.
  EXPECT_EQ(Spelled(straight, 0)[0], "000 0 9");
  EXPECT_EQ(Spelled(straight, 992)[0], "998 0 9");
  EXPECT_EQ(Spelled(straight, 993),
            (std::vector<std::string>{"321 3 6", "123 5 5", "789 6 4", "132 7 3", "456 8 2",
                                      "999 9 1", "913 10 0"}));

  // 123, 321 and 132 are one box combination; 913 is 139.
  const std::vector<NumberBlank> box = CurrentBlanks(numbers, 3, BlankKey::Box, 10);
  ASSERT_EQ(box.size(), 220u);
  EXPECT_EQ(Spelled(box, 0)[0], "000 0 9");
  EXPECT_EQ(Spelled(box, 215),
            (std::vector<std::string>{"789 6 4", "123 7 3", "456 8 2", "999 9 1", "139 10 0"}));
  // Up to draw 5 only.
  EXPECT_EQ(Spelled(CurrentBlanks(numbers, 3, BlankKey::Straight, 5), 997),
            (std::vector<std::string>{"456 2 2", "321 3 1", "123 5 0"}));
}

TEST(BlanksTest, BoxCombinationsAndTheirPermutations) {
  struct Case {
    const char* number;
    const char* combination;
    int permutations;
  } cases[] = {{"301", "013", 6},   {"090", "009", 3},   {"777", "777", 1},    {"4321", "1234", 24},
               {"1121", "1112", 4}, {"2121", "1122", 6}, {"9190", "0199", 12}, {"0000", "0000", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoxCombination(c.number), c.combination);
    EXPECT_EQ(Permutations(c.combination), c.permutations) << c.number;
  }
}

// Gaps of fair draws that fit into nine counted draws, per key: a gap of g
// follows an appearance at t = 1 .. 9 - g with probability p^2 q^(g-1).
double NineDrawGaps(double p) {
  double sum = 0;
  for (int g = 1; g <= 8; ++g) sum += (9 - g) * p * p * std::pow(1 - p, g - 1);
  return sum;
}

TEST(BlanksTest, GapsAgainstTheGeometricLaw) {
  const DrawColumn numbers = TenDraws();
  // Straight: 123 again after 3 counted draws, 456 after 5.
  const std::vector<GapDistribution> straight =
      GapDistributions(numbers, 3, BlankKey::Straight, 10);
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_EQ(straight[0].gaps, 2);
  std::vector<std::pair<int, int>> bounds;
  double expected = 0;
  for (const GapClass& c : straight[0].classes) {
    bounds.emplace_back(c.from, c.to);
    expected += c.expected;
  }
  EXPECT_EQ(bounds, (std::vector<std::pair<int, int>>{
                        {1, 250}, {251, 500}, {501, 1000}, {1001, 2000}, {2001, 3000}, {3001, 0}}));
  EXPECT_EQ(straight[0].classes[0].observed, 2);
  // Nine counted draws hold no gap of 9 or more: all of the 1000 numbers'
  // expectation lies in the first class.
  EXPECT_NEAR(straight[0].classes[0].expected, 1000 * NineDrawGaps(0.001), 1e-12);
  EXPECT_NEAR(expected, straight[0].classes[0].expected, 1e-12);

  // Box: the 123 combination at counted draws 1, 3, 4, 6 (gaps 2, 1, 2)
  // and 456 (gap 5) are six-permutation combinations, p = 6/1000.
  const std::vector<GapDistribution> box = GapDistributions(numbers, 3, BlankKey::Box, 10);
  ASSERT_EQ(box.size(), 3u);
  EXPECT_EQ(box[0].permutations, 1);
  EXPECT_EQ(box[1].permutations, 3);
  EXPECT_EQ(box[2].permutations, 6);
  EXPECT_EQ(box[0].gaps + box[1].gaps, 0);
  EXPECT_EQ(box[2].gaps, 4);
  EXPECT_EQ(box[2].classes[0].to, 41);  // a quarter of the mean 166.7
  EXPECT_EQ(box[2].classes[0].observed, 4);
  // The 120 combinations of three different digits.
  EXPECT_NEAR(box[2].classes[0].expected, 120 * NineDrawGaps(0.006), 1e-12);
}

TEST(BlanksTest, RepeatsCompareConsecutiveCountedDraws) {
  const RepeatCounts repeats = CountRepeats(TenDraws(), 3, 10);
  // Eight pairs; 321 -> 123 repeats the middle digit and 999 -> 913 the
  // first one, and both share a digit anywhere.
  EXPECT_EQ(repeats.pairs, 8);
  EXPECT_EQ(repeats.same_position, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(repeats.any_digit, 2);
}

TEST(BlanksTest, AnyDigitRepeatProbabilityIsExact) {
  // D=3: (10·0.271 + 270·0.488 + 720·0.657) / 1000 = 0.60751.
  EXPECT_EQ(AnyDigitRepeatProbability(3), (Fraction{60751, 100000}));
  // D=4: (10·0.3439 + 630·0.5904 + 4320·0.7599 + 5040·0.8704) / 10^4 = 0.8044975.
  EXPECT_EQ(AnyDigitRepeatProbability(4), (Fraction{321799, 400000}));

  // Every pair of Numbers3 numbers, counted one by one.
  int64_t sharing = 0;
  for (int a = 0; a < 1000; ++a) {
    const int da[3] = {a / 100, a / 10 % 10, a % 10};
    for (int b = 0; b < 1000; ++b) {
      const int db[3] = {b / 100, b / 10 % 10, b % 10};
      bool shared = false;
      for (int i : da) {
        for (int j : db) shared = shared || i == j;
      }
      sharing += shared;
    }
  }
  EXPECT_EQ(sharing, 607510);
}

// A Numbers3 history that counts up: 000, 001, … 999, 000, …
std::vector<std::string> CountingUp(int draws) {
  std::vector<std::string> numbers;
  for (int k = 0; k < draws; ++k) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", k % 1000);
    numbers.push_back(number);
  }
  return numbers;
}

// Counting up, every gap is 1000 draws: all G of them in the class
// 501-1000. With the whole count in one class of expected share s the
// statistic is (G - Gs)² / Gs plus G (1 - s) from the others: G (1 / s - 1).
TEST(BlanksTest, GapFitOfAHistoryThatCountsUp) {
  struct Case {
    int draws;
    int df;
  } cases[] = {
      {3000, 4},  // 3001- expects nothing: it joins 2001-3000
      {2100, 3},  // 2001-3000 expects fewer than 5 too: both join 1001-2000
  };
  for (const Case& c : cases) {
    const std::vector<GapDistribution> gaps =
        GapDistributions(History(CountingUp(c.draws)), 3, BlankKey::Straight, c.draws);
    const GapDistribution& d = gaps.at(0);
    ASSERT_EQ(d.gaps, c.draws - 1000);
    EXPECT_EQ(d.classes[2].observed, d.gaps);
    double total = 0;
    for (const GapClass& g : d.classes) total += g.expected;
    // What the table shows is what the test compares: as many gaps as seen.
    EXPECT_NEAR(total, d.gaps, 1e-9 * d.gaps);
    const double share = d.classes[2].expected / total;
    EXPECT_EQ(d.fit.df, c.df) << c.draws;
    EXPECT_NEAR(d.fit.statistic, d.gaps * (1 / share - 1), 1e-9 * d.fit.statistic) << c.draws;
    EXPECT_LT(d.fit.p_value, 1e-100);
  }
}

TEST(BlanksTest, RepeatTestsByHandAndJudgedWithTheGaps) {
  // Ten draws: 8 pairs, repeats 1 1 0 by position, 2 of any digit.
  const DrawColumn numbers = TenDraws();
  std::vector<GapDistribution> gaps = GapDistributions(numbers, 3, BlankKey::Straight, 10);
  std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, 3, 10), 3);
  ASSERT_EQ(repeats.size(), 4u);
  EXPECT_EQ(repeats[3].name, "いずれかの数字");
  EXPECT_EQ(repeats[3].pairs, 8);
  EXPECT_DOUBLE_EQ(repeats[3].chance, 0.60751);
  // One repeat where 0.8 are expected lies in both halves: 1. None: twice
  // 0.9^8. Two of any digit: twice P(X <= 2) for X binomial(8, 0.60751).
  const double p = 0.60751, q = 1 - p;
  EXPECT_EQ(repeats[0].p_value, 1);
  EXPECT_NEAR(repeats[2].p_value, 2 * std::pow(0.9, 8), 1e-12);
  EXPECT_NEAR(repeats[3].p_value,
              2 * (std::pow(q, 8) + 8 * p * std::pow(q, 7) + 28 * p * p * std::pow(q, 6)), 1e-12);
  // Two gaps leave no test: the family is the four repeats, none flagged.
  EXPECT_EQ(gaps[0].fit.df, 0);
  EXPECT_EQ(JudgeBlanks(gaps, repeats), 4u);
  EXPECT_EQ(GapVerdict(gaps[0]), "間隔が少なく検定なし");
  for (const RepeatTest& r : repeats) EXPECT_FALSE(r.flagged) << r.name;

  // Counting up: the gaps, every position and any digit far from chance.
  const DrawColumn up = History(CountingUp(3000));
  gaps = GapDistributions(up, 3, BlankKey::Straight, 3000);
  repeats = RepeatTests(CountRepeats(up, 3, 3000), 3);
  EXPECT_EQ(JudgeBlanks(gaps, repeats), 5u);
  EXPECT_EQ(GapVerdict(gaps[0]), "偶然では説明しにくい");
  for (const RepeatTest& r : repeats) EXPECT_TRUE(r.flagged) << r.name;
}

// The real draws 1-7054: every gap distribution with enough gaps and every
// repeat rate lies within chance.
TEST(BlanksTest, RealHistoryWithinChance) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const int digits = game == GameKind::Numbers3 ? 3 : 4;
    const DrawColumn numbers = RealNumbers(game);
    for (BlankKey key : {BlankKey::Straight, BlankKey::Box}) {
      SCOPED_TRACE(std::to_string(digits) + (key == BlankKey::Box ? " box" : " straight"));
      std::vector<GapDistribution> gaps = GapDistributions(numbers, digits, key, 7054);
      std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, digits, 7054), digits);
      size_t tested = repeats.size();
      for (const GapDistribution& d : gaps) {
        // Only Numbers4's ten box combinations of one digit show too few.
        if (d.gaps < 20) continue;
        ++tested;
        EXPECT_GE(d.fit.df, 2) << d.permutations;
        EXPECT_GT(d.fit.p_value, 0.01) << d.permutations;
        EXPECT_FALSE(d.fit.Rough()) << d.permutations;
      }
      EXPECT_EQ(JudgeBlanks(gaps, repeats), tested);
      for (const GapDistribution& d : gaps) EXPECT_FALSE(d.flagged) << d.permutations;
      for (const RepeatTest& r : repeats) {
        EXPECT_GT(r.p_value, 0.01) << r.name;
        EXPECT_FALSE(r.flagged) << r.name;
      }
    }
  }
}

}  // namespace
}  // namespace kav34
