// kav34-cli strategies on the installed real history: every strategy and
// bet type judged, Holm over them all, the seed printed and keeping the
// figures; the per-draw lines; refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::Lines;
using testing::RunTool;
using testing::TempRoot;

class CliStrategiesTest : public ::testing::Test {
 protected:
  CliStrategiesTest() { EXPECT_EQ(Cli({"info"}).status, 0); }  // installs draws 1-7054
  CliRun Cli(std::vector<std::string> args) { return RunTool(root, args); }
  TempRoot root;
};

TEST_F(CliStrategiesTest, EveryStrategyAndBetTypeJudgedTogether) {
  const CliRun r = Cli({"strategies", "4", "6800", "7054", "--numbers", "9577,1234"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("戦略比較 Numbers4 抽選 6800-7054 (検索数 10, 1 口 200 円, 実際の配当; "
                       "乱数の seed 1)"),
            std::string::npos)
      << r.out;
  for (const char* caption : {"予想 (1-3 口目)", "予想 (4・5 口目, 乱数)", "最近多かった数字",
                              "最近少なかった数字", "空白の長い番号", "空白の長い組合せ",
                              "直前 5 回の番号", "前回の後に多い数字", "お気に入り", "ランダム"}) {
    EXPECT_NE(r.out.find(caption), std::string::npos) << caption;
  }
  // Numbers4: straight, box and set; the overdue numbers are not judged as
  // box nor the overdue combinations as straight. 10 strategies: 28 tests.
  EXPECT_NE(r.out.find("判定: 28 検定に Holm の補正 (全体で 5 %)。"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("当選金の分布を 100 円単位で厳密に計算"), std::string::npos);
  EXPECT_NE(r.out.find("この履歴で 80 % の確率で見つかる差 (当たる回数が公平な抽選の何倍なら): "
                       "ストレート "),
            std::string::npos);

  // The same seed, the same figures; the CSV carries every figure.
  EXPECT_EQ(Cli({"strategies", "4", "6800", "7054", "--numbers", "9577,1234"}).out, r.out);
  const CliRun csv = Cli({"strategies", "4", "6800", "7054", "--numbers", "9577,1234", "--csv"});
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 1u + 28u);
  EXPECT_EQ(lines[0],
            "strategy,bet,draws,paid,won,expected,rate,rate_low,rate_high,p_value,p_low,"
            "p_resolution,verdict,year_mean,year_low,year_high,year_ahead");
  // Favourites 9577 and 1234 as straight on 255 draws: 9577 came up twice,
  // on draw 6946 (276,000 yen) and 7054 (2,128,400). Numbers chosen after
  // seeing them win are, rightly, hard to explain by chance.
  bool found = false;
  for (const std::string& line : lines) {
    if (line.rfind("favourites,straight,255,102000,2404400,", 0) == 0) {
      found = true;
      // p 8.3e-05 exactly (a simulation of 20,000 could not tell it from 5.0e-05).
      EXPECT_NE(line.find(",8.3e-05,0.9999,1e-10,偶然では説明しにくい,"), std::string::npos)
          << line;
    }
  }
  EXPECT_TRUE(found) << csv.out;
}

TEST_F(CliStrategiesTest, PerDrawLinesAndRefusals) {
  const CliRun r = Cli({"strategies", "3", "7053", "7054", "--numbers", "286", "--per-draw"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(0), "strategy,bet,draw,rows,paid,won");
  // 286 came up on draw 7054: 100,100 yen as straight, 16,600 as box.
  EXPECT_NE(r.out.find("favourites,straight,7054,286,200,100100\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("favourites,box,7054,286,200,16600\n"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"strategies", "3", "10", "5"}, "範囲は 1 から 7054 までです"},
      {{"strategies", "3", "1", "9999"}, "範囲は 1 から 7054 までです"},
      {{"strategies", "3", "1", "10", "--numbers", "12"}, "12 は 3 桁の数字ではありません"},
      {{"strategies", "3", "1", "10", "--search", "0"}, "strategies: "},
      {{"strategies", "3", "1", "10", "--bogus"}, "unknown option '--bogus'"},
      {{"strategies", "3", "1", "10", "--seed", "4294967295"},
       "--seed には 0 以上 2147483647 以下の数を指定してください"},
      {{"strategies", "3", "1", "10", "--search"}, "--search には 0 以上"},
      // Before the search count is reached nothing is bought: no verdict of nothing.
      {{"strategies", "3", "1", "10"},
       "抽選 1-10 では何も購入できません (それより前に検索数 10 回"},
  };
  for (const Case& c : cases) {
    const CliRun bad = Cli(c.args);
    EXPECT_EQ(bad.status, 2) << ::testing::PrintToString(c.args);
    EXPECT_NE(bad.err.find(c.said), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
  }
}

// A ledger that cannot be read (bytes that are not Shift-JIS) leaves the
// favourites out, says so, and stays as it was.
TEST_F(CliStrategiesTest, AnUnreadableLedgerLeavesTheFavouritesOutAndSaysWhy) {
  const std::string ledger = root.DataDir() + "WKAVLEDG.DAT";
  testing::WriteBytes(ledger, "\xff\xfe\x80 not a ledger\n");
  const CliRun r = Cli({"strategies", "3", "7040", "7054"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("お気に入り: 購入記録が読めないため比べていません ("), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("判定: 32 検定に Holm の補正"), std::string::npos);
  EXPECT_EQ(testing::ReadBytes(ledger), "\xff\xfe\x80 not a ledger\n");
}

}  // namespace
}  // namespace kav34
