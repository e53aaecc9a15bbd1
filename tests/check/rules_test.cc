/*
 * Tests the rules that judge bought numbers against a winning number. JudgeRow takes a game, a bet
 * type, the winning text and a row of boxes, and returns either an empty-row outcome or the exact
 * text the window shows. CheckRows applies it to up to five rows and stops at the first empty one.
 * JudgeNumber gives the same result as a HitKind for a plain number string, and HasBetType says
 * which bets a game sells. Parameterized tables pin single texts, and loops over permutations and
 * all 1000 three-digit numbers check that the row path and the number path agree.
 */
#include "check/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/text.h"

namespace kav34 {

// gtest finds this PrintTo through argument-dependent lookup in CheckOutcome's namespace, so a
// failed EXPECT_EQ shows EmptyRow or the quoted text rather than raw bytes.
void PrintTo(const CheckOutcome& o, std::ostream* os) {
  *os << (o.IsEmptyRow() ? std::string("EmptyRow") : "\"" + o.Text() + "\"");
}

namespace {

// Short aliases keep each case in the tables on one line.
constexpr GameKind N3 = GameKind::Numbers3;
constexpr GameKind N4 = GameKind::Numbers4;

// The expected texts spell the letters that are easy to confuse by code
// point: full-width S (U+FF33) and B (U+FF22), and the long-vowel mark
// (U+30FC) that only the Numbers4 straight text has.
const std::string kStraight3 = " ストレ-ト";
const std::string kStraight4 = " ストレ\u30FCト";
const std::string kBoxS = " ボックス\uFF33";
const std::string kBox = " ボックス";
const std::string kSetS = " セット\uFF33";
const std::string kSetB = " セット\uFF22";
const std::string kMini = " ミニ";
const std::string kFiveStars = " * * * * *";
// In these tables the losing texts split by game: a Numbers3 box or set loss shows three stars,
// except when every box holds one repeated digit, which shows five. Every other loss, including
// each Numbers4 loss, shows five.
const std::string kThreeStars = " * * *";

// One box per character of the text; "_" is an empty box.
BoughtRow Row(const std::string& boxes) {
  BoughtRow row;
  // Each character becomes its own one-character box, so Row("12_") gives {"1", "2", ""}. Boxes
  // holding more than one character have to be written out as brace lists instead.
  for (char ch : boxes) row.push_back(ch == '_' ? "" : std::string(1, ch));
  return row;
}

// One JudgeRow expectation: text is the exact result text, never an empty-row outcome.
struct JudgeCase {
  GameKind game;
  BetType bet;
  const char* winning;
  BoughtRow row;
  std::string text;
};

// Lets gtest name a failing parameter readably. The bet is printed as its underlying integer
// because BetType has no printer here.
std::ostream& operator<<(std::ostream& os, const JudgeCase& c) {
  os << (c.game == N3 ? "N3" : "N4") << " bet " << static_cast<int>(c.bet) << " winning "
     << c.winning << " row";
  for (const auto& box : c.row) os << " [" << box << "]";
  return os;
}

class JudgeRowTest : public ::testing::TestWithParam<JudgeCase> {};

// The whole CheckOutcome is compared, so a row judged empty fails even where its text would match.
TEST_P(JudgeRowTest, GivesTheWindowText) {
  const JudgeCase& c = GetParam();
  EXPECT_EQ(JudgeRow(c.game, c.bet, c.winning, c.row), CheckOutcome::Result(c.text));
}

// With winning 123, the same order gives the S-marked box or set text, and any other order gives
// plain box or the B-marked set text. Mini looks only at the last two boxes, so an empty first box
// or the letter in x23 still wins mini.
INSTANTIATE_TEST_SUITE_P(
    Numbers3Winning123, JudgeRowTest,
    ::testing::Values(JudgeCase{N3, BetType::Straight, "123", Row("123"), kStraight3},
                      JudgeCase{N3, BetType::Straight, "123", Row("132"), kFiveStars},
                      JudgeCase{N3, BetType::Straight, "123", Row("12_"), kFiveStars},
                      JudgeCase{N3, BetType::Box, "123", Row("123"), kBoxS},
                      JudgeCase{N3, BetType::Box, "123", Row("312"), kBox},
                      JudgeCase{N3, BetType::Box, "123", Row("122"), kThreeStars},
                      JudgeCase{N3, BetType::Box, "123", Row("555"), kFiveStars},
                      JudgeCase{N3, BetType::Box, "123", Row("12_"), kThreeStars},
                      JudgeCase{N3, BetType::Set, "123", Row("123"), kSetS},
                      JudgeCase{N3, BetType::Set, "123", Row("213"), kSetB},
                      JudgeCase{N3, BetType::Set, "123", Row("456"), kThreeStars},
                      JudgeCase{N3, BetType::Set, "123", Row("333"), kFiveStars},
                      JudgeCase{N3, BetType::Mini, "123", Row("923"), kMini},
                      JudgeCase{N3, BetType::Mini, "123", Row("_23"), kMini},
                      JudgeCase{N3, BetType::Mini, "123", Row("132"), kFiveStars},
                      JudgeCase{N3, BetType::Mini, "123", Row("_2_"), kFiveStars},
                      JudgeCase{N3, BetType::Mini, "123", Row("x23"), kMini}));

// Repeated winning digits: the bought digits must match as a multiset, and
// a one-digit number never wins box or set even when it is the winning one.
INSTANTIATE_TEST_SUITE_P(
    Numbers3RepeatedDigits, JudgeRowTest,
    ::testing::Values(JudgeCase{N3, BetType::Box, "112", Row("121"), kBox},
                      JudgeCase{N3, BetType::Box, "112", Row("211"), kBox},
                      JudgeCase{N3, BetType::Box, "112", Row("112"), kBoxS},
                      JudgeCase{N3, BetType::Box, "112", Row("122"), kThreeStars},
                      JudgeCase{N3, BetType::Set, "112", Row("121"), kSetB},
                      JudgeCase{N3, BetType::Straight, "555", Row("555"), kStraight3},
                      JudgeCase{N3, BetType::Box, "555", Row("555"), kFiveStars},
                      JudgeCase{N3, BetType::Set, "555", Row("555"), kFiveStars},
                      JudgeCase{N3, BetType::Box, "000", Row("000"), kFiveStars},
                      JudgeCase{N3, BetType::Box, "100", Row("001"), kBox}));

// Numbers4 keeps the box and set rules of Numbers3, but these cases show no three-star loss. 1123
// against 1223 fails because the digits must match with their repeats, not just as a set.
INSTANTIATE_TEST_SUITE_P(
    Numbers4Winning1234, JudgeRowTest,
    ::testing::Values(JudgeCase{N4, BetType::Straight, "1234", Row("1234"), kStraight4},
                      JudgeCase{N4, BetType::Straight, "1234", Row("1243"), kFiveStars},
                      JudgeCase{N4, BetType::Box, "1234", Row("4321"), kBox},
                      JudgeCase{N4, BetType::Box, "1234", Row("1234"), kBoxS},
                      JudgeCase{N4, BetType::Set, "1234", Row("1234"), kSetS},
                      JudgeCase{N4, BetType::Set, "1234", Row("3142"), kSetB},
                      JudgeCase{N4, BetType::Box, "1234", Row("1235"), kFiveStars},
                      JudgeCase{N4, BetType::Set, "1234", Row("5678"), kFiveStars},
                      JudgeCase{N4, BetType::Box, "1234", Row("7777"), kFiveStars},
                      JudgeCase{N4, BetType::Set, "1234", Row("123_"), kFiveStars},
                      JudgeCase{N4, BetType::Box, "1123", Row("3211"), kBox},
                      JudgeCase{N4, BetType::Box, "1123", Row("1223"), kFiveStars}));

// The rules compare texts: nothing but the very same one-character text in
// the very same box counts. A box holding two characters must not stand in
// for two positions, and a damaged or missing winning number is matched by
// nothing.
INSTANTIATE_TEST_SUITE_P(
    TextsNotNumbers, JudgeRowTest,
    ::testing::Values(JudgeCase{N3, BetType::Straight, "123", Row("12a"), kFiveStars},
                      JudgeCase{N3, BetType::Straight, "123", {"1", "2", "\uFF13"}, kFiveStars},
                      JudgeCase{N3, BetType::Straight, "123", {"12", "3", ""}, kFiveStars},
                      JudgeCase{N3, BetType::Box, "123", {"12", "3", ""}, kThreeStars},
                      JudgeCase{N3, BetType::Mini, "123", {"", "", "23"}, kFiveStars},
                      JudgeCase{N4, BetType::Box, "1234", {"1", "2", "34", ""}, kFiveStars},
                      JudgeCase{N3, BetType::Straight, "", Row("123"), kFiveStars},
                      JudgeCase{N3, BetType::Straight, "1234", Row("123"), kFiveStars},
                      JudgeCase{N3, BetType::Box, "12", Row("21_"), kThreeStars},
                      JudgeCase{N4, BetType::Straight, "123", Row("123_"), kFiveStars},
                      // Numbers4 sells no mini, so nothing can win it.
                      JudgeCase{N4, BetType::Mini, "1234", Row("1234"), kFiveStars}));

// Starting from the ascending winning text, next_permutation visits every other order exactly once
// before it returns false. This needs the winning digits sorted and distinct.
TEST(JudgeRowOrdersTest, EveryOtherOrderOfTheWinningDigitsWinsBoxAndSetB) {
  for (const char* winning : {"123", "1234"}) {
    // The game follows from the length of the winning text: three digits for Numbers3, four for
    // Numbers4.
    const GameKind game = std::string(winning).size() == 3 ? N3 : N4;
    std::string order = winning;
    int others = 0;
    while (std::next_permutation(order.begin(), order.end())) {
      ++others;
      EXPECT_EQ(JudgeRow(game, BetType::Box, winning, Row(order)).Text(), kBox) << order;
      EXPECT_EQ(JudgeRow(game, BetType::Set, winning, Row(order)).Text(), kSetB) << order;
      EXPECT_EQ(JudgeRow(game, BetType::Straight, winning, Row(order)).Text(), kFiveStars) << order;
    }
    // Counting the orders catches a loop that ends early: 3! - 1 = 5 orders for 123 and 4! - 1 =
    // 23 for 1234.
    EXPECT_EQ(others, game == N3 ? 5 : 23);
  }
}

// A row counts as empty whether it has the game's number of empty boxes or no boxes at all. This
// holds for every bet, even Mini on Numbers4, which the game does not sell.
TEST(JudgeRowEmptyTest, ARowWithNoFilledBoxIsEmptyForEveryBetType) {
  for (GameKind game : {N3, N4}) {
    const std::string winning = game == N3 ? "123" : "1234";
    for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
      // The first row is Digits(game) empty strings; the second is a row with no boxes.
      for (const BoughtRow& row : {BoughtRow(Digits(game), ""), BoughtRow{}}) {
        EXPECT_EQ(JudgeRow(game, bet, winning, row), CheckOutcome::EmptyRow())
            << Digits(game) << " digits, bet " << static_cast<int>(bet) << ", " << row.size()
            << " boxes";
      }
    }
  }
  // Only the game's own boxes count: a fifth box does not fill a Numbers4 row.
  EXPECT_TRUE(JudgeRow(N4, BetType::Box, "1234", {"", "", "", "", "9"}).IsEmptyRow());
}

// Straight, box and set exist in both games; mini belongs to Numbers3 alone.
TEST(HasBetTypeTest, MiniIsANumbers3Bet) {
  for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set}) {
    EXPECT_TRUE(HasBetType(N3, bet));
    EXPECT_TRUE(HasBetType(N4, bet));
  }
  EXPECT_TRUE(HasBetType(N3, BetType::Mini));
  EXPECT_FALSE(HasBetType(N4, BetType::Mini));
}

// Rows as the window holds them: "_" rows are empty.
struct RowsCase {
  // Also used as the generated test name, so it must be a unique valid identifier.
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::string> texts;  // one per judged row
  // Otherwise the 1-based position of the first empty row. A row not handed in counts as empty:
  // two rows give 3.
  int empty_row;                   // 0: all five rows judged
};

class CheckRowsTest : public ::testing::TestWithParam<RowsCase> {};

// The expected result is one outcome per judged row, followed by a single EmptyRow marker when an
// empty row stopped the judging. Rows after that marker and any sixth row produce nothing.
TEST_P(CheckRowsTest, JudgesRowsUpToTheFirstEmptyOne) {
  const RowsCase& c = GetParam();
  std::vector<BoughtRow> rows;
  for (const std::string& r : c.rows) rows.push_back(Row(r));
  std::vector<CheckOutcome> expected;
  for (const std::string& t : c.texts) expected.push_back(CheckOutcome::Result(t));
  if (c.empty_row != 0) expected.push_back(CheckOutcome::EmptyRow());
  // Every case judges Numbers3 box bets against 123, so only the rows vary.
  EXPECT_EQ(CheckRows(N3, BetType::Box, "123", rows), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRowsTest,
    ::testing::Values(
        RowsCase{"StopsAtRowThree", {"123", "312", "___", "555", "456"}, {kBoxS, kBox}, 3},
        RowsCase{"RowOneEmptyJudgesNothing", {"___", "123", "123", "123", "123"}, {}, 1},
        RowsCase{"AllFive",
                 {"123", "321", "456", "111", "1_3"},
                 {kBoxS, kBox, kThreeStars, kFiveStars, kThreeStars},
                 0},
        RowsCase{"RowsNotHandedInAreEmpty", {"123", "213"}, {kBoxS, kBox}, 3},
        RowsCase{"NoRowsAtAll", {}, {}, 1},
        RowsCase{"ASixthRowIsNeverJudged",
                 {"123", "123", "123", "123", "123", "___"},
                 {kBoxS, kBoxS, kBoxS, kBoxS, kBoxS},
                 0}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kav34

namespace kav34 {
namespace {

// One classification serves the window, the ledger and the backtest.
TEST(JudgeNumberTest, ClassifiesEveryKindOfWin) {
  // One JudgeNumber expectation: the number is a plain digit string, not a row of boxes.
  struct Case {
    GameKind game;
    BetType bet;
    const char* winning;
    const char* number;
    HitKind kind;
  } const cases[] = {
      {GameKind::Numbers3, BetType::Straight, "123", "123", HitKind::Straight},
      {GameKind::Numbers3, BetType::Straight, "123", "321", HitKind::None},
      {GameKind::Numbers3, BetType::Box, "123", "123", HitKind::BoxSameOrder},
      {GameKind::Numbers3, BetType::Box, "112", "211", HitKind::BoxOtherOrder},
      {GameKind::Numbers3, BetType::Box, "112", "122", HitKind::None},
      {GameKind::Numbers3, BetType::Box, "555", "555", HitKind::None},  // not for sale
      {GameKind::Numbers3, BetType::Set, "123", "123", HitKind::SetSameOrder},
      {GameKind::Numbers3, BetType::Set, "123", "312", HitKind::SetOtherOrder},
      {GameKind::Numbers3, BetType::Mini, "123", "923", HitKind::Mini},
      {GameKind::Numbers3, BetType::Mini, "123", "132", HitKind::None},
      {GameKind::Numbers4, BetType::Mini, "1234", "1234", HitKind::None},  // no mini
      {GameKind::Numbers4, BetType::Box, "1123", "3211", HitKind::BoxOtherOrder},
      {GameKind::Numbers4, BetType::Set, "1234", "1234", HitKind::SetSameOrder},
      {GameKind::Numbers3, BetType::Straight, "", "123", HitKind::None},  // a skipped draw
      {GameKind::Numbers3, BetType::Straight, "1234", "1234", HitKind::None},
  };
  // SCOPED_TRACE labels each failure with its winning number and bought number, since the table
  // has no case names.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.winning) + " " + c.number);
    EXPECT_EQ(JudgeNumber(c.game, c.bet, c.winning, c.number), c.kind);
  }
}

// Every row of single digits gets the kind of its number, and a win's text.
TEST(JudgeNumberTest, TheWindowsRowsAgreeWithTheNumbers) {
  // Cross-checks the two paths for winning numbers with distinct digits, one repeated digit, one
  // digit three times and zeros, over all four bets and 1000 numbers, which makes 16000
  // comparisons. ASSERT stops at the first disagreement instead of flooding the log.
  for (const char* winning : {"123", "112", "555", "100"}) {
    for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
      for (int n = 0; n < 1000; ++n) {
        const std::string number = FormatPattern(n, "000");
        // The three one-character substrings form a full row of single digits, the only kind of
        // row for which the two paths must agree.
        const BoughtRow row = {number.substr(0, 1), number.substr(1, 1), number.substr(2, 1)};
        const CheckOutcome outcome = JudgeRow(GameKind::Numbers3, bet, winning, row);
        const HitKind kind = JudgeNumber(GameKind::Numbers3, bet, winning, number);
        ASSERT_EQ(outcome.Kind(), kind) << winning << " " << number;
        // A winning text has no star and every losing text has one, so the presence of a star must
        // match whether the kind is None.
        ASSERT_EQ(outcome.Text().find('*') == std::string::npos, kind != HitKind::None)
            << winning << " " << number << " " << outcome.Text();
      }
    }
  }
}

}  // namespace
}  // namespace kav34
