#include "analysis/blanks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stats/history_fixture.h"

namespace kav34 {
namespace {

using testing::History;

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

}  // namespace
}  // namespace kav34
