/*
 * Drives the prediction window through the test program. Each test starts a program with a draw
 * history, opens the window from a game menu's prediction button, presses its controls and
 * advances the app's timers, then checks captions, colors, visibility and the record files.
 * Predict reseeds program->random with an LcgRandom before pressing. That way a later
 * ComputePrediction call over the same state and range gives the rows the window showed. The rows
 * appear only once the display's last tick has passed, so any check of shown digits has to come
 * after that advance.
 */
#include "windows/prediction_window.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "window_fixture.h"
#include "windows/search_window.h"

namespace kav34 {
namespace {

using testing::WindowTest;

// The step passed to Timers().Advance for one tick of the blinking display; Predict advances 62 of
// them to reach the end of the display.
constexpr int kTick = 90;

class PredictionWindowTest : public WindowTest {
 protected:
  // A second press of the same prediction button closes the window, as the first test checks, so
  // each test opens a given window once through this helper.
  PredictionWindow& OpenPrediction(GameKind game) {
    GameMenu& menu = OpenMenu(game);
    Press(Ui(menu).prediction_button);
    PredictionWindow* window = FindPrediction(program->windows, game);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // The digits of a row as shown.
  std::string Row(PredictionWindow& w, int row) {
    std::string text;
    // Joins the captions of the row's digit boxes, so a row whose boxes are blank yields an empty
    // string; the tests use that to tell an empty row.
    for (int p = 0; p < Digits(w.Game()); ++p) text += Ui(w).digit_box(row, p).Caption();
    return text;
  }
  // Predicts and lets the whole display run.
  void Predict(PredictionWindow& w) {
    program->random = LcgRandom();  // the same rows for the same draws
    Press(Ui(w).predict_button);
    // Sixty-two ticks is the full blinking display, after which the rows are filled and the blink
    // timer is off.
    program->app.Timers().Advance(62 * kTick);
  }
  std::string Shown(PredictionWindow& w) {
    std::string all;
    // All five rows joined together; this is the text written between the quotes of a record line,
    // as the last check of RecordListsHoldNinetyNineOrAHundred shows.
    for (int row = 0; row < 5; ++row) all += Row(w, row);
    return all;
  }
};

TEST_F(PredictionWindowTest, OpensWithTheSearchCountAndRangeFromTheMenu) {
  Start(7054, 7054);
  // A count of 0 is stored before opening, so the window's replacement of it can be seen both in
  // the box and in the game state.
  program->state.Game(GameKind::Numbers4).SearchCountText = "0";
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  EXPECT_TRUE(Ui(w).every_draw_option.Value());
  EXPECT_EQ(Ui(w).search_count_box.GetText(), "10");  // a count of 0 becomes 10
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).SearchCountText, "10");
  // Ten draws ending at 7054 start at 7054 - 10 + 1 = 7045.
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).PredictFrom, 7045);
  EXPECT_EQ(Ui(w).first_draw_label.Caption(), "7045");
  EXPECT_EQ(Ui(w).last_draw_label.Caption(), "7054");
  EXPECT_EQ(Ui(w).record_count_label.Caption(), "0");  // "0#" shows no second digit for zero
  // With no records the count label is red; the record tests see blue once records exist.
  EXPECT_EQ(Ui(w).record_count_label.ForeColor(), forms::kRed);
  // The second press closes it.
  Press(Ui(*program->Menu4()).prediction_button);
  EXPECT_EQ(FindPrediction(program->windows, GameKind::Numbers4), nullptr);
}

TEST_F(PredictionWindowTest, BlinkingDisplayTakesSixtyTwoTicksAndRowThreeStays) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  // Reading Beeps() clears the count, so the next read counts only the beeps of the press that
  // follows.
  program->Beeps();
  Press(Ui(w).predict_button);
  EXPECT_EQ(program->Beeps(), 1);
  // While the display runs, the third row holds a fixed text in red instead of digits.
  EXPECT_EQ(Row(w, 2), "解析中？");
  EXPECT_EQ(Ui(w).digit_box(2, 0).ForeColor(), forms::kRed);
  bool outer_hidden_seen = false;
  // On ticks 1 to 61 the top row's first box is hidden on odd ticks and shown on even ones, while
  // the third row stays visible and unchanged and the top row stays empty.
  for (int tick = 1; tick <= 61; ++tick) {
    program->app.Timers().Advance(kTick);
    outer_hidden_seen = outer_hidden_seen || !Ui(w).digit_box(0, 0).Visible();
    EXPECT_EQ(Ui(w).digit_box(0, 0).Visible(), tick % 2 == 0) << tick;
    EXPECT_TRUE(Ui(w).digit_box(2, 1).Visible()) << tick;
    ASSERT_EQ(Row(w, 2), "解析中？") << tick;
    ASSERT_EQ(Row(w, 0), "") << tick;
  }
  EXPECT_TRUE(outer_hidden_seen);
  // No beep during the blinking; the one beep comes when the rows are shown.
  EXPECT_EQ(program->Beeps(), 0);
  // Tick 62 ends the display.
  program->app.Timers().Advance(kTick);
  const PredictionRows expected =
      ComputePrediction(program->state.Game(GameKind::Numbers4),
                        program->state.Game(GameKind::Numbers4).PredictFrom, 1000, program->random);
  EXPECT_EQ(Row(w, 0), expected.rows[0]);
  EXPECT_EQ(Row(w, 1), expected.rows[1]);
  EXPECT_EQ(Row(w, 2), expected.rows[2]);
  // Rows 3 and 4 are not compared with the expected rows; only the length of row 4 is checked.
  EXPECT_EQ(Len(Row(w, 4)), 4);
  EXPECT_EQ(Ui(w).digit_box(2, 0).ForeColor(), 0xC00000);
  EXPECT_TRUE(Ui(w).digit_box(0, 0).Visible());
  EXPECT_EQ(program->Beeps(), 1);
  // The blink timer is off once the display is over.
  EXPECT_FALSE(Ui(w).blink_timer.Enabled());
}

TEST_F(PredictionWindowTest, SecondClickDuringTheDisplayShowsNewRowsWhenTheRunningOneEnds) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  Press(Ui(w).predict_button);
  // Thirty ticks into the first display.
  program->app.Timers().Advance(30 * kTick);
  // Other draws in the range change what rows 1-3 become.
  for (int k = 991; k <= 1000; ++k) program->state.Game(GameKind::Numbers3).Numbers.Set(k, "777");
  // This press comes while the first display is still running, and it does not restart the count:
  // rows appear at tick 62 from the first press, 30 + 31 + 1.
  Press(Ui(w).predict_button);
  program->app.Timers().Advance(31 * kTick);
  // Tick 61 since the first click, so the rows are still empty.
  EXPECT_EQ(Row(w, 0), "");
  program->app.Timers().Advance(kTick);  // tick 62 since the first click
  const PredictionRows expected =
      ComputePrediction(program->state.Game(GameKind::Numbers3), 991, 1000, program->random);
  EXPECT_EQ(Row(w, 0), expected.rows[0]);
  EXPECT_EQ(Row(w, 1), expected.rows[1]);
  EXPECT_EQ(Row(w, 2), expected.rows[2]);
  // Once the display ends, the mouse pointer is back to the default.
  EXPECT_EQ(w.Pointer(), forms::MousePointer::kDefault);
}

TEST_F(PredictionWindowTest, RecordListsHoldNinetyNineOrAHundred) {
  // One record line: a quoted run of 15 digits (five rows of three) followed by a date and CRLF;
  // dummy4 has 20 digits for five rows of four.
  const std::string dummy3 =
      "\"000000000000000"
      "01-01-2026\"\r\n";
  const std::string dummy4 =
      "\"00000000000000000000"
      "01-01-2026\"\r\n";
  auto lines = [](const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
  };
  // Files ending in t take the records made in ten-draw mode and files ending in m those made in
  // every-draw mode, as the mode chosen before each record press shows.
  Start(1000, 1000, [&](const std::string& dir) {
    testing::WriteBytes(dir + "WKAV3FILt.DAT", lines(dummy3, 99));
    testing::WriteBytes(dir + "WKAV4FILt.DAT", lines(dummy4, 99));
    testing::WriteBytes(dir + "WKAV4FILm.DAT", lines(dummy4, 100));
  });
  PredictionWindow& w3 = OpenPrediction(GameKind::Numbers3);
  Ui(w3).ten_draw_option.UserClick();
  // 99 existing records are shown in blue.
  EXPECT_EQ(Ui(w3).record_count_label.Caption(), "99");
  EXPECT_EQ(Ui(w3).record_count_label.ForeColor(), forms::kBlue);
  Predict(w3);
  Press(Ui(w3).record_button);
  // Numbers3 refuses a record at 99. The file stays unchanged, and the count label shows 100 while
  // the status stays empty.
  EXPECT_EQ(Ui(w3).record_count_label.Caption(),
            "100");  // the Numbers3 ten-draw list is full at 99
  EXPECT_EQ(Ui(w3).record_status_label.Caption(), "");
  EXPECT_EQ(Data("WKAV3FILt.DAT"), lines(dummy3, 99));

  PredictionWindow& w4 = OpenPrediction(GameKind::Numbers4);
  Predict(w4);
  Press(Ui(w4).record_button);
  EXPECT_EQ(Ui(w4).record_status_label.Caption(),
            "100");  // every-draw: full at 100, said in the status
  // The every-draw file still holds its 100 lines.
  EXPECT_EQ(Data("WKAV4FILm.DAT"), lines(dummy4, 100));
  Ui(w4).ten_draw_option.UserClick();
  Predict(w4);
  Press(Ui(w4).record_button);
  EXPECT_EQ(Ui(w4).record_status_label.Caption(),
            "OK");  // the hundredth ten-draw record still fits
  EXPECT_EQ(Ui(w4).record_count_label.Caption(), "100");
  EXPECT_EQ(Ui(w4).record_count_label.ForeColor(), forms::kBlue);
  // The new line is the five shown rows followed by the date the test program supplies.
  EXPECT_EQ(Data("WKAV4FILt.DAT"), lines(dummy4, 99) + "\"" + Shown(w4) + "08-22-2026\"\r\n");
}

TEST_F(PredictionWindowTest, SameNumberRulesDifferBetweenTheTwins) {
  Start();
  // Each game predicts once, closes, writes that prediction as the only every-draw record, reopens
  // and predicts again; the reseeded random makes both predictions equal.
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    SCOPED_TRACE(Digits(game));
    PredictionWindow* w = &OpenPrediction(game);
    Predict(*w);
    const std::string prediction = Shown(*w);
    GameMenu& menu = program->Menu(game);
    Press(Ui(menu).prediction_button);  // close
    const char* file = game == GameKind::Numbers3 ? "WKAV3FILm.DAT" : "WKAV4FILm.DAT";
    // Overwrites the every-draw file so it holds exactly the earlier prediction.
    testing::WriteBytes(root.DataDir() + file, "\"" + prediction + "01-02-2026\"\r\n");
    Press(Ui(menu).prediction_button);
    w = FindPrediction(program->windows, game);
    Predict(*w);
    ASSERT_EQ(Shown(*w), prediction);
    Press(Ui(*w).record_button);
    // Numbers3 accepts the first record even though the file already holds the same rows and
    // refuses only a repeat within the same run; Numbers4 refuses at once against the file.
    if (game == GameKind::Numbers3) {
      // The first every-draw record of a run is checked against this run only.
      EXPECT_EQ(Ui(*w).record_status_label.Caption(), "OK");
      EXPECT_EQ(Ui(*w).record_count_label.ForeColor(), 0x0000C0);
      Press(Ui(*w).record_button);
      EXPECT_EQ(Ui(*w).record_status_label.Caption(), "同番");
      EXPECT_EQ(Ui(*w).record_count_label.Caption(), "02");
    } else {
      EXPECT_EQ(Ui(*w).record_status_label.Caption(), "同番");
      EXPECT_EQ(Ui(*w).record_count_label.Caption(), "01");
    }
  }
}

TEST_F(PredictionWindowTest, TransferReachesAnOpenSearchWindowOnly) {
  Start();
  GameMenu& menu = OpenMenu(GameKind::Numbers3);
  Press(Ui(menu).prediction_button);
  PredictionWindow& w = *FindPrediction(program->windows, GameKind::Numbers3);
  Predict(w);
  program->Beeps();
  Press(Ui(w).digit_box(0, 0));  // no search window: nothing lasts
  EXPECT_EQ(program->Beeps(), 1);
  // Opening the search window closes the prediction window, and the empty pattern box shows that
  // the earlier press handed nothing over.
  Press(Ui(menu).search_button);
  SameNumberSearch& search = *FindSearch(program->windows, GameKind::Numbers3);
  EXPECT_EQ(Ui(search).pattern_box.GetText(), "");
  EXPECT_EQ(FindPrediction(program->windows, GameKind::Numbers3), nullptr);  // closed by the search

  Press(Ui(menu).prediction_button);
  PredictionWindow& again = *FindPrediction(program->windows, GameKind::Numbers3);
  // Reopened, the prediction sits 150 units right of the search window's right edge, at the same
  // top.
  EXPECT_EQ(again.Left(), search.Left() + search.Width() + 150);
  EXPECT_EQ(again.Top(), search.Top());
  Predict(again);
  Press(Ui(again).digit_box(1, 0));
  // Pressing a digit box copies its whole row into the search pattern without moving the focus
  // there.
  EXPECT_EQ(Ui(search).pattern_box.GetText(), Row(again, 1));
  EXPECT_FALSE(Ui(search).pattern_box.HasFocus());
  // A row that is empty hands nothing over.
  Ui(again).ten_draw_option.UserClick();
  program->Beeps();
  Press(Ui(again).digit_box(0, 0));
  // No beep this time, unlike the earlier press made with no search window open.
  EXPECT_EQ(program->Beeps(), 0);
}

// Hovering a box highlights it and restores the box highlighted before; moving over the form
// clears the highlight and also the record status.
TEST_F(PredictionWindowTest, HighlightFollowsThePointer) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  Ui(w).digit_box(3, 0).UserMouseMove();
  EXPECT_EQ(Ui(w).digit_box(3, 0).BackColor(), 0xFFC0FF);
  Ui(w).digit_box(1, 0).UserMouseMove();
  EXPECT_EQ(Ui(w).digit_box(3, 0).BackColor(), 0xC0E0FF);
  EXPECT_EQ(Ui(w).digit_box(1, 0).BackColor(), 0xFFC0FF);
  Ui(w).record_status_label.SetCaption("OK");
  w.UserMouseMove();
  EXPECT_EQ(Ui(w).digit_box(1, 0).BackColor(), 0xC0E0FF);
  EXPECT_EQ(Ui(w).record_status_label.Caption(), "");
}

TEST_F(PredictionWindowTest, SearchCountStaysWithinTheModesRange) {
  Start(7054, 7054);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  Ui(w).search_count_scroll.UserScroll(1500);
  // Scrolling past the limit clamps to 1000, so every-draw mode starts at 7054 - 999 = 6055.
  EXPECT_EQ(Ui(w).search_count_scroll.Value(), 1000);
  EXPECT_EQ(Ui(w).search_count_box.GetText(), "1000");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).PredictFrom, 7054 - 999);
  Ui(w).ten_draw_option.UserClick();
  // In ten-draw mode the range is 6051 to 7050, again 1000 draws.
  EXPECT_EQ(Ui(w).last_draw_label.Caption(), "7050");
  EXPECT_EQ(Ui(w).first_draw_label.Caption(), "6051");
}

// Back in every-draw mode, a count of 10 would start at 15 - 10 + 1 = 6, below ten, so the whole
// history from draw 1 is used and the count becomes 15.
TEST_F(PredictionWindowTest, EveryDrawModeTakesTheWholeHistoryWhenTheRangeWouldStartBelowTen) {
  Start(15, 15);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  Ui(w).ten_draw_option.UserClick();
  Ui(w).search_count_scroll.UserScroll(10);
  Ui(w).every_draw_option.UserClick();
  EXPECT_EQ(Ui(w).first_draw_label.Caption(), "0001");
  EXPECT_EQ(Ui(w).search_count_box.GetText(), "15");
}

TEST_F(PredictionWindowTest, TinyHistoriesNeverReadBeforeDrawOne) {
  Start(5, 5);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  // With five draws the ten-draw range cannot reach back, so it starts at draw 1.
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).PredictFrom, 1);
  Predict(w);
  EXPECT_EQ(Len(Row(w, 0)), 4);
  Ui(w).ten_draw_option.UserClick();  // ten-base 0: nothing to predict from
  EXPECT_EQ(Ui(w).first_draw_label.Caption(), "0001");
  Predict(w);
  // Nothing was predicted, so the rows stay empty and the record press adds nothing.
  EXPECT_EQ(Row(w, 0), "");
  Press(Ui(w).record_button);
  EXPECT_EQ(Ui(w).record_count_label.Caption(), "0");
}

}  // namespace
}  // namespace kav34
