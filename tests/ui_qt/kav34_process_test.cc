// The real kav34 program ended from outside, as `kill`, a closed terminal
// or the system going down end it: started as its own process over a
// scratch data folder on the offscreen platform, then sent SIGTERM/SIGHUP.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/test_support.h"

extern char** environ;

namespace kav34 {
namespace {

using testing::ReadBytes;
using testing::TempRoot;
using testing::WriteBytes;

// Generous: the build machines are small and shared.
constexpr auto kPatience = std::chrono::seconds(120);

class DesktopProcess {
 public:
  // Runs kav34 --root ROOT with its output in ROOT/output.txt. A
  // file_size_limit above 0 makes every write of a larger file fail.
  explicit DesktopProcess(const std::string& root, rlim_t file_size_limit = 0)
      : output_path_(root + "/output.txt") {
    std::vector<std::string> args = {build_paths::DesktopProgram(), "--root", root};
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    }
    // Everything the child needs is made before the fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int out = open(output_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot create " + output_path_);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out, 1);
      dup2(out, 2);
      // The test runner's own signal set-up is not the program's.
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) signal(signo, SIG_DFL);
      if (file_size_limit > 0) {
        const rlimit limit = {file_size_limit, file_size_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);  // a too large write fails instead of killing
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(out);
    if (pid_ < 0) throw std::runtime_error("fork failed");
  }
  ~DesktopProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  DesktopProcess(const DesktopProcess&) = delete;
  DesktopProcess& operator=(const DesktopProcess&) = delete;

  // Waits until the program catches the ending signals itself: it does so
  // once its start-up is over. False when it ended or never got there.
  bool WaitUntilWatching() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Reap(WNOHANG)) return false;
      const std::string status = ReadBytes("/proc/" + std::to_string(pid_) + "/status");
      const size_t at = status.find("SigCgt:");
      if (at != std::string::npos) {
        const unsigned long long caught = std::strtoull(status.c_str() + at + 7, nullptr, 16);
        unsigned long long wanted = 0;
        for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) wanted |= 1ULL << (signo - 1);
        if ((caught & wanted) == wanted) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Signal(int signo) { kill(pid_, signo); }
  // The exit code; nothing when the program is still running after a long
  // wait or a signal killed it.
  std::optional<int> WaitForExit() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Reap(WNOHANG)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended_ || !WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
  }
  std::string Output() const { return ReadBytes(output_path_); }

 private:
  bool Reap(int flags) {
    if (ended_) return true;
    if (waitpid(pid_, &status_, flags) != pid_) return false;
    ended_ = true;
    pid_ = -1;
    return true;
  }

  std::string output_path_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// A data folder of 1000 draws a game whose install copies END replaces.
void Prepare(const TempRoot& root) {
  testing::MakeDataFolder(root.DataDir(), 1000, 1000);
  // Range options as an old settings file has them: END writes them back
  // with their "000", start-up does not.
  WriteBytes(
      root.DataDir() + "WKAVPW.DAT",
      testing::SettingsBytes({"", "", "", "Ver", "10", "10", " 1000", " 1000", "231", "312"}));
  for (const char* copy : {"WKAVD3.kav", "WKAVD4.kav", "WKAVPW.kav"}) {
    WriteBytes(root.CopiesDir() + copy, "old");
  }
}

bool SettingsRewritten(const TempRoot& root) {
  return ReadBytes(root.DataDir() + "WKAVPW.DAT").find("\"231000\"\r\n\"312000\"\r\n") !=
         std::string::npos;
}

class DesktopProcessTest : public ::testing::Test {
 protected:
  DesktopProcessTest() { Prepare(root); }
  std::string Data(const char* name) const { return root.DataDir() + name; }
  bool SettingsRewritten() const { return kav34::SettingsRewritten(root); }

  TempRoot root;
};

TEST_F(DesktopProcessTest, SigtermSavesWhatEndSavesAndEndsWithZero) {
  DesktopProcess program(root.path());
  ASSERT_TRUE(program.WaitUntilWatching()) << program.Output();
  ASSERT_FALSE(SettingsRewritten());
  program.Signal(SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  EXPECT_TRUE(SettingsRewritten());
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVD3.kav"), ReadBytes(Data("WKAVD3.DAT")));
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVPW.kav"), ReadBytes(Data("WKAVPW.DAT")));
  EXPECT_EQ(program.Output().find("kav34:"), std::string::npos) << program.Output();
}

TEST_F(DesktopProcessTest, FailedWriteIsReportedKeepsTheOldFileAndEndsWithOne) {
  // The histories (about 16 KB) no longer fit; the settings (under 1 KB) do.
  DesktopProcess program(root.path(), 4096);
  ASSERT_TRUE(program.WaitUntilWatching()) << program.Output();
  program.Signal(SIGHUP);
  EXPECT_EQ(program.WaitForExit(), 1) << program.Output();
  const std::string output = program.Output();
  EXPECT_NE(output.find("kav34: WKAVD3.kav を書き込めません"), std::string::npos) << output;
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVD3.kav"), "old");
  EXPECT_TRUE(SettingsRewritten());
}

// What a session manager sends at log-out and shutdown, and a user at the
// terminal: every order and a burst. The program saves once and ends as
// after one signal.
TEST_F(DesktopProcessTest, SignalsThatFollowTheFirstNeverCutTheSaveShort) {
  const std::vector<std::vector<int>> orders = {
      {SIGTERM, SIGHUP},
      {SIGHUP, SIGTERM},
      {SIGINT},
      {SIGQUIT},
      {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGHUP},
  };
  for (const std::vector<int>& signals : orders) {
    SCOPED_TRACE(signals.size());
    TempRoot fresh;
    Prepare(fresh);
    DesktopProcess program(fresh.path());
    ASSERT_TRUE(program.WaitUntilWatching()) << program.Output();
    for (int signo : signals) program.Signal(signo);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
    EXPECT_TRUE(kav34::SettingsRewritten(fresh));
    EXPECT_EQ(ReadBytes(fresh.CopiesDir() + "WKAVD3.kav"),
              ReadBytes(fresh.DataDir() + "WKAVD3.DAT"));
  }
  // Stopped, the program receives both before it can start saving.
  DesktopProcess program(root.path());
  ASSERT_TRUE(program.WaitUntilWatching()) << program.Output();
  program.Signal(SIGSTOP);
  program.Signal(SIGTERM);
  program.Signal(SIGHUP);
  program.Signal(SIGCONT);
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  EXPECT_TRUE(SettingsRewritten());
}

}  // namespace
}  // namespace kav34
