/*
 * Checks CountPairs, which reads each draw in a range of a history whose entry k is draw k. It
 * takes the two characters starting at PairFirstCharacter's position and tallies them into count
 * (pair values 0-99) and total (by tens digit). Hand-made histories fix the expected tallies, the
 * reading of odd characters and the clamping of ranges. The real draws check that each kind counts
 * every draw once. PairRangeFallback and PairRangeStart are tested together.
 */
#include "stats/pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "history_fixture.h"

namespace kav34 {
namespace {

using testing::History;
using testing::RealNumbers;

// The non-zero counts of a PairCounts.
std::map<int, int> NonZero(const PairCounts& p) {
  std::map<int, int> out;
  for (int v = 0; v < 100; ++v) {
    if (p.count[v] != 0) out[v] = p.count[v];
  }
  return out;
}

TEST(CountPairsTest, CountsTheChosenPairOfEachDraw) {
  // 007 shows that leading zeros count under the numeric value: upper 00 is 0 and lower 07 is 7.
  struct Case {
    int digits;
    PairKind kind;
    std::vector<std::string> numbers;
    std::map<int, int> expected;
  } cases[] = {
      {3, PairKind::Upper, {"123", "129", "523", "007"}, {{12, 2}, {52, 1}, {0, 1}}},
      {3, PairKind::Lower, {"123", "129", "523", "007"}, {{23, 2}, {29, 1}, {7, 1}}},
      {4, PairKind::Upper, {"1234", "5678", "1299"}, {{12, 2}, {56, 1}}},
      {4, PairKind::Middle, {"1234", "5678", "1299"}, {{23, 1}, {67, 1}, {29, 1}}},
      {4, PairKind::Lower, {"1234", "5678", "1299"}, {{34, 1}, {78, 1}, {99, 1}}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.numbers.size());
    PairCounts p = CountPairs(History(c.numbers), 1, n, PairFirstCharacter(c.kind, c.digits));
    EXPECT_EQ(NonZero(p), c.expected) << "D " << c.digits << " kind " << static_cast<int>(c.kind);
  }
}

// A leading blank or plus sign is skipped and reading stops at the first non-digit, so 1x gives 1
// and an empty pair gives 0.
TEST(CountPairsTest, OddCharactersAreReadAsTheNumberAtTheirStart) {
  struct Case {
    const char* number;
    PairKind kind;
    int value;
  } cases[] = {
      {"1x3", PairKind::Upper, 1},
      {"x13", PairKind::Upper, 0},
      {"", PairKind::Upper, 0},
      {"", PairKind::Lower, 0},
      {"12", PairKind::Lower, 2},
      {"1 5", PairKind::Lower, 5},
      {"+53", PairKind::Upper, 5},
      // A minus sign must not turn into a negative pair value.
      {"1-5", PairKind::Lower, 0},
      {"-9", PairKind::Upper, 0},
  };
  for (const Case& c : cases) {
    PairCounts p = CountPairs(History({c.number}), 1, 1, PairFirstCharacter(c.kind, 3));
    EXPECT_EQ(NonZero(p), (std::map<int, int>{{c.value, 1}})) << "\"" << c.number << "\"";
  }
}

TEST(CountPairsTest, ColumnTotalsSumTheirTenValues) {
  // The upper pairs 30, 39, 39, 10 and 99 sum by tens digit to 1, 3 and 1 at tens digits 1, 3 and
  // 9.
  PairCounts p = CountPairs(History({"305", "391", "399", "100", "999"}), 1, 5, 1);
  const std::array<int, 10> totals{0, 1, 0, 3, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(p.total, totals);
}

TEST(CountPairsTest, RealHistoryEveryKindAddsUpToTheDrawsCounted) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const auto numbers = RealNumbers(game);
    // Minus the blank entry 0.
    const int n = static_cast<int>(numbers.size()) - 1;
    std::vector<PairKind> kinds = {PairKind::Upper, PairKind::Lower};
    if (game == GameKind::Numbers4) kinds.push_back(PairKind::Middle);
    for (PairKind kind : kinds) {
      PairCounts p = CountPairs(numbers, 1, n, PairFirstCharacter(kind, Digits(game)));
      // Each draw adds one to exactly one pair value and one tens total.
      EXPECT_EQ(std::accumulate(p.count.begin(), p.count.end(), 0), n);
      EXPECT_EQ(std::accumulate(p.total.begin(), p.total.end(), 0), n);
    }
  }
}

TEST(CountPairsTest, RangesBeyondTheHeldDrawsAreCutToThem) {
  const auto numbers = History({"111", "222", "333"});
  struct Case {
    int start, end, counted;
  } cases[] = {{-2996, 3, 3}, {2, 3, 2}, {3, 9999, 1}, {4, 3, 0}};
  // A start below 1 counts from draw 1, an end past draw 3 stops there, and a start after the end
  // counts nothing.
  for (const Case& c : cases) {
    PairCounts p = CountPairs(numbers, c.start, c.end, 1);
    EXPECT_EQ(std::accumulate(p.count.begin(), p.count.end(), 0), c.counted)
        << c.start << ".." << c.end;
  }
}

// Options 2 to 5 take the last 100, 500, 1000 and 3000 draws, and option 6 takes all of them. A
// range the count cannot fill falls back to a smaller one, so 2999 draws turn option 5 into option
// 4, starting at 2000.
TEST(PairRangeTest, FallsBackToTheLargestRangeTheHistoryFills) {
  struct Case {
    int option, count, used, start;
  } cases[] = {
      {2, 250, 1, 151},
      {5, 3000, 5, 1},
      {5, 2999, 4, 2000},
      {4, 999, 3, 500},
      {3, 7054, 3, 6555},
      {6, 7054, 6, 1},
      {6, 5, 6, 1},
      // Fewer than 100 draws fill no range: the first option stays and counts
      // from draw 1.
      {1, 99, 1, 1},
      {5, 50, 1, 1},
      {1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const int used = PairRangeFallback(c.option, c.count);
    EXPECT_EQ(used, c.used) << "option " << c.option << ", N " << c.count;
    EXPECT_EQ(PairRangeStart(used, c.count), c.start) << "option " << c.option << ", N " << c.count;
  }
}

}  // namespace
}  // namespace kav34
