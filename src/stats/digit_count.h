// Digit count table: the winning numbers of a range of draws in ten columns,
// one per leading digit, each column sorted.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

// The six range options of the window, "100" … "3000" and "END" (option 6).
inline constexpr std::array<int, 5> kDigitCountRanges = {100, 300, 500, 1000, 3000};

// First draw counted for option 1..6 with `count` draws held: the last
// 100 … 3000 draws, or draw 1 for "END" (and for an unknown option). There is
// no fallback to a smaller range; a range longer than the history starts at
// draw 1.
int DigitCountRangeStart(int option, int count);

struct LeadingDigitColumns {
  int digits = 0;               // D, the width of a cell
  std::array<int, 10> count{};  // winning numbers beginning with each digit
  int rows = 0;
  // cells[d][r]: row r of column d, r = 0..rows-1, empty cells first, then the
  // numbers in rising order; every cell is D characters (blanks when empty).
  std::array<std::vector<std::string>, 10> cells;
};

// Sorts draws start..end of `numbers` (entry k = draw k) by their first
// character: a number beginning with digit d joins column d; any other first
// character (a skipped draw included) is left out. rows is the largest column
// when it is above 13, else 15. A number that is not D characters long is
// counted but shows as a blank cell. Draws below 1 or beyond the array are
// not counted.
LeadingDigitColumns BuildLeadingDigitColumns(const DrawColumn& numbers, int start, int end,
                                             int digits);

// The list lines in the order the list shows them: the first element is row
// `rows` (the largest number of every non-empty column), the last is row 1.
// A line is the row number ("00#"), two blanks (three for D = 4), then the ten
// cells of that row separated by single blanks: 44 characters for D = 3 and
// 55 for D = 4 while rows stay below 1000.
std::vector<std::string> CountTableLines(const LeadingDigitColumns& columns);

// The ten counts on one line, each as "00#" (" 00#" for D = 4) and a blank, so
// that each count stands over its column of the list.
std::string CountLine(const LeadingDigitColumns& columns);

}  // namespace kav34
