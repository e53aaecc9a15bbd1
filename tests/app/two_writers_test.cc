// Two real kav34-cli processes writing one data folder at the same moment:
// every change a process reports as done is on disk afterwards, and the
// settings' counts agree with the histories.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/datafiles.h"
#include "core/lock.h"
#include "core/text.h"
#include "support/build_paths.h"
#include "support/test_support.h"

extern char** environ;

namespace kav34 {
namespace {

using testing::TempRoot;

// Runs args[0] with stderr to err_file and stdout to out_file, or to the
// descriptor out_fd when it is given.
pid_t Spawn(const std::vector<std::string>& args, const char* err_file = "/dev/null",
            const char* out_file = "/dev/null", int out_fd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out_file, O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Writer {
  std::vector<std::string> args;  // after "--root DIR"
  GameKind game;
  int draw;
  const char* number;
  const char* payout;  // in yen, as stored
};

TEST(TwoWritersTest, NoReportedChangeIsLost) {
  const Writer pairs[][2] = {
      {{{"add", "3", "31", "123", "1234"}, GameKind::Numbers3, 31, "123", "123400"},
       {{"correct", "3", "3", "999", "9999"}, GameKind::Numbers3, 3, "999", "999900"}},
      {{{"add", "3", "31", "123", "1234"}, GameKind::Numbers3, 31, "123", "123400"},
       {{"add", "4", "31", "4567", "45678"}, GameKind::Numbers4, 31, "4567", "4567800"}},
  };
  int lost = 0, rounds = 0;
  for (int round = 0; round < 25; ++round) {
    for (const auto& pair : pairs) {
      ++rounds;
      TempRoot root;
      testing::MakeDataFolder(root.DataDir(), 30, 30);
      pid_t pids[2];
      for (int w = 0; w < 2; ++w) {
        std::vector<std::string> args = {build_paths::CliProgram(), "--root", root.path()};
        args.insert(args.end(), pair[w].args.begin(), pair[w].args.end());
        pids[w] = Spawn(args);
      }
      // Both report success: the second waits for the first's lock.
      for (int w = 0; w < 2; ++w) EXPECT_EQ(Wait(pids[w]), 0) << pair[w].args[0];
      SharedState s;
      s.Folder.DataDir = root.DataDir();
      int counts[2] = {0, 0};
      bool all_kept = true;
      ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers3, &counts[0]).ok());
      ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers4, &counts[1]).ok());
      for (const Writer& writer : pair) {
        all_kept = all_kept && s.Game(writer.game).Numbers[writer.draw] == writer.number &&
                   s.Game(writer.game).Payouts[writer.draw] == writer.payout;
      }
      ASSERT_TRUE(LoadSettings(s).ok());
      EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, CountForm(counts[0]));
      EXPECT_EQ(s.Settings.Game(GameKind::Numbers4).DrawCount, CountForm(counts[1]));
      if (!all_kept) ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << lost << " of " << rounds << " rounds lost a change reported as done";
}

// The desktop program and the replay tool hold the folder for their run;
// while another program has it they say who, and open no windows.
TEST(TwoWritersTest, SecondProgramIsToldWhoHoldsTheFolder) {
  TempRoot root;
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  DataFolderLock held;
  ASSERT_TRUE(held.Acquire(root.DataDir(), "kav34", 0).ok());
  const std::string script = root.path() + "/script.txt";
  testing::WriteBytes(script, "click Form1.Command3\n");
  const std::string err = root.path() + "/err.txt";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::vector<std::vector<std::string>> programs = {
      {build_paths::DesktopProgram(), "--root", root.path(), "--smoke"},
      {build_paths::ReplayProgram(), "--root", root.path(), script},
      {build_paths::CliProgram(), "--root", root.path(), "import", "3", script}};
  // All at once: each waits its moment for the holder to let go.
  std::vector<pid_t> pids;
  for (size_t k = 0; k < programs.size(); ++k) {
    pids.push_back(Spawn(programs[k], (err + std::to_string(k)).c_str()));
  }
  for (size_t k = 0; k < programs.size(); ++k) {
    const std::string said = (err + std::to_string(k));
    EXPECT_EQ(Wait(pids[k]), 1) << programs[k][0];
    EXPECT_NE(testing::ReadBytes(said).find("データフォルダは kav34 (pid"), std::string::npos)
        << programs[k][0] << ": " << testing::ReadBytes(said);
  }
  held.Release();
  EXPECT_EQ(
      Wait(Spawn({build_paths::DesktopProgram(), "--root", root.path(), "--smoke"}, err.c_str())),
      0)
      << testing::ReadBytes(err);
}

// A reading command stopped on its output (a pager that is not read on)
// holds nothing: the folder is free for a writer and for the desktop.
TEST(TwoWritersTest, AReaderStoppedOnItsOutputKeepsNoWriterOut) {
  TempRoot root;
  // Far more lines than a pipe holds.
  testing::MakeDataFolder(root.DataDir(), 9000, 30);
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
  const pid_t reader = Spawn({build_paths::CliProgram(), "--root", root.path(), "payouts", "3"},
                             "/dev/null", "", pipe_fds[1]);
  close(pipe_fds[1]);
  // It has started when its first bytes arrive; it then fills the pipe and stops.
  char first = 0;
  ASSERT_EQ(read(pipe_fds[0], &first, 1), 1);
  const std::string err = root.path() + "/err.txt";
  EXPECT_EQ(Wait(Spawn({build_paths::CliProgram(), "--root", root.path(), "add", "4", "31", "1234",
                        "12345"},
                       err.c_str())),
            0)
      << testing::ReadBytes(err);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(
      Wait(Spawn({build_paths::DesktopProgram(), "--root", root.path(), "--smoke"}, err.c_str())),
      0)
      << testing::ReadBytes(err);
  kill(reader, SIGKILL);
  Wait(reader);
  close(pipe_fds[0]);
}

// Output that never arrives is a failure with a message, for every kind of
// printed output.
TEST(TwoWritersTest, OutputThatCannotBeWrittenFailsTheCommand) {
  TempRoot root;
  testing::MakeDataFolder(root.DataDir(), 300, 300);
  const std::string err = root.path() + "/err.txt";
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"export", "3"},
           {"payouts", "4"},
           {"ledger", "export"},
           {"backtest", "3", "11", "300", "--seed", "1", "--csv"}}) {
    std::vector<std::string> args = {build_paths::CliProgram(), "--root", root.path()};
    args.insert(args.end(), command.begin(), command.end());
    EXPECT_EQ(Wait(Spawn(args, err.c_str(), "/dev/full")), 1) << command[0];
    EXPECT_NE(testing::ReadBytes(err).find("標準出力に書き込めません"), std::string::npos)
        << command[0] << ": " << testing::ReadBytes(err);
  }
}

}  // namespace
}  // namespace kav34
