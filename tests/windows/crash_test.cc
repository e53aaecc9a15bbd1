// Every writing action, killed after each of its steps on the disk in turn
// (a write of a temporary file, a rename, a deletion): a restart must find
// every draw that reached its file before the kill, report nothing that is
// not so, and leave no temporary file behind. The purchase ledger is either
// as it was or as one of the action's saves wrote it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/datafiles.h"
#include "core/startup.h"
#include "core/text.h"
#include "ledger/ledger.h"
#include "support/cli_run.h"
#include "support/program.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::Program;
using testing::TempRoot;
using testing::WriteBytes;

// Lets the first `steps` changes of the disk happen, then "dies": the step
// and everything after it never reach the disk.
class CrashingFiles : public FileLayer {
 public:
  explicit CrashingFiles(int steps) : steps_left_(steps) {}
  bool Allow(FileStep, const std::string&) override {
    if (steps_left_ == 0) crashed_ = true;
    if (crashed_) return false;
    --steps_left_;
    return true;
  }
  bool crashed() const { return crashed_; }

 private:
  int steps_left_;
  bool crashed_ = false;
};

// Lets every step happen and keeps each ledger file a rename puts in place.
class LedgerRecordingFiles : public FileLayer {
 public:
  bool Allow(FileStep step, const std::string& path) override {
    if (step != FileStep::kRename || FileName(path) != kLedgerFile) return true;
    // The temporary file that is about to replace the ledger.
    const std::string temp = std::string(".") + kLedgerFile + ".";
    for (const auto& entry : std::filesystem::directory_iterator(ParentOf(path))) {
      if (entry.path().filename().string().starts_with(temp)) {
        written.push_back(testing::ReadBytes(entry.path().string()));
      }
    }
    return true;
  }
  std::vector<std::string> written;

 private:
  static std::string ParentOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/'));
  }
};

constexpr int kDraws = 30;

// A data folder with everything a write can touch: a backup set that
// matches the working files, install copies, and an installer's leftovers.
void Prepare(const TempRoot& root) {
  const std::string data = root.DataDir();
  testing::MakeDataFolder(data, kDraws, kDraws);
  WriteBytes(data + "WKAVPW.kav", testing::SettingsBytes({"", "", "", "Ver", "10", "10", " 30",
                                                          " 30", "111000", "111000"}));
  WriteBytes(data + "WKAVD3.kav", HistoryBytes(kDraws, 3));
  WriteBytes(data + "WKAVD4.kav", HistoryBytes(kDraws, 4));
  for (const char* name : {"WKAVD3.kav", "WKAVD4.kav", "WKAVPW.kav"}) {
    WriteBytes(root.CopiesDir() + name, testing::ReadBytes(data + name));
  }
  // Purchases over every draw the actions enter or correct.
  WriteBytes(data + kLedgerFile, testing::Sjis("\"P\",1,3,1,40,\"123\",\"straight\",1\r\n"
                                               "\"P\",2,4,1,40,\"1234\",\"box\",1\r\n"));
  const std::string temp = root.path() + "/Program Files/TEMP/KAV/";
  WriteBytes(temp + "setup.exe", "x");
  WriteBytes(temp + "leftover.dll", "x");
}

// The draws of a history file as "number,payout", entry k-1 is draw k.
std::vector<std::string> DrawsOnDisk(const TempRoot& root, GameKind game) {
  DrawColumn numbers, payouts;
  std::vector<std::string> draws;
  int records = 0;
  EXPECT_TRUE(
      ReadHistoryFile(root.DataDir() + HistoryFile(game), &numbers, &payouts, &records).ok());
  for (int k = 1; k <= records; ++k)
    draws.push_back(std::string(numbers[k]) + "," + std::string(payouts[k]));
  return draws;
}

std::vector<std::string> DrawsInMemory(const SharedState& s, GameKind game) {
  std::vector<std::string> draws;
  for (int k = 1; k <= Count(s, game); ++k) {
    draws.push_back(std::string(Numbers(s, game)[k]) + "," + std::string(Payouts(s, game)[k]));
  }
  return draws;
}

// An action returns true when it told the user that it saved.
using Action = std::function<bool(const TempRoot&, FileLayer&)>;

bool Cli(const TempRoot& root, FileLayer& files, std::vector<std::string> args) {
  args.insert(args.begin(), {"--root", root.path()});
  std::ostringstream out, err;
  return RunCli(args, out, err, files) == 0;
}

// The desktop program: start-up on the real disk, then the user's clicks
// with the disk that dies.
bool Desktop(const TempRoot& root, FileLayer& files, const std::function<void(Program&)>& clicks) {
  Program program(root.path());
  program.state.Files = &files;
  clicks(program);
  program.Settle();
  return true;
}

void EnterDraw(Program& p, GameKind game, const char* number, const char* hundreds) {
  GameMenu& menu = p.Menu(game);
  Ui(menu).number_box.UserType(number);
  Ui(menu).payout_box.UserType(hundreds);
  Ui(menu).payout_box.UserKey(13);
}

void OpenMenu(Program& p, GameKind game) {
  (game == GameKind::Numbers3 ? Ui(p.Main()).numbers3_button : Ui(p.Main()).numbers4_button)
      .UserClick();
  p.Settle();
}

struct CrashCase {
  const char* name;
  Action action;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, RestartKeepsEveryDrawThatReachedItsFile) {
  const std::vector<std::string> original3 = [] {
    TempRoot r;
    Prepare(r);
    return DrawsOnDisk(r, GameKind::Numbers3);
  }();
  // The ledger files the action writes when nothing kills it, after the one it starts from.
  const std::vector<std::string> ledgers = [] {
    TempRoot r;
    Prepare(r);
    std::vector<std::string> files = {testing::ReadBytes(r.DataDir() + kLedgerFile)};
    LedgerRecordingFiles recording;
    GetParam().action(r, recording);
    files.insert(files.end(), recording.written.begin(), recording.written.end());
    return files;
  }();
  // Every action but the game switch checks a draw some purchase covers.
  EXPECT_EQ(ledgers.size() > 1, GetParam().name != std::string("GameSwitchAndReset"));
  bool finished = false;
  int kills = 0;
  for (int steps = 0; !finished && steps < 200; ++steps) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    TempRoot root;
    Prepare(root);
    CrashingFiles files(steps);
    const bool reported_saved = GetParam().action(root, files);
    finished = !files.crashed();
    if (!finished) ++kills;
    const std::vector<std::string> disk3 = DrawsOnDisk(root, GameKind::Numbers3);
    const std::vector<std::string> disk4 = DrawsOnDisk(root, GameKind::Numbers4);
    // No draw the files held before is gone, whatever the action got to.
    ASSERT_GE(disk3.size(), original3.size());
    ASSERT_GE(disk4.size(), static_cast<size_t>(kDraws));
    if (reported_saved && GetParam().name == std::string("CliAdd")) {
      EXPECT_EQ(disk3.size(), original3.size() + 1);
    }

    SharedState s;
    s.RootDir = root.path();
    testing::FakeLauncher launcher;
    RunStartUp(s, launcher);
    EXPECT_TRUE(s.StartupErrors.empty()) << s.StartupErrors.front();
    // What reached the files before the kill is what the restart holds.
    EXPECT_EQ(DrawsInMemory(s, GameKind::Numbers3), disk3);
    EXPECT_EQ(DrawsInMemory(s, GameKind::Numbers4), disk4);
    EXPECT_EQ(DrawsOnDisk(root, GameKind::Numbers3), disk3);
    EXPECT_EQ(DrawsOnDisk(root, GameKind::Numbers4), disk4);
    EXPECT_EQ(s.Settings[SettingsLine::kN3DrawCount],
              CountForm(static_cast<long long>(disk3.size())));
    EXPECT_EQ(s.Settings[SettingsLine::kN4DrawCount],
              CountForm(static_cast<long long>(disk4.size())));
    Ledger ledger;
    const Status read = LoadLedger(s, &ledger);
    EXPECT_TRUE(read.ok()) << read.message();
    const std::string ledger_file = testing::ReadBytes(root.DataDir() + kLedgerFile);
    EXPECT_NE(std::find(ledgers.begin(), ledgers.end(), ledger_file), ledgers.end());
    // The reminder only when the games really differ in length.
    EXPECT_EQ(s.StartupMessage.empty(), disk3.size() == disk4.size());
    for (const std::string& dir : {root.DataDir(), root.CopiesDir()}) {
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
      }
    }
  }
  EXPECT_TRUE(finished) << "the action never ran to its end";
  RecordProperty("kill_points", kills);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWritingAction, CrashTest,
    ::testing::Values(CrashCase{"CliAdd",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Cli(root, files, {"add", "3", "31", "123", "1234"});
                                }},
                      CrashCase{"CliCorrect",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Cli(root, files, {"correct", "4", "5", "1234", "5678"});
                                }},
                      CrashCase{"CliImport",
                                [](const TempRoot& root, FileLayer& files) {
                                  const std::string lines = root.path() + "/import.csv";
                                  WriteBytes(lines, "31,111,11100\n32,222,22200\n5,333,33300\n");
                                  return Cli(root, files, {"import", "3", lines});
                                }},
                      CrashCase{"EndOfEntry",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Desktop(root, files, [](Program& p) {
                                    OpenMenu(p, GameKind::Numbers3);
                                    EnterDraw(p, GameKind::Numbers3, "123", "1234");
                                    EnterDraw(p, GameKind::Numbers3, "456", "4567");
                                    Ui(p.Menu(GameKind::Numbers3)).end_entry_button.UserClick();
                                  });
                                }},
                      CrashCase{"CorrectionInTheMenu",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Desktop(root, files, [](Program& p) {
                                    OpenMenu(p, GameKind::Numbers4);
                                    GameMenu& menu = p.Menu(GameKind::Numbers4);
                                    Ui(menu).draw_box.UserReplaceAll("5");
                                    Ui(menu).draw_box.UserKey(13);
                                    Ui(menu).payout_box.UserReplaceAll("9999");
                                    Ui(menu).payout_box.UserKey(13);
                                  });
                                }},
                      CrashCase{"EndAfterEntry",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Desktop(root, files, [](Program& p) {
                                    OpenMenu(p, GameKind::Numbers4);
                                    EnterDraw(p, GameKind::Numbers4, "1234", "12345");
                                    Ui(p.Main()).end_button.UserClick();
                                  });
                                }},
                      CrashCase{"GameSwitchAndReset",
                                [](const TempRoot& root, FileLayer& files) {
                                  return Desktop(root, files, [](Program& p) {
                                    OpenMenu(p, GameKind::Numbers3);
                                    OpenMenu(p, GameKind::Numbers4);
                                    Ui(p.Main()).reset_button.UserClick();
                                  });
                                }}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kav34
