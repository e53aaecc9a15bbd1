// The data folder under faults a careful user would not expect: a second
// program, special files, links, hostile counts, leftovers of killed writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "core/datafiles.h"
#include "core/lock.h"
#include "core/paths.h"
#include "core/startup.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

namespace fs = std::filesystem;
using testing::HistoryBytes;
using testing::ReadBytes;
using testing::RunTool;
using testing::SettingsBytes;
using testing::TempRoot;
using testing::WriteBytes;

using DataSafetyTest = testing::StartUpFixture;

TEST_F(DataSafetyTest, SecondHolderIsToldWhoHasTheFolder) {
  fs::create_directories(root.DataDir());
  // A longer line of the last holder is replaced whole.
  WriteBytes(Data(kLockFileName), "kav34-cli import (pid 1234567)\t2001-02-03 04:05:06\n");
  DataFolderLock first, second;
  ASSERT_TRUE(first.Acquire(root.DataDir(), "kav34", 0).ok());
  const std::string line = ReadBytes(Data(kLockFileName));
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  EXPECT_EQ(line.find("2001-02-03"), std::string::npos) << line;
  // What a reader sees while a holder writes over a longer line: its own
  // line first, the end of the old one after it.
  WriteBytes(Data(kLockFileName), line + "03 04:05:06\n");
  Status refused = second.Acquire(root.DataDir(), "kav34-cli add", 100);
  EXPECT_FALSE(second.held());
  const std::string message = refused.message();
  const std::string who = "データフォルダは kav34 (pid " + std::to_string(getpid()) + ") が ";
  EXPECT_EQ(message.substr(0, who.size()), who) << message;
  EXPECT_EQ(message.substr(message.size() - 22), " から使用中です") << message;
  EXPECT_EQ(message, LockedMessage(line.substr(0, line.size() - 1)));
  first.Release();
  EXPECT_TRUE(second.Acquire(root.DataDir(), "kav34-cli add", 0).ok());
}

TEST_F(DataSafetyTest, LockOfAKilledProgramNeverBlocks) {
  fs::create_directories(root.DataDir());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock lock;
    char ok = lock.Acquire(root.DataDir(), "kav34", 0).ok() ? '1' : '0';
    [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  DataFolderLock lock;
  EXPECT_FALSE(lock.Acquire(root.DataDir(), "kav34", 0).ok());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(lock.Acquire(root.DataDir(), "kav34", 0).ok());
  close(ready[0]);
  close(ready[1]);
}

TEST_F(DataSafetyTest, LockFileThatIsNoPlainFileIsRefused) {
  fs::create_directories(root.DataDir());
  WriteBytes(root.path() + "/elsewhere", "");
  fs::create_symlink(root.path() + "/elsewhere", Data(kLockFileName));
  DataFolderLock lock;
  EXPECT_FALSE(lock.Acquire(root.DataDir(), "kav34", 0).ok());
  fs::remove(Data(kLockFileName));
  ASSERT_EQ(mkfifo(Data(kLockFileName).c_str(), 0644), 0);
  EXPECT_FALSE(lock.Acquire(root.DataDir(), "kav34", 0).ok());
}

// While the desktop program holds the folder, a command-line writer
// refuses and writes nothing; a reader reads, writes nothing and leaves
// the holder's temporary files alone.
TEST_F(DataSafetyTest, CommandLineUnderAHeldLock) {
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  DataFolderLock desktop;
  ASSERT_TRUE(desktop.Acquire(root.DataDir(), "kav34", 0).ok());
  WriteBytes(Data(".WKAVD3.DAT.a1B2c3"), "being written");
  const std::string history = ReadBytes(Data("WKAVD3.DAT"));
  const std::string settings = ReadBytes(Data("WKAVPW.DAT"));

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"add", "3", "31", "123", "1234"}, {"correct", "3", "5", "123", "1234"}}) {
    testing::CliRun r = RunTool(root, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("データフォルダは kav34 (pid"), std::string::npos) << r.err;
  }
  testing::CliRun read = RunTool(root, {"payouts", "3"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(testing::Lines(read.out).size(), 30u);

  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), history);
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), settings);
  EXPECT_TRUE(fs::exists(Data(".WKAVD3.DAT.a1B2c3")));
}

// The settings' counts do not describe the files after a crash between
// the history write and the settings write; the backup rule looks at the
// draws in the files instead.
TEST_F(DataSafetyTest, BackupRuleNeverRevertsNewDrawsOrCorrections) {
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  WriteBytes(Data("WKAVPW.kav"), SettingsBytes({"", "", "", "", "", "", " 30", " 30"}));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(30, 3));
  WriteBytes(Data("WKAVD4.kav"), HistoryBytes(30, 4));
  // Draw 31 of both games reached the histories, the settings still say 30.
  WriteBytes(Data("WKAVD3.DAT"), HistoryBytes(31, 3));
  WriteBytes(Data("WKAVD4.DAT"), HistoryBytes(31, 4));
  Start();
  EXPECT_TRUE(s.StartupErrors.empty());
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 31);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(31, 3));
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, " 31");

  // A correction with equal counts survives every later start.
  std::string corrected = HistoryBytes(30, 4);
  corrected.replace(corrected.find("100500"), 6, "999900");
  WriteBytes(Data("WKAVD4.DAT"), corrected);
  WriteBytes(Data("WKAVD3.DAT"), HistoryBytes(30, 3));
  Start();
  Start();
  EXPECT_EQ(s.Game(GameKind::Numbers4).Payouts[5], "999900");
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), corrected);
}

struct HostileCase {
  const char* name;
  void (*damage)(const TempRoot&);
  std::string error;  // the one start-up error, "" for none
  bool histories_loaded;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFolderTest : public DataSafetyTest,
                          public ::testing::WithParamInterface<HostileCase> {};

// Start-up finishes (a FIFO or an endless device would block or fill memory),
// names the file, and a save of everything leaves the odd file as it was.
TEST_P(HostileFolderTest, StartUpReportsAndNeverBlocks) {
  const HostileCase& c = GetParam();
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  c.damage(root);
  struct stat before {};
  lstat(Data("WKAVD3.DAT").c_str(), &before);
  Start();
  if (c.error.empty()) {
    EXPECT_TRUE(s.StartupErrors.empty()) << s.StartupErrors.front();
  } else {
    ASSERT_EQ(s.StartupErrors.size(), 1u);
    EXPECT_EQ(s.StartupErrors[0], c.error);
  }
  EXPECT_EQ(s.HistoriesLoaded, c.histories_loaded);
  EXPECT_LT(s.Game(GameKind::Numbers3).Numbers.size(), 20000u);
  // Whether the saves succeed does not matter: the odd file must stay.
  (void)SaveDrawHistory(s, GameKind::Numbers3);
  (void)SaveSettings(s);
  struct stat after {};
  lstat(Data("WKAVD3.DAT").c_str(), &after);
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
  if (!c.histories_loaded) {
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileFolderTest,
    ::testing::Values(
        // The counts of the settings never size anything before the file is read.
        HostileCase{"HugeCountInTheSettings",
                    [](const TempRoot& r) {
                      WriteBytes(r.DataDir() + "WKAVPW.DAT",
                                 SettingsBytes({"", "", "", "", "", "", " 2147483647", " 100000000",
                                                "111000", "111000"}));
                    },
                    "", true},
        HostileCase{"HistoryIsAFifo",
                    [](const TempRoot& r) {
                      fs::remove(r.DataDir() + "WKAVD3.DAT");
                      mkfifo((r.DataDir() + "WKAVD3.DAT").c_str(), 0644);
                    },
                    "WKAVD3.DAT は通常のファイルではないため読みません", false},
        HostileCase{"HistoryLinksToAnEndlessDevice",
                    [](const TempRoot& r) {
                      fs::remove(r.DataDir() + "WKAVD3.DAT");
                      fs::create_symlink("/dev/zero", r.DataDir() + "WKAVD3.DAT");
                    },
                    "WKAVD3.DAT は通常のファイルではないため読みません", false},
        HostileCase{"HistoryIsAFolder",
                    [](const TempRoot& r) {
                      fs::remove(r.DataDir() + "WKAVD3.DAT");
                      fs::create_directory(r.DataDir() + "WKAVD3.DAT");
                    },
                    "WKAVD3.DAT は通常のファイルではないため読みません", false},
        HostileCase{"HistoryOverSixteenMegabytes",
                    [](const TempRoot& r) {
                      fs::resize_file(r.DataDir() + "WKAVD3.DAT", 17 * 1024 * 1024);
                    },
                    "WKAVD3.DAT は大きすぎるため読みません (16 MB まで)", false},
        HostileCase{"HistoryWithMoreThan9999Draws",
                    [](const TempRoot& r) {
                      WriteBytes(r.DataDir() + "WKAVD3.DAT", HistoryBytes(10001, 3));
                    },
                    "WKAVD3.DAT 10000行目: 抽選回は 9999 までです", false}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Callers tell a missing file from a broken one by the kind, not the text.
TEST_F(DataSafetyTest, FailuresCarryTheirKind) {
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  mkfifo(Data("fifo").c_str(), 0644);
  WriteBytes(Data("WKAVD4.DAT"), "\"1234\"\r\n");
  DataFolderLock holder, second;
  ASSERT_TRUE(holder.Acquire(root.DataDir(), "kav34", 0).ok());
  std::string bytes;
  int records = 0;
  s.Folder.DataDir = root.DataDir();
  const struct {
    Status status;
    ErrorKind kind;
  } cases[] = {
      {ReadWholeFile(Data("absent"), &bytes), ErrorKind::kNotFound},
      {ReadWholeFile(Data("fifo"), &bytes), ErrorKind::kUnreadable},
      {LoadDrawHistory(s, GameKind::Numbers4, &records), ErrorKind::kInvalid},
      {WriteFileAtomically(RealFiles(), Data("fifo"), "x"), ErrorKind::kWriteFailed},
      {second.Acquire(root.DataDir(), "kav34-cli add", 0), ErrorKind::kBusy},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.status.ok());
    EXPECT_EQ(c.status.kind(), c.kind) << c.status.message();
  }
}

TEST_F(DataSafetyTest, MissingSettingsAreNeverWrittenBlankNorCopiedOverTheInstallCopy) {
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  fs::remove(Data("WKAVPW.DAT"));
  WriteBytes(root.CopiesDir() + "WKAVD3.kav", "old");
  Start();
  EXPECT_EQ(s.StartupErrors, std::vector<std::string>{"WKAVPW.DAT がありません"});
  EXPECT_FALSE(SaveSettings(s).ok());
  EXPECT_FALSE(RefreshInstallCopies(s).ok());
  EXPECT_FALSE(fs::exists(Data("WKAVPW.DAT")));
  EXPECT_FALSE(fs::exists(root.CopiesDir() + "WKAVPW.kav"));

  // With an install copy the settings come back from it.
  const std::string copy = SettingsBytes({"", "", "", "from copy", "10", "10", " 30", " 30"});
  WriteBytes(root.CopiesDir() + "WKAVPW.kav", copy);
  Start();
  EXPECT_TRUE(s.StartupErrors.empty()) << s.StartupErrors.front();
  EXPECT_EQ(s.Settings.Version, "from copy");
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), copy);
}

TEST_F(DataSafetyTest, StaleTemporariesOfOurWritesGoAtTheNextStart) {
  testing::MakeDataFolder(root.DataDir(), 30, 30);
  const std::vector<std::string> ours = {Data(".WKAVD3.DAT.Ab12Cd"), Data(".WKAVPW.DAT.zzzzzz"),
                                         Data(".WKAVLEDG.DAT.q9W8e7"),
                                         root.CopiesDir() + ".WKAVD4.kav.000000"};
  const std::vector<std::string> not_ours = {Data(".WKAVD3.DAT.short"), Data(".notes.txt.Ab12Cd"),
                                             Data("WKAVD3.DAT.Ab12Cd"),
                                             Data(".WKAVD3.DAT.Ab12Cd.keep")};
  for (const std::string& path : ours) WriteBytes(path, "half");
  for (const std::string& path : not_ours) WriteBytes(path, "user's");
  fs::create_directory(Data(".WKAVD4.DAT.folder"));
  WriteBytes(root.path() + "/target", "x");
  fs::create_symlink(root.path() + "/target", Data(".WKAVAD3.DAT.linked"));
  Start();
  for (const std::string& path : ours) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : not_ours) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(Data(".WKAVD4.DAT.folder")));
  EXPECT_TRUE(fs::is_symlink(Data(".WKAVAD3.DAT.linked")));
  EXPECT_TRUE(fs::exists(root.path() + "/target"));
}

TEST_F(DataSafetyTest, TempFolderThatIsALinkIsNotEmptied) {
  const std::string real = root.path() + "/precious/";
  WriteBytes(real + "setup.exe", "x");
  WriteBytes(real + "thesis.doc", "x");
  const std::string temp = root.path() + "/Program Files/TEMP/KAV";
  fs::create_directories(root.path() + "/Program Files/TEMP");
  fs::create_directory_symlink(real, temp);
  // The folder path ends in a slash, which makes open() follow the link.
  EXPECT_FALSE(DeleteRegularFilesIn(RealFiles(), temp + "/").ok());
  EXPECT_TRUE(fs::exists(real + "setup.exe"));
  EXPECT_TRUE(fs::exists(real + "thesis.doc"));
}

// A data file is written through a link only to an existing file in the
// same folder: a dangling link or one that leaves the folder could put a
// history (or a layout repaired at start-up) anywhere, over anything.
TEST_F(DataSafetyTest, AWriteThroughALinkStaysInTheFolderOfTheLink) {
  struct Case {
    const char* what;
    std::string link;     // WKAVAD3.DAT's link text
    std::string target;   // the file the link text names, created unless empty
    const char* refusal;  // part of the start-up fault, or "" for a link followed
  } const cases[] = {
      {"a file beside it", "layout3.dat", "layout3.dat", ""},
      {"a dangling link", "WKAVPW.kav", "", "リンク先のファイルがない"},
      {"a file outside", "../../outside.dat", "", "リンク先のファイルがない"},
      {"an existing file outside", "../../outside.dat", "../../outside.dat",
       "フォルダの外を指すリンク"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot fresh;
    testing::MakeDataFolder(fresh.DataDir(), 30, 30);
    for (const char* copy : {"WKAVAD3.kav", "WKAVAD4.kav", "WKAVPW.kav"}) {
      WriteBytes(fresh.CopiesDir() + copy,
                 ReadBytes(fresh.DataDir() + (std::string(copy).substr(0, 6) + ".DAT")));
    }
    const std::string layout = ReadBytes(fresh.DataDir() + "WKAVAD3.DAT");
    fs::remove(fresh.DataDir() + "WKAVAD3.DAT");
    if (!c.target.empty()) WriteBytes(fresh.DataDir() + c.target, layout);
    fs::create_symlink(c.link, fresh.DataDir() + "WKAVAD3.DAT");
    s = SharedState();
    s.Folder.RootDir = fresh.path();
    RunStartUp(s, launcher);
    // What start-up and a save of the layout say.
    std::string faults;
    for (const std::string& e : s.StartupErrors) faults += e + "\n";
    faults += SaveLayout(s, GameKind::Numbers3).message();
    EXPECT_TRUE(fs::is_symlink(fresh.DataDir() + "WKAVAD3.DAT"));
    EXPECT_FALSE(fs::exists(fresh.DataDir() + "WKAVPW.kav")) << "written through the link";
    if (c.target.empty()) {
      EXPECT_FALSE(fs::exists(fresh.path() + "/outside.dat"));
    }
    if (*c.refusal == '\0') {
      EXPECT_EQ(faults, "");
    } else {
      EXPECT_NE(faults.find(std::string("WKAVAD3.DAT は") + c.refusal), std::string::npos)
          << faults;
    }
    if (!c.target.empty()) {
      EXPECT_EQ(ReadBytes(fresh.DataDir() + c.target), layout);
    }
  }
}

// A file the user set read-only is refused by name, never replaced; a file
// its own reader would refuse (over 16 MB) is never written; a file the user
// chose for an export may lie behind a link that leaves its folder.
TEST_F(DataSafetyTest, ReadOnlyAndUnreadableWritesAreRefusedByName) {
  fs::create_directories(root.DataDir());
  WriteBytes(Data("WKAVD3.DAT"), "old");
  chmod(Data("WKAVD3.DAT").c_str(), 0444);
  Status refused = WriteFileAtomically(RealFiles(), Data("WKAVD3.DAT"), "new");
  EXPECT_EQ(refused.message(), "WKAVD3.DAT は読み取り専用のため書き込みません");
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), "old");

  refused = WriteFileAtomically(RealFiles(), Data("WKAVD4.DAT"),
                                std::string(static_cast<size_t>(kMaxReadBytes) + 1, 'x'));
  EXPECT_NE(refused.message().find("WKAVD4.DAT は 16 MB を超えるため"), std::string::npos)
      << refused.message();
  EXPECT_FALSE(fs::exists(Data("WKAVD4.DAT")));

  WriteBytes(root.path() + "/elsewhere/out.csv", "old");
  fs::create_symlink("../elsewhere/out.csv", root.path() + "/Program Files/out.csv");
  EXPECT_TRUE(WriteChosenFile(RealFiles(), root.path() + "/Program Files/out.csv", "new").ok());
  EXPECT_EQ(ReadBytes(root.path() + "/elsewhere/out.csv"), "new");
}

// The lock file is anyone's to write: its text reaches the user without
// control characters, and a holder named there whose process is gone is
// named as such.
TEST_F(DataSafetyTest, TheLockHoldersTextIsFilteredAndAGoneHolderNamedSo) {
  fs::create_directories(root.DataDir());
  DataFolderLock first, second;
  ASSERT_TRUE(first.Acquire(root.DataDir(), "kav34", 0).ok());
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  WriteBytes(Data(kLockFileName),
             "kav34\x1b]0;owned\x07 (pid " + std::to_string(gone) + ")\t2026-01-02 03:04:05\n");
  const std::string message = second.Acquire(root.DataDir(), "kav34-cli add", 0).message();
  EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
  EXPECT_EQ(message.find('\x07'), std::string::npos) << message;
  EXPECT_NE(message.find("kav34?]0;owned? (pid " + std::to_string(gone) + ") は終了しています"),
            std::string::npos)
      << message;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    if (value != nullptr) saved_ = value;
    had_ = value != nullptr;
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(DefaultRootTest, NeverRelativeToTheWorkingFolder) {
  ScopedEnv home("HOME"), xdg("XDG_DATA_HOME");
  std::string root;
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  ASSERT_TRUE(DefaultRootDir(&root).ok());
  EXPECT_EQ(root, "/srv/data/kav34");
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", "/home/player", 1);
  ASSERT_TRUE(DefaultRootDir(&root).ok());
  EXPECT_EQ(root, "/home/player/.local/share/kav34");
  // Neither set: the home folder of the user's entry in the password database.
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  ASSERT_TRUE(DefaultRootDir(&root).ok());
  EXPECT_EQ(root.front(), '/');
  EXPECT_EQ(root.substr(root.size() - 19), "/.local/share/kav34");
}

}  // namespace
}  // namespace kav34
