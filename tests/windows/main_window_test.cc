/*
 * Drives the program's main window through a test harness over a temporary data folder, and checks
 * what its buttons and each way of ending do to the windows, the shared state, the fault log and
 * the files on disk. The fixture writes a folder with 6012 draws for each game and starts a
 * Program on it. Each test then clicks buttons, lets the program settle, and reads back window
 * properties, state fields and file bytes. Tests that need other folder contents, such as a faulty
 * history or odd help files, build their own TempRoot and Program. Several tests put a directory
 * where a data file should be, so that writing it fails, and check where the failure is reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/install.h"
#include "core/text.h"
#include "help/help_text.h"
#include "support/program.h"
#include "windows/appearance_window.h"
#include "windows/digit_count_window.h"
#include "windows/pair_window.h"
#include "windows/payout_window.h"
#include "windows/prediction_window.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::Program;
using testing::ReadBytes;
using testing::TempRoot;
using testing::WriteBytes;

class MainWindowTest : public ::testing::Test {
 protected:
  // Both games get 6012 draws. The Program is built only after the folder exists, because the
  // start-up tests show it reads the folder while it is constructed.
  MainWindowTest() {
    testing::MakeDataFolder(root.DataDir(), 6012, 6012);
    program = std::make_unique<Program>(root.path());
  }
  // Every button press goes through here, so the program settles before the test looks at windows
  // or files.
  void Click(forms::CommandButton& button) {
    button.UserClick();
    program->Settle();
  }
  MainWindow& Main() { return program->Main(); }
  // Opens the game's menu and enters a new draw there.
  GameMenu& EnterDraw(GameKind game, const std::string& number, const std::string& payout) {
    // The menu opens with the game's own button, and the draw goes in through the number and
    // payout boxes. Key 13 in the payout box enters it. The payout is typed in hundreds: "1234" is
    // stored as "123400", as the END tests check.
    Click(game == GameKind::Numbers3 ? Ui(Main()).numbers3_button : Ui(Main()).numbers4_button);
    GameMenu& menu = program->Menu(game);
    Ui(menu).number_box.UserType(number);
    Ui(menu).payout_box.UserType(payout);
    Ui(menu).payout_box.UserKey(13);
    return menu;
  }
  // The name is appended directly to DataDir, so DataDir must already end with a separator.
  std::string Data(const char* name) { return root.DataDir() + name; }

  TempRoot root;
  std::unique_ptr<Program> program;
};

// Start-up alone gives one beep. Later tests call Beeps once to clear that count before counting
// their own beeps.
TEST_F(MainWindowTest, StartUpShowsTheMainWindowWithTheVersionText) {
  EXPECT_TRUE(Main().Visible());
  EXPECT_EQ(Main().Top(), 0);
  EXPECT_EQ(Main().Left(), 0);
  EXPECT_EQ(Ui(Main()).version_label.Caption(), "Ver");
  EXPECT_EQ(Main().BackColor(), 0xFF0000);
  EXPECT_EQ(program->Beeps(), 1);
}

TEST_F(MainWindowTest, GameButtonTogglesItsMenuAndLeavesTheOtherWindows) {
  // The first press opens the menu and records Numbers3 as both the open and the last game. A
  // second press of the same button closes it and clears OpenMenu.
  Click(Ui(Main()).numbers3_button);
  ASSERT_NE(program->Menu3(), nullptr);
  EXPECT_EQ(program->Menu3()->Top(), 0);
  EXPECT_EQ(program->Menu3()->Left(), 5780);
  // The Numbers3 range text starts with a space and the Numbers4 text below does not. Both end at
  // 6012, the count the fixture wrote.
  EXPECT_EQ(Ui(*program->Menu3()).draw_range.GetText(), " 1 - 6012 回");
  EXPECT_EQ(program->state.OpenMenu, GameKind::Numbers3);
  EXPECT_EQ(program->state.LastGame, GameKind::Numbers3);
  EXPECT_EQ(program->Focus(), "Form2.Text2");
  Click(Ui(Main()).numbers3_button);
  EXPECT_EQ(program->Menu3(), nullptr);
  EXPECT_FALSE(program->state.OpenMenu);
  Click(Ui(Main()).numbers4_button);
  EXPECT_EQ(Ui(*program->Menu4()).draw_range.GetText(), "1 - 6012 回");
}

TEST_F(MainWindowTest, SwitchingGamesClosesTheOtherGameAndSavesItsLayout) {
  program->app.GetScreen().width = 20490;  // set 30
  program->app.GetScreen().height = 11520;
  Click(Ui(Main()).help_button);  // help first, then the menu beside it
  Click(Ui(Main()).numbers4_button);
  ASSERT_NE(program->Help(), nullptr);
  program->Menu4()->Move(100, 6100);
  program->app.Timers().Advance(100);  // the menu's timer stores its place
  // The settings snapshot is taken before the search text changes on the next line, so the
  // inequality after the switch shows that switching games rewrote the settings file.
  const std::string settings_before = ReadBytes(Data("WKAVPW.DAT"));
  program->state.Settings.Game(GameKind::Numbers3).SearchStartText = "77";
  Click(Ui(Main()).numbers3_button);
  // Opening Numbers3 closes both the Numbers4 menu and the help window that was opened before it.
  EXPECT_EQ(program->Menu4(), nullptr);
  EXPECT_EQ(program->Help(), nullptr);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).LayoutTop[30],
            6100);  // stashed into the screen's set
  // The stored place is written as a top,left line. Move(100, 6100) gives "6100,100", so Move
  // takes left first and top second.
  EXPECT_NE(ReadBytes(Data("WKAVAD4.DAT")).find("\r\n6100,100\r\n"), std::string::npos);
  EXPECT_NE(ReadBytes(Data("WKAVPW.DAT")), settings_before);
  // The Numbers3 working slots come from its set for this screen.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[1],
            program->state.Game(GameKind::Numbers3).LayoutTop[30]);
}

TEST_F(MainWindowTest, HelpHidesTheMenuAndBringsItBackWithItsContents) {
  Click(Ui(Main()).numbers4_button);
  // The text typed into the draw box lets the test see that the menu keeps its contents while help
  // hides it.
  Ui(*program->Menu4()).draw_box.UserReplaceAll("55");
  Click(Ui(Main()).help_button);
  // Help hides the menu instead of closing it, so Menu4 still exists while help is up.
  EXPECT_FALSE(program->Menu4()->Visible());
  ASSERT_NE(program->Help(), nullptr);
  EXPECT_EQ(program->Help()->Top(), 0);
  EXPECT_EQ(program->Help()->Left(), 5700);
  program->Help()->Move(300, 700);
  // After the move, the timer stores the help window's place. Closing help then leaves top 700 and
  // left 300 in Numbers3 layout slot 10, even though the open game is Numbers4.
  program->app.Timers().Advance(100);
  Click(Ui(Main()).help_button);
  EXPECT_EQ(program->Help(), nullptr);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[10], 700);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutLeft[10], 300);
  EXPECT_TRUE(program->Menu4()->Visible());
  // The menu comes back at the same left edge it first opened at.
  EXPECT_EQ(program->Menu4()->Left(), 5780);
  EXPECT_EQ(Ui(*program->Menu4()).draw_box.GetText(), "55");
  Click(Ui(Main()).help_button);
  EXPECT_EQ(program->Help()->Left(), 5700);  // reopens at its fixed place
}

// The window manager's × (or Alt+F4) closes a window as the program's own
// way of closing it does; the windows stay as they are when it is pressed
// on none of them.
TEST_F(MainWindowTest, WindowManagersCloseActsAsTheWindowsOwnClose) {
  // Each case opens one window on a fresh program and says how to tell that it was closed. Most
  // windows go away, but the appearance table only hides.
  struct Case {
    const char* what;
    GameKind game;
    std::function<forms::Form*(Program&)> open;  // returns the window to close
    // For help, closed also requires the menu to be back on screen. For the appearance table, the
    // window must still exist but not be visible.
    std::function<bool(Program&)> closed;
  };
  // Clicks the one menu button that pick returns a reference to, then settles. This lets the same
  // helper serve every case.
  auto menu_button = [](Program& p, GameKind game, auto pick) {
    GameMenu& menu = p.Menu(game);
    pick(Ui(menu)).UserClick();
    p.Settle();
  };
  const Case cases[] = {
      {"menu, as its game button", GameKind::Numbers3,
       [](Program& p) -> forms::Form* { return p.Menu3(); },
       [](Program& p) { return p.Menu3() == nullptr; }},
      {"help, as ＨＥＬＰ", GameKind::Numbers3,
       [](Program& p) -> forms::Form* {
         // The help case does not settle here; the loop settles after open returns.
         Ui(p.Main()).help_button.UserClick();
         return p.Help();
       },
       [](Program& p) { return p.Help() == nullptr && p.Menu3()->OnScreen(); }},
      {"Numbers3 appearance table, as its menu button (it steps aside)", GameKind::Numbers3,
       [&](Program& p) -> forms::Form* {
         menu_button(
             p, GameKind::Numbers3, [](auto& ui) -> auto& { return ui.appearance_button; });
         return FindAppearanceWindow(p.windows, GameKind::Numbers3);
       },
       [](Program& p) {
         const forms::Form* w = FindAppearanceWindow(p.windows, GameKind::Numbers3);
         return w != nullptr && !w->Visible();
       }},
      {"Numbers4 digit count table, as its menu button", GameKind::Numbers4,
       [&](Program& p) -> forms::Form* {
         menu_button(
             p, GameKind::Numbers4, [](auto& ui) -> auto& { return ui.digit_count_button; });
         return FindDigitCountWindow(p.windows, GameKind::Numbers4);
       },
       [](Program& p) { return FindDigitCountWindow(p.windows, GameKind::Numbers4) == nullptr; }},
      {"payout list, as CLS", GameKind::Numbers3,
       [&](Program& p) -> forms::Form* {
         menu_button(
             p, GameKind::Numbers3, [](auto& ui) -> auto& { return ui.payout_button; });
         return FindPayoutList(p.windows, GameKind::Numbers3);
       },
       [](Program& p) { return FindPayoutList(p.windows, GameKind::Numbers3) == nullptr; }},
      {"pair counts, as their close button", GameKind::Numbers4,
       [&](Program& p) -> forms::Form* {
         menu_button(
             p, GameKind::Numbers4, [](auto& ui) -> auto& { return ui.pair_button; });
         return FindPairWindow(p.windows, GameKind::Numbers4);
       },
       [](Program& p) { return FindPairWindow(p.windows, GameKind::Numbers4) == nullptr; }},
      {"prediction, as its menu button", GameKind::Numbers3,
       [&](Program& p) -> forms::Form* {
         menu_button(
             p, GameKind::Numbers3, [](auto& ui) -> auto& { return ui.prediction_button; });
         return FindPrediction(p.windows, GameKind::Numbers3);
       },
       [](Program& p) { return FindPrediction(p.windows, GameKind::Numbers3) == nullptr; }},
  };
  for (const Case& c : cases) {
    // Each case gets a new Program on the same folder, so windows left by the previous case do not
    // carry over.
    program = std::make_unique<Program>(root.path());
    // The case's game menu is opened first, because every window in the table is reached with it
    // open.
    Click(c.game == GameKind::Numbers3 ? Ui(Main()).numbers3_button : Ui(Main()).numbers4_button);
    forms::Form* window = c.open(*program);
    program->Settle();
    ASSERT_NE(window, nullptr) << c.what;
    // OnScreen is stricter than Visible: the minimise test below shows a minimised window is not
    // on screen. Each window must really be showing when it is closed.
    ASSERT_TRUE(window->OnScreen()) << c.what;
    // UserClose is the window manager's close. For none of these windows may it request quitting.
    window->UserClose();
    program->Settle();
    EXPECT_TRUE(c.closed(*program)) << c.what;
    EXPECT_FALSE(program->windows.QuitRequested()) << c.what;
  }
  // On the main window: END.
  Main().UserClose();
  // Of all the windows, only the main window's close requests quitting.
  EXPECT_TRUE(program->windows.QuitRequested());
}

// A window the user minimised: one press of its menu button brings it
// back (the button would close a window on the screen); using the main
// window brings back every minimised one.
TEST_F(MainWindowTest, MinimisedWindowsComeBackWithTheirButtonOrTheMainWindow) {
  Click(Ui(Main()).numbers3_button);
  GameMenu& menu = *program->Menu3();
  Click(Ui(menu).payout_button);
  PayoutList* list = FindPayoutList(program->windows, GameKind::Numbers3);
  ASSERT_NE(list, nullptr);
  // The minimised list still exists but is off the screen.
  list->UserMinimise(true);
  EXPECT_FALSE(list->OnScreen());
  // The same button that closes an on-screen list brings the minimised list back instead, and the
  // list keeps all 6012 lines.
  Click(Ui(menu).payout_button);
  // The list is looked up again rather than reusing the old pointer, so the test does not depend
  // on it being the same object.
  list = FindPayoutList(program->windows, GameKind::Numbers3);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->OnScreen());
  EXPECT_EQ(Ui(*list).payout_lines.ListCount(), 6012);

  list->UserMinimise(true);
  menu.UserMinimise(true);
  // Activating the main window brings back both the minimised list and the minimised menu at once.
  Main().UserActivate();
  EXPECT_TRUE(list->OnScreen());
  EXPECT_TRUE(menu.OnScreen());
}

TEST_F(MainWindowTest, ResetRightAfterStartUpOnlyBeepsTwice) {
  // Clears the start-up beep, so only the reset's beeps are counted.
  program->Beeps();
  const std::string settings = ReadBytes(Data("WKAVPW.DAT"));
  Click(Ui(Main()).reset_button);
  EXPECT_EQ(program->Beeps(), 2);
  // With nothing changed since start-up, reset leaves the settings file byte for byte as it was.
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), settings);
}

TEST_F(MainWindowTest, ResetRestoresPlacesAndOptionsOfTheLastGame) {
  Click(Ui(Main()).numbers3_button);
  // Values are changed straight in the state, not through windows, so reset has a Numbers3 option,
  // places of both games and a Numbers3 working slot to restore.
  program->state.Game(GameKind::Numbers3).AppearanceRange = "4";
  program->state.Game(GameKind::Numbers3).LayoutTop[18] = 5000;
  program->state.Game(GameKind::Numbers4).LayoutTop[19] = 1;
  program->state.Game(GameKind::Numbers3).LayoutTop[1] = 999;
  // Reset after a Numbers3 session puts back Numbers4 places in memory but leaves the Numbers4
  // layout file unchanged, which this snapshot shows.
  const std::string layout4 = ReadBytes(Data("WKAVAD4.DAT"));
  Click(Ui(Main()).reset_button);
  EXPECT_EQ(program->Menu3(), nullptr);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).AppearanceRange, "1");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).SearchCountText, "10");
  // Slot 18 of Numbers3 returns to 3890,10220 whatever it held, and the same pair appears as a
  // line of the Numbers3 layout file.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[18], 3890);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutLeft[18], 10220);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).LayoutTop[19], 5580);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).LayoutLeft[19], 11820);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[1],
            program->state.Game(GameKind::Numbers3).LayoutTop[20]);  // 19200x15360: set 20
  // Reset clears LastGame, so afterwards no game is remembered.
  EXPECT_FALSE(program->state.LastGame);
  EXPECT_NE(ReadBytes(Data("WKAVAD3.DAT")).find("\r\n3890,10220\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(Data("WKAVAD4.DAT")), layout4);
  EXPECT_NE(ReadBytes(Data("WKAVPW.DAT")).find("\"111000\"\r\n\"111000\"\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, EndWithoutChangesWritesOnlyTheSettingsAndInstallCopies) {
  // The stale "old" copy shows that END refreshes the history copy from the current history even
  // when nothing changed.
  WriteBytes(root.CopiesDir() + "WKAVD3.kav", "old");
  const std::string history = ReadBytes(Data("WKAVD3.DAT"));
  // An unchanged modification time on the layout file shows that END does not rewrite a layout
  // nobody changed.
  const auto stamp = std::filesystem::last_write_time(Data("WKAVAD3.DAT"));
  Click(Ui(Main()).numbers3_button);
  Click(Ui(Main()).end_button);
  EXPECT_TRUE(program->windows.QuitRequested());
  // After END, no window named Form1 remains. The failed END below keeps one.
  EXPECT_EQ(program->windows.FindByName("Form1"), nullptr);
  EXPECT_EQ(std::filesystem::last_write_time(Data("WKAVAD3.DAT")), stamp);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), history);
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVD3.kav"), history);
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVPW.kav"), ReadBytes(Data("WKAVPW.DAT")));
  // Both counts read " 6012", with a leading space, because no draw was added.
  EXPECT_NE(ReadBytes(Data("WKAVPW.DAT")).find("\" 6012\"\r\n\" 6012\"\r\n\"111000\""),
            std::string::npos);
}

TEST_F(MainWindowTest, EndSavesAChangedHistoryWithItsLayout) {
  Click(Ui(Main()).numbers4_button);
  GameMenu& menu = *program->Menu4();
  Ui(menu).number_box.UserType("0457");
  Ui(menu).payout_box.UserType("9876");
  Ui(menu).payout_box.UserKey(13);
  Click(Ui(Main()).end_button);
  // The history is the fixture's 6012 Numbers4 lines plus the new draw, with the payout 9876
  // stored as 987600.
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), HistoryBytes(6012, 4) + "\"0457\",\"987600\"\r\n");
  // The second count is Numbers4's: one entered draw takes it from 6012 to 6013, while Numbers3
  // stays at 6012.
  EXPECT_NE(ReadBytes(Data("WKAVPW.DAT")).find("\" 6012\"\r\n\" 6013\"\r\n"), std::string::npos);
  // Saving clears the Dirty flag.
  EXPECT_FALSE(program->state.Game(GameKind::Numbers4).Dirty);
}

TEST_F(MainWindowTest, EndCleansOnlyRegularFilesOfTheTemporaryFolder) {
  const std::string temp = root.path() + "/Program Files/TEMP/KAV/";
  WriteBytes(temp + "setup.exe", "x");
  WriteBytes(temp + "other.dll", "x");
  // The subfolder and the symlink mark the limits: the file in the subfolder stays, and the link's
  // target outside the folder survives.
  WriteBytes(temp + "sub/keep", "x");
  WriteBytes(root.path() + "/precious", "x");
  std::filesystem::create_symlink(root.path() + "/precious", temp + "link");
  Click(Ui(Main()).end_button);
  EXPECT_FALSE(std::filesystem::exists(temp + "setup.exe"));
  EXPECT_FALSE(std::filesystem::exists(temp + "other.dll"));
  EXPECT_TRUE(std::filesystem::exists(temp + "sub/keep"));
  EXPECT_TRUE(std::filesystem::exists(root.path() + "/precious"));
}

TEST_F(MainWindowTest, EndThatCannotWriteSaysSoAndStaysOpen) {
  Click(Ui(Main()).numbers3_button);
  GameMenu& menu = *program->Menu3();
  Ui(menu).number_box.UserType("123");
  Ui(menu).payout_box.UserType("1234");
  Ui(menu).payout_box.UserKey(13);
  // A folder where the history file should be: it cannot be replaced.
  std::filesystem::remove(Data("WKAVD3.DAT"));
  std::filesystem::create_directory(Data("WKAVD3.DAT"));
  Click(Ui(Main()).end_button);
  // The failed write keeps the program open and puts the reason into the version label.
  EXPECT_FALSE(program->windows.QuitRequested());
  ASSERT_NE(program->windows.FindByName("Form1"), nullptr);
  const std::string& caption = Ui(Main()).version_label.Caption();
  EXPECT_NE(caption.find("WKAVD3.DAT は通常のファイルではないため書き込みません"),
            std::string::npos);
  EXPECT_TRUE(caption.ends_with("(もう一度ＥＮＤで保存せずに終了)")) << caption;
  // However the label shows it, the whole fault is in the log.
  ASSERT_EQ(program->faults.size(), 1u);
  // The caption starts with the logged fault and has more after it. The label is set to elide its
  // middle.
  EXPECT_TRUE(caption.starts_with(program->faults[0])) << program->faults[0];
  EXPECT_TRUE(Ui(Main()).version_label.ElidesMiddle());
  // The entered draw stays in memory, with count 6013 and the Dirty flag still set, so the next
  // END has something to save.
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6013);
  EXPECT_TRUE(program->state.Game(GameKind::Numbers3).Dirty);
  // Mended, END saves.
  std::filesystem::remove(Data("WKAVD3.DAT"));
  // Removing the folder is enough: END writes the history file again from memory.
  Click(Ui(Main()).end_button);
  EXPECT_TRUE(program->windows.QuitRequested());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(6012, 3) + "\"123\",\"123400\"\r\n");
}

TEST_F(MainWindowTest, EndWritesADrawEnteredBeforeTheMenuWasReopened) {
  EnterDraw(GameKind::Numbers3, "123", "1234");
  Click(Ui(Main()).numbers3_button);  // closed and opened again: the dirty flag is reset
  Click(Ui(Main()).numbers3_button);
  // Although reopening reset the dirty flag, END still writes draw 6013.
  Click(Ui(Main()).end_button);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(6012, 3) + "\"123\",\"123400\"\r\n");
}

// The desktop session ends the program (a signal or a log-out): what END
// saves is saved, without END's beep, and the program ends.
TEST_F(MainWindowTest, SessionEndSavesWhatEndSavesAndEnds) {
  // Stale copies let the test see which copies the session end refreshes.
  for (const char* copy : {"WKAVD3.kav", "WKAVD4.kav"}) WriteBytes(root.CopiesDir() + copy, "old");
  EnterDraw(GameKind::Numbers4, "0457", "9876");
  // This option is changed only in state, yet it reaches the settings file: "3" leads the second
  // options field, "311000" next to the default "111000".
  program->state.Game(GameKind::Numbers4).AppearanceRange = "3";
  program->Beeps();
  // The result lists the failures; an empty list means everything was written.
  EXPECT_TRUE(Main().EndForSession().empty());
  program->Settle();
  EXPECT_EQ(program->Beeps(), 0);
  EXPECT_TRUE(program->windows.QuitRequested());
  EXPECT_EQ(program->windows.FindByName("Form1"), nullptr);
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVD4.kav"), ReadBytes(Data("WKAVD4.DAT")));
  EXPECT_NE(
      ReadBytes(Data("WKAVPW.DAT")).find("\" 6012\"\r\n\" 6013\"\r\n\"111000\"\r\n\"311000\""),
      std::string::npos);

  // A new Program on the same folder reads the saved draw back as 6013, with the payout in yen.
  program = std::make_unique<Program>(root.path());
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 6013);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Numbers[6013], "0457");
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Payouts[6013], "987600");
}

TEST_F(MainWindowTest, SessionEndThatCannotWriteReportsEveryFailureAndStillEnds) {
  EnterDraw(GameKind::Numbers3, "123", "1234");
  // Folders where the history and the settings files should be: neither
  // can be replaced.
  for (const char* name : {"WKAVD3.DAT", "WKAVPW.DAT"}) {
    std::filesystem::remove(Data(name));
    std::filesystem::create_directory(Data(name));
    // A file inside each folder shows that the failed writes leave the folders untouched.
    WriteBytes(Data(name) + "/inside", "kept");
  }
  const std::vector<Status> failed = Main().EndForSession();
  // Both failures come back in order, history first and then settings, and the fault log holds the
  // same two messages.
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_NE(failed[0].message().find("WKAVD3.DAT は通常のファイルではないため書き込みません"),
            std::string::npos);
  EXPECT_NE(failed[1].message().find("WKAVPW.DAT は通常のファイルではないため書き込みません"),
            std::string::npos);
  EXPECT_EQ(program->faults, (std::vector<std::string>{failed[0].message(), failed[1].message()}));
  EXPECT_TRUE(program->windows.QuitRequested());  // no second chance
  for (const char* name : {"WKAVD3.DAT", "WKAVPW.DAT"}) {
    EXPECT_EQ(ReadBytes(Data(name) + "/inside"), "kept");
  }
  // The rest was still written.
  EXPECT_NE(ReadBytes(Data("WKAVAD3.DAT")), "");
}

// A log-out that may still be cancelled: the program saves and goes on;
// saving again changes nothing.
TEST_F(MainWindowTest, SessionSaveKeepsTheProgramRunningAndCanBeRepeated) {
  GameMenu& menu = EnterDraw(GameKind::Numbers3, "123", "1234");
  // Saving for the session writes the new draw, but the same menu object stays open and visible.
  EXPECT_TRUE(Main().SaveForSession().empty());
  program->Settle();
  EXPECT_FALSE(program->windows.QuitRequested());
  ASSERT_EQ(program->Menu3(), &menu);
  EXPECT_TRUE(menu.Visible());
  const std::string history = HistoryBytes(6012, 3) + "\"123\",\"123400\"\r\n";
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), history);
  const std::string settings = ReadBytes(Data("WKAVPW.DAT"));
  // A second save with nothing new leaves both files identical.
  EXPECT_TRUE(Main().SaveForSession().empty());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), history);
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), settings);
  // Work goes on and END still saves what comes after.
  Ui(menu).number_box.UserType("456");
  // The payout "50" becomes "5000" in the history line.
  Ui(menu).payout_box.UserType("50");
  Ui(menu).payout_box.UserKey(13);
  Click(Ui(Main()).end_button);
  EXPECT_TRUE(program->windows.QuitRequested());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), history + "\"456\",\"5000\"\r\n");
}

TEST_F(MainWindowTest, SessionSaveThatCannotWriteSaysSoInTheVersionLabel) {
  std::filesystem::remove(Data("WKAVPW.DAT"));
  std::filesystem::create_directory(Data("WKAVPW.DAT"));
  // Only the settings file fails here, so exactly one failure comes back.
  EXPECT_EQ(Main().SaveForSession().size(), 1u);
  EXPECT_NE(Ui(Main()).version_label.Caption().find(
                "WKAVPW.DAT は通常のファイルではないため書き込みません"),
            std::string::npos);
  EXPECT_FALSE(program->windows.QuitRequested());
}

TEST(MainWindowStartUpTest, FaultyHistoryIsShownAndNoMenuOpens) {
  TempRoot root;
  testing::MakeDataFolder(root.DataDir(), 20, 20);
  // A line with one field, where two are expected, makes the Numbers4 history faulty. The fault
  // fills the version label and the fault log.
  WriteBytes(root.DataDir() + "WKAVD4.DAT", "\"1234\"\r\n");
  Program program(root.path());
  EXPECT_EQ(Ui(program.Main()).version_label.Caption(),
            "WKAVD4.DAT 1行目: 項目が1個あります (2個のはずです)");
  EXPECT_EQ(program.faults,
            std::vector<std::string>{"WKAVD4.DAT 1行目: 項目が1個あります (2個のはずです)"});
  // Neither game button opens a menu, not even the one for Numbers3, whose own file is fine.
  Ui(program.Main()).numbers3_button.UserClick();
  Ui(program.Main()).numbers4_button.UserClick();
  EXPECT_EQ(program.Menu3(), nullptr);
  EXPECT_EQ(program.Menu4(), nullptr);
}

TEST(MainWindowStartUpTest, UnequalCountsShowTheReminderAndMenusStillOpen) {
  TempRoot root;
  // Numbers3 gets 20 draws and Numbers4 gets 19.
  testing::MakeDataFolder(root.DataDir(), 20, 19);
  WriteBytes(root.DataDir() + "WKAVPW.kav",
             testing::SettingsBytes({"", "", "", "", "", "", " 30", " 30"}));
  Program program(root.path());
  EXPECT_EQ(Ui(program.Main()).version_label.Caption(), "KAV34の当選番号入力をして下さい");
  Ui(program.Main()).numbers4_button.UserClick();
  ASSERT_NE(program.Menu4(), nullptr);
  // The Numbers4 draw box shows 20, one past its 19 stored draws.
  EXPECT_EQ(Ui(*program.Menu4()).draw_box.GetText(), "20");
}

TEST(HelpWindowTest, FieldsOfTheHelpFileBecomeListLines) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {testing::Sjis("使い方,その２\r\n\"引用,付き\"\r\n"), {"使い方", "その２", "引用,付き"}},
  };
  // Each case gets its own folder and program, because the help file is read from the folder.
  for (const Case& c : cases) {
    TempRoot root;
    testing::MakeDataFolder(root.DataDir(), 5, 5);
    WriteBytes(root.DataDir() + "WKAVHLP.TXT", c.bytes);
    Program program(root.path());
    Ui(program.Main()).help_button.UserClick();
    ASSERT_NE(program.Help(), nullptr);
    // The file's lines first; this version's chapters the file lacks follow.
    const std::vector<std::string>& items = Ui(*program.Help()).help_list.Items();
    ASSERT_GE(items.size(), c.lines.size());
    // Only the leading lines are compared. Fields split at commas, quotes keep a comma inside one
    // field, and an empty file adds no lines of its own.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + c.lines.size()), c.lines);
  }
}

// A help file of an older version keeps its text, and the chapters it lacks
// (the analysis window, the ledger …) follow it, each once.
TEST(HelpWindowTest, AnOlderHelpFileGainsTheChaptersItLacks) {
  TempRoot root;
  testing::MakeDataFolder(root.DataDir(), 5, 5);
  WriteBytes(root.DataDir() + "WKAVHLP.TXT",
             testing::Sjis("\"使い方\"\r\n\"【メイン画面】\"\r\n\"古い説明\"\r\n"));
  Program program(root.path());
  Ui(program.Main()).help_button.UserClick();
  ASSERT_NE(program.Help(), nullptr);
  const std::vector<std::string>& items = Ui(*program.Help()).help_list.Items();
  // Each heading must appear exactly once, so the heading the old file already has is not added
  // again.
  ASSERT_GE(items.size(), 4U);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
            (std::vector<std::string>{"使い方", "【メイン画面】", "古い説明"}));
  for (const char* heading : {"【メイン画面】", "【はじめに】", "【分析・購入記録】",
                              "【購入記録】", "【配当・更新】", "【キーボード】", "【ご注意】"}) {
    EXPECT_EQ(std::count(items.begin(), items.end(), heading), 1) << heading;
  }
  // The help this version installs lacks nothing.
  EXPECT_EQ(WithMissingChapters(ShippedHelpLines(), ShippedHelpLines()), ShippedHelpLines());
}

TEST(HelpWindowTest, MissingOrOddHelpFileSaysSo) {
  struct Case {
    // make creates whatever should stand at the help file's path; the first case creates nothing.
    void (*make)(const std::string& path);
    const char* line;
  } cases[] = {
      {[](const std::string&) {}, "WKAVHLP.TXT がありません"},
      // A FIFO would make a blocking read wait for a writer forever.
      {[](const std::string& path) { mkfifo(path.c_str(), 0644); },
       "WKAVHLP.TXT は通常のファイルではないため読みません"},
  };
  for (const Case& c : cases) {
    TempRoot root;
    testing::MakeDataFolder(root.DataDir(), 5, 5);
    c.make(root.DataDir() + "WKAVHLP.TXT");
    Program program(root.path());
    Ui(program.Main()).help_button.UserClick();
    // The reason, then the help this version ships.
    const std::vector<std::string>& items = Ui(*program.Help()).help_list.Items();
    // items[1] is not checked. items[2] must be a heading from the shipped help.
    ASSERT_GE(items.size(), 3U);
    EXPECT_EQ(items[0], c.line);
    EXPECT_EQ(items[2], "【はじめに】");
  }
}

}  // namespace
}  // namespace kav34
