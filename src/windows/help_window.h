// The help window: the help text file shown as a scrolling list.
#pragma once

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

class HelpWindow : public forms::Form {
 public:
  static constexpr char kName[] = "Form14";
  explicit HelpWindow(Windows& windows);

  void Form_Load() override;
  // The window stores its place in its layout slot while the timer runs;
  // the main window starts it once the window stands where it belongs.
  void StartPlaceTimer() { place_timer.SetEnabled(true); }
  void StopPlaceTimer() { place_timer.SetEnabled(false); }

  // Controls: role name — stored name.
  forms::Label title_label;  // Label6: "ＫＡＶ３４ ヘルプ"
  forms::ListBox help_list;  // List1: the lines of the help file
  forms::Timer place_timer;  // Timer1: stores the place in layout slot 10

 private:
  void OnPlaceTimer();

  SharedState& s_;
};

}  // namespace kav34
