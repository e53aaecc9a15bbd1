/*
 * Tests the same-number search. MatchDraws scans a game's held draws from a first draw, oldest or
 * newest first, for numbers that start with a pattern. It yields each draw with its payout for a
 * whole number, or with the digits after the pattern otherwise. BuildMatchList turns those matches
 * into a count label and display lines through MatchLine. The Search helper chains the two, with
 * Enter searching oldest first and Button newest first.
 */
#include "stats/search.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "history_fixture.h"

namespace kav34 {
namespace {

using testing::RealDraws;

// A game's history in the shared state: (number, payout) of draws 1, 2, …
SharedState StateWith(GameKind game,
                      const std::vector<std::pair<std::string, std::string>>& draws) {
  SharedState s;
  const int n = static_cast<int>(draws.size());
  // Room past the count lets tests set entries beyond it, as LooksOnlyAtDrawsTheHistoryHolds does
  // with draw 2.
  EnsureDrawCapacity(s, game, n + 200);
  for (int k = 1; k <= n; ++k) {
    s.Game(game).Numbers.Set(k, draws[k - 1].first);
    s.Game(game).Payouts.Set(k, draws[k - 1].second);
  }
  s.Game(game).Count = n;
  return s;
}

// 123 won at draws 45 and 812 with payouts 98500 and 101200; every other
// draw is 456 with a payout of 40000.
SharedState ExampleNumbers3() {
  std::vector<std::pair<std::string, std::string>> draws(900, {"456", "40000"});
  // Index 44 is draw 45 and index 811 is draw 812.
  draws[44] = {"123", "98500"};
  draws[811] = {"123", "101200"};
  return StateWith(GameKind::Numbers3, draws);
}

MatchListView Search(const SharedState& s, GameKind game, const std::string& pattern,
                     SearchKind kind, int first = 1) {
  // The search kind picks the order, and the pattern length tells BuildMatchList whether values
  // are payouts or remaining digits.
  const MatchOrder order =
      kind == SearchKind::Enter ? MatchOrder::OldestFirst : MatchOrder::NewestFirst;
  return BuildMatchList(game, kind, Len(pattern), MatchDraws(s.Game(game), pattern, first, order));
}

TEST(SameNumberSearchTest, WholeNumberListsDrawsWithTheirPayouts) {
  const SharedState s = ExampleNumbers3();
  MatchListView enter = Search(s, GameKind::Numbers3, "123", SearchKind::Enter);
  EXPECT_EQ(enter.count_label, "002個");
  EXPECT_TRUE(enter.shows_payouts);
  // Each line is the match number (3 digits), the draw (4 digits), then the payout grouped and
  // right-aligned.
  EXPECT_EQ(enter.lines,
            (std::vector<std::string>{"001  0045     98,500", "002  0812    101,200"}));

  // Button starting at draw 500 skips draw 45.
  MatchListView button = Search(s, GameKind::Numbers3, "123", SearchKind::Button, 500);
  EXPECT_EQ(button.count_label, "001個");
  EXPECT_EQ(button.lines, (std::vector<std::string>{"001  0812    101,200"}));
}

TEST(SameNumberSearchTest, PartialPatternsListTheDigitsThatFollow) {
  const SharedState s = ExampleNumbers3();
  MatchListView one = Search(s, GameKind::Numbers3, "1", SearchKind::Enter);
  EXPECT_EQ(one.count_label, "002個");
  EXPECT_FALSE(one.shows_payouts);
  // Without payouts, the Enter line has three blanks after the match number, one more than Button.
  EXPECT_EQ(one.lines, (std::vector<std::string>{"001   0045   23", "002   0812   23"}));
  MatchListView two = Search(s, GameKind::Numbers3, "12", SearchKind::Button);
  // Newest first lists draw 812 before draw 45.
  EXPECT_EQ(two.lines, (std::vector<std::string>{"001  0812    3", "002  0045    3"}));
}

TEST(SameNumberSearchTest, DisplayPatternFillsOpenDigitsWithAsterisks) {
  struct Case {
    const char* pattern;
    int digits;
    const char* shown;
  } cases[] = {
      {"1", 3, "1**"},   {"12", 3, "12*"},   {"123", 3, "123"},   {"1", 4, "1***"},
      {"12", 4, "12**"}, {"123", 4, "123*"}, {"1234", 4, "1234"}, {"1a", 3, "1a*"},
  };
  // Open digits become asterisks, and the characters given are kept, even a letter.
  for (const Case& c : cases) EXPECT_EQ(DisplayPattern(c.pattern, c.digits), c.shown);
}

TEST(SameNumberSearchTest, PatternMustStartWithADigit) {
  struct Case {
    const char* pattern;
    bool valid;
  } cases[] = {{"", false}, {"a1", false}, {" 1", false}, {"１", false},
               {"1", true}, {"1a", true},  {"0", true},   {"9999", true}};
  // Only the first character is checked, and it must be an ASCII digit: a full-width digit or a
  // leading blank fails, while 1a passes.
  for (const Case& c : cases) EXPECT_EQ(IsValidPattern(c.pattern), c.valid) << c.pattern;
}

TEST(MatchLineTest, RestDigitLinesGapsByGameSearchAndPatternLength) {
  struct Case {
    GameKind game;
    SearchKind kind;
    int length;
    const char* value;
    const char* line;
  } cases[] = {
      {GameKind::Numbers3, SearchKind::Enter, 1, "23", "007   0045   23"},
      {GameKind::Numbers3, SearchKind::Enter, 2, "3", "007   0045    3"},
      {GameKind::Numbers3, SearchKind::Button, 1, "23", "007  0045   23"},
      {GameKind::Numbers3, SearchKind::Button, 2, "3", "007  0045    3"},
      {GameKind::Numbers4, SearchKind::Enter, 1, "234", "007   0045    234"},
      {GameKind::Numbers4, SearchKind::Enter, 2, "34", "007   0045     34"},
      {GameKind::Numbers4, SearchKind::Enter, 3, "4", "007   0045      4"},
      {GameKind::Numbers4, SearchKind::Button, 1, "234", "007  0045    234"},
      {GameKind::Numbers4, SearchKind::Button, 3, "4", "007  0045      4"},
  };
  // The remaining digits are right-aligned in 5 characters for Numbers3 and 7 for Numbers4,
  // whatever the pattern length; Enter adds one blank after the match number.
  for (const Case& c : cases) {
    for (int n : {7, 11}) {  // the number of matches does not matter here
      EXPECT_EQ(MatchLine(c.game, c.kind, c.length, 7, {45, c.value}, n), c.line);
    }
  }
}

TEST(MatchLineTest, PayoutLinesNarrowTheirGapBeyondTenMatches) {
  struct Case {
    GameKind game;
    SearchKind kind;
    const char* payout;
    const char* up_to_ten;
    const char* beyond_ten;
  } cases[] = {
      {GameKind::Numbers3, SearchKind::Enter, "9500", "011  0045      9,500", "011  0045    9,500"},
      {GameKind::Numbers3, SearchKind::Button, "9500", "011  0045      9,500",
       "011  0045    9,500"},
      {GameKind::Numbers3, SearchKind::Enter, "98500", "011  0045     98,500",
       "011  0045   98,500"},
      {GameKind::Numbers3, SearchKind::Button, "98500", "011  0045     98,500",
       "011  0045   98,500"},
      {GameKind::Numbers3, SearchKind::Enter, "101200", "011  0045    101,200",
       "011  0045  101,200"},
      {GameKind::Numbers4, SearchKind::Enter, "98500", "011  0045        98,500",
       "011  0045      98,500"},
      {GameKind::Numbers4, SearchKind::Button, "98500", "011  0045        98,500",
       "011  0045     98,500"},
      {GameKind::Numbers4, SearchKind::Enter, "901200", "011  0045      901,200",
       "011  0045    901,200"},
      {GameKind::Numbers4, SearchKind::Button, "901200", "011  0045      901,200",
       "011  0045    901,200"},
      {GameKind::Numbers4, SearchKind::Enter, "1234500", "011  0045    1,234,500",
       "011  0045  1,234,500"},
  };
  // For Numbers3 the payout is right-aligned in 11 characters with up to ten matches and in 9
  // beyond that, so 98,500 loses two blanks. Numbers4 lines lose two blanks as well, except Button
  // with a five-digit payout, which loses three.
  for (const Case& c : cases) {
    const int length = Digits(c.game);
    // Ten matches keep the wide gap; eleven is the first count that narrows it.
    EXPECT_EQ(MatchLine(c.game, c.kind, length, 11, {45, c.payout}, 10), c.up_to_ten) << c.payout;
    EXPECT_EQ(MatchLine(c.game, c.kind, length, 11, {45, c.payout}, 11), c.beyond_ten) << c.payout;
  }
}

TEST(MatchLineTest, PayoutOfAnUnexpectedLengthGetsNoLine) {
  struct Case {
    GameKind game;
    const char* payout;
  } cases[] = {{GameKind::Numbers3, ""},        {GameKind::Numbers3, "900"},
               {GameKind::Numbers3, "1234567"}, {GameKind::Numbers4, ""},
               {GameKind::Numbers4, "9500"},    {GameKind::Numbers4, "12345678"}};
  // Numbers3 takes payouts of four to six digits and Numbers4 payouts of five to seven digits; any
  // other length, empty included, gives no line for either kind.
  for (const Case& c : cases) {
    for (SearchKind kind : {SearchKind::Enter, SearchKind::Button}) {
      EXPECT_EQ(MatchLine(c.game, kind, Digits(c.game), 1, {45, c.payout}, 1), std::nullopt)
          << "\"" << c.payout << "\"";
    }
  }
}

TEST(MatchListTest, EmptyPayoutCountsButHasNoLine) {
  const SharedState s =
      StateWith(GameKind::Numbers3, {{"777", "50000"}, {"777", ""}, {"777", "60000"}});
  // The empty payout of draw 2 still counts toward 003個.
  MatchListView v = Search(s, GameKind::Numbers3, "777", SearchKind::Enter);
  EXPECT_EQ(v.count_label, "003個");
  // Lines keep the number of their match in the list.
  EXPECT_EQ(v.lines, (std::vector<std::string>{"001  0001     50,000", "003  0003     60,000"}));
}

TEST(MatchListTest, ElevenMatchesSwitchEveryLineToTheNarrowGap) {
  // The gap depends on the total match count, so the eleventh match changes the first line too:
  // six blanks at 10 matches, four at 11.
  for (int n : {10, 11}) {
    const SharedState s =
        StateWith(GameKind::Numbers4,
                  std::vector<std::pair<std::string, std::string>>(n, {"1234", "901200"}));
    MatchListView v = Search(s, GameKind::Numbers4, "1234", SearchKind::Enter);
    ASSERT_EQ(static_cast<int>(v.lines.size()), n);
    const std::string gap = n > 10 ? "    " : "      ";
    EXPECT_EQ(v.lines.front(), "001  0001" + gap + "901,200");
    // Match number and draw both equal n here, padded to 3 and 4 digits, for example 011 and 0011.
    EXPECT_EQ(v.lines.back(),
              "0" + std::to_string(n) + "  00" + std::to_string(n) + gap + "901,200");
  }
}

TEST(MatchListTest, NoMatchShowsTheNotFoundLines) {
  const SharedState s = ExampleNumbers3();
  // 1a passes IsValidPattern, but no number holds a letter; 9 and 124 start no held number.
  for (const char* pattern : {"1a", "9", "124"}) {
    MatchListView v = Search(s, GameKind::Numbers3, pattern, SearchKind::Enter);
    EXPECT_EQ(v.count_label, "000個");
    EXPECT_FALSE(v.shows_payouts);
    EXPECT_EQ(v.lines, (std::vector<std::string>{" ", " ", "    該当無", " ", "         該当無",
                                                 " ", "              該当無"}))
        << pattern;
  }
}

TEST(MatchDrawsTest, SearchesFromTheFirstDrawInTheChosenOrder) {
  const SharedState s = StateWith(
      GameKind::Numbers4,
      {{"1234", "100000"}, {"", ""}, {"1299", "200000"}, {"5123", "300000"}, {"1234", "400000"}});
  // Draw 2 is skipped. Matching is by prefix only, so 5123 never matches 12. A first draw below 1
  // searches from draw 1, one past the count finds nothing, and a pattern longer than the digits
  // matches nothing.
  struct Case {
    const char* pattern;
    int first;
    MatchOrder order;
    std::vector<int> draws;
    std::vector<std::string> values;
  } cases[] = {
      {"12", 1, MatchOrder::OldestFirst, {1, 3, 5}, {"34", "99", "34"}},
      {"12", 1, MatchOrder::NewestFirst, {5, 3, 1}, {"34", "99", "34"}},
      {"12", 2, MatchOrder::NewestFirst, {5, 3}, {"34", "99"}},
      {"1234", 1, MatchOrder::OldestFirst, {1, 5}, {"100000", "400000"}},
      {"1", -500, MatchOrder::OldestFirst, {1, 3, 5}, {"234", "299", "234"}},
      {"5", 0, MatchOrder::OldestFirst, {4}, {"123"}},
      {"12", 6, MatchOrder::OldestFirst, {}, {}},
      {"12", 99999, MatchOrder::NewestFirst, {}, {}},
      {"12345", 1, MatchOrder::OldestFirst, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Match> m = MatchDraws(s.Game(GameKind::Numbers4), c.pattern, c.first, c.order);
    std::vector<int> draws;
    std::vector<std::string> values;
    for (const Match& x : m) {
      draws.push_back(x.draw);
      values.push_back(x.value);
    }
    EXPECT_EQ(draws, c.draws) << c.pattern << " from " << c.first;
    EXPECT_EQ(values, c.values) << c.pattern << " from " << c.first;
  }
}

TEST(MatchDrawsTest, LooksOnlyAtDrawsTheHistoryHolds) {
  // Entries beyond the count are spare room, not draws.
  SharedState s = StateWith(GameKind::Numbers3, {{"321", "5000"}});
  s.Game(GameKind::Numbers3).Numbers.Set(2, "321");
  EXPECT_EQ(MatchDraws(s.Game(GameKind::Numbers3), "3", 1, MatchOrder::OldestFirst).size(), 1u);
  // A count larger than the arrays never reads past them.
  s.Game(GameKind::Numbers3).Count = 5000;
  // Numbers then holds entries 0-2 and Payouts entries 0-1, so draw 2 has a number but no payout.
  // It comes back first, newest first, with an empty value.
  s.Game(GameKind::Numbers3).Numbers.resize(3);
  s.Game(GameKind::Numbers3).Payouts.resize(2);
  std::vector<Match> m = MatchDraws(s.Game(GameKind::Numbers3), "321", 1, MatchOrder::NewestFirst);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].draw, 2);
  EXPECT_EQ(m[0].value, "");
}

TEST(MatchDrawsTest, RealHistoryFindsEveryDrawUnderItsLeadingDigit) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const auto draws = RealDraws(game);
    const SharedState s = StateWith(game, draws);
    // The ten one-digit patterns split the draws by leading digit, so their matches add up to the
    // number of draws only if each draw is found exactly once.
    size_t found = 0;
    for (char d = '0'; d <= '9'; ++d) {
      found += MatchDraws(s.Game(game), std::string(1, d), 1, MatchOrder::OldestFirst).size();
    }
    EXPECT_EQ(found, draws.size());
    // The last draw's own number finds it, with its payout, first in the
    // newest-first list.
    const auto& [number, payout] = draws.back();
    std::vector<Match> m = MatchDraws(s.Game(game), number, 1, MatchOrder::NewestFirst);
    ASSERT_FALSE(m.empty());
    // RealDraws holds draw k at index k - 1, so the last draw's number is draws.size().
    EXPECT_EQ(m[0].draw, static_cast<int>(draws.size()));
    EXPECT_EQ(m[0].value, payout);
  }
}

}  // namespace
}  // namespace kav34
