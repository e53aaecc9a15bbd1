#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/text.h"
#include "support/program.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::Program;
using testing::ReadBytes;
using testing::TempRoot;

class EntryFrameTest : public ::testing::Test {
 protected:
  EntryFrameTest() {
    testing::MakeDataFolder(root.DataDir(), 6012, 6012);
    program = std::make_unique<Program>(root.path());
  }
  GameMenu& Open(GameKind game) {
    MainWindow& main = program->Main();
    (game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button).UserClick();
    program->Settle();
    program->Beeps();
    return program->Menu(game);
  }
  std::string History(GameKind game) { return ReadBytes(root.DataDir() + HistoryFile(game)); }
  void EnterDraw(GameMenu& menu, const std::string& number, const std::string& payout) {
    menu.Text2.UserType(number);
    menu.Text3.UserType(payout);
    menu.Text3.UserKey(13);
  }

  TempRoot root;
  std::unique_ptr<Program> program;
};

TEST_F(EntryFrameTest, NewDrawIsStoredAndShownButNotYetWritten) {
  GameMenu& menu = Open(GameKind::Numbers3);
  const std::string before = History(GameKind::Numbers3);
  EXPECT_EQ(menu.Text1.GetText(), "6013");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  menu.Text2.UserType("045");
  EXPECT_EQ(program->Focus(), "Form2.Text3");
  menu.Text3.UserType("1234");
  menu.Text3.UserKey(13);
  EXPECT_EQ(program->state.N3Count, 6013);
  EXPECT_EQ(program->state.N3Numbers[6013], "045");
  EXPECT_EQ(program->state.N3Payouts[6013], "123400");
  EXPECT_EQ(program->state.Settings[SettingsLine::kN3DrawCount], " 6013");
  EXPECT_EQ(program->state.Settings[SettingsLine::kN3EntryStamp], "08-22-2026 / 19:30:00");
  EXPECT_EQ(menu.Label5.Caption(), "6013");
  EXPECT_EQ(menu.Label6.Caption(), "045");
  EXPECT_EQ(menu.Label7.Caption(), "123,400");
  EXPECT_EQ(menu.Text1.GetText(), "6014");
  EXPECT_EQ(menu.Text2.GetText(), "");
  EXPECT_EQ(menu.Label11.Caption(), "当選録 08-22-2026 / 19:30:00");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->Beeps(), 2);  // the third digit, then Enter
  EXPECT_EQ(History(GameKind::Numbers3), before);
  EXPECT_TRUE(program->state.N3Dirty);
}

TEST_F(EntryFrameTest, EndEntryWritesTheHistoryAndStampsTheTime) {
  GameMenu& menu = Open(GameKind::Numbers4);
  program->state.Settings[SettingsLine::kN4EntryStamp] = "08-21-2026 / 20:00:00";
  menu.Command8.UserClick();  // entry mode
  EXPECT_FALSE(menu.Command8.Enabled());
  EXPECT_EQ(menu.Top(), program->Main().Height());
  EXPECT_EQ(menu.Left(), program->Main().Left());
  EXPECT_EQ(menu.Width(), 5850);  // Numbers4 keeps its width
  menu.Text2.UserType("0457");
  menu.Text3.UserType("12345");
  menu.Text3.UserKey(13);
  EXPECT_EQ(menu.Label11.Caption(), "当選録日 08-22-2026 / 19:30:00");
  program->clock.Set(DateTime{2026, 8, 22, 19, 45, 10});
  program->state.Layout4Top[1] = 120;
  program->state.Layout4Left[1] = 6000;
  menu.Command6.UserClick();
  EXPECT_EQ(menu.Top(), 120);
  EXPECT_EQ(menu.Left(), 6000);
  EXPECT_TRUE(menu.Command8.Enabled());
  EXPECT_EQ(menu.Label11.Caption(), "当選記録日 08-22-2026 / 19:30:00");
  EXPECT_EQ(program->state.Settings[SettingsLine::kN4EntryStamp], "08-22-2026 / 19:45:10");
  EXPECT_EQ(History(GameKind::Numbers4), HistoryBytes(6012, 4) + "\"0457\",\"1234500\"\r\n");
}

// The red mark stands while a draw is only in memory; every way of
// writing the history takes it away.
TEST_F(EntryFrameTest, UnsavedMarkStandsUntilTheHistoryIsWritten) {
  struct Case {
    const char* how;
    std::function<void(Program&, GameMenu&)> write;
  } const cases[] = {
      {"入力終", [](Program&, GameMenu& menu) { menu.Command6.UserClick(); }},
      {"a correction",
       [](Program&, GameMenu& menu) {
         menu.Text1.UserReplaceAll("10");
         menu.Text1.UserKey(13);
         menu.Text3.UserKey(13);
       }},
      {"the session's save",
       [](Program& p, GameMenu&) { EXPECT_TRUE(p.Main().SaveForSession().empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    program = std::make_unique<Program>(root.path());
    GameMenu& menu = Open(GameKind::Numbers3);
    EXPECT_EQ(menu.UnsavedMark.Caption(), "未保存 (入力終で保存)");
    EXPECT_FALSE(menu.UnsavedMark.Visible());
    const int next = program->state.N3Count + 1;
    EnterDraw(menu, "045", "1234");
    EXPECT_TRUE(menu.UnsavedMark.Visible());
    c.write(*program, menu);
    EXPECT_FALSE(menu.UnsavedMark.Visible());
    const std::string file = History(GameKind::Numbers3);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), next);
    EXPECT_TRUE(file.ends_with("\"045\",\"123400\"\r\n"));
  }
}

TEST_F(EntryFrameTest, UnsavedMarkStaysWhenTheWriteFailsAndGoesOnTheRetry) {
  GameMenu& menu = Open(GameKind::Numbers4);
  EnterDraw(menu, "0457", "9876");
  // A folder where the history file should be: it cannot be replaced.
  const std::string history = root.DataDir() + HistoryFile(GameKind::Numbers4);
  std::filesystem::remove(history);
  std::filesystem::create_directory(history);
  menu.Command6.UserClick();
  EXPECT_TRUE(menu.UnsavedMark.Visible());
  EXPECT_NE(menu.Label11.Caption().find("WKAVD4.DAT"), std::string::npos);
  std::filesystem::remove(history);
  menu.Command6.UserClick();
  EXPECT_FALSE(menu.UnsavedMark.Visible());
  EXPECT_EQ(History(GameKind::Numbers4), HistoryBytes(6012, 4) + "\"0457\",\"987600\"\r\n");
}

// Opening the menu again and switching to entry mode both reset the dirty
// flag; the draw typed before still shows as unsaved and 入力終 writes it.
TEST_F(EntryFrameTest, DrawEnteredBeforeTheMenuWasReopenedIsStillWrittenByEndEntry) {
  EnterDraw(Open(GameKind::Numbers3), "045", "1234");
  Ui(program->Main()).numbers3_button.UserClick();  // closes the menu
  program->Settle();
  ASSERT_EQ(program->Menu3(), nullptr);
  GameMenu& menu = Open(GameKind::Numbers3);
  EXPECT_TRUE(menu.UnsavedMark.Visible());
  menu.Command8.UserClick();
  EXPECT_TRUE(menu.UnsavedMark.Visible());
  menu.Command6.UserClick();
  EXPECT_FALSE(menu.UnsavedMark.Visible());
  EXPECT_EQ(History(GameKind::Numbers3), HistoryBytes(6012, 3) + "\"045\",\"123400\"\r\n");
}

TEST_F(EntryFrameTest, EndEntryIsIgnoredWhileAWinningNumberIsTyped) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text2.UserType("04");
  menu.Command8.UserClick();
  menu.Text2.UserType("0");
  const int top = menu.Top();
  menu.Command6.UserClick();
  EXPECT_EQ(menu.Top(), top);
  EXPECT_FALSE(menu.Command8.Enabled());
}

TEST_F(EntryFrameTest, DrawsSkippedByAJumpAreWrittenAsEmptyRecords) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text1.UserReplaceAll("6020");
  menu.Text2.UserType("999");
  menu.Text3.UserType("50");
  menu.Text3.UserKey(13);
  EXPECT_EQ(program->state.N3Count, 6020);
  menu.Command6.UserClick();
  std::string expected = HistoryBytes(6012, 3);
  for (int k = 6013; k <= 6019; ++k) expected += "\"\",\"\"\r\n";
  expected += "\"999\",\"5000\"\r\n";
  EXPECT_EQ(History(GameKind::Numbers3), expected);
}

TEST_F(EntryFrameTest, PayoutShorterThanTheMinimumIsRefused) {
  GameMenu& menu = Open(GameKind::Numbers4);
  menu.Text2.UserType("1234");
  menu.Text3.UserType("12");
  menu.Text3.UserKey(13);
  EXPECT_EQ(menu.Text3.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form8.Text3");
  EXPECT_EQ(program->state.N4Count, 6012);
  menu.Text3.UserType("123");
  menu.Text3.UserKey(13);
  EXPECT_EQ(program->state.N4Payouts[6013], "12300");
}

TEST_F(EntryFrameTest, WinningNumberThatIsNotDigitsEmptiesAtItsLastCharacter) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text2.UserType("04");
  EXPECT_EQ(program->Beeps(), 0);
  menu.Text2.UserType("a");
  EXPECT_EQ(menu.Text2.GetText(), "");
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_FALSE(program->state.N3Dirty);
  // Enter with too few digits does not pass the number on either.
  menu.Text2.UserType("04");
  menu.Text2.UserKey(13);
  EXPECT_EQ(menu.Text2.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
}

TEST_F(EntryFrameTest, CorrectionRoundTripThroughTheHistoryFile) {
  GameMenu& menu = Open(GameKind::Numbers3);
  const std::string number = program->state.N3Numbers[5990];
  menu.Text1.UserReplaceAll("5990");
  menu.Text1.UserKey(13);
  EXPECT_EQ(menu.Text2.GetText(), number);
  EXPECT_EQ(menu.Text3.GetText(), "6990");  // 699000 without its "00"
  for (forms::TextBox* box : {&menu.Text1, &menu.Text2, &menu.Text3}) {
    EXPECT_EQ(box->ForeColor(), forms::kRed);
  }
  EXPECT_EQ(program->Focus(), "Form2.Text3");
  menu.Text3.UserReplaceAll("1250");
  menu.Text3.UserKey(13);
  EXPECT_EQ(program->state.N3Payouts[5990], "125000");
  EXPECT_EQ(program->state.N3Count, 6012);
  EXPECT_EQ(menu.Text1.GetText(), "6013");
  EXPECT_EQ(menu.Text1.ForeColor(), forms::kBlue);
  EXPECT_EQ(menu.Label5.Caption(), "5990");
  EXPECT_EQ(menu.Label7.Caption(), "125,000");
  const std::string file = History(GameKind::Numbers3);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 6012);
  EXPECT_NE(file.find("\"" + number + "\",\"125000\"\r\n"), std::string::npos);

  // A restart reads the corrected draw back.
  program.reset();
  program = std::make_unique<Program>(root.path());
  EXPECT_EQ(program->state.N3Payouts[5990], "125000");
}

TEST_F(EntryFrameTest, Numbers4CorrectionTurnsAllBoxesBlack) {
  GameMenu& menu = Open(GameKind::Numbers4);
  menu.Text1.UserReplaceAll("10");
  menu.Text1.UserKey(13);
  menu.Text3.UserKey(13);
  for (forms::TextBox* box : {&menu.Text1, &menu.Text2, &menu.Text3}) {
    EXPECT_EQ(box->ForeColor(), forms::kBlack);
  }
}

TEST_F(EntryFrameTest, DrawNumbersOutsideOneTo9999AreRefused) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    GameMenu& menu = Open(game);
    const std::string before = History(game);
    for (const char* draw : {"0", "abc", "-5"}) {
      menu.Text1.UserReplaceAll(draw);
      menu.Text2.UserType(game == GameKind::Numbers3 ? "123" : "1234");
      menu.Text3.UserType("1234");
      menu.Text3.UserKey(13);
      EXPECT_EQ(menu.Text1.GetText(), "") << draw;
      EXPECT_EQ(menu.Text1.HasFocus(), true) << draw;
      menu.Text2.UserReplaceAll("");
      menu.Text3.UserReplaceAll("");
    }
    for (const char* draw : {"0", "-1"}) {
      menu.Text1.UserReplaceAll(draw);
      menu.Text1.UserKey(13);
      EXPECT_EQ(menu.Text1.GetText(), "") << draw;
      EXPECT_EQ(menu.Text2.GetText(), "") << draw;
    }
    EXPECT_EQ(Count(program->state, game), 6012);
    menu.Command6.UserClick();
    EXPECT_EQ(History(game), before);
  }
}

TEST_F(EntryFrameTest, NonDigitsThatReachTheCommitAreNotStored) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text2.UserType("12");  // short, reaches the payout box by a mouse move
  menu.Text3.UserType("12\"4");
  menu.Text3.UserKey(13);
  EXPECT_EQ(menu.Text3.GetText(), "");
  menu.Text3.UserType("1234");
  menu.Text3.UserKey(13);
  EXPECT_EQ(menu.Text2.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->state.N3Count, 6012);
}

TEST_F(EntryFrameTest, LoadingABlankDrawBeyondTheCountEmptiesTheBoxes) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text1.UserReplaceAll("6100");
  menu.Text1.UserKey(13);
  EXPECT_EQ(menu.Text2.GetText(), "");
  EXPECT_EQ(menu.Text3.GetText(), "");
}

TEST_F(EntryFrameTest, CommitWithEmptyBoxesStoresNothing) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Text1.UserReplaceAll("");
  menu.Text3.UserKey(13);
  EXPECT_EQ(program->Focus(), "Form2.Text1");
  menu.Text1.UserType("77");
  menu.Text3.UserType("1234");
  menu.Text3.UserKey(13);
  EXPECT_EQ(menu.Text1.GetText(), "6013");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->state.N3Count, 6012);
}

TEST_F(EntryFrameTest, CancelDiffersBetweenTheTwins) {
  GameMenu& menu4 = Open(GameKind::Numbers4);
  menu4.Text1.UserReplaceAll("77");
  menu4.Command7.UserClick();
  EXPECT_EQ(menu4.Text1.GetText(), "77");
  EXPECT_EQ(program->Focus(), "Form8.Text2");

  GameMenu& menu3 = Open(GameKind::Numbers3);
  menu3.Text1.UserReplaceAll("77");
  menu3.Command7.UserClick();
  EXPECT_EQ(menu3.Text1.GetText(), "6013");
  EXPECT_EQ(menu3.Label5.Caption(), "6012");
  EXPECT_EQ(menu3.Label11.Caption(), "当選記録日 ");
}

TEST_F(EntryFrameTest, SevenDigitNumbers3PayoutLeavesTheLabelEmpty) {
  program->state.N3Payouts[6012] = "1234500";
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Command8.UserClick();
  EXPECT_EQ(menu.Label7.Caption(), "");
  EXPECT_EQ(menu.Label6.Caption(), program->state.N3Numbers[6012]);
}

TEST_F(EntryFrameTest, MousePressesInTheBoxes) {
  GameMenu& menu3 = Open(GameKind::Numbers3);
  menu3.Text2.UserType("12");
  menu3.Text1.UserMouseDown();
  EXPECT_EQ(menu3.Text1.GetText(), "");
  EXPECT_EQ(menu3.Text2.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text1");
  EXPECT_EQ(program->Beeps(), 0);
  menu3.Text2.UserMouseDown();
  EXPECT_EQ(menu3.Text1.GetText(), "6013");

  GameMenu& menu4 = Open(GameKind::Numbers4);
  menu4.Text1.UserMouseDown();
  EXPECT_EQ(program->Beeps(), 1);
  menu4.Text2.UserMouseDown();
  EXPECT_EQ(menu4.Text1.GetText(), "");
}

TEST_F(EntryFrameTest, InEntryModeTheAnalysisButtonsOnlyBeepAndTheTimerStops) {
  GameMenu& menu = Open(GameKind::Numbers3);
  menu.Command8.UserClick();
  program->Beeps();
  menu.AppearanceButton.UserClick();
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(menu.Width(), program->Main().Width());
  program->state.Layout3Top[1] = -1;
  program->app.Timers().Advance(2000);
  EXPECT_EQ(program->state.Layout3Top[1], -1);  // the entry-mode place is not stored
  menu.Command6.UserClick();
  program->app.Timers().Advance(500);
  EXPECT_EQ(program->state.Layout3Top[1], menu.Top());
}

}  // namespace
}  // namespace kav34
