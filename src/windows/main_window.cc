/*
 * Runs the program's start-up when the main window loads, then routes its buttons: opening or
 * closing a game's menu, toggling help, resetting places and range options, and saving everything.
 * Opening a game's menu first closes the other game's windows and saves that game's layout and the
 * settings. When the player has turned it on, a check for new results runs at start for one game
 * after another through the shared update. A timer polls that update and gathers the reports into
 * one line of the version label. END, EndForSession and SaveForSession all save through
 * SaveEverything, and failures are logged and the first one is shown in the version label.
 */
#include "windows/main_window.h"

#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/paths.h"
#include "core/startup.h"
#include "core/text.h"
#include "windows/analysis_window.h"
#include "windows/help_window.h"
#include "windows/menu_window.h"
#include "windows/windows.h"

namespace kav34 {

namespace {

// This colour is both the window's background and the version label's text colour.
constexpr forms::Colour kMainBack = 0xFF0000;
// The game menu and the help window open right of the main window, level
// with its top, this far from its frame.
constexpr char kEndAgainHint[] = " (もう一度ＥＮＤで保存せずに終了)";

// The windows of one game that the other game's button closes, with the help window.
const char* const kNumbers3Windows[] = {
    window_name::kMenu3,       window_name::kAppearance3, window_name::kPayoutList3,
    window_name::kPrediction3, window_name::kDigitCount3, window_name::kPairs3,
    window_name::kHelp,        window_name::kSearch3,     window_name::kCheck3};
// Both lists include kHelp, so switching games also closes the help window.
const char* const kNumbers4Windows[] = {
    window_name::kMenu4,       window_name::kAppearance4, window_name::kPayoutList4,
    window_name::kPrediction4, window_name::kDigitCount4, window_name::kPairs4,
    window_name::kHelp,        window_name::kCheck4,      window_name::kSearch4};

}  // namespace

// A start-up fault wins over the start-up message, which wins over the version setting. Only the
// first fault is shown here; Form_Load logs every fault.
std::string StartupLabelText(const SharedState& s) {
  if (!s.StartupErrors.empty()) return s.StartupErrors.front();
  if (!s.StartupMessage.empty()) return s.StartupMessage;
  return s.Settings.Version;
}

MainWindow::MainWindow(Windows& windows)
    : forms::Form(windows.App(), kName), ui_{this}, windows_(windows), s_(windows.State()) {
  SetCaption("KAV34");
  Resize(5595, 3255);
  SetBackColor(kMainBack);
  ui_.version_strip.Move(120, 120, 5355, 495);
  ui_.version_strip.SetPicture("strip");
  ui_.version_label.Move(360, 180, 4875, 375);
  ui_.version_label.SetAlignment(forms::Align::kCenter);
  ui_.version_label.SetForeColor(kMainBack);
  ui_.version_label.SetBackColor(0xFFFFFF);
  ui_.version_label.SetFont(forms::Font{"", 11, true});
  ui_.version_label.SetElidesMiddle(true);
  ui_.numbers3_button.Move(120, 780, 2625, 1335);
  ui_.numbers3_button.SetPicture("game3");
  ui_.numbers3_button.SetAccessibleName("ナンバーズ３");
  ui_.numbers4_button.Move(2850, 780, 2625, 1335);
  ui_.numbers4_button.SetPicture("game4");
  ui_.numbers4_button.SetAccessibleName("ナンバーズ４");
  ui_.help_button.SetCaption("ＨＥＬＰ");
  ui_.help_button.SetToolTip(" On/Off ");
  ui_.help_button.Move(120, 2280, 1695, 615);
  ui_.reset_button.SetCaption("Reset");
  ui_.reset_button.SetBackColor(0x00FFFF);
  ui_.reset_button.Move(1950, 2280, 1695, 615);
  ui_.end_button.SetCaption("ＥＮＤ");
  ui_.end_button.Move(3780, 2280, 1695, 615);
  // In the free strip under the designed buttons.
  ui_.analysis_button.SetCaption("分析・購入記録 (バックテスト / 空白 / 偏り検定 / 購入記録)");
  ui_.analysis_button.Move(120, 2955, 5355, 255);

  ui_.numbers3_button.Click = [this] { OpenGameMenu(GameKind::Numbers3); };
  ui_.numbers4_button.Click = [this] { OpenGameMenu(GameKind::Numbers4); };
  ui_.end_button.Click = [this] { SaveAndEnd(); };
  ui_.help_button.Click = [this] { ToggleHelp(); };
  ui_.reset_button.Click = [this] { ResetLayoutAndOptions(); };
  ui_.analysis_button.Click = [this] { ToggleAnalysisWindow(windows_); };
  ui_.check_timer.SetInterval(200);
  ui_.check_timer.SetEnabled(false);
  ui_.check_timer.Tick = [this] { OnCheckTimer(); };
}

void MainWindow::Form_Load() {
  App().Beep();
  // Start-up runs before anything below reads the data folder, the settings or the histories.
  RunStartUp(s_, App().Launcher());
  for (const std::string& e : s_.StartupErrors) windows_.LogFault(e);
  MoveTo(*this, placement::MainWindow());
  // Where it stands: below a panel at the top, windows placed under it
  // measure from there.
  s_.MainTop = Top();
  s_.MainLeft = Left();
  ui_.version_label.SetCaption(StartupLabelText(s_));
  Show();
  // The check runs only when both histories loaded, the data folder is writable and CheckAtStart
  // allows it. Both games are queued and then checked one after the other.
  if (s_.HistoriesLoaded && !s_.Folder.ReadOnly && CheckAtStart(s_.Folder)) {
    checks_left_ = {GameKind::Numbers3, GameKind::Numbers4};
    CheckForResults();
  }
}

void MainWindow::CheckForResults() {
  // Example: with the queue {Numbers3, Numbers4}, Numbers3 starts and the queue becomes
  // {Numbers4}. When its report arrives, this is called again and Numbers4 starts. When Start
  // refuses, the game stays queued and the timer retries.
  if (!checks_left_.empty() && windows_.Update().Start(checks_left_.front())) {
    checks_left_.erase(checks_left_.begin());
    checking_ = true;
    ui_.check_timer.SetEnabled(true);
    return;
  }
  // An update the player started meanwhile goes first: the check waits.
  if (!checks_left_.empty()) {
    ui_.check_timer.SetEnabled(true);
    return;
  }
  // Reached only with an empty queue: the timer stops, and each collected report becomes one part
  // of the line and one line of the tooltip.
  ui_.check_timer.SetEnabled(false);
  std::string line = "結果確認: ";
  std::string whole;
  bool fault = false;
  for (const UpdateReport& r : checked_) {
    // The 、 separator is used once an earlier report has put text into whole.
    line += (whole.empty() ? "" : "、") + std::string(GameName(r.game)) + " ";
    // A report in red that still added draws asks the player to read it.
    line += r.cancelled || (r.fault && r.added == 0) ? "確認できません"
            : r.added > 0 ? DecimalText(r.added) + " 回追加" + (r.fault ? " (要確認)" : "")
                          : "最新です";
    whole += (whole.empty() ? "" : "\n") + r.text;
    fault = fault || r.fault;
  }
  checked_.clear();
  // The whole text goes to the fault log only when at least one report is flagged as a fault.
  if (fault) windows_.LogFault(whole);
  // A start-up fault shown there stays: it matters more.
  if (!s_.StartupErrors.empty()) return;
  ui_.version_label.SetCaption(line);
  ui_.version_label.SetToolTip(whole);
}

// While checking_ is set, the timer polls the check's own update. Otherwise it waits until the
// running update has finished, then tries to start the next queued game.
void MainWindow::OnCheckTimer() {
  ResultsUpdate& update = windows_.Update();
  if (!checking_) {
    if (!update.Running()) CheckForResults();
    return;
  }
  if (std::optional<UpdateReport> report = update.Poll(App().GetClock().Now())) {
    checking_ = false;
    checked_.push_back(*report);
    CheckForResults();
  }
}

// The offset is recomputed from the screen's width and height on each call.
int MainWindow::LayoutOffset() const {
  const forms::Screen& screen = App().GetScreen();
  return LayoutSetOffset(screen.width, screen.height);
}

// Returns whether the step succeeded, so callers can chain it, as ResetLayoutAndOptions does with
// ok.
bool MainWindow::Report(const Status& status) {
  if (!status.ok()) ReportAll({status});
  return status.ok();
}

// Every failure is logged, but the label holds one, so only the first is shown, followed by hint.
void MainWindow::ReportAll(const std::vector<Status>& failed, const std::string& hint) {
  if (failed.empty()) return;
  for (const Status& f : failed) windows_.LogFault(f.message());
  ui_.version_label.SetCaption(failed.front().message() + hint);
}

void MainWindow::CloseGameWindows(GameKind game) {
  for (const char* name : game == GameKind::Numbers3 ? kNumbers3Windows : kNumbers4Windows) {
    windows_.Unload(name);
  }
}

// Numbers4 beeps on entry. Numbers3 beeps only when the histories are missing or once its layout
// is loaded, so closing its menu makes no beep.
void MainWindow::OpenGameMenu(GameKind game) {
  const bool numbers3 = game == GameKind::Numbers3;
  const GameKind other = OtherGame(game);
  if (!numbers3) App().Beep();
  ChooseDataFolder(s_);
  // Without both histories there is nothing sound to enter into or count.
  if (!s_.HistoriesLoaded) {
    if (numbers3) App().Beep();
    ui_.version_label.SetCaption(StartupLabelText(s_));
    return;
  }
  // Set before the toggle test, and reset again when this press only closes the menu.
  s_.OpenMenu = game;
  // A press on the game whose menu is on screen closes that menu instead of opening it again.
  if (GameMenu* menu = FindMenu(windows_, game); menu != nullptr && menu->OnScreen()) {
    s_.OpenMenu.reset();
    windows_.Unload(menu->Name());
    return;
  }
  const int offset = LayoutOffset();
  s_.Game(game).Count = NumericValue(s_.Settings.Game(game).DrawCount);
  s_.Game(game).Dirty = false;
  // The other game's working places are stashed with the same offset that is later used to restore
  // this game's places after its layout loads.
  StashWorkingSlots(s_, other, offset);
  // The other game's windows are closed, and its layout and the settings saved, only while its
  // menu is visible. A failed save is reported but does not stop the opening.
  if (GameMenu* menu = FindMenu(windows_, other); menu != nullptr && menu->Visible()) {
    CloseGameWindows(other);
    Report(SaveLayout(s_, other));
    Report(SaveSettings(s_));
  }
  Report(LoadLayout(s_, game));
  RestoreWorkingSlots(s_, game, offset);
  if (!numbers3) {
    // Where the Numbers4 payout list stands while it is not shown; the
    // same-number search places itself by it.
    windows_.SetHiddenPayoutListPlace(placement::HiddenPayoutList(windows_, s_, *this));
  }
  if (numbers3) App().Beep();
  s_.LastGame = game;

  GameMenu& menu = windows_.LoadTwin<GameMenu, Form2, Form8>(game);
  MoveTo(menu, placement::Menu(*this));
  menu.Show();
  // Cleared again after the menu is shown, so the menu opens marked as saved.
  s_.Game(game).Dirty = false;
  menu.PrepareEntryFrame();
  // An open analysis window turns to the game of the menu now open.
  if (AnalysisWindow* analysis = windows_.Find<AnalysisWindow>(); analysis != nullptr) {
    analysis->ShowGame(game);
  }
}

// Both menus are hidden on either path. When help closes, only the menu recorded in s_.OpenMenu is
// shown again.
void MainWindow::ToggleHelp() {
  App().Beep();
  GameMenu* menu3 = FindMenu(windows_, GameKind::Numbers3);
  GameMenu* menu4 = FindMenu(windows_, GameKind::Numbers4);
  if (menu3 != nullptr) menu3->Hide();
  if (menu4 != nullptr) menu4->Hide();
  if (windows_.Shown(window_name::kHelp)) {
    windows_.Find<HelpWindow>()->StopPlaceTimer();
    windows_.Unload(window_name::kHelp);
    // With no game recorded in OpenMenu, no menu is shown again.
    GameMenu* menu = !s_.OpenMenu ? nullptr : *s_.OpenMenu == GameKind::Numbers3 ? menu3 : menu4;
    // A menu that was closed meanwhile (by Reset) stays closed.
    if (menu != nullptr) {
      MoveTo(*menu, placement::Menu(*this));
      menu->Show();
    }
    return;
  }
  // The window is placed and shown before its timer starts, so the first stored place is where it
  // was put.
  HelpWindow& help = windows_.Load<HelpWindow>();
  MoveTo(help, placement::Help(*this));
  help.Show();
  help.StartPlaceTimer();
}

// Reset needs a game opened in this run: without LastGame it beeps twice and does nothing.
void MainWindow::ResetLayoutAndOptions() {
  App().Beep();
  if (!s_.LastGame) {
    App().Beep();
    return;
  }
  windows_.UnloadAllExcept({kName});
  ChooseDataFolder(s_);
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    s_.Game(game).SearchCountText = "10";
    s_.Game(game).AppearanceRange = "1";
    s_.Game(game).PairRange = "1";
    s_.Game(game).DigitCountRange = "1";
  }
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const Place place = placement::DefaultCheck(game);
    StorePlace(s_, game, game == GameKind::Numbers3 ? LayoutSlot::kCheck3 : LayoutSlot::kCheck4,
               place.top, place.left);
  }
  // "111000" has the same form SaveEverything builds: three range texts of "1" followed by "000".
  s_.Settings.Game(GameKind::Numbers3).RangeOptions = "111000";
  s_.Settings.Game(GameKind::Numbers4).RangeOptions = "111000";
  bool ok = Report(SaveSettings(s_));
  // Only the last game's layout is restored and saved. LastGame is then cleared, so a second Reset
  // needs a game to be opened again first.
  const GameKind game = LastGameKind(s_);
  RestoreWorkingSlots(s_, game, LayoutOffset());
  ok = Report(SaveLayout(s_, game)) && ok;
  s_.LastGame.reset();
  // The label returns to its start-up text only when both saves succeeded; otherwise Report has
  // left the failure there.
  if (ok) ui_.version_label.SetCaption(StartupLabelText(s_));
}

// On the first press with failures, these are shown with kEndAgainHint and the program stays open.
// A later press, or a first press without failures, logs any failures, unloads every window and
// asks to quit.
void MainWindow::SaveAndEnd() {
  App().Beep();
  const std::vector<Status> failed = SaveEverything();
  if (!failed.empty() && !end_failed_once_) {
    end_failed_once_ = true;
    ReportAll(failed, kEndAgainHint);
    return;
  }
  for (const Status& f : failed) windows_.LogFault(f.message());
  windows_.UnloadAllExcept({});
  windows_.RequestQuit();
}

std::vector<Status> MainWindow::EndForSession() {
  std::vector<Status> failed = SaveEverything();
  for (const Status& f : failed) windows_.LogFault(f.message());
  windows_.UnloadAllExcept({});
  windows_.RequestQuit();
  return failed;
}

// Nothing is unloaded here, so the program goes on after saving.
std::vector<Status> MainWindow::SaveForSession() {
  std::vector<Status> failed = SaveEverything();
  ReportAll(failed);
  return failed;
}

// The last game's working places are stashed first, so any layout saved below holds them.
std::vector<Status> MainWindow::SaveEverything() {
  ChooseDataFolder(s_);
  StashWorkingSlots(s_, LastGameKind(s_), LayoutOffset());
  std::vector<Status> failed;
  auto keep = [&failed](const Status& st) {
    if (!st.ok()) failed.push_back(st);
    return st.ok();
  };
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    // Draws entered before the menu was opened again are unsaved without
    // the dirty flag.
    if (!s_.Game(game).Dirty && !s_.Game(game).Unsaved) continue;
    // The flags stay set when the write fails, so the next END tries again.
    if (keep(SaveDrawHistory(s_, game))) {
      s_.Game(game).Dirty = false;
      s_.Game(game).Unsaved = false;
    }
    // The layout is saved only for a game whose history was changed, even when that history's
    // write failed.
    keep(SaveLayout(s_, game));
    // A loaded menu shows its save state after the attempt.
    if (GameMenu* menu = FindMenu(windows_, game)) menu->ShowSaveState();
  }
  SettingsRecord& S = s_.Settings;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    // A history that could not be read keeps the count that describes its file.
    if (s_.Folder.UnreadableFiles.count(s_.Folder.DataDir + HistoryFile(game)) == 0) {
      // A history that was unreadable keeps the DrawCount read from the settings. Otherwise the
      // count in memory is written back in the form CountForm gives it.
      S.Game(game).DrawCount = CountForm(s_.Game(game).Count);
    }
  }
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    S.Game(game).SearchCount = s_.Game(game).SearchCountText;
    // Example: the ranges "1", "1" and "1" give "111000", the same text Reset writes.
    S.Game(game).RangeOptions = s_.Game(game).AppearanceRange + s_.Game(game).PairRange +
                                s_.Game(game).DigitCountRange + "000";
  }
  keep(SaveSettings(s_));
  // Every step runs even after an earlier one failed; keep only collects the failures.
  keep(RefreshInstallCopies(s_));
  // The temporary folder is emptied only when FindFile finds setup.exe in it.
  if (FindFile(s_.Folder.KavTempDir + "setup.exe") == "setup.exe") {
    keep(DeleteRegularFilesIn(*s_.Folder.Files, s_.Folder.KavTempDir));
  }
  return failed;
}

// Same path as the END button, including its beep and its second chance.
void MainWindow::Form_CloseRequested() { SaveAndEnd(); }

void MainWindow::Form_Activate() { windows_.RestoreMinimised(); }

// Does nothing when no main window is loaded.
void OpenGameMenuOfMain(Windows& windows, GameKind game) {
  if (MainWindow* main = windows.Find<MainWindow>()) main->OpenGameMenu(game);
}

// Does nothing when no main window is loaded.
void ToggleHelpOfMain(Windows& windows) {
  if (MainWindow* main = windows.Find<MainWindow>()) main->ToggleHelp();
}

}  // namespace kav34
