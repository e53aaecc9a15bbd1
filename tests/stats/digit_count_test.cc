#include "stats/digit_count.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/text.h"
#include "history_fixture.h"

namespace kav34 {
namespace {

using testing::History;
using testing::RealNumbers;
using testing::Repeat;

// Cell of column d in a list line: after the three-character row number and
// its gap (two blanks for D = 3, three for D = 4), cells of D characters and a
// blank each.
std::string Cell(const std::string& line, int d, int digits) {
  return Mid(line, 3 + (digits == 3 ? 2 : 3) + 1 + d * (digits + 1), digits);
}

// A line of the list from its row number text and ten cells.
std::string Line(const std::string& head, const std::array<std::string, 10>& cells) {
  std::string line = head;
  for (int d = 0; d < 10; ++d) line += (d ? " " : "") + cells[d];
  return line;
}

TEST(DigitCountTableTest, SortsNumbersIntoColumnsByLeadingDigit) {
  const auto numbers = History({"512", "034", "503", "512"});
  LeadingDigitColumns c = BuildLeadingDigitColumns(numbers, 1, 4, 3);
  EXPECT_EQ(c.rows, 15);
  EXPECT_EQ(CountLine(c), "001 00 00 00 00 003 00 00 00 00 ");

  const std::string e = "   ";
  std::vector<std::string> lines = CountTableLines(c);
  ASSERT_EQ(lines.size(), 15u);
  // The top line holds the largest number of every non-empty column; equal
  // numbers stand next to each other.
  EXPECT_EQ(lines[0], Line("015  ", {"034", e, e, e, e, "512", e, e, e, e}));
  EXPECT_EQ(lines[1], Line("014  ", {e, e, e, e, e, "512", e, e, e, e}));
  EXPECT_EQ(lines[2], Line("013  ", {e, e, e, e, e, "503", e, e, e, e}));
  EXPECT_EQ(lines[3], Line("012  ", {e, e, e, e, e, e, e, e, e, e}));
  EXPECT_EQ(lines[14], Line("001  ", {e, e, e, e, e, e, e, e, e, e}));
}

TEST(DigitCountTableTest, NumbersFourHasWiderCellsGapAndCounts) {
  const auto numbers = History({"9012", "0001", "9000"});
  LeadingDigitColumns c = BuildLeadingDigitColumns(numbers, 1, 3, 4);
  EXPECT_EQ(CountLine(c), " 001  00  00  00  00  00  00  00  00  002 ");
  const std::string e = "    ";
  std::vector<std::string> lines = CountTableLines(c);
  EXPECT_EQ(lines[0], Line("015   ", {"0001", e, e, e, e, e, e, e, e, "9012"}));
  EXPECT_EQ(lines[1], Line("014   ", {e, e, e, e, e, e, e, e, e, "9000"}));
}

TEST(DigitCountTableTest, RowsAreFifteenUpToThirteenNumbersElseTheLongestColumn) {
  struct Case {
    int longest, rows;
  } cases[] = {{0, 15}, {1, 15}, {13, 15}, {14, 14}, {15, 15}, {20, 20}, {120, 120}};
  for (int digits : {3, 4}) {
    const std::string number = digits == 3 ? "456" : "4567";
    const size_t width = digits == 3 ? 44 : 55;
    for (const Case& k : cases) {
      const auto numbers = History(Repeat(number, k.longest));
      LeadingDigitColumns c = BuildLeadingDigitColumns(numbers, 1, k.longest, digits);
      EXPECT_EQ(c.rows, k.rows) << "longest " << k.longest;
      std::vector<std::string> lines = CountTableLines(c);
      ASSERT_EQ(static_cast<int>(lines.size()), k.rows);
      for (const std::string& line : lines)
        EXPECT_EQ(static_cast<size_t>(Len(line)), width) << line;
      // The column fills from the top line down; the bottom line has a
      // number only when the column fills every row.
      const std::string blank(static_cast<size_t>(digits), ' ');
      EXPECT_EQ(Cell(lines.front(), 4, digits), k.longest > 0 ? number : blank);
      EXPECT_EQ(Cell(lines.back(), 4, digits), k.longest == k.rows ? number : blank);
      EXPECT_EQ(lines.back().substr(0, 3), "001");
    }
  }
}

TEST(DigitCountTableTest, SkipsOddFirstCharactersAndBlanksCellsOfTheWrongLength) {
  // A skipped draw and a non-digit start are left out; a number of the wrong
  // length still counts in its column but shows as a blank cell.
  const auto numbers = History({"", "x12", "51", "5123", "１23", "512"});
  LeadingDigitColumns c = BuildLeadingDigitColumns(numbers, 1, 6, 3);
  const std::array<int, 10> counts{0, 0, 0, 0, 0, 3, 0, 0, 0, 0};
  EXPECT_EQ(c.count, counts);
  std::vector<std::string> lines = CountTableLines(c);
  const std::string e = "   ";
  // Sorted as texts the column reads 51, 512, 5123: the two odd ones keep
  // their rows but show blank, around the one good number.
  EXPECT_EQ(lines[0], Line("015  ", {e, e, e, e, e, e, e, e, e, e}));
  EXPECT_EQ(lines[1], Line("014  ", {e, e, e, e, e, "512", e, e, e, e}));
  EXPECT_EQ(lines[2], Line("013  ", {e, e, e, e, e, e, e, e, e, e}));
  for (const std::string& line : lines) EXPECT_EQ(Len(line), 44);
}

TEST(DigitCountTableTest, RangesLongerThanTheHistoryStartAtDrawOne) {
  struct Case {
    int option, count, start;
  } cases[] = {
      {1, 7054, 6955}, {2, 7054, 6755}, {3, 7054, 6555}, {4, 7054, 6055}, {5, 7054, 4055},
      {6, 7054, 1},    {1, 100, 1},     {1, 99, 1},      {3, 499, 1},     {5, 2999, 1},
      {5, 0, 1},       {0, 7054, 1},    {7, 7054, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(DigitCountRangeStart(k.option, k.count), k.start)
        << "option " << k.option << ", N " << k.count;
  }
}

TEST(DigitCountTableTest, SmallOrEmptyHistoriesGiveBlankTables) {
  // Starting below draw 1 or ending beyond the array only counts the draws held.
  LeadingDigitColumns few = BuildLeadingDigitColumns(History({"312", "305"}), -2998, 9999, 3);
  EXPECT_EQ(few.count[3], 2);
  EXPECT_EQ(few.rows, 15);

  LeadingDigitColumns none = BuildLeadingDigitColumns({}, 1, 10, 4);
  EXPECT_EQ(CountLine(none), " 00  00  00  00  00  00  00  00  00  00 ");
  for (const std::string& line : CountTableLines(none)) EXPECT_EQ(Len(line), 55);
}

TEST(DigitCountTableTest, RealHistoryKeepsEveryDrawAndFallingColumns) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const auto numbers = RealNumbers(game);
    const int n = static_cast<int>(numbers.size()) - 1;
    const int digits = Digits(game);
    LeadingDigitColumns c = BuildLeadingDigitColumns(numbers, 1, n, digits);
    EXPECT_EQ(std::accumulate(c.count.begin(), c.count.end(), 0), n);
    EXPECT_EQ(c.rows, *std::max_element(c.count.begin(), c.count.end()));
    std::vector<std::string> lines = CountTableLines(c);
    ASSERT_EQ(static_cast<int>(lines.size()), c.rows);
    for (int d = 0; d < 10; ++d) {
      std::string previous;
      int shown = 0;
      for (const std::string& line : lines) {
        ASSERT_EQ(Len(line), digits == 3 ? 44 : 55);
        std::string cell = Cell(line, d, digits);
        if (cell == std::string(static_cast<size_t>(digits), ' ')) continue;
        ASSERT_EQ(cell[0], '0' + d) << line;
        if (!previous.empty()) {
          ASSERT_GE(previous, cell) << "column " << d;
        }
        previous = cell;
        ++shown;
      }
      EXPECT_EQ(shown, c.count[d]) << "column " << d;
    }
  }
}

}  // namespace
}  // namespace kav34
