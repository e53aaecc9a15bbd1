#include "windows/prediction_window.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "window_fixture.h"
#include "windows/search_window.h"

namespace kav34 {
namespace {

using testing::WindowTest;

constexpr int kTick = 90;

class PredictionWindowTest : public WindowTest {
 protected:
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
    for (int p = 0; p < Digits(w.Game()); ++p) text += w.Box(row, p).Caption();
    return text;
  }
  // Predicts and lets the whole display run.
  void Predict(PredictionWindow& w) {
    program->random = LcgRandom();  // the same rows for the same draws
    Press(w.Command1);
    program->app.Timers().Advance(62 * kTick);
  }
  std::string Shown(PredictionWindow& w) {
    std::string all;
    for (int row = 0; row < 5; ++row) all += Row(w, row);
    return all;
  }
};

TEST_F(PredictionWindowTest, OpensWithTheSearchCountAndRangeFromTheMenu) {
  Start(7054, 7054);
  program->state.N4SearchCountText = "0";
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  EXPECT_TRUE(w.Option1.Value());
  EXPECT_EQ(w.Text1.GetText(), "10");  // a count of 0 becomes 10
  EXPECT_EQ(program->state.N4SearchCountText, "10");
  EXPECT_EQ(program->state.N4PredictFrom, 7045);
  EXPECT_EQ(w.FirstDraw.Caption(), "7045");
  EXPECT_EQ(w.LastDrawLabel.Caption(), "7054");
  EXPECT_EQ(w.RecordCount.Caption(), "0");  // "0#" shows no second digit for zero
  EXPECT_EQ(w.RecordCount.ForeColor(), forms::kRed);
  // The second press closes it.
  Press(Ui(*program->Menu4()).prediction_button);
  EXPECT_EQ(FindPrediction(program->windows, GameKind::Numbers4), nullptr);
}

TEST_F(PredictionWindowTest, BlinkingDisplayTakesSixtyTwoTicksAndRowThreeStays) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  program->Beeps();
  Press(w.Command1);
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(Row(w, 2), "解析中？");
  EXPECT_EQ(w.Box(2, 0).ForeColor(), forms::kRed);
  bool outer_hidden_seen = false;
  for (int tick = 1; tick <= 61; ++tick) {
    program->app.Timers().Advance(kTick);
    outer_hidden_seen = outer_hidden_seen || !w.Box(0, 0).Visible();
    EXPECT_EQ(w.Box(0, 0).Visible(), tick % 2 == 0) << tick;
    EXPECT_TRUE(w.Box(2, 1).Visible()) << tick;
    ASSERT_EQ(Row(w, 2), "解析中？") << tick;
    ASSERT_EQ(Row(w, 0), "") << tick;
  }
  EXPECT_TRUE(outer_hidden_seen);
  EXPECT_EQ(program->Beeps(), 0);
  program->app.Timers().Advance(kTick);
  const PredictionRows expected = ComputePrediction(
      program->state, GameKind::Numbers4, program->state.N4PredictFrom, 1000, program->random);
  EXPECT_EQ(Row(w, 0), expected.rows[0]);
  EXPECT_EQ(Row(w, 1), expected.rows[1]);
  EXPECT_EQ(Row(w, 2), expected.rows[2]);
  EXPECT_EQ(Len(Row(w, 4)), 4);
  EXPECT_EQ(w.Box(2, 0).ForeColor(), 0xC00000);
  EXPECT_TRUE(w.Box(0, 0).Visible());
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_FALSE(w.Timer2.Enabled());
}

TEST_F(PredictionWindowTest, SecondClickDuringTheDisplayShowsNewRowsWhenTheRunningOneEnds) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  Press(w.Command1);
  program->app.Timers().Advance(30 * kTick);
  // Other draws in the range change what rows 1-3 become.
  for (int k = 991; k <= 1000; ++k) program->state.N3Numbers[k] = "777";
  Press(w.Command1);
  program->app.Timers().Advance(31 * kTick);
  EXPECT_EQ(Row(w, 0), "");
  program->app.Timers().Advance(kTick);  // tick 62 since the first click
  const PredictionRows expected =
      ComputePrediction(program->state, GameKind::Numbers3, 991, 1000, program->random);
  EXPECT_EQ(Row(w, 0), expected.rows[0]);
  EXPECT_EQ(Row(w, 1), expected.rows[1]);
  EXPECT_EQ(Row(w, 2), expected.rows[2]);
  EXPECT_EQ(w.Pointer(), forms::MousePointer::kDefault);
}

TEST_F(PredictionWindowTest, RecordListsHoldNinetyNineOrAHundred) {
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
  Start(1000, 1000, [&](const std::string& dir) {
    testing::WriteBytes(dir + "WKAV3FILt.DAT", lines(dummy3, 99));
    testing::WriteBytes(dir + "WKAV4FILt.DAT", lines(dummy4, 99));
    testing::WriteBytes(dir + "WKAV4FILm.DAT", lines(dummy4, 100));
  });
  PredictionWindow& w3 = OpenPrediction(GameKind::Numbers3);
  w3.Option2.UserClick();
  EXPECT_EQ(w3.RecordCount.Caption(), "99");
  EXPECT_EQ(w3.RecordCount.ForeColor(), forms::kBlue);
  Predict(w3);
  Press(w3.Command2);
  EXPECT_EQ(w3.RecordCount.Caption(), "100");  // the Numbers3 ten-draw list is full at 99
  EXPECT_EQ(w3.RecordStatus.Caption(), "");
  EXPECT_EQ(Data("WKAV3FILt.DAT"), lines(dummy3, 99));

  PredictionWindow& w4 = OpenPrediction(GameKind::Numbers4);
  Predict(w4);
  Press(w4.Command2);
  EXPECT_EQ(w4.RecordStatus.Caption(), "100");  // every-draw: full at 100, said in the status
  EXPECT_EQ(Data("WKAV4FILm.DAT"), lines(dummy4, 100));
  w4.Option2.UserClick();
  Predict(w4);
  Press(w4.Command2);
  EXPECT_EQ(w4.RecordStatus.Caption(), "OK");  // the hundredth ten-draw record still fits
  EXPECT_EQ(w4.RecordCount.Caption(), "100");
  EXPECT_EQ(w4.RecordCount.ForeColor(), forms::kBlue);
  EXPECT_EQ(Data("WKAV4FILt.DAT"), lines(dummy4, 99) + "\"" + Shown(w4) + "08-22-2026\"\r\n");
}

TEST_F(PredictionWindowTest, SameNumberRulesDifferBetweenTheTwins) {
  Start();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    SCOPED_TRACE(Digits(game));
    PredictionWindow* w = &OpenPrediction(game);
    Predict(*w);
    const std::string prediction = Shown(*w);
    GameMenu& menu = program->Menu(game);
    Press(Ui(menu).prediction_button);  // close
    const char* file = game == GameKind::Numbers3 ? "WKAV3FILm.DAT" : "WKAV4FILm.DAT";
    testing::WriteBytes(root.DataDir() + file, "\"" + prediction + "01-02-2026\"\r\n");
    Press(Ui(menu).prediction_button);
    w = FindPrediction(program->windows, game);
    Predict(*w);
    ASSERT_EQ(Shown(*w), prediction);
    Press(w->Command2);
    if (game == GameKind::Numbers3) {
      // The first every-draw record of a run is checked against this run only.
      EXPECT_EQ(w->RecordStatus.Caption(), "OK");
      EXPECT_EQ(w->RecordCount.ForeColor(), 0x0000C0);
      Press(w->Command2);
      EXPECT_EQ(w->RecordStatus.Caption(), "同番");
      EXPECT_EQ(w->RecordCount.Caption(), "02");
    } else {
      EXPECT_EQ(w->RecordStatus.Caption(), "同番");
      EXPECT_EQ(w->RecordCount.Caption(), "01");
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
  Press(w.Box(0, 0));  // no search window: nothing lasts
  EXPECT_EQ(program->Beeps(), 1);
  Press(Ui(menu).search_button);
  SameNumberSearch& search = *FindSearch(program->windows, GameKind::Numbers3);
  EXPECT_EQ(search.Text1.GetText(), "");
  EXPECT_EQ(FindPrediction(program->windows, GameKind::Numbers3), nullptr);  // closed by the search

  Press(Ui(menu).prediction_button);
  PredictionWindow& again = *FindPrediction(program->windows, GameKind::Numbers3);
  EXPECT_EQ(again.Left(), search.Left() + search.Width() + 150);
  EXPECT_EQ(again.Top(), search.Top());
  Predict(again);
  Press(again.Box(1, 0));
  EXPECT_EQ(search.Text1.GetText(), Row(again, 1));
  EXPECT_FALSE(search.Text1.HasFocus());
  // A row that is empty hands nothing over.
  again.Option2.UserClick();
  program->Beeps();
  Press(again.Box(0, 0));
  EXPECT_EQ(program->Beeps(), 0);
}

TEST_F(PredictionWindowTest, HighlightFollowsThePointer) {
  Start();
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  w.Box(3, 0).UserMouseMove();
  EXPECT_EQ(w.Box(3, 0).BackColor(), 0xFFC0FF);
  w.Box(1, 0).UserMouseMove();
  EXPECT_EQ(w.Box(3, 0).BackColor(), 0xC0E0FF);
  EXPECT_EQ(w.Box(1, 0).BackColor(), 0xFFC0FF);
  w.RecordStatus.SetCaption("OK");
  w.UserMouseMove();
  EXPECT_EQ(w.Box(1, 0).BackColor(), 0xC0E0FF);
  EXPECT_EQ(w.RecordStatus.Caption(), "");
}

TEST_F(PredictionWindowTest, SearchCountStaysWithinTheModesRange) {
  Start(7054, 7054);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  w.VScroll1.UserScroll(1500);
  EXPECT_EQ(w.VScroll1.Value(), 1000);
  EXPECT_EQ(w.Text1.GetText(), "1000");
  EXPECT_EQ(program->state.N3PredictFrom, 7054 - 999);
  w.Option2.UserClick();
  EXPECT_EQ(w.LastDrawLabel.Caption(), "7050");
  EXPECT_EQ(w.FirstDraw.Caption(), "6051");
}

TEST_F(PredictionWindowTest, EveryDrawModeTakesTheWholeHistoryWhenTheRangeWouldStartBelowTen) {
  Start(15, 15);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers3);
  w.Option2.UserClick();
  w.VScroll1.UserScroll(10);
  w.Option1.UserClick();
  EXPECT_EQ(w.FirstDraw.Caption(), "0001");
  EXPECT_EQ(w.Text1.GetText(), "15");
}

TEST_F(PredictionWindowTest, TinyHistoriesNeverReadBeforeDrawOne) {
  Start(5, 5);
  PredictionWindow& w = OpenPrediction(GameKind::Numbers4);
  EXPECT_EQ(program->state.N4PredictFrom, 1);
  Predict(w);
  EXPECT_EQ(Len(Row(w, 0)), 4);
  w.Option2.UserClick();  // ten-base 0: nothing to predict from
  EXPECT_EQ(w.FirstDraw.Caption(), "0001");
  Predict(w);
  EXPECT_EQ(Row(w, 0), "");
  Press(w.Command2);
  EXPECT_EQ(w.RecordCount.Caption(), "0");
}

}  // namespace
}  // namespace kav34
