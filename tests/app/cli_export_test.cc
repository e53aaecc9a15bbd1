// export and import of results tables: the shipped results come back byte
// for byte, skipped draws survive the way out and back, and an import never
// empties a stored draw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"
#include "support/build_paths.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::MakeDataFolder;
using testing::ReadBytes;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

std::string Shipped(const std::string& game) {
  return ReadBytes(std::string(build_paths::DataDir()) + "/numbers" + game + "_history.csv");
}

TEST(CliExportTest, TheInstalledHistoryExportsAsTheShippedFileAndImportsBack) {
  TempRoot installed;  // the first start installs the shipped results
  TempRoot empty;
  MakeDataFolder(empty.DataDir(), 0, 0);
  for (const std::string game : {"3", "4"}) {
    const std::string file = installed.path() + "/n" + game + ".csv";
    CliRun exported = RunTool(installed, {"export", game, file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    EXPECT_EQ(ReadBytes(file), Shipped(game));
    EXPECT_EQ(RunTool(installed, {"export", game}).out, Shipped(game));

    CliRun imported = RunTool(empty, {"import", game, file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "added: 7054\ncorrected: 0\nn" + game + "_count: 7054\n");
    EXPECT_EQ(RunTool(empty, {"export", game}).out, Shipped(game));
  }
}

// A Numbers3 history of four draws: 2 and 4 (the last) were skipped.
class CliSkippedDrawsTest : public ::testing::Test {
 protected:
  CliSkippedDrawsTest() {
    MakeDataFolder(root.DataDir(), 4, 0);
    WriteBytes(root.DataDir() + "WKAVD3.DAT",
               "\"045\",\"9000\"\r\n\"\",\"\"\r\n\"000\",\"90000\"\r\n\"\",\"\"\r\n");
  }
  std::string Data(const char* name) { return ReadBytes(root.DataDir() + name); }

  TempRoot root;
  const std::string table = "draw,number,payout_yen\n1,045,9000\n2,,\n3,000,90000\n4,,\n";
};

TEST_F(CliSkippedDrawsTest, SkippedDrawsGoOutAndComeBackAsTheyWere) {
  CliRun exported = RunTool(root, {"export", "3"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, table);

  // Into an empty history: the skipped draws are made again, the last one
  // included, down to the bytes of the history file.
  TempRoot other;
  MakeDataFolder(other.DataDir(), 0, 0);
  const std::string file = other.path() + "/n3.csv";
  WriteBytes(file, table);
  CliRun imported = RunTool(other, {"import", "3", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "added: 2\ncorrected: 0\nn3_count: 4\n");
  EXPECT_EQ(RunTool(other, {"export", "3"}).out, table);
  EXPECT_EQ(ReadBytes(other.DataDir() + "WKAVD3.DAT"), Data("WKAVD3.DAT"));

  // Over the history it came from: the skipped draws are still skipped, and
  // nothing is reported as corrected.
  CliRun again = RunTool(root, {"import", "3", file});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "added: 0\ncorrected: 0\nunchanged: 2\nn3_count: 4\n");
  EXPECT_EQ(RunTool(root, {"export", "3"}).out, table);
}

TEST_F(CliSkippedDrawsTest, SkippedDrawsPastTheEndLengthenTheHistory) {
  const std::string file = root.path() + "/more.csv";
  WriteBytes(file, "draw,number,payout_yen\n5,111,10000\n6,,\n");
  CliRun r = RunTool(root, {"import", "3", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added: 1\ncorrected: 0\nn3_count: 6\n");
  EXPECT_EQ(RunTool(root, {"export", "3"}).out,
            "draw,number,payout_yen\n1,045,9000\n2,,\n3,000,90000\n4,,\n5,111,10000\n6,,\n");
}

TEST_F(CliSkippedDrawsTest, BadFilesAreRefusedWithStatusTwoAndNothingWritten) {
  const std::string history = Data("WKAVD3.DAT"), settings = Data("WKAVPW.DAT");
  const std::string file = root.path() + "/bad.csv";
  struct Case {
    const char* bytes;  // nullptr: no file at all
    std::string error;
  } cases[] = {
      // An empty line never empties a stored draw, nor one an earlier line gives.
      {"draw,number,payout_yen\n2,,\n1,,\n",
       "bad.csv 3行目: 抽選回 1 は結果が登録済みです。空の行では消せません (訂正は番号と配当金で)"},
      {"5,111,10000\n5,,\n",
       "bad.csv 2行目: 抽選回 5 は結果が登録済みです。空の行では消せません (訂正は番号と配当金で)"},
      {"3,000,\n", "bad.csv 1行目: 配当金は百円単位の円の数字です ()"},
      {"2,,\n,,\n", "bad.csv 2行目: 抽選回は 1 から 9999 です ()"},
      // Past the end an empty line lengthens the history only over draws the
      // file names one by one: a lone far line would fill it up to 9999.
      {"9999,,\n",
       "bad.csv 1行目: 抽選回 5 の行がないため、空の行で履歴を抽選回 9999 まで延ばしません"},
      {"5,,\n7,,\n",
       "bad.csv 2行目: 抽選回 6 の行がないため、空の行で履歴を抽選回 7 まで延ばしません"},
      {nullptr, "bad.csv がありません"},
  };
  for (const Case& c : cases) {
    if (c.bytes != nullptr) {
      WriteBytes(file, c.bytes);
    } else {
      std::remove(file.c_str());
    }
    CliRun r = RunTool(root, {"import", "3", file});
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kav34-cli: " + c.error + "\n");
  }
  EXPECT_EQ(Data("WKAVD3.DAT"), history);
  EXPECT_EQ(Data("WKAVPW.DAT"), settings);

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", "5"}, {"export"}, {"export", "3", "--csv"}}) {
    CliRun r = RunTool(root, args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("usage: kav34-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace kav34

namespace kav34 {
namespace {

// An export never lands in the program's folders: named there directly,
// through "..", or through a link, the target is refused and the file there
// stays as it was; anywhere else it is written.
TEST(CliExportTest, ATargetInTheProgramFoldersIsRefused) {
  TempRoot root;
  MakeDataFolder(root.DataDir(), 3, 3);
  const std::string history = ReadBytes(root.DataDir() + "WKAVD3.DAT");
  ASSERT_EQ(symlink((root.DataDir() + "WKAVD3.DAT").c_str(), (root.path() + "/link.csv").c_str()),
            0);
  ASSERT_EQ(symlink(root.DataDir().c_str(), (root.path() + "/data").c_str()), 0);
  struct Case {
    std::string file;
    int status;
  } const cases[] = {
      {root.DataDir() + "WKAVD3.DAT", 1},
      {root.DataDir() + "table.csv", 1},
      {root.CopiesDir() + "WKAVD3.kav", 1},
      {root.path() + "/Program Files (x86)/KAV34/table.csv", 1},
      {root.path() + "/elsewhere/../Program Files/KAV34/WKAVD3.DAT", 1},
      {root.path() + "/link.csv", 1},
      {root.path() + "/data/WKAVD3.DAT", 1},
      {root.path() + "/missing/table.csv", 1},
      {root.path() + "/table.csv", 0},
  };
  ASSERT_EQ(mkdir((root.path() + "/elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root.path() + "/Program Files (x86)").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root.path() + "/Program Files (x86)/KAV34").c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "3", c.file},
          std::vector<std::string>{"ledger", "export", c.file}}) {
      CliRun run = RunTool(root, args);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_EQ(run.err.empty(), c.status == 0) << run.err;
    }
    EXPECT_EQ(ReadBytes(root.DataDir() + "WKAVD3.DAT"), history);
  }
  EXPECT_FALSE(ReadBytes(root.path() + "/table.csv").empty());
}

}  // namespace
}  // namespace kav34
