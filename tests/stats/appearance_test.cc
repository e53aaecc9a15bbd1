/*
 * Tests EffectiveRange, which narrows a requested draw range to one the history can fill, and
 * CountDigitAppearances, which counts each digit at each position over draws start..end, with
 * totals per digit and the number of draws counted. The history arrays are indexed by draw number
 * from 1, so an array of size N + 1 holds N draws. A caller first calls EffectiveRange and then
 * passes the last range draws to CountDigitAppearances.
 */
#include "stats/appearance.h"

#include <gtest/gtest.h>

#include <numeric>

#include "history_fixture.h"

namespace kav34 {
namespace {

using testing::Concat;
using testing::History;
using testing::RealNumbers;
using testing::Repeat;

// The ranges 1000, 500, 100, 50 and 10 are tried from the requested one downward, and the first
// that the draw count fills is used. For example, 1000 with 999 draws gives 500, and 100 with 60
// draws gives 50.
TEST(EffectiveRangeTest, FallsBackToTheLargestRangeTheHistoryFills) {
  struct Case {
    int requested, count, expected;
  } cases[] = {
      {1000, 1000, 1000},
      {1000, 7054, 1000},
      {1000, 999, 500},
      {500, 499, 100},
      {100, 60, 50},
      {50, 10, 10},
      {10, 10, 10},
      {50, 49, 10},
      // No range fits fewer than 10 draws: the table stays empty.
      {10, 9, 0},
      {1000, 9, 0},
      {10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EffectiveRange(c.requested, c.count), c.expected)
        << "R " << c.requested << ", N " << c.count;
  }
}

TEST(CountDigitAppearancesTest, CountsEachDigitAtEachPositionWithRowTotals) {
  const auto numbers = History({"123", "120", "999"});
  DigitAppearanceTable t = CountDigitAppearances(numbers, 1, 3, 3);
  EXPECT_EQ(t.draws, 3);
  // Row p holds the digits at position p: the hundreds are 1, 1 and 9, giving two 1s and one 9.
  // Totals add up the three rows digit by digit.
  const std::array<int, 10> hundreds{0, 2, 0, 0, 0, 0, 0, 0, 0, 1};
  const std::array<int, 10> tens{0, 0, 2, 0, 0, 0, 0, 0, 0, 1};
  const std::array<int, 10> ones{1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  const std::array<int, 10> totals{1, 2, 2, 1, 0, 0, 0, 0, 0, 3};
  EXPECT_EQ(t.count[0], hundreds);
  EXPECT_EQ(t.count[1], tens);
  EXPECT_EQ(t.count[2], ones);
  EXPECT_EQ(t.total, totals);
}

TEST(CountDigitAppearancesTest, CountsOnlyTheChosenDrawsOfTheRange) {
  // N = 60 with "100" requested: the last 50 draws, 11..60.
  const auto numbers = History(Concat(Repeat("999", 10), Repeat("000", 50)));
  const int range = EffectiveRange(100, 60);
  ASSERT_EQ(range, 50);
  // 60 - 50 + 1 = 11, so draws 11..60 are counted. All of them are "000", which gives 50 draws
  // times 3 positions = 150 zeros and no nines.
  DigitAppearanceTable t = CountDigitAppearances(numbers, 60 - range + 1, 60, 3);
  EXPECT_EQ(t.draws, 50);
  EXPECT_EQ(t.total[0], 150);
  EXPECT_EQ(t.total[9], 0);
}

TEST(CountDigitAppearancesTest, RealHistoryColumnsAddUpToTheDrawsCounted) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const auto numbers = RealNumbers(game);
    ASSERT_GE(numbers.size(), 1001u);
    const int digits = Digits(game);
    DigitAppearanceTable t = CountDigitAppearances(numbers, 1, 1000, digits);
    for (int p = 0; p < digits; ++p) {
      EXPECT_EQ(std::accumulate(t.count[p].begin(), t.count[p].end(), 0), 1000) << "position " << p;
    }
    EXPECT_EQ(std::accumulate(t.total.begin(), t.total.end(), 0), 1000 * digits);
    // The table has four positions, and those beyond the game's digit count stay zero.
    for (int p = digits; p < 4; ++p) {
      EXPECT_EQ(std::accumulate(t.count[p].begin(), t.count[p].end(), 0), 0);
    }
  }
}

TEST(CountDigitAppearancesTest, MissingOrNonDigitCharactersCountAsZero) {
  struct Case {
    const char* number;
    std::array<int, 3> digit_at;  // digit counted at positions 1..3
  } cases[] = {
      {"1a3", {1, 0, 3}},   {"12", {1, 2, 0}},
      {"12345", {1, 2, 3}},  // characters beyond D are not looked at
      {"１２3", {0, 0, 3}},  // full-width digits are one character each, not digits
      {" 45", {0, 4, 5}},
  };
  for (const Case& c : cases) {
    DigitAppearanceTable t = CountDigitAppearances(History({c.number}), 1, 1, 3);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(t.count[p][c.digit_at[p]], 1) << "\"" << c.number << "\" position " << p + 1;
    }
    // Every number adds exactly one count per position, whatever its characters, so the totals
    // always sum to 3.
    EXPECT_EQ(std::accumulate(t.total.begin(), t.total.end(), 0), 3) << c.number;
  }
}

// Draws left empty by a jump in the draw numbers are no draws of zeros.
TEST(CountDigitAppearancesTest, SkippedDrawsAreNotCounted) {
  DigitAppearanceTable t = CountDigitAppearances(History({"123", "", "", "456"}), 1, 4, 3);
  EXPECT_EQ(t.draws, 2);
  EXPECT_EQ(t.count[0][0], 0);
  EXPECT_EQ(t.count[0][1], 1);
  EXPECT_EQ(t.count[0][4], 1);
  EXPECT_EQ(std::accumulate(t.total.begin(), t.total.end(), 0), 6);
}

TEST(CountDigitAppearancesTest, NeverReadsOutsideTheHeldDraws) {
  // Five draws held; a range of 10 would start at draw -4 and a stale count
  // could point past the array.
  const auto numbers = History(Repeat("777", 5));
  struct Case {
    int start, end, draws;
  } cases[] = {{-4, 5, 5}, {-9999, 9999, 5}, {3, 2, 0}, {6, 10, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    DigitAppearanceTable t = CountDigitAppearances(numbers, c.start, c.end, 3);
    EXPECT_EQ(t.draws, c.draws) << c.start << ".." << c.end;
    EXPECT_EQ(t.total[7], 3 * c.draws);
  }
  // An empty history gives zero draws for any range.
  EXPECT_EQ(CountDigitAppearances({}, 1, 10, 4).draws, 0);
}

}  // namespace
}  // namespace kav34
