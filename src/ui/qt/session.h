// The program ended from outside: SIGTERM, SIGHUP, SIGINT and SIGQUIT (a
// kill, a closed terminal, Ctrl-C or Ctrl-\ in it, the system going down or
// the session ending) and the desktop session's request to save before a
// log-out.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kav34::qt {

// While it lives, these signals no longer kill the program at once. Their
// handler only writes to a pipe (nothing else is safe inside a handler);
// `end_requested` runs once in the event loop when the pipe turns readable.
// Further signals change nothing: a session manager sends SIGTERM and
// SIGHUP together at log-out, and the save takes milliseconds. Only a save
// that hangs (a disk that does not answer) is cut short: kWatchdogSeconds
// after the first signal the process says so on stderr and ends with
// kExitAfterWatchdog. A signal that was ignored when the watcher started
// (nohup) stays ignored.
// `save_requested` runs when the session manager asks for the data to be
// committed (QGuiApplication::commitDataRequest).
// One watcher at a time; destroying it brings back the signals' former
// handling.
class SessionWatcher {
 public:
  static constexpr int kWatchdogSeconds = 20;
  static constexpr int kExitAfterWatchdog = 1;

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
