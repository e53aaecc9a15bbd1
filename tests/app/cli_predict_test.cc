/*
 * Runs the tool's predict and backtest commands on a data folder whose Numbers3 history is twelve
 * fixed draws, each paying 1,000,000 yen. For predict, every run prints five rows. The cases shown
 * give the same first three rows whatever the seed, while rows four and five only have to differ
 * in digit sum from every row above them. Bad arguments, ranges with nothing to predict from, and
 * options missing their values are usage errors: status 2, an empty stdout and the usage text on
 * stderr.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::Lines;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

// Adds each character's offset from '0', so it expects digits only: "546" gives 5+4+6 = 15.
int DigitSum(const std::string& row) {
  int sum = 0;
  for (char c : row) sum += c - '0';
  return sum;
}

// A data folder whose Numbers3 history holds the twelve draws of the worked
// examples.
class CliPredictTest : public ::testing::Test {
 protected:
  // Both games get 12 draws. The Numbers3 history is then overwritten with the twelve listed
  // numbers in draw order, as quoted number and payout records with CRLF endings.
  CliPredictTest() {
    testing::MakeDataFolder(root.DataDir(), 12, 12);
    std::string history;
    for (const char* number :
         {"512", "307", "748", "519", "236", "580", "917", "345", "562", "708", "193", "574"}) {
      history += "\"" + std::string(number) + "\",\"1000000\"\r\n";
    }
    WriteBytes(root.DataDir() + "WKAVD3.DAT", history);
  }

  // Prepends the subcommand so that the cases list only predict's own arguments.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "predict");
    return RunTool(root, args);
  }

  TempRoot root;
};

TEST_F(CliPredictTest, PrintsTheFiveRowsOfTheWorkedExamples) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> first_rows;
  };
  // With game 3 and the numbers 3 and 12, the first rows match for seed 5, for seed 0 given before
  // the positional arguments, and for no seed at all.
  const Case cases[] = {
      {{"3", "3", "12", "--seed", "5"}, {"546", "718", "333"}},
      {{"3", "1", "10", "--seed", "5"}, {"512", "106", "237"}},
      {{"--seed", "0", "3", "3", "12"}, {"546", "718", "333"}},
      {{"3", "3", "12"}, {"546", "718", "333"}},  // seeded from the clock
  };
  for (const Case& c : cases) {
    CliRun r = Run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), c.first_rows);
    // Rows 4 and 5 are not fixed. Each must be three digits whose digit sum differs from that of
    // every earlier row.
    for (int row : {3, 4}) {
      ASSERT_EQ(lines[row].size(), 3u) << r.out;
      for (int other = 0; other < row; ++other) {
        EXPECT_NE(DigitSum(lines[row]), DigitSum(lines[other])) << r.out;
      }
    }
  }
}

TEST_F(CliPredictTest, TheSameSeedGivesTheSameRowsAndNumbersFourHasFourDigits) {
  CliRun a = Run({"4", "1", "12", "--seed", "1234"});
  CliRun b = Run({"4", "1", "12", "--seed", "1234"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  std::vector<std::string> lines = Lines(a.out);
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& row : lines) EXPECT_EQ(row.size(), 4u) << row;

  // At least one of six other seeds must change the output, which shows the seed is used.
  bool some_seed_differs = false;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    some_seed_differs |= Run({"4", "1", "12", "--seed", seed}).out != a.out;
  }
  EXPECT_TRUE(some_seed_differs);
}

TEST_F(CliPredictTest, CsvNumbersTheSameFiveRows) {
  CliRun plain = Run({"3", "3", "12", "--seed", "5"});
  CliRun csv = Run({"3", "3", "12", "--csv", "--seed", "5"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = Lines(plain.out);
  ASSERT_EQ(rows.size(), 5u);
  std::string expected = "row,number\n";
  // The CSV numbers the rows from 1, in the order the plain output prints them.
  for (size_t r = 0; r < rows.size(); ++r) expected += std::to_string(r + 1) + "," + rows[r] + "\n";
  EXPECT_EQ(csv.out, expected);
  EXPECT_EQ(Lines(csv.out)[1], "1,546");
}

TEST_F(CliPredictTest, BadArgumentsAreUsageErrors) {
  // Covers missing and extra positionals, an unknown game, non-numbers, zero and negative values,
  // a start after its end, an end of 13 past the twelve stored draws, --seed without a value or
  // with a negative or non-numeric one, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"3"},
      {"3", "1"},
      {"3", "1", "12", "13"},
      {"5", "1", "12"},
      {"three", "1", "12"},
      {"3", "one", "12"},
      {"3", "1", "12x"},
      {"3", "0", "12"},
      {"3", "-9", "0"},
      {"3", "8", "7"},
      {"3", "1", "13"},
      {"3", "1", "12", "--seed"},
      {"3", "1", "12", "--seed", "-1"},
      {"3", "1", "12", "--seed", "many"},
      {"3", "1", "12", "--fast"},
  };
  for (const auto& args : cases) {
    CliRun r = Run(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: kav34-cli"), std::string::npos);
  }
}

// The prediction bought for draws 11 and 12 from the ten draws before each.
TEST_F(CliPredictTest, BacktestPrintsATableOrOneCsvLinePerDraw) {
  CliRun table = RunTool(root, {"backtest", "3", "11", "12", "--seed", "5"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("抽選 11-12: 2 回購入 (検索数 10"), std::string::npos) << table.out;
  // This folder has no payout files: every payout but the straight is
  // theoretical. The random player's expectation says on how many draws;
  // the rows' winnings say so only for wins paid that way.
  for (const char* bet : {"ストレート: ", "ボックス: ", "セット: ", "ミニ: "}) {
    EXPECT_NE(table.out.find(bet), std::string::npos) << bet;
  }
  // Counts the theoretical-payout marker. Starting each search one past the last hit counts every
  // occurrence once, and three bet lines carry the marker in this run.
  size_t marked = 0;
  for (size_t at = 0;
       (at = table.out.find(" 円 (理論値 2 回), 当選の期待値", at)) != std::string::npos; ++at) {
    ++marked;
  }
  EXPECT_EQ(marked, 3u) << table.out;
  for (const std::string& line : Lines(table.out)) {
    // A bet line with no wins must not carry the theoretical marker.
    if (line.find(" 口, 当選 0, ") != std::string::npos) {
      EXPECT_EQ(line.find("理論値"), std::string::npos) << line;
    }
  }

  CliRun csv = RunTool(root, {"backtest", "3", "11", "12", "--csv", "--seed", "5"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 3u) << csv.out;
  EXPECT_EQ(lines[0], "draw,rows,straight_hits,box_hits,set_hits,mini_hits,paid,won,balance");
  // rfind from position 0 is a prefix test: each data line must start with its own draw.
  EXPECT_EQ(lines[1].rfind("11,", 0), 0u);
  EXPECT_EQ(lines[2].rfind("12,", 0), 0u);
}

TEST_F(CliPredictTest, BacktestRefusesRangesWithNothingToPredictFrom) {
  // Besides the commented case, the refused ranges are an end past the last stored draw, an end
  // before its start, draw 0, an unknown game, --seed without a value, and a missing end.
  const std::vector<std::vector<std::string>> cases = {
      {"3", "10", "12"},  // nine draws before draw 10, the search count is 10
      {"3", "11", "13"}, {"3", "12", "11"},           {"3", "0", "12"},
      {"5", "11", "12"}, {"3", "11", "12", "--seed"}, {"3", "11"},
  };
  for (std::vector<std::string> args : cases) {
    args.insert(args.begin(), "backtest");
    CliRun r = RunTool(root, args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: kav34-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace kav34
