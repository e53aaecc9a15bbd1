#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileops.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::ReadBytes;
using testing::RunTool;
using testing::Sjis;
using testing::TempRoot;
using testing::WriteBytes;

constexpr const char kHeader[] =
    "id,game,first,last,number,type,units,draws,checked,paid,won,won_theoretical,balance,hits\n";

// Numbers3 draws 1-20, draw k numbered k × 7919 mod 1000 (18 is 542) and
// paying (1000 + k) × 100 yen.
class CliLedgerTest : public ::testing::Test {
 protected:
  CliLedgerTest() { testing::MakeDataFolder(root.DataDir(), 20, 30); }
  CliRun Cli(std::vector<std::string> args) { return RunTool(root, args); }
  std::string Ledger() const { return root.DataDir() + "WKAVLEDG.DAT"; }
  std::string Csv(const char* game) { return Cli({"ledger", "list", game, "--csv"}).out; }

  TempRoot root;
};

TEST_F(CliLedgerTest, DrawsEnteredAndCorrectedCheckThePurchasesCoveringThem) {
  CliRun r = Cli({"ledger", "add", "3", "21", "23", "045", "straight", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "id: 1\n");
  ASSERT_EQ(Cli({"ledger", "add", "3", "24", "25", "045", "straight"}).out, "id: 2\n");
  const std::string purchases = ReadBytes(Ledger());

  EXPECT_EQ(Cli({"add", "3", "21", "999", "1234"}).out, "n3_count: 21\n");
  r = Cli({"add", "3", "22", "045", "1234"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "n3_count: 22\n当選: 購入 1 第22回 ストレート 246,800円\n");
  EXPECT_EQ(Cli({"add", "3", "23", "045", "1000"}).out,
            "n3_count: 23\n当選: 購入 1 第23回 ストレート 200,000円\n");
  EXPECT_EQ(Csv("3"), std::string(kHeader) +
                          "1,3,21,23,045,straight,2,3,3,1200,446800,0,445600,"
                          "22:ストレート:246800 23:ストレート:200000\n"
                          "2,3,24,25,045,straight,1,2,0,400,0,0,-400,\n");
  // The file holds the purchases only: a draw stored is never followed by a
  // write of the ledger that could be cut off.
  EXPECT_EQ(ReadBytes(Ledger()), purchases);

  // A correction turns the hit of draw 22 into a miss; an import turns it
  // back with another payout.
  r = Cli({"correct", "3", "22", "046", "1234"});
  EXPECT_EQ(r.out, "n3_count: 23\n");
  EXPECT_EQ(Csv("3"), std::string(kHeader) +
                          "1,3,21,23,045,straight,2,3,3,1200,200000,0,198800,"
                          "23:ストレート:200000\n"
                          "2,3,24,25,045,straight,1,2,0,400,0,0,-400,\n");
  const std::string file = root.path() + "/draws.csv";
  WriteBytes(file, "22,045,50000\n24,,\n");
  r = Cli({"import", "3", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "added: 0\ncorrected: 1\nn3_count: 24\n当選: 購入 1 第22回 ストレート 100,000円\n");
  // Draw 24 is skipped: purchase 2 stays unchecked.
  EXPECT_EQ(Csv("3"), std::string(kHeader) +
                          "1,3,21,23,045,straight,2,3,3,1200,300000,0,298800,"
                          "22:ストレート:100000 23:ストレート:200000\n"
                          "2,3,24,25,045,straight,1,2,0,400,0,0,-400,\n");
}

TEST_F(CliLedgerTest, ListRemoveAndExport) {
  // Draws 18 and 19 are in the history: the purchase is checked at once.
  CliRun r = Cli({"ledger", "add", "3", "18", "19", "542", "box"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "id: 1\nchecked: 2\n当選: 購入 1 第18回 ボックスＳ 15,000円 (理論配当)\n");
  ASSERT_EQ(Cli({"ledger", "add", "4", "31", "31", "1234", "set", "99"}).status, 0);

  r = Cli({"ledger", "list"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testing::Lines(r.out);
  // Columns as wide as their widest text; a purchase's draws still to come
  // are paid for and shown as not checked.
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "ID    G  抽選回  数字  賭け方    口数  照合  支払額   当選額     収支");
  EXPECT_EQ(lines[1], "1     3  18-19   542   ボックス     1   2/2     400  15,000*   14,600");
  EXPECT_EQ(lines[2], "2     4  31-31   1234  セット      99   0/1  19,800       0   -19,800");
  EXPECT_EQ(lines[3], "合計                                    2/3  20,200  15,000*   -5,200");
  EXPECT_NE(lines[4].find("照合した回/購入した回"), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find("15,000円"), std::string::npos) << lines[5];
  EXPECT_EQ(Cli({"ledger", "list", "4", "--csv"}).out,
            std::string(kHeader) + "2,4,31,31,1234,set,99,1,0,19800,0,0,-19800,\n");

  const std::string all = Cli({"ledger", "export"}).out;
  EXPECT_EQ(all, Cli({"ledger", "list", "--csv"}).out);
  const std::string file = root.path() + "/ledger.csv";
  ASSERT_EQ(Cli({"ledger", "export", file}).status, 0);
  EXPECT_EQ(ReadBytes(file), all);
  EXPECT_NE(all.find("18:ボックスＳ:15000"), std::string::npos) << "not UTF-8";

  r = Cli({"ledger", "remove", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Cli({"ledger", "list", "3", "--csv"}).out, kHeader);
  EXPECT_EQ(Cli({"ledger", "remove", "1"}).status, 2);
  // Ids are not reused while a larger one is held.
  EXPECT_EQ(Cli({"ledger", "add", "3", "1", "1", "123", "mini"}).out, "id: 3\nchecked: 1\n");
}

TEST_F(CliLedgerTest, BadInputIsRefusedAndNothingIsWritten) {
  // A data folder without purchases stays without a ledger file.
  ASSERT_EQ(Cli({"add", "3", "21", "045", "1234"}).status, 0);
  EXPECT_FALSE(PathExists(Ledger()));

  const std::vector<std::string> cases[] = {
      {"ledger", "add", "5", "1", "2", "123", "box"},
      {"ledger", "add", "3", "5", "4", "123", "box"},
      {"ledger", "add", "3", "0", "4", "123", "box"},
      {"ledger", "add", "3", "1", "10000", "123", "box"},
      {"ledger", "add", "3", "x", "4", "123", "box"},
      {"ledger", "add", "3", "1", "4", "1234", "box"},
      {"ledger", "add", "4", "1", "4", "123", "box"},
      {"ledger", "add", "4", "1", "4", "1234", "mini"},
      {"ledger", "add", "3", "1", "4", "123", "boxes"},
      {"ledger", "add", "3", "1", "4", "123", "box", "0"},
      {"ledger", "add", "3", "1", "4", "123", "box", "100"},
      {"ledger", "add", "3", "1", "4", "123"},
      {"ledger", "remove", "1"},
      {"ledger", "remove", "x"},
      {"ledger", "list", "5"},
      {"ledger", "list", "3", "4"},
      {"ledger", "sell"},
      {"ledger"},
  };
  for (const std::vector<std::string>& args : cases) {
    CliRun r = Cli(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("kav34-cli: "), std::string::npos);
  }
  EXPECT_NE(Cli({"ledger", "add", "4", "1", "4", "1234", "mini"}).err.find("ありません"),
            std::string::npos);
  EXPECT_FALSE(PathExists(Ledger()));
}

TEST_F(CliLedgerTest, ABadLedgerLineIsReportedAndTheFileIsNeverOverwritten) {
  const std::string bytes = Sjis(
      "\"P\",1,3,21,22,\"045\",\"straight\",1\r\n"
      "\"X\",21,\"あたり\",0,0\r\n");
  WriteBytes(Ledger(), bytes);
  const std::vector<std::string> cases[] = {
      {"ledger", "add", "3", "21", "22", "045", "box"},
      {"ledger", "list"},
      {"ledger", "remove", "1"},
      {"ledger", "export"},
      {"add", "3", "21", "045", "1234"},
  };
  for (const std::vector<std::string>& args : cases) {
    CliRun r = Cli(args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("WKAVLEDG.DAT 2行目: 行の種類は P か R です"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(Ledger()), bytes);
  }
  // The draw itself was saved.
  EXPECT_NE(Cli({"add", "3", "21", "045", "1234"}).err.find("登録済み"), std::string::npos);
}

// What the ledger takes it reads back: ids past nine digits, a purchase of
// the largest payout the history holds at 99 units, more than a hundred
// purchases over every draw (their outcomes cost the file nothing).
TEST_F(CliLedgerTest, EveryLedgerItWritesItReadsBack) {
  WriteBytes(Ledger(), Sjis("\"P\",999999999,3,1,20,\"542\",\"straight\",99\r\n"));
  CliRun r = Cli({"ledger", "add", "3", "1", "9999", "542", "straight", "99"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("id: 1000000000\n"), std::string::npos) << r.out;
  for (int k = 0; k < 105; ++k) {
    ASSERT_EQ(Cli({"ledger", "add", "3", "1", "9999", "123", "box", "99"}).status, 0);
  }
  EXPECT_LT(ReadBytes(Ledger()).size(), 8000u);
  r = Cli({"ledger", "list", "3", "--csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::Lines(r.out).size(), 1u + 107u);
  EXPECT_NE(r.out.find("1000000000,3,1,9999,542,straight,99,9999,20,197980200,"),
            std::string::npos);
  // Figures of a hundred million yen and more keep their columns apart.
  r = Cli({"ledger", "list", "3"});
  EXPECT_NE(r.out.find("  197,980,200  "), std::string::npos) << r.out;
  EXPECT_EQ(Cli({"ledger", "remove", "1000000000"}).status, 0);
  EXPECT_EQ(Cli({"ledger", "list"}).status, 0);
}

}  // namespace
}  // namespace kav34
