/*
 * Checks the kav34-cli statistics commands (appearance, digitcount, pairs and search) against a
 * data folder whose two histories are rewritten to twelve Numbers3 draws and five Numbers4 draws,
 * so that each expected table can be worked out by hand. Each test runs the tool through RunTool
 * on the fixture's root and compares stdout, stderr and the exit status. The tests cover the text
 * tables, their --csv forms and the usage errors. A last test runs appearance on the history a
 * fresh root installs and checks only sums that hold for any set of draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/cli.h"
#include "core/text.h"
#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::MakeDataFolder;
using testing::RunTool;
using testing::Sjis;
using testing::TempRoot;
using testing::WriteBytes;

// Ends every line, the last one included, with "\n", because the tool's output is compared whole.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A data folder whose histories hold exactly the given draws.
void MakeHistories(const TempRoot& root, const std::vector<std::pair<std::string, std::string>>& n3,
                   const std::vector<std::pair<std::string, std::string>>& n4) {
  // The folder is first made for the given counts. Both history files are then replaced with
  // exactly the records below: one quoted "number","payout" pair per draw, each ending in CRLF,
  // with the first pair as draw 1.
  MakeDataFolder(root.DataDir(), static_cast<int>(n3.size()), static_cast<int>(n4.size()));
  for (const auto& [file, draws] : {std::pair{"WKAVD3.DAT", &n3}, std::pair{"WKAVD4.DAT", &n4}}) {
    std::string records;
    for (const auto& [number, payout] : *draws) {
      records += "\"" + number + "\",\"" + payout + "\"\r\n";
    }
    WriteBytes(root.DataDir() + file, Sjis(records));
  }
}

// Twelve Numbers3 draws: two 999s before the last ten.
std::vector<std::pair<std::string, std::string>> TwelveNumbers3() {
  std::vector<std::pair<std::string, std::string>> draws;
  for (const char* n :
       {"999", "999", "100", "100", "100", "120", "123", "123", "300", "301", "302", "303"}) {
    draws.emplace_back(n, "98500");
  }
  // Draw 8, the second 123, gets a different payout so that the full-number search can tell draws
  // 7 and 8 apart by payout.
  draws[7].second = "101200";
  return draws;
}

// Draw 1 is 0000, so the pairs cases that start at draw 2 or later show it left out. 1234 comes
// twice, as draws 2 and 3.
std::vector<std::pair<std::string, std::string>> FiveNumbers4() {
  return {{"0000", "900000"},
          {"1234", "900000"},
          {"1234", "900000"},
          {"5678", "900000"},
          {"9231", "900000"}};
}

class CliStatsTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture, and so a new root_, for each test, and SetUp rewrites its
  // histories before any run.
  void SetUp() override { MakeHistories(root_, TwelveNumbers3(), FiveNumbers4()); }
  CliRun Run(std::vector<std::string> args) { return RunTool(root_, std::move(args)); }
  TempRoot root_;
};

TEST_F(CliStatsTest, AppearanceFallsBackToTheRangeTheHistoryFills) {
  CliRun r = Run({"appearance", "3", "50"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Fifty draws are asked for, but only the last ten, draws 3-12, are counted, which leaves out
  // both 999s. Each line gives a digit, its counts in places 1-3 and their total. For digit 0:
  // place 1 has none, place 2 has seven (100 three times and 300-303), place 3 has five (100 three
  // times, 120 and 300), total 12.
  EXPECT_EQ(r.out,
            Lines({"range: 3-12", "0 0 7 5 12", "1 6 0 1 7", "2 0 3 1 4", "3 4 0 3 7", "4 0 0 0 0",
                   "5 0 0 0 0", "6 0 0 0 0", "7 0 0 0 0", "8 0 0 0 0", "9 0 0 0 0"}));
  // Asking for ten gives the same table, so the fallback lands on ten draws with this history.
  EXPECT_EQ(Run({"appearance", "3", "10"}).out, r.out);
}

// Numbers4 has only five draws, short of ten, so the result is status 0 with empty output rather
// than an error.
TEST_F(CliStatsTest, AppearancePrintsNothingForFewerThanTenDraws) {
  CliRun r = Run({"appearance", "4", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(CliStatsTest, DigitCountPrintsTheCountLineThenTheListTopFirst) {
  // A start of -5 counts all twelve draws.
  CliRun r = Run({"digitcount", "3", "-5"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string e = "   ";
  auto line = [&](const std::string& head, const std::string& c1, const std::string& c3,
                  const std::string& c9) {
    // A row is its head followed by ten three-character cells, one per leading digit 0-9,
    // separated by single spaces. Only columns 1, 3 and 9 ever hold a number with this history.
    return head + e + " " + c1 + " " + e + " " + c3 + " " + e + " " + e + " " + e + " " + e + " " +
           e + " " + c9;
  };
  // The count line gives, per leading digit, how many draws start with it, nonzero counts as three
  // digits and zeros as "00": six start with 1, four with 3 and two with 9. Below it, each column
  // stacks its numbers from row 15 down with the latest draw on top. Column 1 holds 123 (draw 8)
  // at row 15, 123 (draw 7) at 14, 120 at 13, and 100 at rows 12, 11 and 10.
  std::vector<std::string> expected = {
      "00 006 00 004 00 00 00 00 00 002 ", line("015  ", "123", "303", "999"),
      line("014  ", "123", "302", "999"),  line("013  ", "120", "301", e),
      line("012  ", "100", "300", e),      line("011  ", "100", e, e),
      line("010  ", "100", e, e)};
  // Rows 9 down to 1 stay empty, because no leading digit has more than six draws.
  for (int r = 9; r >= 1; --r) expected.push_back(line("00" + std::to_string(r) + "  ", e, e, e));
  EXPECT_EQ(r.out, Lines(expected));
  // Draw 1 and any start below it count the same draws.
  EXPECT_EQ(Run({"digitcount", "3", "1"}).out, r.out);
  const std::string from_11 = Run({"digitcount", "3", "11"}).out;
  // From draw 11 only 302 and 303 count, so the count line shows 002 under digit 3 alone.
  EXPECT_EQ(from_11.substr(0, from_11.find('\n')), "00 00 00 002 00 00 00 00 00 00 ");
}

TEST_F(CliStatsTest, PairsPrintTenCountsAndTheColumnTotalPerLine) {
  // Builds the ten lines for first digits 0-9 and fills any line not given with zeros. Each line
  // counts the second digit 0-9 and ends with the sum of its ten counts.
  auto rows = [](std::map<int, std::string> lines) {
    std::vector<std::string> out;
    for (int j = 0; j < 10; ++j) {
      out.push_back(lines.count(j) ? lines[j] : "0 0 0 0 0 0 0 0 0 0 total=0");
    }
    return Lines(out);
  };
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"pairs", "4", "2", "middle"},
       rows({{2, "0 0 0 3 0 0 0 0 0 0 total=3"}, {6, "0 0 0 0 0 0 0 1 0 0 total=1"}})},
      {{"pairs", "4", "-2999", "upper"},
       rows({{0, "1 0 0 0 0 0 0 0 0 0 total=1"},
             {1, "0 0 2 0 0 0 0 0 0 0 total=2"},
             {5, "0 0 0 0 0 0 1 0 0 0 total=1"},
             {9, "0 0 1 0 0 0 0 0 0 0 total=1"}})},
      {{"pairs", "4", "4", "lower"},
       rows({{3, "0 1 0 0 0 0 0 0 0 0 total=1"}, {7, "0 0 0 0 0 0 0 0 1 0 total=1"}})},
      {{"pairs", "3", "9", "lower"}, rows({{0, "1 1 1 1 0 0 0 0 0 0 total=4"}})},
      {{"pairs", "3", "1", "upper"},
       rows({{1, "3 0 3 0 0 0 0 0 0 0 total=6"},
             {3, "4 0 0 0 0 0 0 0 0 0 total=4"},
             {9, "0 0 0 0 0 0 0 0 0 2 total=2"}})},
  };
  for (const Case& c : cases) {
    CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2] << " " << c.args[3];
  }
}

TEST_F(CliStatsTest, SearchWithoutFromIsTheEnterSearchAndWithFromTheButtonSearch) {
  // Without --from, a pattern shorter than the game's digits matches the numbers that start with
  // it and lists the digits after it, oldest first. A full-length pattern lists the payout with
  // thousands separators instead. With --from, only draws from that one on count, listed newest
  // first: 12 --from 7 finds 123 at draws 8 and 7 but not 120 at draw 6.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> out;
  } cases[] = {
      {{"search", "3", "12"}, {"003個", "001   0006    0", "002   0007    3", "003   0008    3"}},
      {{"search", "3", "12", "--from", "7"}, {"002個", "001  0008    3", "002  0007    3"}},
      {{"search", "3", "123"}, {"002個", "001  0007     98,500", "002  0008    101,200"}},
      {{"search", "3", "123", "--from", "8"}, {"001個", "001  0008    101,200"}},
      {{"search", "3", "9", "--from", "-40"}, {"002個", "001  0002   99", "002  0001   99"}},
      {{"search", "4", "1234"}, {"002個", "001  0002      900,000", "002  0003      900,000"}},
      {{"search", "3", "4"},
       {"000個", " ", " ", "    該当無", " ", "         該当無", " ", "              該当無"}},
      {{"search", "3", "9", "--from", "13"},
       {"000個", " ", " ", "    該当無", " ", "         該当無", " ", "              該当無"}},
  };
  // A pattern no draw starts with and a start past draw 12 both give the same no-match block.
  for (const Case& c : cases) {
    CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(c.out))
        << c.args[2] << (c.args.size() > 3 ? " --from " + c.args[4] : "");
  }
}

TEST_F(CliStatsTest, CsvGivesTheSameTablesAsRecordsUnderAHeader) {
  // Each empty row of the digit-count CSV is its row number followed by ten blank cells.
  auto empty_rows = [](int from, int to) {
    std::vector<std::string> rows;
    for (int r = from; r >= to; --r) rows.push_back(std::to_string(r) + ",,,,,,,,,,");
    return rows;
  };
  // From draw 11 only 303 and 302 are placed, at rows 15 and 14 of column 3, and rows 13-1 stay
  // blank.
  std::vector<std::string> digit_count = {"row,0,1,2,3,4,5,6,7,8,9", "15,,,,303,,,,,,",
                                          "14,,,,302,,,,,,"};
  for (const std::string& row : empty_rows(13, 1)) digit_count.push_back(row);
  // The pairs CSV repeats the pairs 4 2 middle table: first digit, ten counts, then the total.
  std::vector<std::string> pairs = {"first,0,1,2,3,4,5,6,7,8,9,total"};
  for (int j = 0; j < 10; ++j) {
    pairs.push_back(j == 2   ? "2,0,0,0,3,0,0,0,0,0,0,3"
                    : j == 6 ? "6,0,0,0,0,0,0,0,1,0,0,1"
                             : std::to_string(j) + ",0,0,0,0,0,0,0,0,0,0,0");
  }
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> out;
  } cases[] = {
      {{"appearance", "3", "50", "--csv"},
       {"from,to,digit,place1,place2,place3,total", "3,12,0,0,7,5,12", "3,12,1,6,0,1,7",
        "3,12,2,0,3,1,4", "3,12,3,4,0,3,7", "3,12,4,0,0,0,0", "3,12,5,0,0,0,0", "3,12,6,0,0,0,0",
        "3,12,7,0,0,0,0", "3,12,8,0,0,0,0", "3,12,9,0,0,0,0"}},
      // Too few draws for a range: the header alone.
      {{"appearance", "4", "10", "--csv"}, {"from,to,digit,place1,place2,place3,place4,total"}},
      {{"digitcount", "3", "11", "--csv"}, digit_count},
      {{"pairs", "--csv", "4", "2", "middle"}, pairs},
      {{"search", "3", "12", "--csv"}, {"no,draw,following_digits", "1,6,0", "2,7,3", "3,8,3"}},
      {{"search", "3", "123", "--from", "8", "--csv"}, {"no,draw,payout_yen", "1,8,101200"}},
      {{"search", "3", "4", "--csv"}, {"no,draw,following_digits"}},
  };
  // In CSV form, search payouts lose their separators (101200), --csv may come before the
  // positional arguments, and a search with no match leaves only the header.
  for (const Case& c : cases) {
    CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(c.out)) << c.args[0] << " " << c.args[1] << " " << c.args[2];
  }
}

TEST_F(CliStatsTest, BadArgumentsAreUsageErrors) {
  // Each case must fail before printing anything, with status 2 and the usage text on stderr. The
  // refused cases include an appearance count of 20 (while 10 and 50 pass), game 5, middle pairs
  // for Numbers3, patterns with letters or longer than the game's digits, an empty pattern, --from
  // without a number, and unknown options.
  const std::vector<std::vector<std::string>> bad = {
      {"appearance", "3"},
      {"appearance", "3", "20"},
      {"appearance", "5", "10"},
      {"appearance", "3", "10", "x"},
      {"digitcount", "3"},
      {"digitcount", "3", "1x"},
      {"pairs", "3", "1", "middle"},
      {"pairs", "4", "1", "side"},
      {"pairs", "4", "x", "upper"},
      {"pairs", "4", "1"},
      {"search", "3"},
      {"search", "3", ""},
      {"search", "3", "a1"},
      {"search", "3", "1234"},
      {"search", "4", "12345"},
      {"search", "3", "1", "--from"},
      {"search", "3", "1", "--from", "x"},
      {"search", "3", "1", "--to", "5"},
      {"search", "3", "1", "--from", "5", "6"},
      {"search", "3", "1", "--tsv"},
  };
  for (const auto& args : bad) {
    CliRun r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
    EXPECT_NE(r.err.find("usage: kav34-cli"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliStatsRealDataTest, AppearanceOfTheInstalledHistory) {
  TempRoot root;
  CliRun r = RunTool(root, {"appearance", "4", "1000"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  // A fresh root installs 7054 Numbers4 draws, so the thousand draws counted are the last ones,
  // 6055-7054.
  EXPECT_EQ(line, "range: 6055-7054");
  int digit = 0;
  int position_sums[4] = {};
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int d, c[4], total;
    ASSERT_TRUE(fields >> d >> c[0] >> c[1] >> c[2] >> c[3] >> total) << line;
    EXPECT_EQ(d, digit++);
    // Every line must parse as a digit, four place counts and a total, with the digits 0-9 in
    // order.
    EXPECT_EQ(total, c[0] + c[1] + c[2] + c[3]);
    for (int p = 0; p < 4; ++p) position_sums[p] += c[p];
  }
  EXPECT_EQ(digit, 10);
  // Each draw puts exactly one digit in each place, so every place column sums to the number of
  // draws.
  for (int sum : position_sums) EXPECT_EQ(sum, 1000);
}

}  // namespace
}  // namespace kav34
