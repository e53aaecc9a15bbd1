// What the desktop program needs from Qt, behind one small class, so that
// main() itself stays free of Qt.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/forms/runtime.h"

namespace kav34::qt {

class QtView;

class Desktop {
 public:
  // Creates the Qt application (argc/argv may carry Qt's own options).
  Desktop(int& argc, char** argv);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The system beep.
  forms::Beeper& Beeper();
  // The primary screen in twips, with the area windows may use.
  forms::Screen ScreenSize() const;
  // Renders the application's forms from now on and keeps the
  // application's screen up to date (the window manager's frame once a
  // window is on the screen); call before loading any.
  void Attach(forms::Application& app);
  // Stops rendering; call before the application is destroyed.
  void Detach();
  // Tells the user why the program cannot start, in a message box.
  void ShowError(const std::string& text);
  // Handles what is pending once (for a start-up check) and returns.
  void ProcessEventsOnce();
  // Runs until quit_requested() is true after an event; after_event runs
  // after every user input and timer tick.
  int Run(std::function<bool()> quit_requested, std::function<void()> after_event);
  // From now on the outside may end the program. On SIGTERM, SIGHUP, SIGINT
  // or SIGQUIT, `save_and_end` runs in the event loop (once, whatever
  // follows) and Run returns 0 when it says everything was saved, else 1.
  // When the session manager asks for the data before a log-out (which may
  // still be cancelled), `save` runs and the program goes on.
  void WatchSession(std::function<bool()> save_and_end, std::function<void()> save);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kav34::qt
