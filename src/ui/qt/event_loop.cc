#include "ui/qt/event_loop.h"

#include <QApplication>
#include <algorithm>
#include <climits>

namespace kav34::qt {

void QtBeeper::Beep() { QApplication::beep(); }

ModelDriver::ModelDriver(forms::Application& app, QtView& view,
                         std::function<bool()> quit_requested, std::function<void()> after_event)
    : scheduler_(app.Timers()),
      view_(view),
      quit_requested_(std::move(quit_requested)),
      after_event_(std::move(after_event)) {
  clock_.start();
  timer_.setSingleShot(true);
  // Blinking displays run on intervals of a few hundred milliseconds; a
  // coarse timer would let them drift visibly.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    CatchUp();
    AfterEvent();
  });
  view_.SetInputHooks([this] { CatchUp(); }, [this] { AfterEvent(); });
  Rearm();
}

ModelDriver::~ModelDriver() { view_.SetInputHooks({}, {}); }

void ModelDriver::CatchUp() {
  const long long now = clock_.elapsed();
  const long long step = now - advanced_ms_;
  advanced_ms_ = now;
  scheduler_.Advance(step);
}

void ModelDriver::AfterEvent() {
  if (after_event_) after_event_();
  if (quit_requested_ && quit_requested_()) {
    timer_.stop();
    QCoreApplication::exit(0);
    return;
  }
  Rearm();
}

void ModelDriver::Rearm() {
  const long long until = scheduler_.UntilNextTick();
  if (until < 0) {
    timer_.stop();
    return;
  }
  // The scheduler counts from its last advance; part of that wait is over.
  const long long lag = clock_.elapsed() - advanced_ms_;
  timer_.start(static_cast<int>(std::clamp(until - lag, 0LL, static_cast<long long>(INT_MAX))));
}

int RunEventLoop(forms::Application& app, QtView& view, std::function<bool()> quit_requested,
                 std::function<void()> after_event) {
  // Hidden windows are not the end of the program; the model says when it is.
  QApplication::setQuitOnLastWindowClosed(false);
  ModelDriver driver(app, view, quit_requested, std::move(after_event));
  if (quit_requested && quit_requested()) return 0;
  return QApplication::exec();
}

}  // namespace kav34::qt
