// The whole program on the forms runtime, without a display: a counting
// beep, a fixed clock, timers on virtual time and a disk without flushes.
// Tests drive it like a user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/state.h"
#include "support/controls.h"
#include "support/test_support.h"
#include "ui/forms/runtime.h"
#include "windows/help_window.h"
#include "windows/main_window.h"
#include "windows/menu_window.h"
#include "windows/windows.h"

namespace kav34::testing {

class Program {
 public:
  // Starts the program over the data folder under root (loads the main window).
  // `attach` runs before the main window loads (to attach a view).
  explicit Program(const std::string& root, DateTime now = {2026, 8, 22, 19, 30, 0},
                   const std::function<void(forms::Application&)>& attach = {});

  MainWindow& Main() { return *windows.Find<MainWindow>(); }
  Form2* Menu3() { return windows.Find<Form2>(); }
  Form8* Menu4() { return windows.Find<Form8>(); }
  HelpWindow* Help() { return windows.Find<HelpWindow>(); }
  GameMenu& Menu(GameKind game);

  // Beeps since the last call.
  int Beeps();
  // "Form2.Text3", or "" when nothing has the focus.
  std::string Focus() const;
  // Lets a user event finish: windows unloaded by it are destroyed.
  void Settle() { windows.CollectUnloaded(); }

  // What went to the fault log (stderr in the desktop program).
  std::vector<std::string> faults;
  forms::CountingBeeper beeper;
  FixedClock clock;
  LcgRandom random;
  FakeLauncher launcher;
  forms::Application app;
  SharedState state;
  Windows windows;
};

}  // namespace kav34::testing
