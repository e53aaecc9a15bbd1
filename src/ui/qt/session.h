// The program ended from outside: SIGTERM and SIGHUP (a kill, a closed
// terminal, the system going down) and the desktop session's request to
// save before a log-out.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kav34::qt {

// While it lives, SIGTERM and SIGHUP no longer kill the program at once.
// Their handler only writes to a pipe (nothing else is safe inside a
// handler); `end_requested` runs once in the event loop when the pipe turns
// readable. A second signal means the save hangs or the sender will not
// wait: the process ends at once with kExitAfterSecondSignal. A signal that
// was ignored when the watcher started (nohup) stays ignored.
// `save_requested` runs when the session manager asks for the data to be
// committed (QGuiApplication::commitDataRequest).
// One watcher at a time; destroying it brings back the signals' former
// handling.
class SessionWatcher {
 public:
  static constexpr int kExitAfterSecondSignal = 1;

  SessionWatcher(std::function<void()> end_requested, std::function<void()> save_requested);
  ~SessionWatcher();
  SessionWatcher(const SessionWatcher&) = delete;
  SessionWatcher& operator=(const SessionWatcher&) = delete;

 private:
  void PipeReadable();

  std::function<void()> end_requested_;
  std::function<void()> save_requested_;
  QObject context_;  // ends the connections when the watcher goes
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  bool ended_ = false;
};

}  // namespace kav34::qt
