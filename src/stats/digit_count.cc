#include "stats/digit_count.h"

#include <algorithm>

#include "core/text.h"
#include "stats/ranges.h"

namespace kav34 {

int DigitCountRangeStart(int option, int count) {
  if (option < 1 || option > static_cast<int>(kDigitCountRanges.size())) return 1;
  return LastDrawsStart(kDigitCountRanges[static_cast<size_t>(option - 1)], count);
}

namespace {

// A column holding only well-formed numbers (the usual case) is put in order
// by counting: numbers with equal text are interchangeable, so one pass over
// the 10^(D-1) possible tails replaces a sort of up to thousands of texts.
// Other columns sort their texts byte by byte.
bool IsWellFormed(std::string_view number, int digits) {
  return static_cast<int>(number.size()) == digits && IsAsciiDigits(number);
}

void OrderByCounting(const DrawColumn& numbers, int digits, std::vector<int>* draws) {
  int buckets = 1;
  for (int p = 1; p < digits; ++p) buckets *= 10;
  std::vector<int> tally(static_cast<size_t>(buckets), 0);
  std::vector<int> example(static_cast<size_t>(buckets), 0);
  for (int draw : *draws) {
    const std::string_view number = numbers[static_cast<size_t>(draw)];
    int tail = 0;
    for (int p = 1; p < digits; ++p) tail = tail * 10 + (number[static_cast<size_t>(p)] - '0');
    ++tally[static_cast<size_t>(tail)];
    example[static_cast<size_t>(tail)] = draw;
  }
  draws->clear();
  for (size_t tail = 0; tail < tally.size(); ++tail)
    draws->insert(draws->end(), tally[tail], example[tail]);
}

}  // namespace

LeadingDigitColumns BuildLeadingDigitColumns(const DrawColumn& numbers, int start, int end,
                                             int digits) {
  LeadingDigitColumns columns;
  columns.digits = digits;
  std::array<std::vector<int>, 10> draws;  // draw numbers of each column
  std::array<bool, 10> well_formed;
  well_formed.fill(digits >= 1 && digits <= 4);
  const DrawSpan span = ClampDraws(numbers, start, end);
  for (int i = span.from; i <= span.to; ++i) {
    const std::string_view number = numbers[static_cast<size_t>(i)];
    if (number.empty() || number[0] < '0' || number[0] > '9') continue;
    const int d = number[0] - '0';
    draws[d].push_back(i);
    well_formed[d] = well_formed[d] && IsWellFormed(number, digits);
  }

  for (int d = 0; d < 10; ++d) columns.count[d] = static_cast<int>(draws[d].size());
  const int max_count = *std::max_element(columns.count.begin(), columns.count.end());
  // Up to 13 numbers the list keeps its fixed 15 rows; a longer column sets
  // the row count itself.
  columns.rows = max_count > 13 ? max_count : 15;
  const std::string blank_cell(static_cast<size_t>(std::max(digits, 0)), ' ');
  for (int d = 0; d < 10; ++d) {
    std::vector<int>& column = draws[d];
    if (well_formed[d]) {
      OrderByCounting(numbers, digits, &column);
    } else {
      std::sort(column.begin(), column.end(), [&numbers](int a, int b) {
        return numbers[static_cast<size_t>(a)] < numbers[static_cast<size_t>(b)];
      });
    }
    // The empty cells sort before every number, so they take the lowest rows
    // and end up at the bottom of the list. A number of the wrong length
    // keeps its place in the order but shows as a blank cell.
    std::vector<std::string>& cells = columns.cells[d];
    cells.reserve(static_cast<size_t>(columns.rows));
    cells.assign(static_cast<size_t>(columns.rows - columns.count[d]), blank_cell);
    for (int draw : column) {
      const std::string_view number = numbers[static_cast<size_t>(draw)];
      cells.push_back(Len(number) == digits ? std::string(number) : blank_cell);
    }
  }
  return columns;
}

std::vector<std::string> CountTableLines(const LeadingDigitColumns& columns) {
  const std::string gap = columns.digits == 4 ? "   " : "  ";
  const std::string blank_cell(static_cast<size_t>(std::max(columns.digits, 0)), ' ');
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(std::max(columns.rows, 0)));
  for (int r = columns.rows; r >= 1; --r) {
    std::string line = FormatPattern(r, "00#");
    line.reserve(line.size() + gap.size() + 10 * (blank_cell.size() + 1));
    line += gap;
    for (int d = 0; d < 10; ++d) {
      if (d > 0) line += ' ';
      const auto& column = columns.cells[d];
      const size_t row = static_cast<size_t>(r - 1);
      line += row < column.size() ? column[row] : blank_cell;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string CountLine(const LeadingDigitColumns& columns) {
  const char* pattern = columns.digits == 4 ? " 00#" : "00#";
  std::string line;
  for (int d = 0; d < 10; ++d) line += FormatPattern(columns.count[d], pattern) + " ";
  return line;
}

}  // namespace kav34
