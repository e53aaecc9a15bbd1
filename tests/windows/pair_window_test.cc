/*
 * Tests each game's pair-count window, which the menu's pair button opens and closes, on top of
 * the shared stats window fixture. The window counts two-digit pairs over a chosen range of recent
 * draws: the upper pair, the lower pair and, in Numbers4, a middle pair. Results go into
 * picture-box columns, with odd pictures holding the labels and even pictures the counts. The
 * tests check column contents and colours, how an oversized range falls back, how the choice is
 * kept in the game's six-character option line, pointer readouts, when a button recounts, and
 * where the window is placed.
 */
#include "windows/pair_window.h"

#include <gtest/gtest.h>

#include "stats_window_fixture.h"
#include "windows/digit_count_window.h"

namespace kav34 {
namespace {

using testing::Draws;
using testing::Running;

// These are the background colours the readout takes over a label column or the frame's
// background, one per game.
constexpr forms::Colour kNumbers3Back = 0xC0FFC0;
constexpr forms::Colour kNumbers4Back = 0xFFFFC0;

// 500 draws: pair 30 comes up 123 times, 31 five times, 99 the rest.
std::vector<std::string> Mixed(GameKind game) {
  if (game == GameKind::Numbers3) return Draws({{"307", 123}, {"315", 5}, {"999", 372}});
  return Draws({{"3075", 123}, {"3151", 5}, {"9999", 372}});
}

// Pads a column to ten rows of "0", so that a case lists only rows up to its last nonzero one.
std::vector<std::string> Column(std::vector<std::string> counts) {
  counts.resize(10, "0");
  return counts;
}

class PairWindowTest : public testing::StatsWindowTest {
 protected:
  PairWindow* Find(GameKind game) { return FindPairWindow(program->windows, game); }
  PairWindow& Toggle(GameKind game) {
    Click(Ui(Menu(game)).pair_button);
    PairWindow* window = Find(game);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Numbers4's window is a Form13, which adds the lower and middle buttons that the tests reach
  // through OwnUi.
  Form13& Toggle4() { return dynamic_cast<Form13&>(Toggle(GameKind::Numbers4)); }
  void StartMixed(const std::string& line = "131000") {
    // The second character of the option line is the pair range code. With "131000", code 3 covers
    // 500 draws, so all of Mixed is counted.
    Start(Mixed(GameKind::Numbers3), Mixed(GameKind::Numbers4), line, line);
  }
};

TEST_F(PairWindowTest, LabelsAndCountsFillTheirColumnsLineUnderLine) {
  struct Case {
    GameKind game;
    int picture;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> labels3 = {"30-", "31-", "32-", "33-", "34-",
                                            "35-", "36-", "37-", "38-", "39-"};
  // Row k of a count column is the pair made of the column's tens digit and k. In Numbers3,
  // picture 22 row 7 is lower pair 07 (123 draws), and picture 24 row 5 is 15. Nonzero counts
  // below ten show two digits, such as "05".
  const Case cases[] = {
      {GameKind::Numbers3, 7, labels3},
      {GameKind::Numbers3, 8, Column({"123", "05"})},
      {GameKind::Numbers3, 22, Column({"0", "0", "0", "0", "0", "0", "0", "123"})},
      {GameKind::Numbers3, 24, Column({"0", "0", "0", "0", "0", "05"})},
      {GameKind::Numbers3, 40, Column({"0", "0", "0", "0", "0", "0", "0", "0", "0", "372"})},
      {GameKind::Numbers4, 27, labels3},
      {GameKind::Numbers4, 8, Column({"123", "05"})},
      {GameKind::Numbers4, 32, Column({"0", "05"})},
      {GameKind::Numbers4, 36, Column({"0", "0", "0", "0", "0", "123"})},
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartMixed();
    PairWindow& window = Toggle(game);
    EXPECT_EQ(Ui(window).range_box.GetText(), "検索範囲 1 ～ 500");
    EXPECT_EQ(Ui(window).upper_frame.Caption(), "上２桁");
    EXPECT_EQ(Ui(window).lower_frame.Caption(), "下２桁");
    for (const Case& c : cases) {
      if (c.game != game) continue;
      SCOPED_TRACE(c.picture);
      forms::PictureBox& box = Ui(window).Column(c.picture);
      EXPECT_EQ(box.Rows(), c.rows);
      // Even pictures are counts, drawn in red bold on the upper background up to picture 20 and
      // on the lower background after it. Label pictures are blue on the window's background.
      const bool counts = c.picture % 2 == 0;
      EXPECT_EQ(box.ForeColor(), counts ? forms::kRed : forms::kBlue);
      EXPECT_EQ(box.GetFont().bold, counts);
      EXPECT_EQ(box.BackColor(), !counts           ? window.BackColor()
                                 : c.picture <= 20 ? kUpperCountBack
                                                   : kLowerCountBack);
    }
  }
}

TEST_F(PairWindowTest, RangeLongerThanTheHistoryFallsBackToOneItFills) {
  struct Case {
    int count;
    int clicked;
    int selected;
    const char* range_text;
  };
  // The codes cover 100, 300, 500, 1000, 3000 or all draws. A range longer than the history falls
  // back to the next smaller code that fits: with 250 draws, 300 becomes 100 (151 to 250), and
  // with 2999 draws, 3000 becomes 1000.
  const Case cases[] = {
      {250, 2, 1, "検索範囲 151 ～ 250"},
      {250, 6, 6, "検索範囲 1 ～ 250"},
      {2999, 5, 4, "検索範囲 2000 ～ 2999"},
      {3000, 5, 5, "検索範囲 1 ～ 3000"},
      {600, 4, 3, "検索範囲 101 ～ 600"},
      // Fewer draws than the smallest range: "100" stays and every draw counts.
      {50, 3, 1, "検索範囲 1 ～ 50"},
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.count) + " draws, option " + std::to_string(c.clicked));
      StartBoth(c.count, "111000");
      PairWindow& window = Toggle(game);
      program->Beeps();
      RangeOption(window, c.clicked).UserClick();
      // The fallback still counts only once: a single beep.
      EXPECT_EQ(program->Beeps(), 1);  // one count, also when the selection moved
      EXPECT_EQ(window.SelectedOption(), c.selected);
      EXPECT_EQ(Ui(window).range_box.GetText(), c.range_text);
      EXPECT_EQ(State().Game(game).PairRange, std::to_string(c.selected));
      EXPECT_EQ(OptionLine(game), "1" + std::to_string(c.selected) + "1000");
      // The start draw is read from the caption at its sixth character, for example 151 from the
      // 151 to 250 range.
      const int start = NumericValue(Mid(c.range_text, 6));
      EXPECT_EQ(State().StatsRangeStart, start);
      int counted = 0;
      // The upper counts together must cover each draw in the range exactly once: 250 - 151 + 1 =
      // 100.
      for (int n : window.UpperCounts().count) counted += n;
      EXPECT_EQ(counted, c.count - start + 1);
      // The lower pair begins at digit offset Digits - 1, so the window must match CountPairs at
      // that offset.
      EXPECT_EQ(window.LowerCounts().count,
                CountPairs(State().Game(game).Numbers, start, c.count, Digits(game) - 1).count);
    }
  }
}

TEST_F(PairWindowTest, SavedCodeOutsideTheOptionsOpensWithTheFirst) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    // Pair code 0 or 7, a letter, or a line too short to hold a pair code all open with code 1:
    // the last 100 of 500 draws, 401 to 500.
    for (const char* line : {"101000", "171000", "1x1000", "1"}) {
      SCOPED_TRACE(line);
      StartBoth(500, line);
      PairWindow& window = Toggle(game);
      EXPECT_EQ(window.SelectedOption(), 1);
      EXPECT_EQ(Ui(window).range_box.GetText(), "検索範囲 401 ～ 500");
      EXPECT_EQ(State().StatsRangeStart, 401);
    }
  }
}

TEST_F(PairWindowTest, PointerOverACountColumnReadsOutItsTotalInItsColour) {
  struct Case {
    GameKind game;
    int picture;  // 0: the frame's background
    bool middle;  // after "中"
    const char* caption;
    forms::Colour back;
  };
  // The readout shows the column's tens digit and its total: 3x is 123 + 5 = 128. A label column
  // clears the readout to the game's background, and the frame's background shows the
  // vertical-total caption.
  const Case cases[] = {
      {GameKind::Numbers3, 8, false, "3x - 128", kUpperCountBack},
      {GameKind::Numbers3, 20, false, "9x - 372", kUpperCountBack},
      {GameKind::Numbers3, 22, false, "0x - 123", kLowerCountBack},
      {GameKind::Numbers3, 24, false, "1x - 5", kLowerCountBack},
      {GameKind::Numbers3, 30, false, "4x - 0", kLowerCountBack},
      {GameKind::Numbers3, 7, false, "", kNumbers3Back},
      {GameKind::Numbers3, 0, false, "縦合計", kNumbers3Back},
      {GameKind::Numbers4, 8, false, "3x - 128", kUpperCountBack},
      {GameKind::Numbers4, 36, false, "7x - 123", kLowerCountBack},
      {GameKind::Numbers4, 22, true, "0x - 123", kMiddleCountBack},
      {GameKind::Numbers4, 36, true, "7x - 0", kMiddleCountBack},
      {GameKind::Numbers4, 21, true, "", kNumbers4Back},
      {GameKind::Numbers4, 0, true, "縦合計", kNumbers4Back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picture) + (c.middle ? " middle" : ""));
    StartMixed();
    PairWindow& window = Toggle(c.game);
    if (c.middle) Click(OwnUi(dynamic_cast<Form13&>(window)).middle_button);
    // The frames are hidden while counting and come back on a 40 ms timer, so pointer moves are
    // made only after it.
    program->app.Timers().Advance(40);      // the frames are shown again
    // The pointer first goes to another column so that the checked readout comes from the final
    // move.
    Ui(window).Column(12).UserMouseMove();  // some other column first
    if (c.picture == 0) {
      Ui(window).lower_frame.UserMouseMove();
    } else {
      Ui(window).Column(c.picture).UserMouseMove();
    }
    EXPECT_EQ(Ui(window).readout_label.Caption(), c.caption);
    EXPECT_EQ(Ui(window).readout_label.BackColor(), c.back);
  }
}

TEST_F(PairWindowTest, MiddleCountsOnceUntilLowerHasBeenShownAgain) {
  StartMixed();
  Form13& window = Toggle4();
  program->app.Timers().Advance(40);
  program->Beeps();

  // The first 中 counts middle pairs with one beep and hides the lower frame until the 40 ms timer
  // shows it again. Middle 07 of "3075" gives 123 at row 7.
  Click(OwnUi(window).middle_button);  // 中
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(window.Mode(), LowerFrameMode::Middle);
  EXPECT_EQ(Ui(window).lower_frame.Caption(), "中２桁");
  EXPECT_EQ(Ui(window).Column(22).Rows(), Column({"0", "0", "0", "0", "0", "0", "0", "123"}));
  EXPECT_EQ(Ui(window).Column(22).BackColor(), kMiddleCountBack);
  EXPECT_FALSE(Ui(window).lower_frame.Visible());
  program->app.Timers().Advance(40);
  EXPECT_TRUE(Ui(window).lower_frame.Visible());

  // A second "中" counts nothing: a changed history does not show.
  for (int k = 1; k <= 500; ++k) State().Game(GameKind::Numbers4).Numbers.Set(k, "1234");
  Click(OwnUi(window).middle_button);
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(Ui(window).Column(22).Rows()[7], "123");
  EXPECT_TRUE(Ui(window).lower_frame.Visible());

  // Nor after a range change, which shows the lower pair again.
  RangeOption<PairWindow>(window, 2).UserClick();
  EXPECT_EQ(window.Mode(), LowerFrameMode::Lower);
  EXPECT_EQ(Ui(window).Column(22).BackColor(), kLowerCountBack);
  program->Beeps();
  Click(OwnUi(window).middle_button);
  EXPECT_EQ(Ui(window).lower_frame.Caption(), "下２桁");

  // "下" puts the start draw in the marker, and "中" works again.
  Click(OwnUi(window).lower_button);
  // Code 2 covers 300 draws, so 下 records start 201. Middle pair 23 of "1234" then comes up once
  // in each draw from 201 to 500, which is 300 times.
  EXPECT_EQ(window.ShownStartMarker(), " 201");
  Click(OwnUi(window).middle_button);
  EXPECT_EQ(Ui(window).lower_frame.Caption(), "中２桁");
  EXPECT_EQ(Ui(window).Column(26).Rows()[3], "300");  // 23 of 1234, draws 201..500
}

TEST_F(PairWindowTest, LowerRecountsOnlyWhenTheShownStartDiffers) {
  struct Case {
    int count;
    const char* line;
    bool second_recounts;
  };
  // Start draws are compared as four-character markers. 5901 fills them, so an unchanged start
  // skips the count. "END" starts at 1, and 101 is shorter than four characters; in both cases
  // every press counts.
  const Case cases[] = {
      {6000, "111000", false},  // start 5901: four digits, compared
      {6000, "161000", true},   // "END" starts at 1: every press counts
      {600, "131000", true},    // start 101 is shorter than four characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StartBoth(c.count, c.line);
    Form13& window = Toggle4();
    program->Beeps();
    Click(OwnUi(window).lower_button);
    // The first press counts, which makes two beeps, and leaves focus on Form13.Command3.
    EXPECT_EQ(program->Beeps(), 2);
    EXPECT_EQ(program->Focus(), "Form13.Command3");
    for (int k = 1; k <= c.count; ++k) State().Game(GameKind::Numbers4).Numbers.Set(k, "1234");
    Click(OwnUi(window).lower_button);
    EXPECT_EQ(program->Beeps(), c.second_recounts ? 2 : 1);
    // After a recount, every draw is "1234", so count[34] equals the 3x total and is nonzero.
    // Without a recount, the old counts stay.
    EXPECT_EQ(window.LowerCounts().count[34] == window.LowerCounts().total[3] &&
                  window.LowerCounts().count[34] > 0,
              c.second_recounts);
  }
}

TEST_F(PairWindowTest, ClosingAndReopeningShowsTheCurrentHistoryWithTheSavedRange) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartBoth(1000, "111000");
    PairWindow& window = Toggle(game);
    RangeOption(window, 2).UserClick();
    program->Beeps();
    // Closing beeps once and removes the window, but keeps code 2.
    Click(Ui(window).close_button);
    EXPECT_EQ(program->Beeps(), 1);
    EXPECT_EQ(Find(game), nullptr);

    // Adds draw 1001, so the reopened window's 300-draw range is 702 to 1001, counted from the
    // current history.
    EnterDraw(game, game == GameKind::Numbers3 ? "777" : "7777");
    PairWindow& again = Toggle(game);
    EXPECT_EQ(again.SelectedOption(), 2);
    EXPECT_EQ(Ui(again).range_box.GetText(), "検索範囲 702 ～ 1001");
    EXPECT_EQ(again.UpperCounts().count,
              CountPairs(State().Game(game).Numbers, 702, 1001, 1).count);
    EXPECT_EQ(Ui(again).readout_label.Caption(), "縦合計");
  }
}

TEST_F(PairWindowTest, OpensUnderTheDigitCountWindowOrAtItsSlotAndStoresItsPlace) {
  struct Case {
    GameKind game;
    bool digit_count_shown;
    int screen_height;
    int top;
    int left;
  };
  // The main window is 3255 high, the digit count window 4335.
  const Case cases[] = {
      {GameKind::Numbers3, true, 15360, 3255 + 4335 + 300, 0},
      {GameKind::Numbers3, true, 15004, 15004 - 6195, 0},
      {GameKind::Numbers4, true, 11520, 5325, 0},
      {GameKind::Numbers3, false, 15360, 2000, 3000},
      {GameKind::Numbers4, false, 11520, 2000, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen_height) + (c.digit_count_shown ? " under" : " slot"));
    StartBoth(500);
    // Each case sets its own screen height after a fresh start, before the windows open.
    program->app.GetScreen().height = c.screen_height;
    Menu(c.game);
    State().Game(c.game).LayoutTop[7] = 2000;
    State().Game(c.game).LayoutLeft[7] = 3000;
    if (c.digit_count_shown) Click(Ui(Menu(c.game)).digit_count_button);
    PairWindow& window = Toggle(c.game);
    EXPECT_EQ(window.Top(), c.top);
    EXPECT_EQ(window.Left(), c.left);
    EXPECT_EQ(program->Focus(),
              c.game == GameKind::Numbers3 ? "Form7.Command1" : "Form13.Command3");
    // The frames come back once the drawing is done.
    EXPECT_FALSE(Ui(window).upper_frame.Visible());
    program->app.Timers().Advance(40);
    EXPECT_TRUE(Ui(window).upper_frame.Visible());
    EXPECT_TRUE(Ui(window).lower_frame.Visible());
    // Move takes left first, so slot 7 must record top 2222 and left 1111 once the timer runs.
    window.Move(1111, 2222);
    program->app.Timers().Advance(1500);
    EXPECT_EQ(State().Game(c.game).LayoutTop[7], 2222);
    EXPECT_EQ(State().Game(c.game).LayoutLeft[7], 1111);
  }
}

TEST_F(PairWindowTest, Numbers4ReadsAllThreeCodesOfItsLineAgain) {
  StartBoth(4000);
  Menu(GameKind::Numbers3);
  // For Numbers3, only the pair code 5 is taken from the line, and the appearance and digit count
  // ranges show "1".
  State().Settings.Game(GameKind::Numbers3).RangeOptions = "253000";
  Toggle(GameKind::Numbers3);
  EXPECT_EQ(State().Game(GameKind::Numbers3).AppearanceRange, "1");
  EXPECT_EQ(State().Game(GameKind::Numbers3).PairRange, "5");
  EXPECT_EQ(State().Game(GameKind::Numbers3).DigitCountRange, "1");

  Menu(GameKind::Numbers4);
  // For Numbers4, all three codes are read back (appearance 2, pair 6, digit count 4) and the line
  // stays unchanged.
  State().Settings.Game(GameKind::Numbers4).RangeOptions = "264000";
  EXPECT_EQ(Toggle4().SelectedOption(), 6);
  EXPECT_EQ(State().Game(GameKind::Numbers4).AppearanceRange, "2");
  EXPECT_EQ(State().Game(GameKind::Numbers4).DigitCountRange, "4");
  EXPECT_EQ(State().Settings.Game(GameKind::Numbers4).RangeOptions, "264000");
}

TEST_F(PairWindowTest, MenuButtonClosesTheShownWindow) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    StartBoth(500);
    Toggle(game);
    program->Beeps();
    // The pair button closes an open window with one beep instead of opening a second one.
    Click(Ui(Menu(game)).pair_button);
    EXPECT_EQ(program->Beeps(), 1);
    EXPECT_EQ(Find(game), nullptr);
  }
}

}  // namespace
}  // namespace kav34
