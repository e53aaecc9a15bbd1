#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/lock.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::Lines;
using testing::ReadBytes;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

// Numbers3: ten draws, draw 4 skipped; Numbers4: two skipped draws only.
class CliAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeDataFolder(root_.DataDir(), 10, 2);
    std::string n3;
    for (const char* n : {"123", "456", "321", "", "123", "789", "132", "456", "999", "913"}) {
      n3 += "\"" + std::string(n) + "\",\"" + (*n ? "98500" : "") + "\"\r\n";
    }
    WriteBytes(root_.DataDir() + "WKAVD3.DAT", n3);
    WriteBytes(root_.DataDir() + "WKAVD4.DAT", "\"\",\"\"\r\n\"\",\"\"\r\n");
  }
  CliRun Run(std::vector<std::string> args) { return RunTool(root_, std::move(args)); }
  // Every file of the data folder but the lock, which every run takes.
  std::map<std::string, std::string> DataFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
      if (entry.is_regular_file() && entry.path().filename() != kLockFileName) {
        files[entry.path().string()] = ReadBytes(entry.path().string());
      }
    }
    return files;
  }
  TempRoot root_;
};

TEST_F(CliAnalysisTest, BlanksTableAndCsv) {
  CliRun table = Run({"blanks", "3"});
  ASSERT_EQ(table.status, 0) << table.err;
  std::vector<std::string> lines = Lines(table.out);
  ASSERT_GE(lines.size(), 1003u);
  EXPECT_EQ(lines[0], "Numbers3 ストレート 第1回-第10回 (集計 9 回)");
  EXPECT_EQ(lines[3], "000     -                  9 (未出現)");
  EXPECT_EQ(lines[1002], "913     第10回             0");
  // Two gaps leave no test; the four repeat rates are the family. Two
  // repeats of any digit in eight pairs: twice P(X <= 2), X binomial(8,
  // 0.60751).
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 12], "間隔が少なく検定なし");
  EXPECT_EQ(lines[n - 6],
            "3桁目              0  0.0000                    0.1000 (1/10)  0.8609  偶然の範囲");
  EXPECT_EQ(lines[n - 5],
            "いずれかの数字     2  0.2500  0.6075 (60751/100000 = 0.60751)  0.0906  偶然の範囲");
  EXPECT_EQ(lines[n - 3], "判定: 4 検定に Holm の補正 (全体で 5 %)。");
  EXPECT_EQ(lines[n - 2],
            "空白が長くても次に出やすくなるわけではありません (抽選に記憶はありません)。");

  CliRun csv = Run({"blanks", "3", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  lines = Lines(csv.out);
  // Header, 1000 numbers, six gap classes, three positions and the whole number.
  ASSERT_EQ(lines.size(), 1u + 1000 + 6 + 4);
  EXPECT_EQ(lines[0],
            "table,group,item,last_draw,blank,never,observed,expected,rate,theory,p_value,verdict");
  EXPECT_EQ(lines[1], "blank,straight,000,,9,1,,,,,,");
  EXPECT_EQ(lines[994], "blank,straight,321,3,6,0,,,,,,");
  EXPECT_EQ(lines[1001], "gap,straight p=1/1000,1-250,,,,2,0.0359,,,,間隔が少なく検定なし");
  EXPECT_EQ(lines[1008], "repeat,pairs=8,position 2,,,,1,0.8000,0.125000,0.1,1,偶然の範囲");
  EXPECT_EQ(lines[1010],
            "repeat,pairs=8,any digit,,,,2,4.8601,0.250000,0.60751,0.0906286,偶然の範囲");

  // Box: 220 combinations, three permutation counts.
  lines = Lines(Run({"blanks", "3", "--csv", "--box"}).out);
  ASSERT_EQ(lines.size(), 1u + 220 + 3 * 6 + 4);
  EXPECT_EQ(lines[220], "blank,box,139,10,0,0,,,,,,");
  EXPECT_EQ(lines[221], "gap,box p=1/1000,1-250,,,,0,0.0004,,,,間隔が少なく検定なし");
  EXPECT_EQ(lines[233], "gap,box p=6/1000,1-41,,,,4,0.1534,,,,間隔が少なく検定なし");
}

TEST_F(CliAnalysisTest, FairnessTableAndCsv) {
  // First digits of the nine draws: 1 1 1 3 4 4 7 9 9; expectation 0.9
  // each: (9 + 1 + 4 + 1 + 4) / 0.9 - 9 = 12.1111, P(X >= 12.1111) with 9
  // degrees of freedom 0.207118.
  CliRun csv = Run({"fairness", "3", "1", "10", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "test,draws,statistic,df,p_value,verdict,expected,subject,largest_ratio,"
            "fair_largest_ratio");
  // Three 1s against 0.9: 3.33 times; fair draws' largest count is 2 (the
  // median), 2.22 times.
  EXPECT_EQ(lines[1], "1桁目,9,12.1111,9,0.207118,偏りの証拠なし,0.9,数字 10 通り,3.3333,2.2222");
  // Upper pairs 12 45 32 12 78 13 45 99 91: (4 + 4 + 5 · 1) / 0.09 - 9,
  // P(X >= 135.4444) with 99 degrees of freedom 0.00882614: below 1 %
  // alone, not below Holm's 0.01 / 5 for the smallest of the five.
  EXPECT_EQ(lines[4],
            "上2桁,9,135.4444,99,0.00882614,偏りの証拠なし,0.09,隣り合う 2 桁の組合せ 100 通り,"
            "22.2222,11.1111");

  CliRun table = Run({"fairness", "3", "1", "10"});
  ASSERT_EQ(table.status, 0) << table.err;
  lines = Lines(table.out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Numbers3 第1回-第10回 (集計 9 回)");
  // Nine draws expect less than one per digit: the verdict says how rough it is.
  EXPECT_EQ(lines[2],
            "1桁目  数字 10 通り                    偏りの証拠なし (期待度数 0.9 < 5: 近似は粗い)  "
            "  12.111       9  0.2071    3.33 倍 (公平なら 2.22)");
  EXPECT_EQ(lines[7], "判定: 5 検定に Holm の補正 (全体で 1 %)。");
}

TEST_F(CliAnalysisTest, BadInputExitsTwoAndWritesNothing) {
  const std::map<std::string, std::string> before = DataFiles();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"blanks", "5"}, "ゲームは 3 か 4 です (5)"},
      {{"blanks"}, "blanks: G [--box] [--csv] を指定してください"},
      {{"blanks", "3", "--box", "--box"}, "blanks: G [--box] [--csv] を指定してください"},
      {{"blanks", "3", "--wide"}, "blanks: G [--box] [--csv] を指定してください"},
      {{"blanks", "4"}, "履歴に集計できる抽選がありません"},
      {{"fairness", "5", "1", "10"}, "ゲームは 3 か 4 です (5)"},
      {{"fairness", "3", "5", "4"}, "開始回が終了回より後です (5-4)"},
      {{"fairness", "3", "0", "10"}, "範囲 0-10 が履歴 (第1回-第10回) の外です"},
      {{"fairness", "3", "1", "11"}, "範囲 1-11 が履歴 (第1回-第10回) の外です"},
      {{"fairness", "3", "4", "4"}, "範囲 4-4 に集計できる抽選がありません"},
      {{"fairness", "3", "1"}, "fairness: G FROM TO [--csv] を指定してください"},
      {{"fairness", "3", "a", "10"}, "fairness: G FROM TO [--csv] を指定してください"},
  };
  for (const Case& c : cases) {
    CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(DataFiles(), before);
}

// crowd: what each class of number paid against the level of the draws
// around it. Numbers3 here: every draw paid 98,500, so every ratio is 1;
// six of the nine draws are runs (123, 456, 321, 789), 999 is one digit
// repeated, and only draw 5's 123 came within five draws of itself (draw 8's
// 456 came six draws after draw 2's).
TEST_F(CliAnalysisTest, CrowdShowsWhatEachClassOfNumberPays) {
  const CliRun r = Run({"crowd", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Numbers3 第1回-第10回: 当選番号の種類ごとの配当"), std::string::npos);
  const CliRun csv = Run({"crowd", "3", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "class,draws,ratio,low,high");
  EXPECT_EQ(lines[1], "ゾロ目 (777),1,1.0000,,");
  EXPECT_EQ(lines[2], "\"連番 (123, 321)\",6,1.0000,1.0000,1.0000");
  EXPECT_EQ(lines[5], "直前 5 回の当選番号,1,1.0000,,");
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"crowd"}, {"crowd", "5"}, {"crowd", "3", "4", "2"}, {"crowd", "3", "1", "11"}}) {
    EXPECT_EQ(Run(bad).status, 2) << bad.size();
  }
}

}  // namespace
}  // namespace kav34
