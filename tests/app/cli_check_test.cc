/*
 * Runs the command-line tool through RunTool against temporary roots and checks its exit status,
 * stdout and stderr. Roots either keep the installed real history or get the small Numbers3
 * history that MakeSmallFolder writes. The payouts tests check the listing and its CSV. The check
 * tests judge up to five rows of boxes against a draw's stored number. The refused tests check
 * that bad command lines give status 2 with the usage text, and that draws outside the history
 * give status 1 without it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::Lines;
using testing::MakeDataFolder;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

// A Numbers3 history with a skipped draw and a payout too long for the list.
void MakeSmallFolder(const TempRoot& root) {
  // The 5 and 2 match the ranges the refusals report: draws 1..5 for Numbers3 and 1..2 for
  // Numbers4.
  MakeDataFolder(root.DataDir(), 5, 2);
  // Draw 2 (empty) and draw 4 (seven-digit payout) are the two draws later missing from both the
  // list and the CSV.
  WriteBytes(root.DataDir() + "WKAVD3.DAT",
             "\"045\",\"9000\"\r\n"
             "\"\",\"\"\r\n"
             "\"000\",\"90000\"\r\n"
             "\"123\",\"1234567\"\r\n"
             "\"112\",\"123456\"\r\n");
}

// The installed default history holds the real results: draw 1 of
// Numbers3 is 191 (119,800 yen), of Numbers4 1149 (942,600 yen).
TEST(CliPayoutsTest, ListsEveryDrawOfTheRealHistory) {
  TempRoot root;
  for (const auto& [game, first] : {std::pair<std::string, std::string>{"3", "0001  191  119,800"},
                                    {"4", "0001  1149    942,600"}}) {
    CliRun r = RunTool(root, {"payouts", game});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = Lines(r.out);
    // One line per draw: all 7054 draws of the real history have a payout that fits the list.
    ASSERT_EQ(lines.size(), 7054u);
    EXPECT_EQ(lines.front(), first);
    EXPECT_EQ(lines.back().substr(0, 6), "7054  ");
  }
}

TEST(CliPayoutsTest, DrawsWithoutALineAreLeftOut) {
  TempRoot root;
  MakeSmallFolder(root);
  CliRun r = RunTool(root, {"payouts", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The draw is zero-padded to four digits, and the payout is right-aligned with thousands
  // separators.
  EXPECT_EQ(r.out,
            "0001  045    9,000\n"
            "0003  000   90,000\n"
            "0005  112  123,456\n");
}

TEST(CliPayoutsTest, CsvHasTheDrawsOfTheListWithTheirPayoutsInYen) {
  TempRoot root;
  MakeSmallFolder(root);
  // Same draws as the list, but payouts are written as plain yen without separators.
  CliRun r = RunTool(root, {"payouts", "3", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "draw,number,payout_yen\n"
            "1,045,9000\n"
            "3,000,90000\n"
            "5,112,123456\n");
}

struct CheckCase {
  std::vector<std::string> args;
  std::string out;
};

class CliCheckTest : public ::testing::TestWithParam<CheckCase> {};

// After one result text per row, "empty: N" names the first unused row, counted from 1; five rows
// leave no empty line. A row of only empty boxes ends the input, so ",, 1,9,1" reports "empty: 1"
// and ignores the later row.
TEST_P(CliCheckTest, PrintsTheResultTextsAndTheFirstEmptyRow) {
  // Static, so every parameter shares one root and the history is installed once.
  static TempRoot root;  // the real history, installed once
  CliRun r = RunTool(root, GetParam().args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, GetParam().out);
}

// A row with a blank box, or with a full-width digit, is still judged and gets a result text
// rather than being refused.
INSTANTIATE_TEST_SUITE_P(
    RealDrawOne, CliCheckTest,
    ::testing::Values(
        CheckCase{{"check", "3", "1", "straight", "1,9,1"}, " ストレ-ト\nempty: 2\n"},
        CheckCase{{"check", "3", "1", "box", "1,9,1", "9,1,1"},
                  " ボックスＳ\n ボックス\nempty: 3\n"},
        CheckCase{{"check", "3", "0001", "set", "1,1,9", ",,", "1,9,1"}, " セットＢ\nempty: 2\n"},
        CheckCase{{"check", "3", "1", "mini", ",9,1"}, " ミニ\nempty: 2\n"},
        CheckCase{{"check", "3", "1", "box", "1,,9"}, " * * *\nempty: 2\n"},
        CheckCase{{"check", "3", "1", "straight"}, "empty: 1\n"},
        CheckCase{{"check", "3", "1", "straight", ",,", "1,9,1"}, "empty: 1\n"},
        CheckCase{
            {"check", "4", "1", "straight", "1,1,4,9", "1,1,4,9", "9,4,1,1", "7,7,7,7", "1,1,4,"},
            " ストレート\n ストレート\n * * * * *\n * * * * *\n * * * * *\n"},
        CheckCase{{"check", "4", "1", "set", "1,1,4,9", "9,4,1,1", "0,0,0,0"},
                  " セットＳ\n セットＢ\n * * * * *\nempty: 4\n"},
        CheckCase{{"check", "3", "1", "straight", "1,9,１"}, " * * * * *\nempty: 2\n"}));

// Command lines that can never be right are usage errors (status 2); a
// draw the history does not hold is reported with status 1.
struct RefusedCase {
  std::vector<std::string> args;
  int status;
  std::string message;
};

class CliCheckRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliCheckRefusedTest, SaysWhyOnStderr) {
  static TempRoot root;
  // The lambda runs only on first use, so the small folder is written once for all refused cases;
  // it returns a bool because ASSERT cannot be used there.
  static const bool made = [] {
    MakeSmallFolder(root);
    return true;
  }();
  ASSERT_TRUE(made);
  const RefusedCase& c = GetParam();
  CliRun r = RunTool(root, c.args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // The usage text must appear for status 2 and must not appear for status 1.
  EXPECT_EQ(r.err.find("usage: kav34-cli") != std::string::npos, c.status == 2) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliCheckRefusedTest,
    ::testing::Values(
        RefusedCase{{"check", "3", "1"}, 2, "check: expected G DRAW TYPE ROW..."},
        RefusedCase{{"check", "5", "1", "box", "1,2,3"}, 2, "the game must be 3 or 4"},
        RefusedCase{{"check", "3", "one", "box", "1,2,3"}, 2, "DRAW must be a number"},
        RefusedCase{{"check", "3", "1", "quick", "1,2,3"}, 2, "TYPE must be"},
        RefusedCase{{"check", "4", "1", "mini", "1,2,3,4"}, 2, "mini is a Numbers3 bet"},
        RefusedCase{
            {"check", "3", "1", "box", "1,2,3", "1,2,3", "1,2,3", "1,2,3", "1,2,3", "1,2,3"},
            2,
            "at most 5 rows"},
        RefusedCase{{"check", "3", "1", "box", "1,2"}, 2, "row '1,2' needs 3 boxes"},
        RefusedCase{{"check", "3", "1", "box", "1,2,3,4"}, 2, "needs 3 boxes"},
        RefusedCase{{"check", "4", "1", "box", "1,2,3"}, 2, "needs 4 boxes"},
        RefusedCase{{"check", "3", "1", "box", ""}, 2, "needs 3 boxes"},
        RefusedCase{{"check", "3", "1", "box", "12,3,"}, 2, "box '12' of row '12,3,'"},
        RefusedCase{{"payouts"}, 2, "payouts: expected the game"},
        RefusedCase{{"payouts", "3", "4"}, 2, "payouts: expected the game"},
        RefusedCase{{"check", "3", "0", "box", "1,2,3"}, 1, "draw 0 is not in 1..5"},
        RefusedCase{{"check", "3", "6", "box", "1,2,3"}, 1, "draw 6 is not in 1..5"},
        RefusedCase{{"check", "4", "-3", "box", "1,2,3,4"}, 1, "draw -3 is not in 1..2"},
        // A skipped draw has no number to judge against, rather than a miss.
        RefusedCase{{"check", "3", "2", "straight", "1,2,3"}, 1, "draw 2 has no winning number"}));

TEST(CliCheckSmallFolderTest, JudgesAgainstTheStoredNumberOfTheDraw) {
  TempRoot root;
  MakeSmallFolder(root);
  // Draw 5's stored number is 112, so the four rows hold the same digits in two orders, a
  // different digit mix, and a full miss.
  CliRun r = RunTool(root, {"check", "3", "5", "box", "2,1,1", "1,1,2", "1,2,2", "1,1,1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, " ボックス\n ボックスＳ\n * * *\n * * * * *\nempty: 5\n");
  // As CSV: the texts without the blank that places them, the empty row
  // with an empty result.
  r = RunTool(root, {"check", "3", "5", "box", "2,1,1", "1,1,2", "1,2,2", "1,1,1", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  // CSV rows are numbered from 1, and the first empty row is listed as row 5 with an empty result.
  EXPECT_EQ(r.out, "row,result\n1,ボックス\n2,ボックスＳ\n3,* * *\n4,* * * * *\n5,\n");
}

}  // namespace
}  // namespace kav34
