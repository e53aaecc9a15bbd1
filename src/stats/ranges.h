// Counting ranges shared by the statistics views: "the last R draws" and the
// option tables of the windows that offer them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

// First draw of the last `range` draws of a history of `count` draws. A range
// longer than the history would start at draw 0 or below, where no draw
// exists, so it starts at draw 1 instead.
inline int LastDrawsStart(int range, int count) { return std::max(1, count - range + 1); }

// Draws a count may look at: from..to, clamped to draw 1 and to the entries the
// array really holds, so a count never reads outside it. Empty when to < from.
struct DrawSpan {
  int from = 1;
  int to = 0;
};
inline DrawSpan ClampDraws(const DrawColumn& numbers, int start, int end) {
  const int last_entry = static_cast<int>(std::min<size_t>(numbers.size(), 1u << 30)) - 1;
  return {std::max(start, 1), std::min(end, last_entry)};
}

}  // namespace kav34
