/*
 * Drives each game's digit-appearance window through its menu button and checks several things:
 * the count table's layout and colours, the range options and how they fall back when the history
 * is shorter, and the one-character range code saved at the front of the game's option line. It
 * also checks that a new draw is counted on reopening, where the window is placed beside the menu,
 * and the beeps. Toggle clicks the button and returns the window it then finds. RangeText and
 * SelectedOption read the range whichever form backs the window. Every case first starts a fresh
 * program through Start or StartBoth, then toggles.
 */
#include "windows/appearance_window.h"

#include <gtest/gtest.h>

#include "stats_window_fixture.h"

namespace kav34 {
namespace {

using testing::Draws;
using testing::Running;

class AppearanceWindowTest : public testing::StatsWindowTest {
 protected:
  // A second call on an open window clicks the button again, which closes or hides it, so tests
  // use this only to open.
  AppearanceWindow& Toggle(GameKind game) {
    Click(Ui(Menu(game)).appearance_button);
    AppearanceWindow* window = FindAppearanceWindow(program->windows, game);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  static std::string RangeText(AppearanceWindow& window) {
    // Form3 shows the range in a label and Form9 in a text box; the reference cast throws
    // std::bad_cast for any other window.
    if (auto* form3 = dynamic_cast<Form3*>(&window)) return OwnUi(*form3).range_label.Caption();
    return OwnUi(dynamic_cast<Form9&>(window)).range_box.GetText();
  }
  static int SelectedOption(AppearanceWindow& window) {
    // Returns the lowest option that is set, or 0 when none of the five is.
    for (int k = 1; k <= 5; ++k) {
      if (RangeOption(window, k).Value()) return k;
    }
    return 0;
  }
};

// Worked case, digit 0 in Numbers3: "100" drawn 123 times gives 123 in column 2 and 123 in column
// 3, and "210" adds 7 to column 3, so the row reads 0, 123, 130 and total 253. A count of 1000
// fills its whole four-character column.
TEST_F(AppearanceWindowTest, CountsEndJustLeftOfTheirColumnsAndTotalsAtTheRight) {
  struct Case {
    GameKind game;
    std::vector<std::string> draws;
    const char* line;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // One-, two-, three- and four-digit numbers in every column.
      {GameKind::Numbers3,
       Draws({{"100", 123}, {"210", 7}, {"999", 370}}),
       "411000",
       {"   0 123 130  253", " 123   7   0  130", "   7   0   0    7", "   0   0   0    0",
        "   0   0   0    0", "   0   0   0    0", "   0   0   0    0", "   0   0   0    0",
        "   0   0   0    0", " 370 370 370 1110"}},
      // A digit in all of 1000 draws fills its four columns without
      // blanking its neighbour's last digit.
      {GameKind::Numbers4,
       Draws({{"1000", 1000}}),
       "511000",
       {"   0100010001000 3000", "1000   0   0   0 1000", "   0   0   0   0    0",
        "   0   0   0   0    0", "   0   0   0   0    0", "   0   0   0   0    0",
        "   0   0   0   0    0", "   0   0   0   0    0", "   0   0   0   0    0",
        "   0   0   0   0    0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const bool numbers3 = c.game == GameKind::Numbers3;
    // Start takes the Numbers3 history, the Numbers4 history and an option line for each; the game
    // under test gets the case's draws and the other game gets a Running filler.
    Start(numbers3 ? c.draws : Running(10, 3), numbers3 ? Running(10, 4) : c.draws, c.line, c.line);
    AppearanceWindow& window = Toggle(c.game);
    EXPECT_EQ(Ui(window).table.Rows(), c.rows);
    EXPECT_EQ(Ui(window).table.ForeColor(), forms::kBlue);
    EXPECT_EQ(Ui(window).table.BackColor(), 0xC0FFFF);
    const std::vector<std::string> digits = {" 0", " 1", " 2", " 3", " 4",
                                             " 5", " 6", " 7", " 8", " 9"};
    EXPECT_EQ(Ui(window).digit_column.Rows(), digits);
    const forms::Cell& nine = Ui(window).digit_column.Grid()[9][1];
    EXPECT_EQ(nine.fore, forms::kRed);
    EXPECT_TRUE(nine.bold);
    EXPECT_TRUE(window.Visible());
  }
}

TEST_F(AppearanceWindowTest, RangeLongerThanTheHistoryFallsBackToOneItFills) {
  struct Case {
    int count;
    int clicked;
    int selected;
    const char* range_text;
    const char* code;
  };
  // Option 1 spans 10 draws, option 2 spans 50 (11 - 60), option 4 spans 500 (201 - 700) and
  // option 5 spans 1000. With 60 draws, option 3 does not fit, so option 2 is chosen.
  const Case cases[] = {
      {60, 3, 2, " 11 - 60", "2"},
      {10, 2, 1, " 1 - 10", "1"},
      {1000, 5, 5, " 1 - 1000", "5"},
      {700, 5, 4, " 201 - 700", "4"},
      // Fewer draws than the smallest range: "10" stays and every draw counts.
      {5, 4, 1, " 1 - 5", "1"},
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.count) + " draws, option " + std::to_string(c.clicked));
      StartBoth(c.count, "311000");
      AppearanceWindow& window = Toggle(game);
      // Beeps returns the count since its last call, so this call discards the beeps from opening.
      program->Beeps();
      RangeOption(window, c.clicked).UserClick();
      EXPECT_EQ(program->Beeps(), 1);  // one count, also when the selection moved
      EXPECT_EQ(SelectedOption(window), c.selected);
      EXPECT_EQ(RangeText(window), c.range_text);
      EXPECT_EQ(State().Game(game).AppearanceRange, c.code);
      // Only the leading code changes; the "11000" tail that StartBoth gave stays as it was.
      EXPECT_EQ(OptionLine(game), std::string(c.code) + "11000");
      // The start read from the text must match StatsRangeStart, and the table covers count -
      // start + 1 draws, e.g. 60 - 11 + 1 = 50.
      const int start = NumericValue(c.range_text);
      EXPECT_EQ(State().StatsRangeStart, start);
      const DigitAppearanceTable expected =
          CountDigitAppearances(State().Game(game).Numbers, start, c.count, Digits(game));
      EXPECT_EQ(window.Table().count, expected.count);
      EXPECT_EQ(window.Table().draws, c.count - start + 1);
    }
  }
}

TEST_F(AppearanceWindowTest, SavedCodeOutsideTheOptionsOpensWithTheFirst) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    // Codes 0 and 6 lie outside 1..5, and "x" and an empty line give no code; every one of them
    // falls back to the 10-draw option, which is 91 - 100 of 100 draws.
    for (const char* line : {"011000", "611000", "x11000", ""}) {
      SCOPED_TRACE(line);
      StartBoth(100, line);
      AppearanceWindow& window = Toggle(game);
      EXPECT_EQ(SelectedOption(window), 1);
      EXPECT_EQ(RangeText(window), " 91 - 100");
      EXPECT_EQ(window.Table().draws, 10);
    }
  }
}

TEST_F(AppearanceWindowTest, RangeCodeReplacesOnlyTheFirstCharacterOfItsLine) {
  struct Case {
    GameKind game;
    const char* line;
    int clicked;
    const char* after;
  };
  const Case cases[] = {
      {GameKind::Numbers3, "253000", 4, "453000"},
      {GameKind::Numbers4, "362000", 1, "162000"},
      // A line cut short keeps its codes in their places.
      {GameKind::Numbers3, "2", 4, "411000"},
      {GameKind::Numbers4, "", 5, "511000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // StartBoth gives both games the same line, so the other game's line can be compared with
    // c.line afterwards.
    StartBoth(2000, c.line);
    const GameKind other = OtherGame(c.game);
    RangeOption(Toggle(c.game), c.clicked).UserClick();
    EXPECT_EQ(OptionLine(c.game), c.after);
    // The other game's line is never rewritten, even when it is short or empty; the clicked game's
    // short line is filled out, e.g. "2" with option 4 becomes "411000".
    EXPECT_EQ(OptionLine(other), c.line);
  }
}

TEST_F(AppearanceWindowTest, ReopeningCountsADrawEnteredMeanwhile) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    SCOPED_TRACE(game == GameKind::Numbers3 ? "Numbers3" : "Numbers4");
    StartBoth(100, "111000");
    const bool numbers3 = game == GameKind::Numbers3;
    AppearanceWindow* first = &Toggle(game);
    EXPECT_EQ(RangeText(*first), " 91 - 100");
    Click(Ui(Menu(game)).appearance_button);
    // The Numbers3 window only steps aside; the Numbers4 one is closed.
    EXPECT_EQ(FindAppearanceWindow(program->windows, game) != nullptr, numbers3);
    // After the second click neither form is shown, whether or not the window object still exists.
    EXPECT_FALSE(program->windows.Shown(numbers3 ? "Form3" : "Form9"));

    EnterDraw(game, numbers3 ? "999" : "9999");
    AppearanceWindow& again = Toggle(game);
    if (numbers3) {
      EXPECT_EQ(&again, first);
    }
    // One more draw moves the 10-draw range on by one, from 91 - 100 to 92 - 101, so the table is
    // recounted when the window reopens.
    EXPECT_EQ(RangeText(again), " 92 - 101");
    EXPECT_EQ(again.Table().draws, 10);
    const DigitAppearanceTable expected =
        CountDigitAppearances(State().Game(game).Numbers, 92, 101, Digits(game));
    EXPECT_EQ(again.Table().count, expected.count);
  }
}

TEST_F(AppearanceWindowTest, OpensBesideTheMenuOrOverItOnANarrowScreenAndStoresItsPlace) {
  struct Case {
    GameKind game;
    int screen_width;
    int left;
  };
  // Main window 5595 wide at left 0; menus 5625 (Numbers3) and 5850 wide.
  const Case cases[] = {
      {GameKind::Numbers3, 19200, 11520}, {GameKind::Numbers3, 15270, 11520},
      {GameKind::Numbers3, 15269, 11070}, {GameKind::Numbers4, 19200, 11745},
      {GameKind::Numbers4, 16000, 11095},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen_width);
    StartBoth(100);
    program->app.GetScreen().width = c.screen_width;
    AppearanceWindow& window = Toggle(c.game);
    EXPECT_EQ(window.Left(), c.left);
    EXPECT_EQ(window.Top(), 0);
    EXPECT_EQ(State().MainTop, 0);
    EXPECT_EQ(State().MainLeft, 0);
    window.Move(1234, 567);
    // The move is stored only when the window's timer fires, in slot 2 of the game's LayoutTop and
    // LayoutLeft.
    program->app.Timers().Advance(window.Twin().timer_ms);
    EXPECT_EQ(State().Game(c.game).LayoutTop[2], 567);
    EXPECT_EQ(State().Game(c.game).LayoutLeft[2], 1234);
  }
}

TEST_F(AppearanceWindowTest, OpeningAndEachSelectionBeepOnce) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartBoth(2000);
    Menu(game);
    program->Beeps();
    AppearanceWindow& window = Toggle(game);
    // Opening beeps twice; selecting a new range beeps once, clicking the selected range again is
    // silent, and closing beeps once.
    EXPECT_EQ(program->Beeps(), 2);  // the menu button, then the count
    RangeOption(window, 4).UserClick();
    EXPECT_EQ(program->Beeps(), 1);
    RangeOption(window, 4).UserClick();  // already selected: nothing happens
    EXPECT_EQ(program->Beeps(), 0);
    Click(Ui(Menu(game)).appearance_button);
    EXPECT_EQ(program->Beeps(), 1);
  }
}

}  // namespace
}  // namespace kav34
