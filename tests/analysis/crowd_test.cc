// What the crowd's choices do to the payouts: the classes of winning
// numbers, the payout level around a draw, and on the real history the
// classes players pile into paying less than the level.
#include "analysis/crowd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backtest/real_histories.h"
#include "core/text.h"

namespace kav34 {
namespace {

TEST(CrowdTest, NumbersFallInTheirClasses) {
  const std::vector<std::string_view> before = {"409", "286"};
  struct Case {
    const char* number;
    std::vector<CrowdClass> in;
  } const cases[] = {
      {"777", {CrowdClass::kOneDigit}},
      {"000", {CrowdClass::kOneDigit, CrowdClass::kLowDigits}},
      {"1234", {CrowdClass::kRun, CrowdClass::kLowDigits}},
      {"321", {CrowdClass::kRun, CrowdClass::kLowDigits}},
      {"890", {CrowdClass::kNone}},  // no wrap from 9 to 0
      {"112", {CrowdClass::kRepeated, CrowdClass::kLowDigits}},
      {"1213", {CrowdClass::kRepeated, CrowdClass::kLowDigits}},
      {"286", {CrowdClass::kRecent}},
      {"957", {CrowdClass::kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    for (CrowdClass kind : kCrowdClasses) {
      const bool expected = std::find(c.in.begin(), c.in.end(), kind) != c.in.end();
      EXPECT_EQ(InCrowdClass(kind, c.number, before), expected) << CrowdClassName(kind);
    }
  }
}

// The level leaves the draw out, takes as many draws before as after, and
// skips draws without a payout.
TEST(CrowdTest, TheLevelIsTheMeanOfTheNearestDraws) {
  GameData g(GameKind::Numbers3);
  g.Numbers = {"", "123", "456", "", "789", "135", "246"};
  g.Payouts = {"", "10000", "20000", "", "40000", "50000", "60000"};
  g.Count = 6;
  EXPECT_DOUBLE_EQ(PayoutLevel(g, 4, 2), (20000 + 50000) / 2.0);
  EXPECT_DOUBLE_EQ(PayoutLevel(g, 4, 4), (10000 + 20000 + 50000 + 60000) / 4.0);
  EXPECT_DOUBLE_EQ(PayoutLevel(g, 1, 2), (20000 + 40000) / 2.0);  // only after it
  const std::vector<CrowdRow> rows = CrowdTable(g, 1, 6, 2);
  int counted = 0;
  for (const CrowdRow& row : rows) counted += row.kind == CrowdClass::kNone ? row.draws : 0;
  EXPECT_EQ(counted, 2);  // 135 and 246 (123, 456 and 789 are runs)
}

// On the real history the numbers players like pay well below the level
// of the draws around them: one repeated digit in both games, and in
// Numbers4 runs and numbers of the digits 0-4.
TEST(CrowdTest, OnTheRealHistoryPopularNumbersPayLess) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    SCOPED_TRACE(GameName(game));
    const GameData& g = testing::RealHistories().Game(game);
    const std::vector<CrowdRow> rows = CrowdTable(g, 1, g.Count);
    for (const CrowdRow& row : rows) {
      std::printf("%s %-28s %5d %.3f (%.3f - %.3f)\n", GameName(game), CrowdClassName(row.kind),
                  row.draws, row.ratio, row.low, row.high);
      EXPECT_LE(row.low, row.ratio);
      EXPECT_GE(row.high, row.ratio);
    }
    const std::vector<CrowdClass> popular =
        game == GameKind::Numbers3
            ? std::vector<CrowdClass>{CrowdClass::kOneDigit}
            : std::vector<CrowdClass>{CrowdClass::kOneDigit, CrowdClass::kRun,
                                      CrowdClass::kLowDigits};
    for (CrowdClass kind : popular) {
      const CrowdRow& row = rows[static_cast<size_t>(kind)];
      EXPECT_GT(row.draws, 1);
      EXPECT_LT(row.high, 1.0) << CrowdClassName(kind);
    }
    // Whatever the classes, the ratios of all draws average about 1.
    double all = 0;
    int draws = 0;
    for (int d = 1; d <= g.Count; ++d) {
      all += NumericValue(g.Payouts[static_cast<size_t>(d)]) / PayoutLevel(g, d);
      ++draws;
    }
    EXPECT_NEAR(all / draws, 1.0, 0.05);
  }
}

}  // namespace
}  // namespace kav34
