// The draws an analysis looks at: a skipped draw (an empty entry, or any
// text that is not a D-digit number) counts as no draw at all.
#pragma once

#include <string_view>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

// True when `number` is exactly `digits` ASCII digits.
bool IsWinningNumber(std::string_view number, int digits);

// The draws from..to of `numbers` (entry k = draw k) that hold a winning
// number, oldest first; the range is clamped to draw 1 and to the entries
// the column holds.
std::vector<int> CountedDraws(const DrawColumn& numbers, int digits, int from, int to);

// The value of a D-digit number read as decimal (000-999 / 0000-9999).
int NumberValue(std::string_view number);

// 10^digits.
int NumberSpace(int digits);

}  // namespace kav34
