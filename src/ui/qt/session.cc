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

namespace kav34::qt {

namespace {

constexpr int kWatched[] = {SIGTERM, SIGHUP};

// What the handler may touch: a lock-free counter and a descriptor that is
// set before the handler is installed and cleared after it is gone.
std::atomic<int> g_signals_seen{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> g_write_fd{-1};

struct sigaction g_former[2];
bool g_installed[2] = {false, false};

void OnEndSignal(int signo) {
  if (g_signals_seen.fetch_add(1) > 0) _exit(SessionWatcher::kExitAfterSecondSignal);
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signo);
  // A full pipe already holds a wake-up; nothing is lost by a failed write.
  [[maybe_unused]] ssize_t n = write(g_write_fd.load(), &byte, 1);
  errno = saved_errno;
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
    g_signals_seen = 0;
    g_write_fd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_,
                     [this] { PipeReadable(); });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // The other signal waits until this handler has written its byte: the
    // event loop is woken before the process can end at the second one.
    for (int signo : kWatched) sigaddset(&action.sa_mask, signo);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i) {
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
  for (int i = 0; i < 2; ++i) {
    if (g_installed[i]) sigaction(kWatched[i], &g_former[i], nullptr);
    g_installed[i] = false;
  }
  g_write_fd = -1;
  g_signals_seen = 0;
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
