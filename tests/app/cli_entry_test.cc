#include <gtest/gtest.h>

#include <sstream>

#include "app/cli.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::HistoryBytes;
using testing::ReadBytes;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

class CliEntryTest : public ::testing::Test {
 protected:
  CliEntryTest() { testing::MakeDataFolder(root.DataDir(), 20, 30); }
  CliRun Cli(std::vector<std::string> args) { return RunTool(root, args); }
  std::string Data(const char* name) { return ReadBytes(root.DataDir() + name); }

  TempRoot root;
};

TEST_F(CliEntryTest, AddAppendsAndSavesHistoryAndCount) {
  // Past the next draw only when told to leave the draws between empty.
  const std::string history = Data("WKAVD3.DAT");
  CliRun refused = Cli({"add", "3", "22", "045", "1234"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("抽選回 22 を登録すると第21回が空のまま残ります"), std::string::npos)
      << refused.err;
  EXPECT_NE(
      Cli({"add", "3", "25", "045", "1234"}).err.find("第21回から第24回までの 4 回が空のまま"),
      std::string::npos);
  EXPECT_EQ(Data("WKAVD3.DAT"), history);
  CliRun r = Cli({"add", "3", "22", "045", "1234", "--gap"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "n3_count: 22\n");
  EXPECT_EQ(Data("WKAVD3.DAT"), HistoryBytes(20, 3) + "\"\",\"\"\r\n\"045\",\"123400\"\r\n");
  EXPECT_NE(Data("WKAVPW.DAT").find("\" 22\"\r\n\" 30\"\r\n"), std::string::npos);
}

TEST_F(CliEntryTest, CorrectReplacesAStoredDraw) {
  CliRun r = Cli({"correct", "4", "2", "0000", "99999"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string expected = HistoryBytes(30, 4);
  const std::string second = "\"" + std::string("5838") + "\",\"100200\"\r\n";
  ASSERT_NE(expected.find(second), std::string::npos);
  expected.replace(expected.find(second), second.size(), "\"0000\",\"9999900\"\r\n");
  EXPECT_EQ(Data("WKAVD4.DAT"), expected);
}

TEST_F(CliEntryTest, BadEntriesAreRefusedAndNothingIsWritten) {
  const std::string history3 = Data("WKAVD3.DAT"), history4 = Data("WKAVD4.DAT");
  const std::string settings = Data("WKAVPW.DAT");
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"add", "3", "21", "12", "1234"}, 1},     {{"add", "3", "21", "0451", "1234"}, 1},
      {{"add", "4", "31", "12a4", "1234"}, 1},   {{"add", "3", "0", "045", "1234"}, 1},
      {{"add", "3", "10000", "045", "1234"}, 1}, {{"add", "3", "-3", "045", "1234"}, 1},
      {{"add", "3", "20", "045", "1234"}, 1},    {{"correct", "3", "21", "045", "1234"}, 1},
      {{"add", "4", "31", "1234", "12"}, 1},     {{"add", "3", "21", "045", "12\"4"}, 1},
      {{"add", "5", "21", "045", "1234"}, 2},    {{"add", "3", "21", "045"}, 2},
  };
  for (const Case& c : cases) {
    CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args[2] << " " << c.args[3];
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(Data("WKAVD3.DAT"), history3);
  EXPECT_EQ(Data("WKAVD4.DAT"), history4);
  EXPECT_EQ(Data("WKAVPW.DAT"), settings);
}

TEST_F(CliEntryTest, ImportChecksEveryLineBeforeWritingOnce) {
  const std::string file = root.path() + "/new.csv";
  WriteBytes(file, "draw,number,payout_yen\n21,045,123400\n23,999,50000\n22,123,4500\n");
  CliRun r = Cli({"import", "3", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added: 2\ncorrected: 1\nn3_count: 23\n");
  EXPECT_EQ(
      Data("WKAVD3.DAT"),
      HistoryBytes(20, 3) + "\"045\",\"123400\"\r\n\"123\",\"4500\"\r\n\"999\",\"50000\"\r\n");

  const std::string history = Data("WKAVD3.DAT");
  struct Case {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"24,111,10000\n25,11,10000\n", "2行目: 当選番号は 3 桁の数字です (11)"},
      {"24,111,10050\n", "1行目: 配当金は百円単位の円の数字です (10050)"},
      {"24,111\n", "1行目: DRAW,NUMBER,PAYOUT_YEN の3項目が必要です"},
      {"0,111,10000\n", "1行目: 抽選回は 1 から 9999 です (0)"},
      {"24,111,\x82\xA0\n", "1行目: 配当金は百円単位の円の数字です (あ)"},
  };
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    CliRun bad = Cli({"import", "3", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, std::string("kav34-cli: new.csv ") + c.error + "\n");
  }
  EXPECT_EQ(Data("WKAVD3.DAT"), history);
}

}  // namespace
}  // namespace kav34
