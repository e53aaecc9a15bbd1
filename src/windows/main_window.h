// The main window: first and last window of a run. Loading it runs the
// start-up; its buttons open a game's menu, toggle the help window, reset
// window places and range options, and save everything and end.
#pragma once

#include <string>
#include <vector>

#include "core/state.h"
#include "core/status.h"
#include "ui/forms/runtime.h"
#include "windows/results_update.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

class MainWindow : public forms::Form {
 public:
  static constexpr const char* kName = window_name::kMain;
  explicit MainWindow(Windows& windows);

  void Form_Load() override;
  // The window manager's close (× or Alt+F4): as ＥＮＤ.
  void Form_CloseRequested() override;
  // The user brought the main window to the front: windows minimised
  // before come back with it.
  void Form_Activate() override;

  void OpenGameMenu(GameKind game);
  void ToggleHelp();
  void ResetLayoutAndOptions();
  // END: saves everything and ends; when a file cannot be written it says
  // so and stays open once.
  void SaveAndEnd();

  // What END saves: the changed histories with their layouts, the
  // settings and the install copies; and the temporary folder is cleaned.
  // Returns every step that failed (empty when everything was saved). A
  // second call saves again without harm.
  std::vector<Status> SaveEverything();
  // The desktop session ends the program (a signal, a log-out): saves as
  // END does, without its beep and its second chance, and closes every
  // window. Returns the failed steps.
  std::vector<Status> EndForSession();
  // The session asks for the data to be saved but the program may go on
  // (a log-out that can still be cancelled). Returns the failed steps and
  // shows the first in the version label.
  std::vector<Status> SaveForSession();

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    forms::CommandButton numbers3_button{form, "Command1"};  // opens / closes the Numbers3 menu
    forms::CommandButton numbers4_button{form, "Command2"};  // opens / closes the Numbers4 menu
    forms::CommandButton end_button{form, "Command3"};       // "ＥＮＤ": save and end
    forms::CommandButton help_button{form, "Command4"};      // "ＨＥＬＰ": help window on / off
    forms::CommandButton reset_button{form, "Command5"};     // "Reset": places and range options
    forms::CommandButton analysis_button{form, "AnalysisButton"};  // the analysis window on / off
    forms::Label version_strip{form, "Picture1"};  // the strip behind the version label
    forms::Label version_label{form, "Label5"};    // the version, or what went wrong
    forms::Timer check_timer{form, "CheckTimer"};  // watches the check for results at start
  };
  friend struct ControlsAccess;  // tests press the buttons as a user does

  int LayoutOffset() const;
  // Shows a failed write (or any other fault) in the version label and
  // logs it.
  bool Report(const Status& status);
  // Logs every failed step and shows the first, followed by `hint`.
  void ReportAll(const std::vector<Status>& failed, const std::string& hint = "");
  // Closes a game's menu and every window of that game, and the help window.
  void CloseGameWindows(GameKind game);
  // The check for new results at start-up (when the player turned it on):
  // each game in turn in the background, the draws it finds added as the
  // analysis window's button adds them, and how it went in one quiet line
  // of the version label (never a dialog).
  void CheckForResults();
  void OnCheckTimer();

  std::vector<GameKind> checks_left_;
  bool checking_ = false;  // the run's update is the check's
  std::vector<UpdateReport> checked_;

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
  // END was pressed and a file could not be written: the next press ends
  // without that file rather than keeping the user in a program that has
  // no other way out.
  bool end_failed_once_ = false;
};

// Text of the version label after start-up.
std::string StartupLabelText(const SharedState& s);

}  // namespace kav34
