/*
 * Tests for each game's digit count window, driven through the stats window fixture. Each case
 * starts a run with a chosen draw history and saved option line, then opens the window by clicking
 * the game menu's digit count button. It then checks the list rows, count line, range box, stored
 * range code and settings, beeps, placement, focus, and which other windows get closed. A second
 * click on the same menu button closes the window, and several tests use that to reopen it.
 */
#include "windows/digit_count_window.h"

#include <gtest/gtest.h>

#include "stats_window_fixture.h"

namespace kav34 {
namespace {

using testing::Draws;
using testing::Running;
using testing::ShownStandIn;

// Window names passed to ShownStandIn as template arguments; the last test picks among them by
// game.
constexpr char kForm4[] = "Form4";
constexpr char kForm5[] = "Form5";
constexpr char kForm17[] = "Form17";
constexpr char kForm19[] = "Form19";
constexpr char kForm10[] = "Form10";
constexpr char kForm11[] = "Form11";
constexpr char kForm18[] = "Form18";
constexpr char kForm16[] = "Form16";

class DigitCountWindowTest : public testing::StatsWindowTest {
 protected:
  DigitCountWindow* Find(GameKind game) { return FindDigitCountWindow(program->windows, game); }
  // Clicks the menu's digit count button and returns the window found afterwards. Callers use it
  // only while the window is closed, because the same click closes an open one.
  DigitCountWindow& Toggle(GameKind game) {
    Click(Ui(Menu(game)).digit_count_button);
    DigitCountWindow* window = Find(game);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Starts with `draws` for `game` and a plain history for the other one.
  void StartWith(GameKind game, const std::vector<std::string>& draws, const std::string& line) {
    // Numbers3 draws fill the first history slot and Numbers4 draws the second, so the game not
    // under test gets a Running history; both games get the same option line.
    if (game == GameKind::Numbers3) {
      Start(draws, Running(4000, 4), line, line);
    } else {
      Start(Running(4000, 3), draws, line, line);
    }
  }
  // Returns an empty string when the count line has no rows, so a failing comparison prints a
  // value instead of reading past an empty vector.
  static std::string CountLineShown(DigitCountWindow& window) {
    const std::vector<std::string> rows = Ui(window).count_line.Rows();
    return rows.empty() ? "" : rows.front();
  }
};

TEST_F(DigitCountWindowTest, CellsStandInTheirColumnsUnderTheCountLine) {
  struct Case {
    GameKind game;
    std::vector<std::string> draws;
    std::vector<std::string> top_lines;  // rows 15 and 14
    const char* bottom_line;
    const char* count_line;
  };
  // A hundred draws of which most were skipped, so the columns stay short.
  const Case cases[] = {
      {GameKind::Numbers3,
       Draws({{"045", 1}, {"599", 1}, {"512", 1}, {"", 97}}),
       {"015  045                 599                ",
        "014                      512                "},
       "001                                         ",
       "001 00 00 00 00 002 00 00 00 00"},
      // Equal numbers stand next to each other.
      {GameKind::Numbers4,
       Draws({{"5991", 1}, {"0457", 1}, {"5123", 1}, {"5991", 1}, {"", 96}}),
       {"015   0457                     5991                    ",
        "014                            5991                    "},
       "001                                                    ",
       " 001  00  00  00  00  003  00  00  00  00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count_line);
    // Option code 1 would select button 1, but with only a hundred draws the range box still shows
    // the whole history.
    StartWith(c.game, c.draws, "111000");
    DigitCountWindow& window = Toggle(c.game);
    // Asserted first, since items 0, 1 and 14 are read next.
    ASSERT_EQ(Ui(window).count_list.ListCount(), 15);
    EXPECT_EQ(Ui(window).count_list.Item(0), c.top_lines[0]);
    EXPECT_EQ(Ui(window).count_list.Item(1), c.top_lines[1]);
    EXPECT_EQ(Ui(window).count_list.Item(14), c.bottom_line);
    EXPECT_EQ(CountLineShown(window), c.count_line);
    EXPECT_EQ(Ui(window).range_box.GetText(), "1 - END");
  }
}

TEST_F(DigitCountWindowTest, LongestColumnAboveThirteenSetsRowsAndWidensTheList) {
  struct Case {
    GameKind game;
    int longest;
    int rows;
    int width;
    int line_length;
  };
  // Worked case: thirteen copies of 512 keep the default 15 rows at width 4760, while fourteen
  // give exactly 14 rows and width 4990. Every line keeps its length of 44 or 55, so only the list
  // widens.
  const Case cases[] = {
      {GameKind::Numbers3, 13, 15, 4760, 44}, {GameKind::Numbers3, 14, 14, 4990, 44},
      {GameKind::Numbers3, 20, 20, 4990, 44}, {GameKind::Numbers4, 13, 15, 5870, 55},
      {GameKind::Numbers4, 14, 14, 6136, 55}, {GameKind::Numbers4, 20, 20, 6136, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longest);
    const std::string number = c.game == GameKind::Numbers3 ? "512" : "5123";
    // One number repeated `longest` times fills a single column; the rest of the hundred draws are
    // empty.
    StartWith(c.game, Draws({{number, c.longest}, {"", 100 - c.longest}}), "111000");
    DigitCountWindow& window = Toggle(c.game);
    EXPECT_EQ(Ui(window).count_list.ListCount(), c.rows);
    EXPECT_EQ(Ui(window).count_list.Width(), c.width);
    for (const std::string& line : Ui(window).count_list.Items())
      EXPECT_EQ(Len(line), c.line_length);
  }
}

TEST_F(DigitCountWindowTest, ThreeLargestRangesAreStoredAsFiveHundred) {
  struct Case {
    int button;
    const char* code;
    const char* range_text;
  };
  // Buttons 4, 5 and 6 all store code 3, so reopening selects button 3 for them although each
  // showed its own range when clicked. With 4000 draws, button 1 starts at 3901 and counts 4001 -
  // 3901 = 100 draws.
  const Case cases[] = {
      {1, "1", "3901 - END"}, {2, "2", "3701 - END"}, {3, "3", "3501 - END"},
      {4, "3", "3001 - END"}, {5, "3", "1001 - END"}, {6, "3", "1 - END"},
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      StartBoth(4000, "125000");
      DigitCountWindow& window = Toggle(game);
      // Cleared so the check below shows that a range click writes "OK".
      State().Settings.Game(game).DigitCountState = "";
      RangeOption(window, c.button).UserClick();
      EXPECT_EQ(window.SelectedOption(), c.button);
      EXPECT_EQ(Ui(window).range_box.GetText(), c.range_text);
      EXPECT_EQ(State().StatsRangeStart, NumericValue(c.range_text));
      EXPECT_EQ(State().Game(game).DigitCountRange, c.code);
      // Only the third character of the option line changes; the rest of "125000" stays.
      EXPECT_EQ(OptionLine(game), std::string("12") + c.code + "000");
      EXPECT_EQ(State().Settings.Game(game).DigitCountState, "OK");
      int counted = 0;
      for (int n : window.Columns().count) counted += n;
      EXPECT_EQ(counted, 4001 - NumericValue(c.range_text));

      // Closes the window so that Toggle reopens it from the stored code.
      Click(Ui(Menu(game)).digit_count_button);
      EXPECT_EQ(Toggle(game).SelectedOption(), NumericValue(c.code));
    }
  }
}

TEST_F(DigitCountWindowTest, SavedCodeSelectsItsButtonAndAnUnknownOneTheFirst) {
  struct Case {
    const char* line;
    int button;
    const char* range_text;
  };
  // Saved codes 4, 5 and 6 select their own buttons, though clicking those buttons stores 3. Codes
  // 0, 7, a letter, or a line too short to hold one all fall back to button 1.
  const Case cases[] = {
      {"112000", 2, "3701 - END"}, {"114000", 4, "3001 - END"}, {"115000", 5, "1001 - END"},
      {"116000", 6, "1 - END"},    {"110000", 1, "3901 - END"}, {"117000", 1, "3901 - END"},
      {"11x000", 1, "3901 - END"}, {"11", 1, "3901 - END"},
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      StartBoth(4000, c.line);
      DigitCountWindow& window = Toggle(game);
      EXPECT_EQ(window.SelectedOption(), c.button);
      EXPECT_EQ(Ui(window).range_box.GetText(), c.range_text);
      EXPECT_EQ(State().StatsRangeStart, NumericValue(c.range_text));
      EXPECT_EQ(OptionLine(game), c.line);  // opening writes nothing
    }
  }
}

TEST_F(DigitCountWindowTest, RangeLongerThanTheHistoryCountsEveryDrawFromTheFirst) {
  struct Case {
    int count;
    int button;
  };
  // Worked case: with 50 draws, button 1's last hundred draws reach past the first draw, so
  // counting starts at draw 1 and all 50 are counted.
  const Case cases[] = {{2000, 5}, {999, 4}, {50, 1}, {250, 2}};
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.count) + " draws, button " + std::to_string(c.button));
      StartBoth(c.count, "111000");
      DigitCountWindow& window = Toggle(game);
      RangeOption(window, c.button).UserClick();
      EXPECT_EQ(Ui(window).range_box.GetText(), "1 - END");
      int counted = 0;
      for (int n : window.Columns().count) counted += n;
      EXPECT_EQ(counted, c.count);
    }
  }
}

TEST_F(DigitCountWindowTest, OpeningIsQuietPlacedUnderTheMainWindowAndHandsBackTheFocus) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartBoth(500, "113000");
    GameMenu& menu = Menu(game);
    // Set to "NO" so the checks below show that opening, unlike a range click, writes neither
    // game's state.
    State().Settings.Game(GameKind::Numbers3).DigitCountState = "NO";
    State().Settings.Game(GameKind::Numbers4).DigitCountState = "NO";
    // The count read after the toggle is expected to be 1, so this read starts it afresh.
    program->Beeps();
    DigitCountWindow& window = Toggle(game);
    EXPECT_EQ(program->Beeps(), 1);  // the menu button's own
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(State().Settings.Game(GameKind::Numbers3).DigitCountState, "NO");
    EXPECT_EQ(State().Settings.Game(GameKind::Numbers4).DigitCountState, "NO");
    EXPECT_EQ(window.Top(), 3255 + 150);
    EXPECT_EQ(window.Left(), 0);
    EXPECT_EQ(program->Focus(), menu.Name() + "." + Ui(menu).payout_button.Name());
    // Move takes left then top, as the stored values show. The timers are advanced before slot 3
    // of the layout is read.
    window.Move(2222, 4444);
    program->app.Timers().Advance(100);
    EXPECT_EQ(State().Game(game).LayoutTop[3], 4444);
    EXPECT_EQ(State().Game(game).LayoutLeft[3], 2222);
  }
}

TEST_F(DigitCountWindowTest, RangeButtonsBeepAndRecountOnPressAsEachTwinDoes) {
  struct Case {
    GameKind game;
    int button;
    bool mouse_down_only;  // a press without the click that follows
    int beeps;
    bool recounted;
  };
  // The window opens on button 2 (code 2). In the Numbers3 window a click or a bare press on
  // button 1 beeps twice and recounts, a click on button 3 beeps once, and a bare press on button
  // 6 neither beeps nor recounts. The Numbers4 window beeps once for each case here.
  const Case cases[] = {
      {GameKind::Numbers3, 1, false, 2, true}, {GameKind::Numbers3, 1, true, 2, true},
      {GameKind::Numbers3, 3, false, 1, true}, {GameKind::Numbers3, 6, false, 2, true},
      {GameKind::Numbers3, 6, true, 0, false}, {GameKind::Numbers4, 1, false, 1, true},
      {GameKind::Numbers4, 3, false, 1, true}, {GameKind::Numbers4, 6, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.button) + (c.mouse_down_only ? " pressed" : " clicked"));
    StartBoth(4000, "112000");  // opens on "300"
    DigitCountWindow& window = Toggle(c.game);
    program->Beeps();
    forms::OptionButton& button = RangeOption(window, c.button);
    if (c.mouse_down_only) {
      button.UserMouseDown();
    } else {
      button.UserClick();
    }
    EXPECT_EQ(program->Beeps(), c.beeps);
    // Without a recount the selection stays on button 2 and the range box keeps "3701 - END".
    EXPECT_EQ(window.SelectedOption(), c.recounted ? c.button : 2);
    EXPECT_EQ(Ui(window).range_box.GetText() != "3701 - END", c.recounted);
    // The pointer must be back to default after every case, recount or not.
    EXPECT_EQ(program->app.GlobalPointer(), forms::MousePointer::kDefault);
  }
}

TEST_F(DigitCountWindowTest, ListClickBeepsOnlyInTheNumbers3Window) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartBoth(500);
    DigitCountWindow& window = Toggle(game);
    program->Beeps();
    // Pressing a list line beeps only in the Numbers3 window.
    Ui(window).count_list.UserPressLine(3);
    EXPECT_EQ(program->Beeps(), game == GameKind::Numbers3 ? 1 : 0);
  }
}

TEST_F(DigitCountWindowTest, OpeningAndClosingCloseTheGamesListPredictionAndSearch) {
  struct Case {
    GameKind game;
    int check_top;  // stored top of the Numbers3 winning-check window
    bool check_closed;
  };
  // Opening the Numbers3 window closes its check window when the stored top is 3890 or 3900, but
  // not at 4500. The Numbers4 case sets only the Numbers3 top and expects that game's check window
  // closed at 4500.
  const Case cases[] = {{GameKind::Numbers3, 3890, true},
                        {GameKind::Numbers3, 3900, true},
                        {GameKind::Numbers3, 4500, false},
                        {GameKind::Numbers4, 4500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check_top);
    StartBoth(500);
    Menu(c.game);
    State().Game(GameKind::Numbers3).LayoutTop[18] = c.check_top;
    Windows& windows = program->windows;
    const bool numbers3 = c.game == GameKind::Numbers3;
    auto load_others = [&] {
      if (numbers3) {
        windows.Load<ShownStandIn<kForm4>>();
        windows.Load<ShownStandIn<kForm5>>();
        windows.Load<ShownStandIn<kForm17>>();
        windows.Load<ShownStandIn<kForm19>>();
        windows.Load<ShownStandIn<kForm10>>();  // the other game's list stays
      } else {
        windows.Load<ShownStandIn<kForm10>>();
        windows.Load<ShownStandIn<kForm11>>();
        windows.Load<ShownStandIn<kForm18>>();
        windows.Load<ShownStandIn<kForm16>>();
        windows.Load<ShownStandIn<kForm4>>();
      }
    };
    const char* list = numbers3 ? kForm4 : kForm10;
    const char* prediction = numbers3 ? kForm5 : kForm11;
    const char* search = numbers3 ? kForm17 : kForm18;
    const char* check = numbers3 ? kForm19 : kForm16;
    const char* other_list = numbers3 ? kForm10 : kForm4;

    load_others();
    Toggle(c.game);
    // Opening closes the game's own list, prediction and search windows, but never the other
    // game's list.
    for (const char* name : {list, prediction, search}) EXPECT_FALSE(windows.FindByName(name));
    EXPECT_EQ(windows.FindByName(check) == nullptr, c.check_closed);
    EXPECT_TRUE(windows.FindByName(other_list));

    // Closing again closes list, prediction and search, yet leaves the check window open in every
    // case.
    load_others();
    Click(Ui(Menu(c.game)).digit_count_button);
    EXPECT_EQ(Find(c.game), nullptr);
    for (const char* name : {list, prediction, search}) EXPECT_FALSE(windows.FindByName(name));
    EXPECT_TRUE(windows.FindByName(check));
    EXPECT_TRUE(windows.FindByName(other_list));
  }
}

}  // namespace
}  // namespace kav34
