#include "stats/payout_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/install.h"
#include "core/text.h"

namespace kav34 {
namespace {

constexpr GameKind N3 = GameKind::Numbers3;
constexpr GameKind N4 = GameKind::Numbers4;

struct LineCase {
  GameKind game;
  int draw;
  const char* number;
  const char* payout;
  std::optional<std::string> line;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) {
  return os << (c.game == N3 ? "N3" : "N4") << " draw " << c.draw << " number '" << c.number
            << "' payout '" << c.payout << "'";
}

class PayoutListLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PayoutListLineTest, BuildsTheLine) {
  const LineCase& c = GetParam();
  EXPECT_EQ(PayoutListLine(c.game, c.draw, c.number, c.payout), c.line);
}

// One case per payout length of each game: the blanks and the payout
// together fill 9 (Numbers3) or 11 (Numbers4) characters.
INSTANTIATE_TEST_SUITE_P(
    EveryPayoutLength, PayoutListLineTest,
    ::testing::Values(LineCase{N3, 1, "123", "9000", "0001  123    9,000"},
                      LineCase{N3, 2, "123", "90000", "0002  123   90,000"},
                      LineCase{N3, 3, "123", "12345", "0003  123   12,345"},
                      LineCase{N3, 4, "123", "123456", "0004  123  123,456"},
                      LineCase{N4, 5, "1234", "12345", "0005  1234     12,345"},
                      LineCase{N4, 6, "1234", "123456", "0006  1234    123,456"},
                      LineCase{N4, 7, "1234", "1234567", "0007  1234  1,234,567"}));

INSTANTIATE_TEST_SUITE_P(
    DrawAndNumber, PayoutListLineTest,
    ::testing::Values(LineCase{N3, 12, "000", "9000", "0012  000    9,000"},
                      LineCase{N3, 7054, "045", "9000", "7054  045    9,000"},
                      LineCase{N4, 9999, "0000", "1234567", "9999  0000  1,234,567"},
                      LineCase{N4, 100, "0012", "10000", "0100  0012     10,000"}));

// A skipped draw and payouts of lengths the list has no column for get no
// line; so does a payout that is not a number.
INSTANTIATE_TEST_SUITE_P(NoLine, PayoutListLineTest,
                         ::testing::Values(LineCase{N3, 1, "", "", std::nullopt},
                                           LineCase{N4, 1, "", "", std::nullopt},
                                           LineCase{N3, 1, "123", "900", std::nullopt},
                                           LineCase{N3, 1, "123", "1234567", std::nullopt},
                                           LineCase{N4, 1, "1234", "9000", std::nullopt},
                                           LineCase{N4, 1, "1234", "12345678", std::nullopt},
                                           LineCase{N3, 1, "123", "12a45", std::nullopt},
                                           LineCase{N3, 1, "123", " 9000", std::nullopt},
                                           LineCase{N4, 1, "1234", "１２３４５", std::nullopt}));

// A payout typed with a leading zero loses it in the grouping; the column
// still ends at the right edge, where the list reads the payout back.
INSTANTIATE_TEST_SUITE_P(LeadingZero, PayoutListLineTest,
                         ::testing::Values(LineCase{N3, 1, "123", "01200", "0001  123    1,200"},
                                           LineCase{N3, 1, "123", "012300", "0001  123   12,300"},
                                           LineCase{N4, 1, "1234", "0123400",
                                                    "0001  1234  0,123,400"}));

TEST(PayoutListLineStateTest, ReadsTheGamesHistoryAndOnlyItsDraws) {
  SharedState s;
  s.Game(GameKind::Numbers3).Numbers = {"", "191", "", "988"};
  s.Game(GameKind::Numbers3).Payouts = {"", "119800", "", "33350"};
  s.Game(GameKind::Numbers3).Count = 3;
  s.Game(GameKind::Numbers4).Numbers = {"", "1149"};
  s.Game(GameKind::Numbers4).Payouts = {"", "942600"};
  s.Game(GameKind::Numbers4).Count = 1;
  EXPECT_EQ(PayoutListLine(s.Game(N3), 1), "0001  191  119,800");
  EXPECT_EQ(PayoutListLine(s.Game(N3), 2), std::nullopt);  // skipped draw
  EXPECT_EQ(PayoutListLine(s.Game(N4), 1), "0001  1149    942,600");
  // Outside 1 to the count, even where the arrays hold an entry.
  EXPECT_EQ(PayoutListLine(s.Game(N3), 0), std::nullopt);
  EXPECT_EQ(PayoutListLine(s.Game(N3), 4), std::nullopt);
  EXPECT_EQ(PayoutListLine(s.Game(N4), 2), std::nullopt);
  EXPECT_EQ(PayoutListLine(s.Game(N4), -1), std::nullopt);
}

// Every real draw of both games reads back as the list does: the draw from
// the first four characters and the payout from the last 8 / 9 characters.
TEST(PayoutListLineRealDataTest, EveryDrawReadsBackFromItsLine) {
  for (GameKind game : {N3, N4}) {
    const int digits = Digits(game);
    const ResultList& draws = DefaultResults(game);
    ASSERT_GT(draws.size(), 7000u);
    for (size_t k = 0; k < draws.size(); ++k) {
      const int draw = static_cast<int>(k) + 1;
      const auto& [number, payout] = draws[k];
      std::optional<std::string> line = PayoutListLine(game, draw, number, payout);
      ASSERT_TRUE(line.has_value()) << draw;
      ASSERT_EQ(Len(*line), 4 + 2 + digits + PayoutColumnWidth(game)) << *line;
      EXPECT_EQ(NumericValue(Left(*line, 4)), draw) << *line;
      EXPECT_EQ(Mid(*line, 7, digits), number) << *line;
      std::string read_back = Right(*line, game == N3 ? 8 : 9);
      std::erase(read_back, ' ');
      std::erase(read_back, ',');
      EXPECT_EQ(read_back, payout) << *line;
    }
  }
}

}  // namespace
}  // namespace kav34
