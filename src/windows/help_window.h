// The help window: the help text file shown as a scrolling list.
#pragma once

#include "core/state.h"
#include "ui/forms/runtime.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

class HelpWindow : public forms::Form {
 public:
  static constexpr const char* kName = window_name::kHelp;
  explicit HelpWindow(Windows& windows);

  void Form_Load() override;
  // The window manager's close (× or Alt+F4): as ＨＥＬＰ.
  void Form_CloseRequested() override;
  // The window stores its place in its layout slot while the timer runs;
  // the main window starts it once the window stands where it belongs.
  void StartPlaceTimer() { ui_.place_timer.SetEnabled(true); }
  void StopPlaceTimer() { ui_.place_timer.SetEnabled(false); }

 private:
  // The controls: role name, stored name, what it is for.
  struct ControlTable {
    forms::Form* form;
    forms::Label title_label{form, "Label6"};  // "ＫＡＶ３４ ヘルプ"
    forms::ListBox help_list{form, "List1"};   // the lines of the help file
    forms::Timer place_timer{form, "Timer1"};  // stores the place in its layout slot
  };
  friend struct ControlsAccess;

  void OnPlaceTimer();

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
};

}  // namespace kav34
