#include "ui/qt/session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace kav34::qt {

namespace {

constexpr int kWatched[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kWatchedCount = static_cast<int>(std::size(kWatched));

// What the handler may touch: a descriptor that is set before the handler
// is installed and cleared after it is gone.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> g_write_fd{-1};

struct sigaction g_former[kWatchedCount];
bool g_installed[kWatchedCount] = {};
struct sigaction g_former_alarm;
std::atomic<bool> g_alarm_installed{false};
std::atomic<bool> g_watchdog_armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnEndSignal(int signo) {
  const int saved_errno = errno;
  // The first signal starts the watchdog here, not in the event loop: the
  // loop may be the one that hangs.
  if (g_alarm_installed && !g_watchdog_armed.exchange(true))
    alarm(SessionWatcher::kWatchdogSeconds);
  const unsigned char byte = static_cast<unsigned char>(signo);
  // A full pipe already holds a wake-up; nothing is lost by a failed write.
  [[maybe_unused]] ssize_t n = write(g_write_fd.load(), &byte, 1);
  errno = saved_errno;
}

// The save has not finished long after the signal: a disk that does not
// answer. Only write(2) and _exit(2) here.
void OnWatchdog(int) {
  static constexpr char kMessage[] =
      "kav34: 保存が終わらないため終了します (ディスクが応答しません)\n";
  [[maybe_unused]] ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(SessionWatcher::kExitAfterWatchdog);
}

}  // namespace

SessionWatcher::SessionWatcher(std::function<void()> end_requested,
                               std::function<void()> save_requested)
    : end_requested_(std::move(end_requested)), save_requested_(std::move(save_requested)) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without the pipe the signals keep their default action: the program
    // ends unsaved, as it would without the watcher.
    std::fprintf(stderr, "kav34: シグナルを受けるパイプを作れません (%s)\n", std::strerror(errno));
    pipe_[0] = pipe_[1] = -1;
  } else {
    g_write_fd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_,
                     [this] { PipeReadable(); });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction watchdog {};
    watchdog.sa_handler = OnWatchdog;
    sigemptyset(&watchdog.sa_mask);
    g_watchdog_armed = false;
    g_alarm_installed = sigaction(SIGALRM, &watchdog, &g_former_alarm) == 0;
    for (int signo : kWatched) sigaddset(&action.sa_mask, signo);
    // The save's system calls go on where a signal interrupted them.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kWatchedCount; ++i) {
      struct sigaction former {};
      sigaction(kWatched[i], nullptr, &former);
      if (former.sa_handler == SIG_IGN) continue;
      g_installed[i] = sigaction(kWatched[i], &action, &g_former[i]) == 0;
    }
  }
#if QT_CONFIG(sessionmanager)
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // A log-out may still be cancelled after this: the program saves and
    // goes on; the session manager ends it when the log-out goes ahead.
    QObject::connect(app, &QGuiApplication::commitDataRequest, &context_,
                     [this](QSessionManager&) { save_requested_(); });
  }
#endif
}

SessionWatcher::~SessionWatcher() {
  for (int i = 0; i < kWatchedCount; ++i) {
    if (g_installed[i]) sigaction(kWatched[i], &g_former[i], nullptr);
    g_installed[i] = false;
  }
  if (g_alarm_installed) {
    alarm(0);
    sigaction(SIGALRM, &g_former_alarm, nullptr);
    g_alarm_installed = false;
  }
  g_write_fd = -1;
  notifier_.reset();
  for (int fd : pipe_) {
    if (fd >= 0) close(fd);
  }
}

void SessionWatcher::PipeReadable() {
  unsigned char buffer[16];
  while (read(pipe_[0], buffer, sizeof buffer) > 0) {
  }
  if (ended_) return;
  ended_ = true;
  end_requested_();
}

}  // namespace kav34::qt
