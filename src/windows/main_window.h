// The main window: first and last window of a run. Loading it runs the
// start-up; its buttons open a game's menu, toggle the help window, reset
// window places and range options, and save everything and end.
#pragma once

#include <string>
#include <vector>

#include "core/state.h"
#include "core/status.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

class Form1 : public forms::Form {
 public:
  static constexpr char kName[] = "Form1";
  explicit Form1(Windows& windows);

  void Form_Load() override;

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

  forms::CommandButton Command1;  // Numbers3
  forms::CommandButton Command2;  // Numbers4
  forms::CommandButton Command3;  // END
  forms::CommandButton Command4;  // HELP
  forms::CommandButton Command5;  // Reset
  forms::Label Picture1;          // the strip behind the version label
  forms::Label Label5;            // version label

 private:
  int LayoutOffset() const;
  // Shows a failed write (or any other fault) in the version label.
  bool Report(const Status& status);
  // Closes a game's menu and every window of that game, and the help window.
  void CloseGameWindows(GameKind game);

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
