/*
 * Drives the tool's add, correct and import commands against a temporary data folder seeded with
 * 20 Numbers3 and 30 Numbers4 draws, then compares the history and settings files byte for byte.
 * Each refusal test reads the files before the refused commands and checks them again afterwards,
 * so a refused command must leave WKAVD3.DAT, WKAVD4.DAT and WKAVPW.DAT exactly as they were. In
 * the cases shown, bad values given to add and correct end with status 1, while usage errors and
 * bad import files end with status 2.
 */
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

// Each test gets a fresh temporary root whose data folder holds 20 Numbers3 and 30 Numbers4 draws,
// so the next Numbers3 draw is 21.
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
  // Both refusals leave the history byte for byte as it was read before them.
  EXPECT_EQ(Data("WKAVD3.DAT"), history);
  // With --gap, draw 21 is stored as a record of two empty quoted fields and draw 22 follows it.
  // The payout argument 1234 is written as 123400, so add takes its payout in hundreds of yen.
  CliRun r = Cli({"add", "3", "22", "045", "1234", "--gap"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "n3_count: 22\n");
  EXPECT_EQ(Data("WKAVD3.DAT"), HistoryBytes(20, 3) + "\"\",\"\"\r\n\"045\",\"123400\"\r\n");
  // The settings file holds both counts as space-padded quoted lines: Numbers3 is now 22 and
  // Numbers4 is still 30.
  EXPECT_NE(Data("WKAVPW.DAT").find("\" 22\"\r\n\" 30\"\r\n"), std::string::npos);
}

TEST_F(CliEntryTest, CorrectReplacesAStoredDraw) {
  // Draw 2 of the Numbers4 history is overwritten in place. The payout 99999 is stored as 9999900,
  // in the same hundreds-of-yen unit that add uses.
  CliRun r = Cli({"correct", "4", "2", "0000", "99999"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string expected = HistoryBytes(30, 4);
  const std::string second = "\"" + std::string("5838") + "\",\"100200\"\r\n";
  // The expected bytes are the generated history with one record swapped, so the test stops here
  // if that record is not in it.
  ASSERT_NE(expected.find(second), std::string::npos);
  expected.replace(expected.find(second), second.size(), "\"0000\",\"9999900\"\r\n");
  EXPECT_EQ(Data("WKAVD4.DAT"), expected);
}

TEST_F(CliEntryTest, BadEntriesAreRefusedAndNothingIsWritten) {
  const std::string history3 = Data("WKAVD3.DAT"), history4 = Data("WKAVD4.DAT");
  const std::string settings = Data("WKAVPW.DAT");
  // Status 1 marks a complete command with a bad value: a number of the wrong length or with a
  // letter, a draw outside 1 to 9999, draw 20 already stored, draw 21 corrected before it exists,
  // or a rejected payout. Status 2 marks an unknown game or a missing argument.
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"add", "3", "21", "12", "1234"}, 1},
      {{"add", "3", "21", "0451", "1234"}, 1},
      {{"add", "4", "31", "12a4", "1234"}, 1},
      {{"add", "3", "0", "045", "1234"}, 1},
      {{"add", "3", "10000", "045", "1234"}, 1},
      {{"add", "3", "-3", "045", "1234"}, 1},
      {{"add", "3", "20", "045", "1234"}, 1},
      {{"correct", "3", "21", "045", "1234"}, 1},
      {{"add", "4", "31", "1234", "12"}, 1},
      {{"add", "3", "21", "045", "12\"4"}, 1},
      {{"add", "5", "21", "045", "1234"}, 2},
      {{"add", "3", "21", "045"}, 2},
      // A payout of 10^9 yen or more: no window shows it, no sum takes it.
      {{"add", "3", "21", "045", "10000000"}, 1},
      {{"add", "3", "21", "045", "1234567890123"}, 1},
  };
  for (const Case& c : cases) {
    CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args[2] << " " << c.args[3];
    // Every refusal, whatever its status, must also say why on stderr.
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(Data("WKAVD3.DAT"), history3);
  EXPECT_EQ(Data("WKAVD4.DAT"), history4);
  EXPECT_EQ(Data("WKAVPW.DAT"), settings);
}

// The lines arrive out of draw order, yet the history comes out as draws 21, 22 and 23 without
// --gap, because a later line of the same file names draw 22. The tool reports two draws added and
// one corrected.
TEST_F(CliEntryTest, ImportChecksEveryLineBeforeWritingOnce) {
  const std::string file = root.path() + "/new.csv";
  WriteBytes(file, "draw,number,payout_yen\n21,045,123400\n23,999,50000\n22,123,4500\n");
  CliRun r = Cli({"import", "3", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added: 2\ncorrected: 1\nn3_count: 23\n");
  EXPECT_EQ(
      Data("WKAVD3.DAT"),
      HistoryBytes(20, 3) + "\"045\",\"123400\"\r\n\"123\",\"4500\"\r\n\"999\",\"50000\"\r\n");

  // Every file from here on is refused, so the history read now must survive all the cases.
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
  // Errors name the file's base name and a 1-based line. The first case shows that a good first
  // line is not written when the second line fails.
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    CliRun bad = Cli({"import", "3", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, std::string("kav34-cli: new.csv ") + c.error + "\n");
  }
  EXPECT_EQ(Data("WKAVD3.DAT"), history);
}

// The first line is a header only when it names the columns; any other
// line is a draw, whatever it starts with. A result far past the end is a
// gap the user must ask for, as add asks.
TEST_F(CliEntryTest, ImportKnowsItsHeaderByNameAndLeavesNoDrawsEmptyUnasked) {
  const std::string file = root.path() + "/new.csv";
  const std::string history = Data("WKAVD3.DAT");
  struct Case {
    std::string bytes;
    std::vector<std::string> options;
    int status;
    const char* says;  // the output, or part of the refusal
  } const cases[] = {
      {"\xEF\xBB\xBF"
       "21,045,123400\n",
       {},
       0,
       "added: 1\n"},
      {" 21,045,123400\n", {}, 0, "added: 1\n"},
      {"\xEF\xBB\xBF Draw , Number,PAYOUT_YEN\r\n21,045,123400\r\n", {}, 0, "added: 1\n"},
      {"回,当選番号,配当\n21,045,123400\n", {}, 2, "1行目: 抽選回は 1 から 9999 です (回)"},
      {"9999,123,45600\n",
       {},
       2,
       "1行目: 抽選回 9999 を登録すると第21回から第9998回までの 9978 回が空のまま残ります "
       "(空けるときは --gap)"},
      {"21,045,123400\n23,111,10000\n25,222,20000\n",
       {},
       2,
       "2行目: 抽選回 23 を登録すると第22回が空のまま残ります"},
      {"21,045,123400\n23,111,10000\n", {"--gap"}, 0, "added: 2\n"},
      {"21,045,123456789000\n", {}, 2, "1行目: 配当金は百円単位の円の数字です"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Each case restarts from the same history and folder, because a successful case lengthens the
    // history and would shift the next draw for the case after it.
    WriteBytes(root.DataDir() + "WKAVD3.DAT", history);
    testing::MakeDataFolder(root.DataDir(), 20, 30);
    WriteBytes(file, c.bytes);
    std::vector<std::string> args = {"import", "3", file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliRun r = Cli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // A success is matched in stdout and a refusal in stderr. A refusal must also leave the
    // history untouched, and a success must have stored draw 21's line.
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos) << r.out << r.err;
    if (c.status != 0) {
      EXPECT_EQ(Data("WKAVD3.DAT"), history);
    } else {
      EXPECT_NE(Data("WKAVD3.DAT").find("\"045\",\"123400\""), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kav34
