// Running the forms model inside Qt's event loop: the real beep, the
// model's timers on real time, and the loop itself.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "ui/forms/runtime.h"
#include "ui/qt/qt_view.h"

namespace kav34::qt {

class QtBeeper : public forms::Beeper {
 public:
  void Beep() override;
};

// Ties the model to Qt's event loop for as long as it lives.
// - The model's timers run on real time: one single-shot QTimer is armed
//   for the scheduler's next tick, and each time it fires the scheduler is
//   advanced by the real milliseconds that passed since the last advance.
// - Before each user input the scheduler catches up with real time, so a
//   timer the input switches on counts its interval from the input, and any
//   tick that fell due first fires first.
// - After each user input and each tick, `after_event` runs (the program
//   collects the windows that were unloaded), the loop is told to exit once
//   `quit_requested` says so, and the QTimer is armed again.
class ModelDriver {
 public:
  ModelDriver(forms::Application& app, QtView& view, std::function<bool()> quit_requested = {},
              std::function<void()> after_event = {});
  ~ModelDriver();
  ModelDriver(const ModelDriver&) = delete;
  ModelDriver& operator=(const ModelDriver&) = delete;

  // Arms the QTimer again; needed only after the model's timers were
  // changed outside a user input or a tick.
  void Rearm();

 private:
  void CatchUp();
  void AfterEvent();

  forms::Scheduler& scheduler_;
  QtView& view_;
  std::function<bool()> quit_requested_;
  std::function<void()> after_event_;
  QTimer timer_;
  QElapsedTimer clock_;
  long long advanced_ms_ = 0;  // real time already given to the scheduler
};

// Runs Qt's event loop with a ModelDriver until `quit_requested` returns
// true after an input or a tick; returns the loop's exit code. Windows
// ignore close requests, so the model alone ends the program.
int RunEventLoop(forms::Application& app, QtView& view, std::function<bool()> quit_requested,
                 std::function<void()> after_event);

}  // namespace kav34::qt
