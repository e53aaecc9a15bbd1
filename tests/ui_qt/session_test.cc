// SIGTERM and SIGHUP reach the program through its event loop, a second
// signal ends the process at once, and the watcher leaves the signals as
// it found them.
#include "ui/qt/session.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>

namespace kav34 {
namespace {

using qt::SessionWatcher;

void (*HandlerOf(int signo))(int) {
  struct sigaction current {};
  sigaction(signo, nullptr, &current);
  return current.sa_handler;
}

TEST(SessionWatcherTest, SignalEndsTheProgramFromTheEventLoopOnce) {
  for (int signo : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signo);
    signal(signo, SIG_DFL);
    int ends = 0;
    {
      SessionWatcher watcher([&ends] { ++ends; }, [] {});
      raise(signo);
      // Nothing of the save runs inside the handler.
      EXPECT_EQ(ends, 0);
      EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }, 30000));
      QTest::qWait(50);
      EXPECT_EQ(ends, 1);
    }
    EXPECT_EQ(HandlerOf(signo), SIG_DFL);
  }
}

TEST(SessionWatcherDeathTest, SecondSignalEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SessionWatcher watcher([] {}, [] {});
        raise(SIGTERM);
        raise(SIGHUP);
        // Not reached: the second signal does not wait for the event loop.
        std::exit(7);
      },
      ::testing::ExitedWithCode(SessionWatcher::kExitAfterSecondSignal), "");
}

// Started under nohup, the program survives its terminal closing.
TEST(SessionWatcherTest, SignalIgnoredAtTheStartStaysIgnored) {
  signal(SIGHUP, SIG_IGN);
  int ends = 0;
  {
    SessionWatcher watcher([&ends] { ++ends; }, [] {});
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    raise(SIGHUP);
    QTest::qWait(100);
    EXPECT_EQ(ends, 0);
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace kav34
