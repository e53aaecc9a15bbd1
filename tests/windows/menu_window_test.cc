/*
 * Drives the entry frame of both games' menus through a simulated Program: typing a draw number, a
 * winning number and a payout, committing with Enter, and writing the history file with the
 * end-entry button. Every fixture starts from a data folder holding 6012 draws per game, so the
 * frame offers draw 6013. Each test acts through Ui(...) user actions and then checks memory
 * state, settings, captions, focus, beep counts and the history file's bytes. The beep checks rely
 * on Beeps() counting only since its previous call.
 */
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
  // The data folder must exist before Program is built, because Program reads the histories when
  // it is constructed; the restart in the correction test depends on this.
  EntryFrameTest() {
    testing::MakeDataFolder(root.DataDir(), 6012, 6012);
    program = std::make_unique<Program>(root.path());
  }
  // Clicks the game's button on the main window and lets pending events run. It then reads Beeps()
  // once so that a test's later beep counts leave out the opening.
  GameMenu& Open(GameKind game) {
    MainWindow& main = program->Main();
    (game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button).UserClick();
    program->Settle();
    program->Beeps();
    return program->Menu(game);
  }
  // Reads the raw bytes so that tests can compare CR/LF line ends and quoting exactly.
  std::string History(GameKind game) { return ReadBytes(root.DataDir() + HistoryFile(game)); }
  // Enter (key 13) in the payout box commits the draw that the draw box holds at that moment,
  // which is the offered next draw unless a test has retyped it.
  void EnterDraw(GameMenu& menu, const std::string& number, const std::string& payout) {
    Ui(menu).number_box.UserType(number);
    Ui(menu).payout_box.UserType(payout);
    Ui(menu).payout_box.UserKey(13);
  }

  TempRoot root;
  std::unique_ptr<Program> program;
};

// The typed payout is in hundreds: "1234" is stored as "123400" and captioned "123,400". DrawCount
// keeps its leading space. The third digit moves focus from Text2 to Text3, and that digit and
// Enter each beep. The stamp comes from the fake clock.
TEST_F(EntryFrameTest, NewDrawIsStoredAndShownButNotYetWritten) {
  GameMenu& menu = Open(GameKind::Numbers3);
  const std::string before = History(GameKind::Numbers3);
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "6013");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  Ui(menu).number_box.UserType("045");
  EXPECT_EQ(program->Focus(), "Form2.Text3");
  Ui(menu).payout_box.UserType("1234");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6013);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Numbers[6013], "045");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Payouts[6013], "123400");
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers3).DrawCount, " 6013");
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers3).EntryStamp, "08-22-2026 / 19:30:00");
  EXPECT_EQ(Ui(menu).last_draw.Caption(), "6013");
  EXPECT_EQ(Ui(menu).last_number.Caption(), "045");
  EXPECT_EQ(Ui(menu).last_payout.Caption(), "123,400");
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "6014");
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(Ui(menu).entry_status.Caption(), "当選録 08-22-2026 / 19:30:00");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->Beeps(), 2);  // the third digit, then Enter
  // A commit only marks the game Dirty. The file stays byte-identical until something writes it.
  EXPECT_EQ(History(GameKind::Numbers3), before);
  EXPECT_TRUE(program->state.Game(GameKind::Numbers3).Dirty);
}

// Entry mode places the menu under the main window. Ending entry puts it back at layout slot 1 and
// restamps with the clock's current time.
TEST_F(EntryFrameTest, EndEntryWritesTheHistoryAndStampsTheTime) {
  GameMenu& menu = Open(GameKind::Numbers4);
  program->state.Settings.Game(GameKind::Numbers4).EntryStamp = "08-21-2026 / 20:00:00";
  Ui(menu).enter_button.UserClick();  // entry mode
  EXPECT_FALSE(Ui(menu).enter_button.Enabled());
  EXPECT_EQ(menu.Top(), program->Main().Height());
  EXPECT_EQ(menu.Left(), program->Main().Left());
  EXPECT_EQ(menu.Width(), 5850);  // Numbers4 keeps its width
  Ui(menu).number_box.UserType("0457");
  Ui(menu).payout_box.UserType("12345");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Ui(menu).entry_status.Caption(), "当選録日 08-22-2026 / 19:30:00");
  // The clock moves after the commit, so the end-entry stamp shows this later time and not the
  // commit time.
  program->clock.Set(DateTime{2026, 8, 22, 19, 45, 10});
  program->state.Game(GameKind::Numbers4).LayoutTop[1] = 120;
  program->state.Game(GameKind::Numbers4).LayoutLeft[1] = 6000;
  Ui(menu).end_entry_button.UserClick();
  EXPECT_EQ(menu.Top(), 120);
  EXPECT_EQ(menu.Left(), 6000);
  EXPECT_TRUE(Ui(menu).enter_button.Enabled());
  EXPECT_EQ(Ui(menu).entry_status.Caption(), "当選記録日 08-22-2026 / 19:30:00");
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers4).EntryStamp, "08-22-2026 / 19:45:10");
  // The written file is the 6012 existing lines plus the new draw, with the payout "12345" stored
  // as "1234500".
  EXPECT_EQ(History(GameKind::Numbers4), HistoryBytes(6012, 4) + "\"0457\",\"1234500\"\r\n");
}

// The red mark stands while a draw is only in memory; every way of
// writing the history takes it away.
TEST_F(EntryFrameTest, UnsavedMarkStandsUntilTheHistoryIsWritten) {
  // Each case pairs a trace label with one of the ways to write the history.
  struct Case {
    const char* how;
    std::function<void(Program&, GameMenu&)> write;
  } const cases[] = {
      {"入力終", [](Program&, GameMenu& menu) { Ui(menu).end_entry_button.UserClick(); }},
      {"a correction",
       [](Program&, GameMenu& menu) {
         // Loading draw 10 and pressing Enter in the payout box commits a correction, and the test
         // expects that commit to write the file as well.
         Ui(menu).draw_box.UserReplaceAll("10");
         Ui(menu).draw_box.UserKey(13);
         Ui(menu).payout_box.UserKey(13);
       }},
      {"the session's save",
       [](Program& p, GameMenu&) { EXPECT_TRUE(p.Main().SaveForSession().empty()); }},
  };
  // All cases share one data folder, so each case's write stays for the next one. That is why the
  // expected line count comes from Count + 1 rather than a fixed 6013.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new Program per case rereads whatever the previous case wrote.
    program = std::make_unique<Program>(root.path());
    GameMenu& menu = Open(GameKind::Numbers3);
    EXPECT_EQ(Ui(menu).unsaved_mark.Caption(), "未保存 (入力終で保存)");
    EXPECT_FALSE(Ui(menu).unsaved_mark.Visible());
    const int next = program->state.Game(GameKind::Numbers3).Count + 1;
    EnterDraw(menu, "045", "1234");
    EXPECT_TRUE(Ui(menu).unsaved_mark.Visible());
    c.write(*program, menu);
    EXPECT_FALSE(Ui(menu).unsaved_mark.Visible());
    const std::string file = History(GameKind::Numbers3);
    // The file has one CRLF-ended line per draw, so its newline count equals the draw count.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), next);
    EXPECT_TRUE(file.ends_with("\"045\",\"123400\"\r\n"));
  }
}

// Because a directory cannot be replaced by a file, the write fails. The mark must stay, and the
// status must name the file.
TEST_F(EntryFrameTest, UnsavedMarkStaysWhenTheWriteFailsAndGoesOnTheRetry) {
  GameMenu& menu = Open(GameKind::Numbers4);
  EnterDraw(menu, "0457", "9876");
  // A folder where the history file should be: it cannot be replaced.
  const std::string history = root.DataDir() + HistoryFile(GameKind::Numbers4);
  std::filesystem::remove(history);
  std::filesystem::create_directory(history);
  Ui(menu).end_entry_button.UserClick();
  EXPECT_TRUE(Ui(menu).unsaved_mark.Visible());
  EXPECT_NE(Ui(menu).entry_status.Caption().find("WKAVD4.DAT"), std::string::npos);
  std::filesystem::remove(history);
  Ui(menu).end_entry_button.UserClick();
  EXPECT_FALSE(Ui(menu).unsaved_mark.Visible());
  // After the directory is removed, the retry writes the whole history from memory: the 6012 lines
  // plus the new draw.
  EXPECT_EQ(History(GameKind::Numbers4), HistoryBytes(6012, 4) + "\"0457\",\"987600\"\r\n");
}

// Opening the menu again and switching to entry mode both reset the dirty
// flag; the draw typed before still shows as unsaved and 入力終 writes it.
TEST_F(EntryFrameTest, DrawEnteredBeforeTheMenuWasReopenedIsStillWrittenByEndEntry) {
  // The draw is committed to memory and then the menu is closed by toggling its button.
  EnterDraw(Open(GameKind::Numbers3), "045", "1234");
  Ui(program->Main()).numbers3_button.UserClick();  // closes the menu
  program->Settle();
  ASSERT_EQ(program->Menu3(), nullptr);
  GameMenu& menu = Open(GameKind::Numbers3);
  EXPECT_TRUE(Ui(menu).unsaved_mark.Visible());
  // Entering entry mode leaves the unsaved mark up for the draw typed before the reopen.
  Ui(menu).enter_button.UserClick();
  EXPECT_TRUE(Ui(menu).unsaved_mark.Visible());
  Ui(menu).end_entry_button.UserClick();
  EXPECT_FALSE(Ui(menu).unsaved_mark.Visible());
  EXPECT_EQ(History(GameKind::Numbers3), HistoryBytes(6012, 3) + "\"045\",\"123400\"\r\n");
}

// Two digits are typed, the button switches to entry mode, and a third digit follows. An unchanged
// Top and a still-disabled enter button show that the end-entry click did nothing.
TEST_F(EntryFrameTest, EndEntryIsIgnoredWhileAWinningNumberIsTyped) {
  GameMenu& menu = Open(GameKind::Numbers3);
  Ui(menu).number_box.UserType("04");
  Ui(menu).enter_button.UserClick();
  Ui(menu).number_box.UserType("0");
  const int top = menu.Top();
  Ui(menu).end_entry_button.UserClick();
  EXPECT_EQ(menu.Top(), top);
  EXPECT_FALSE(Ui(menu).enter_button.Enabled());
}

// A draw number past the next one leaves draws empty: the user is asked
// first, naming them, and いいえ stores nothing and leaves the draw number
// selected to be typed again.
TEST_F(EntryFrameTest, AJumpOverDrawsIsStoredOnlyWhenTheUserSaysSo) {
  std::vector<std::string> asked;
  bool answer = false;
  // Records every question and answers with the current value of `answer`, so a test can refuse
  // first and accept later.
  program->app.SetAnswerer([&](const std::string& question) {
    asked.push_back(question);
    return answer;
  });
  GameMenu& menu = Open(GameKind::Numbers3);
  auto enter = [&](const char* draw) {
    Ui(menu).draw_box.UserReplaceAll(draw);
    Ui(menu).number_box.UserType("999");
    Ui(menu).payout_box.UserType("50");
    Ui(menu).payout_box.UserKey(13);
  };
  // With 6012 stored, draw 6020 would leave 6013 through 6019 empty, seven draws, and the question
  // names that range and count.
  enter("6020");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "第6020回を登録すると、第6013回から第6019回までの 7 回が空のまま残ります。"
            "登録しますか?");
  // The refusal stores nothing. It keeps the typed number and selects all four characters of the
  // draw box for retyping.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6012);
  EXPECT_FALSE(program->state.Game(GameKind::Numbers3).Unsaved);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "999");
  EXPECT_EQ(program->Focus(), "Form2.Text1");
  EXPECT_EQ(Ui(menu).draw_box.SelLength(), 4);

  // One draw left out is named as one.
  Ui(menu).draw_box.UserReplaceAll("6014");
  Ui(menu).payout_box.UserKey(13);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "第6014回を登録すると、第6013回が空のまま残ります。登録しますか?");

  // The next draw asks nothing.
  Ui(menu).draw_box.UserReplaceAll("6013");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6013);

  answer = true;
  // With the answer yes, Count jumps from 6013 to 6020.
  enter("6020");
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6020);
  Ui(menu).end_entry_button.UserClick();
  std::string expected = HistoryBytes(6012, 3) + "\"999\",\"5000\"\r\n";
  // Draws 6014 through 6019 are written as empty quoted pairs, and payout "50" is stored as
  // "5000".
  for (int k = 6014; k <= 6019; ++k) expected += "\"\",\"\"\r\n";
  expected += "\"999\",\"5000\"\r\n";
  EXPECT_EQ(History(GameKind::Numbers3), expected);
}

// The desktop session may end the program while the question is open (the
// question's loop runs the session's save): the asking menu is unloaded
// but must live on until its handler has returned, and nothing is stored
// after the save.
TEST_F(EntryFrameTest, TheSessionEndingDuringTheQuestionLeavesTheMenuAlive) {
  GameMenu& menu = Open(GameKind::Numbers3);
  // Ends the session from inside the question and lets the resulting events run. This unloads the
  // menu while its commit handler is still waiting for the answer.
  program->app.SetAnswerer([&](const std::string&) {
    EXPECT_TRUE(program->Main().EndForSession().empty());
    program->Settle();
    return true;
  });
  Ui(menu).draw_box.UserReplaceAll("6020");
  Ui(menu).number_box.UserType("999");
  Ui(menu).payout_box.UserType("50");
  Ui(menu).payout_box.UserKey(13);
  program->Settle();
  EXPECT_TRUE(program->windows.QuitRequested());
  EXPECT_EQ(program->Menu3(), nullptr);
  // The session's save runs before the answer returns, so the yes stores nothing and the file
  // keeps only its 6012 draws.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6012);
  EXPECT_EQ(History(GameKind::Numbers3), HistoryBytes(6012, 3));
}

// A refused entry says why beside its box, not only with a beep.
TEST_F(EntryFrameTest, ARefusedEntrySaysWhyBesideItsBox) {
  struct Case {
    const char* what;
    GameKind game;
    // Text ending in '\r' is typed without the '\r', and then Enter is pressed in that box.
    const char* draw;  // nullptr: as the frame offers it
    const char* number;
    const char* payout;
    const char* focus;
    const char* why;
  };
  const Case cases[] = {
      {"a letter in the number", GameKind::Numbers3, nullptr, "1a3", nullptr, "Form2.Text2",
       "当選番号は3桁の数字で入力して下さい"},
      {"a short number and Enter", GameKind::Numbers4, nullptr, "12\r", nullptr, "Form8.Text2",
       "当選番号は4桁の数字で入力して下さい"},
      {"a payout with a letter", GameKind::Numbers3, nullptr, "123", "12x4", "Form2.Text3",
       "配当金は百円単位の数字で入力して下さい (末尾の 00 は入力済み)"},
      {"draw 0 for a correction", GameKind::Numbers3, "0\r", nullptr, nullptr, "Form2.Text1",
       "抽選回は 1 から 9999 までの数字で入力して下さい"},
      {"no draw number", GameKind::Numbers4, "", "1234", "123", "Form8.Text1",
       "抽選回は 1 から 9999 までの数字で入力して下さい"},
  };
  for (const Case& c : cases) {
    // Each case gets a new Program. No case writes the file, so Count stays 6012 for all of them.
    program = std::make_unique<Program>(root.path());
    GameMenu& menu = Open(c.game);
    auto type = [](forms::TextBox& box, std::string text) {
      const bool enter = !text.empty() && text.back() == '\r';
      if (enter) text.pop_back();
      box.UserType(text);
      if (enter) box.UserKey(13);
    };
    if (c.draw != nullptr) {
      // The draw box is emptied first so that the typed draw replaces the offered one instead of
      // being added to it.
      Ui(menu).draw_box.UserReplaceAll("");
      type(Ui(menu).draw_box, c.draw);
    }
    if (c.number != nullptr) type(Ui(menu).number_box, c.number);
    if (c.payout != nullptr) {
      type(Ui(menu).payout_box, c.payout);
      // A payout case always ends with Enter, which is the commit whose refusal the case checks.
      Ui(menu).payout_box.UserKey(13);
    }
    EXPECT_EQ(program->app.LastBalloon(), c.why) << c.what;
    EXPECT_EQ(program->Focus(), c.focus) << c.what;
    EXPECT_EQ(program->state.Game(c.game).Count, 6012) << c.what;
  }
}

// A two-digit payout is refused: the box is emptied and focus stays in it. Three digits, "123",
// are accepted and stored as "12300".
TEST_F(EntryFrameTest, PayoutShorterThanTheMinimumIsRefused) {
  GameMenu& menu = Open(GameKind::Numbers4);
  Ui(menu).number_box.UserType("1234");
  Ui(menu).payout_box.UserType("12");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form8.Text3");
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 6012);
  Ui(menu).payout_box.UserType("123");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Payouts[6013], "12300");
}

// The box is checked when its last character is typed: "04" passes silently, and an "a" in the
// third place empties it with one beep.
TEST_F(EntryFrameTest, WinningNumberThatIsNotDigitsEmptiesAtItsLastCharacter) {
  GameMenu& menu = Open(GameKind::Numbers3);
  Ui(menu).number_box.UserType("04");
  EXPECT_EQ(program->Beeps(), 0);
  Ui(menu).number_box.UserType("a");
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_FALSE(program->state.Game(GameKind::Numbers3).Dirty);
  // Enter with too few digits does not pass the number on either.
  Ui(menu).number_box.UserType("04");
  Ui(menu).number_box.UserKey(13);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
}

TEST_F(EntryFrameTest, CorrectionRoundTripThroughTheHistoryFile) {
  GameMenu& menu = Open(GameKind::Numbers3);
  // The number is copied out before the correction so that the file can be searched for it
  // afterwards.
  const std::string number(program->state.Game(GameKind::Numbers3).Numbers[5990]);
  Ui(menu).draw_box.UserReplaceAll("5990");
  Ui(menu).draw_box.UserKey(13);
  EXPECT_EQ(Ui(menu).number_box.GetText(), number);
  // Loading a stored draw fills all three boxes and shows them in red.
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "6990");  // 699000 without its "00"
  for (forms::TextBox* box : {&Ui(menu).draw_box, &Ui(menu).number_box, &Ui(menu).payout_box}) {
    EXPECT_EQ(box->ForeColor(), forms::kRed);
  }
  EXPECT_EQ(program->Focus(), "Form2.Text3");
  Ui(menu).payout_box.UserReplaceAll("1250");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Payouts[5990], "125000");
  // A correction leaves Count alone, offers 6013 again in blue, and rewrites the file in place.
  // The file keeps 6012 lines with the corrected payout.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6012);
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "6013");
  EXPECT_EQ(Ui(menu).draw_box.ForeColor(), forms::kBlue);
  EXPECT_EQ(Ui(menu).last_draw.Caption(), "5990");
  EXPECT_EQ(Ui(menu).last_payout.Caption(), "125,000");
  const std::string file = History(GameKind::Numbers3);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 6012);
  EXPECT_NE(file.find("\"" + number + "\",\"125000\"\r\n"), std::string::npos);

  // A restart reads the corrected draw back.
  program.reset();
  program = std::make_unique<Program>(root.path());
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Payouts[5990], "125000");
}

TEST_F(EntryFrameTest, Numbers4CorrectionTurnsAllBoxesBlack) {
  GameMenu& menu = Open(GameKind::Numbers4);
  // Draw 10 is loaded and then committed unchanged.
  Ui(menu).draw_box.UserReplaceAll("10");
  Ui(menu).draw_box.UserKey(13);
  Ui(menu).payout_box.UserKey(13);
  for (forms::TextBox* box : {&Ui(menu).draw_box, &Ui(menu).number_box, &Ui(menu).payout_box}) {
    EXPECT_EQ(box->ForeColor(), forms::kBlack);
  }
}

TEST_F(EntryFrameTest, DrawNumbersOutsideOneTo9999AreRefused) {
  // Every game opens its own menu and is checked against its own untouched history.
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    GameMenu& menu = Open(game);
    const std::string before = History(game);
    // On commit, each of these draws is refused: the draw box is emptied and keeps focus.
    for (const char* draw : {"0", "abc", "-5"}) {
      Ui(menu).draw_box.UserReplaceAll(draw);
      Ui(menu).number_box.UserType(game == GameKind::Numbers3 ? "123" : "1234");
      Ui(menu).payout_box.UserType("1234");
      Ui(menu).payout_box.UserKey(13);
      EXPECT_EQ(Ui(menu).draw_box.GetText(), "") << draw;
      EXPECT_EQ(Ui(menu).draw_box.HasFocus(), true) << draw;
      // The number and payout boxes are cleared so that the next refused draw starts from empty
      // boxes.
      Ui(menu).number_box.UserReplaceAll("");
      Ui(menu).payout_box.UserReplaceAll("");
    }
    // Enter in the draw box with 0 or a negative number empties the draw box and loads no number.
    for (const char* draw : {"0", "-1"}) {
      Ui(menu).draw_box.UserReplaceAll(draw);
      Ui(menu).draw_box.UserKey(13);
      EXPECT_EQ(Ui(menu).draw_box.GetText(), "") << draw;
      EXPECT_EQ(Ui(menu).number_box.GetText(), "") << draw;
    }
    EXPECT_EQ(program->state.Game(game).Count, 6012);
    // Ending entry afterwards must leave the file byte-identical, which shows that no refused draw
    // reached memory.
    Ui(menu).end_entry_button.UserClick();
    EXPECT_EQ(History(game), before);
  }
}

TEST_F(EntryFrameTest, NonDigitsThatReachTheCommitAreNotStored) {
  GameMenu& menu = Open(GameKind::Numbers3);
  Ui(menu).number_box.UserType("12");  // short, reaches the payout box by a mouse move
  // The quote character makes the payout fail, so the box is emptied.
  Ui(menu).payout_box.UserType("12\"4");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "");
  // A valid payout still does not store the two-digit number. The number box is emptied and focus
  // goes back to it.
  Ui(menu).payout_box.UserType("1234");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6012);
}

TEST_F(EntryFrameTest, LoadingABlankDrawBeyondTheCountEmptiesTheBoxes) {
  GameMenu& menu = Open(GameKind::Numbers3);
  // Draw 6100 lies past the stored count, so no number or payout is loaded.
  Ui(menu).draw_box.UserReplaceAll("6100");
  Ui(menu).draw_box.UserKey(13);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "");
}

TEST_F(EntryFrameTest, CommitWithEmptyBoxesStoresNothing) {
  GameMenu& menu = Open(GameKind::Numbers3);
  // With every box empty, the commit only puts focus back on the draw box.
  Ui(menu).draw_box.UserReplaceAll("");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(program->Focus(), "Form2.Text1");
  // UserType appends to the emptied draw box, so it holds "77". With no winning number, the commit
  // resets the draw box to 6013 and stores nothing.
  Ui(menu).draw_box.UserType("77");
  Ui(menu).payout_box.UserType("1234");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "6013");
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6012);
}

// In Numbers4, cancel keeps the typed draw and moves focus to the number box. In Numbers3, it
// offers 6013 again and resets the last-draw caption and the stamp caption, leaving the stamp
// empty.
TEST_F(EntryFrameTest, CancelDiffersBetweenTheTwins) {
  GameMenu& menu4 = Open(GameKind::Numbers4);
  Ui(menu4).draw_box.UserReplaceAll("77");
  Ui(menu4).cancel_button.UserClick();
  EXPECT_EQ(Ui(menu4).draw_box.GetText(), "77");
  EXPECT_EQ(program->Focus(), "Form8.Text2");

  GameMenu& menu3 = Open(GameKind::Numbers3);
  Ui(menu3).draw_box.UserReplaceAll("77");
  Ui(menu3).cancel_button.UserClick();
  EXPECT_EQ(Ui(menu3).draw_box.GetText(), "6013");
  EXPECT_EQ(Ui(menu3).last_draw.Caption(), "6012");
  EXPECT_EQ(Ui(menu3).entry_status.Caption(), "当選記録日 ");
}

TEST_F(EntryFrameTest, SevenDigitNumbers3PayoutLeavesTheLabelEmpty) {
  // The payout is set before the menu opens so that the opening reads the seven-digit value.
  program->state.Game(GameKind::Numbers3).Payouts.Set(6012, "1234500");
  GameMenu& menu = Open(GameKind::Numbers3);
  Ui(menu).enter_button.UserClick();
  EXPECT_EQ(Ui(menu).last_payout.Caption(), "");
  EXPECT_EQ(Ui(menu).last_number.Caption(), program->state.Game(GameKind::Numbers3).Numbers[6012]);
}

TEST_F(EntryFrameTest, MousePressesInTheBoxes) {
  GameMenu& menu3 = Open(GameKind::Numbers3);
  // With two digits typed, a press in the draw box empties the draw and number boxes without a
  // beep. A later press in the number box brings back the offered 6013.
  Ui(menu3).number_box.UserType("12");
  Ui(menu3).draw_box.UserMouseDown();
  EXPECT_EQ(Ui(menu3).draw_box.GetText(), "");
  EXPECT_EQ(Ui(menu3).number_box.GetText(), "");
  EXPECT_EQ(program->Focus(), "Form2.Text1");
  EXPECT_EQ(program->Beeps(), 0);
  Ui(menu3).number_box.UserMouseDown();
  EXPECT_EQ(Ui(menu3).draw_box.GetText(), "6013");

  GameMenu& menu4 = Open(GameKind::Numbers4);
  // In Numbers4, the same presses give one beep and leave the draw box empty.
  Ui(menu4).draw_box.UserMouseDown();
  EXPECT_EQ(program->Beeps(), 1);
  Ui(menu4).number_box.UserMouseDown();
  EXPECT_EQ(Ui(menu4).draw_box.GetText(), "");
}

TEST_F(EntryFrameTest, InEntryModeTheAnalysisButtonsOnlyBeepAndTheTimerStops) {
  GameMenu& menu = Open(GameKind::Numbers3);
  Ui(menu).enter_button.UserClick();
  program->Beeps();
  Ui(menu).appearance_button.UserClick();
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(menu.Width(), program->Main().Width());
  // -1 marks slot 1 so the test can see whether the timer stored a place.
  program->state.Game(GameKind::Numbers3).LayoutTop[1] = -1;
  program->app.Timers().Advance(2000);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[1],
            -1);  // the entry-mode place is not stored
  Ui(menu).end_entry_button.UserClick();
  // Once entry has ended, the timer stores the menu's current Top in slot 1 within 500 ms.
  program->app.Timers().Advance(500);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[1], menu.Top());
}

}  // namespace
}  // namespace kav34
