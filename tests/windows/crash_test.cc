// Every writing action, killed at each of its steps on the disk in turn (a
// write of a temporary file, its flush, a rename, the folder's flush, a
// deletion, a new folder), and in a second round with that step failing as
// a full disk or an I/O error makes it fail while the program goes on: a
// restart must find every draw that reached its file, report nothing that
// is not so, and leave no temporary file behind; every file is as it was or
// as one of the action's writes left it, and an action that failed says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "core/datafiles.h"
#include "core/install.h"
#include "core/lock.h"
#include "core/startup.h"
#include "core/text.h"
#include "ledger/ledger.h"
#include "support/cli_run.h"
#include "support/file_systems.h"
#include "support/ledger_files.h"
#include "support/program.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::Program;
using testing::TempRoot;
using testing::WriteBytes;

// A file's bytes with the entry stamps ("MM-DD-YYYY / HH:MM:SS" in the
// settings) taken out: two runs of an action a second apart write the same.
std::string WithoutStamps(std::string bytes) {
  static const std::regex kStamp("[0-9]{2}-[0-9]{2}-[0-9]{4} / [0-9]{2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(bytes, kStamp, "STAMP");
}

// Lets every step happen and keeps every file a rename puts in place.
class RecordingFiles : public testing::NoSyncFiles {
 public:
  int Rename(const std::string& from, const std::string& to) override {
    written[to].push_back(WithoutStamps(testing::ReadBytes(from)));
    return NoSyncFiles::Rename(from, to);
  }
  std::map<std::string, std::vector<std::string>> written;  // by path, in order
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
  for (int k = 1; k <= s.Game(game).Count; ++k) {
    draws.push_back(std::string(s.Game(game).Numbers[k]) + "," +
                    std::string(s.Game(game).Payouts[k]));
  }
  return draws;
}

// An action returns true when it told the user that everything was saved.
using Action = std::function<bool(const TempRoot&, FileSystem&)>;

bool Cli(const TempRoot& root, FileSystem& files, std::vector<std::string> args) {
  args.insert(args.begin(), {"--root", root.path()});
  std::ostringstream out, err;
  return RunCli(args, out, err, {.files = &files}) == 0;
}

// The desktop program: start-up on the real disk, then the user's clicks
// with the disk that dies or fails. It told the user of no fault, and what
// it holds as saved is what the disk holds: the draws of a game without
// the unsaved mark, and every purchase.
bool Desktop(const TempRoot& root, FileSystem& files, const std::function<void(Program&)>& clicks) {
  Program program(root.path());
  program.state.Folder.Files = &files;
  clicks(program);
  program.Settle();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    if (!program.state.Game(game).Unsaved && program.windows.Find<MainWindow>() != nullptr) {
      EXPECT_EQ(DrawsInMemory(program.state, game), DrawsOnDisk(root, game));
    }
  }
  Ledger on_disk = testing::LedgerIn(root.DataDir());
  Ledger held = program.windows.Book().Get();
  for (Purchase& p : on_disk.purchases) p.results.clear();
  for (Purchase& p : held.purchases) p.results.clear();
  EXPECT_EQ(held, on_disk);
  return program.faults.empty();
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
  bool first_start = false;  // starts on an empty root instead of Prepare's folder
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

// Every file of the data and install-copy folders but the temporaries, by
// path under the root, without their stamps.
std::map<std::string, std::string> FilesOf(const TempRoot& root) {
  std::map<std::string, std::string> files;
  for (const std::string& dir : {root.DataDir(), root.CopiesDir()}) {
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string path = entry.path().string();
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name[0] != '.' && name != kLockFileName) {
        files[path.substr(root.path().size())] = WithoutStamps(testing::ReadBytes(path));
      }
    }
  }
  return files;
}

class CrashTest : public ::testing::TestWithParam<CrashCase> {
 protected:
  void Prepared(const TempRoot& root) const {
    if (!GetParam().first_start) Prepare(root);
  }
};

TEST_P(CrashTest, RestartKeepsEveryDrawThatReachedItsFile) {
  const CrashCase& action = GetParam();
  // The files before the action, and every version the action writes when nothing goes wrong.
  std::map<std::string, std::string> before;
  std::map<std::string, std::vector<std::string>> written;  // by path under the root
  RecordingFiles recording;
  {
    TempRoot r;
    Prepared(r);
    before = FilesOf(r);
    EXPECT_TRUE(action.action(r, recording));
    for (auto& [path, versions] : recording.written) {
      if (path.starts_with(r.path())) written[path.substr(r.path().size())] = versions;
    }
  }
  const size_t original3 = action.first_start ? 0 : static_cast<size_t>(kDraws);
  // Kills first (error 0), then failures of each step.
  for (int error : {0, EIO}) {
    SCOPED_TRACE(error == 0 ? "killed" : "failed");
    bool finished = false;
    int faults = 0;
    for (int steps = 0; !finished && steps < 200; ++steps) {
      SCOPED_TRACE("at step " + std::to_string(steps));
      TempRoot root;
      Prepared(root);
      testing::FaultAtStep files(steps, error);
      const bool reported_saved = action.action(root, files);
      finished = !files.hit();
      if (!finished) ++faults;
      // A failure the user is not told of is one only when it cost something: a write that
      // reached nothing is no loss, but then the files must be as the action leaves them.
      const std::map<std::string, std::string> after = FilesOf(root);
      for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        const std::vector<std::string>& versions = written[path];
        const bool known = (old != before.end() && old->second == bytes) ||
                           std::find(versions.begin(), versions.end(), bytes) != versions.end();
        EXPECT_TRUE(known) << path << " is neither as it was nor as the action writes it";
      }
      // A write that failed at any step, its flushes included, is reported.
      if (error != 0 && !finished && !files.hit_removal()) {
        EXPECT_FALSE(reported_saved) << "a failed write reported as saved";
      }
      if (error != 0 && !finished && reported_saved) {
        for (const auto& [path, versions] : written) {
          if (versions.empty() || path.ends_with(kInstallMark)) continue;
          const auto now = after.find(path);
          ASSERT_NE(now, after.end()) << path << " missing after a failure reported as success";
          EXPECT_EQ(now->second, versions.back())
              << path << " not written after a failure reported as success";
        }
      }
      if (!action.first_start) {
        // No draw the files held before is gone, whatever the action got to.
        ASSERT_GE(DrawsOnDisk(root, GameKind::Numbers3).size(), original3);
        ASSERT_GE(DrawsOnDisk(root, GameKind::Numbers4).size(), static_cast<size_t>(kDraws));
        if (reported_saved && action.name == std::string("CliAdd")) {
          EXPECT_EQ(DrawsOnDisk(root, GameKind::Numbers3).size(), original3 + 1);
        }
      }

      SharedState s;
      s.Folder.RootDir = root.path();
      s.Folder.Files = &testing::NoSync();
      testing::FakeLauncher launcher;
      RunStartUp(s, launcher);
      EXPECT_TRUE(s.StartupErrors.empty()) << s.StartupErrors.front();
      const std::vector<std::string> disk3 = DrawsOnDisk(root, GameKind::Numbers3);
      const std::vector<std::string> disk4 = DrawsOnDisk(root, GameKind::Numbers4);
      if (action.first_start) {
        // An install cut off at any point is completed by the next start.
        EXPECT_EQ(disk3.size(), DefaultResults(GameKind::Numbers3).size());
        EXPECT_EQ(disk4.size(), DefaultResults(GameKind::Numbers4).size());
        EXPECT_FALSE(PathExists(root.DataDir() + kInstallMark));
      }
      // What reached the files before the kill is what the restart holds.
      EXPECT_EQ(DrawsInMemory(s, GameKind::Numbers3), disk3);
      EXPECT_EQ(DrawsInMemory(s, GameKind::Numbers4), disk4);
      EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount,
                CountForm(static_cast<long long>(disk3.size())));
      EXPECT_EQ(s.Settings.Game(GameKind::Numbers4).DrawCount,
                CountForm(static_cast<long long>(disk4.size())));
      // The ledger reads, and its outcomes are those of the draws on disk.
      Ledger ledger;
      const Status read = LoadLedger(s, &ledger);
      EXPECT_TRUE(read.ok()) << read.message();
      for (const Purchase& p : ledger.purchases) {
        for (const DrawResult& r : p.results) {
          const std::vector<std::string>& disk = p.game == GameKind::Numbers3 ? disk3 : disk4;
          ASSERT_LE(static_cast<size_t>(r.draw), disk.size());
        }
      }
      // The reminder only when the games really differ in length.
      EXPECT_EQ(s.StartupMessage.empty(), disk3.size() == disk4.size());
      for (const std::string& dir : {root.DataDir(), root.CopiesDir()}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
          EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        }
      }
    }
    EXPECT_TRUE(finished) << "the action never ran to its end";
    RecordProperty(error == 0 ? "kill_points" : "failure_points", faults);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWritingAction, CrashTest,
    ::testing::Values(
        CrashCase{
            "FirstStart",
            [](const TempRoot& root, FileSystem& files) { return Cli(root, files, {"info"}); },
            true},
        CrashCase{"CliAdd",
                  [](const TempRoot& root, FileSystem& files) {
                    return Cli(root, files, {"add", "3", "31", "123", "1234"});
                  }},
        CrashCase{"CliCorrect",
                  [](const TempRoot& root, FileSystem& files) {
                    return Cli(root, files, {"correct", "4", "5", "1234", "5678"});
                  }},
        CrashCase{"CliImport",
                  [](const TempRoot& root, FileSystem& files) {
                    const std::string lines = root.path() + "/import.csv";
                    WriteBytes(lines, "31,111,11100\n32,222,22200\n5,333,33300\n");
                    return Cli(root, files, {"import", "3", lines});
                  }},
        CrashCase{"CliPayout",
                  [](const TempRoot& root, FileSystem& files) {
                    return Cli(root, files,
                               {"payout", "4", "5", "--date", "1994-11-04", "--box", "50000"});
                  }},
        // An update from a data set file: the stored draws with their dates
        // and box payouts, and two new draws (the payout file and the
        // history are written one after the other).
        CrashCase{"CliUpdate",
                  [](const TempRoot& root, FileSystem& files) {
                    std::string csv = "draw,date,number,straight,box,set_straight,set_box,mini\n";
                    std::vector<std::string> draws = DrawsOnDisk(root, GameKind::Numbers3);
                    draws.push_back("123,45600");
                    draws.push_back("246,78900");
                    for (size_t k = 0; k < draws.size(); ++k) {
                      csv += std::to_string(k + 1) + ",2026-01-0" + std::to_string(k % 9 + 1) +
                             "," + draws[k] + ",,,,9000\n";
                    }
                    const std::string file = root.path() + "/results.csv";
                    WriteBytes(file, csv);
                    return Cli(root, files, {"update", "3", "--source", file});
                  }},
        CrashCase{"CliLedgerAdd",
                  [](const TempRoot& root, FileSystem& files) {
                    return Cli(root, files, {"ledger", "add", "3", "20", "35", "321", "box"});
                  }},
        CrashCase{"CliExport",
                  [](const TempRoot& root, FileSystem& files) {
                    WriteBytes(root.path() + "/out.csv", "old");
                    const bool ok = Cli(root, files, {"export", "3", root.path() + "/out.csv"});
                    const std::string out = testing::ReadBytes(root.path() + "/out.csv");
                    // The old file or the whole table, never a part of it.
                    const size_t lines =
                        static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
                    EXPECT_TRUE(out == "old" || lines == kDraws + 1) << out;
                    // (A failed flush of the folder is reported with the new file in place.)
                    if (ok) {
                      EXPECT_NE(out, "old");
                    }
                    return ok;
                  }},
        CrashCase{"LedgerPageAdd",
                  [](const TempRoot& root, FileSystem& files) {
                    return Desktop(root, files, [](Program& p) {
                      const std::string added = p.windows.Book().Add(
                          testing::Bought(GameKind::Numbers4, 25, 40, "1234", BetType::Set));
                      if (!added.empty()) p.windows.LogFault(added);
                    });
                  }},
        CrashCase{"CliLedgerRemove",
                  [](const TempRoot& root, FileSystem& files) {
                    return Cli(root, files, {"ledger", "remove", "1"});
                  }},
        CrashCase{"EndOfEntry",
                  [](const TempRoot& root, FileSystem& files) {
                    return Desktop(root, files, [](Program& p) {
                      OpenMenu(p, GameKind::Numbers3);
                      EnterDraw(p, GameKind::Numbers3, "123", "1234");
                      EnterDraw(p, GameKind::Numbers3, "456", "4567");
                      Ui(p.Menu(GameKind::Numbers3)).end_entry_button.UserClick();
                    });
                  }},
        CrashCase{"CorrectionInTheMenu",
                  [](const TempRoot& root, FileSystem& files) {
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
                  [](const TempRoot& root, FileSystem& files) {
                    return Desktop(root, files, [](Program& p) {
                      OpenMenu(p, GameKind::Numbers4);
                      EnterDraw(p, GameKind::Numbers4, "1234", "12345");
                      Ui(p.Main()).end_button.UserClick();
                    });
                  }},
        CrashCase{"GameSwitchAndReset",
                  [](const TempRoot& root, FileSystem& files) {
                    return Desktop(root, files, [](Program& p) {
                      OpenMenu(p, GameKind::Numbers3);
                      OpenMenu(p, GameKind::Numbers4);
                      Ui(p.Main()).reset_button.UserClick();
                    });
                  }}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kav34
