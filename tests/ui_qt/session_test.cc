// SIGTERM, SIGHUP, SIGINT and SIGQUIT reach the program through its event
// loop once, further signals never cut the save short, and the watcher
// leaves the signals as it found them.
#include "ui/qt/session.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>
#include <vector>

namespace kav34 {
namespace {

using qt::SessionWatcher;

void (*HandlerOf(int signo))(int) {
  struct sigaction current {};
  sigaction(signo, nullptr, &current);
  return current.sa_handler;
}

TEST(SessionWatcherTest, SignalEndsTheProgramFromTheEventLoopOnce) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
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

// A session manager sends SIGTERM and SIGHUP together at log-out; a user
// may press Ctrl-C several times. The save runs once and nothing ends it.
TEST(SessionWatcherTest, FurtherSignalsNeitherEndTheProcessNorSaveAgain) {
  const std::vector<std::vector<int>> bursts = {
      {SIGTERM, SIGHUP},
      {SIGHUP, SIGTERM},
      {SIGINT, SIGQUIT},
      {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGHUP},
  };
  for (const std::vector<int>& burst : bursts) {
    SCOPED_TRACE(burst.size());
    int ends = 0;
    SessionWatcher watcher(
        [&ends, &burst] {
          ++ends;
          // Signals that arrive while the save runs.
          for (int signo : burst) raise(signo);
        },
        [] {});
    for (int signo : burst) raise(signo);
    EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }, 30000));
    QTest::qWait(50);
    EXPECT_EQ(ends, 1);
  }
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
