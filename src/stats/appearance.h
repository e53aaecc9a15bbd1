// Digit appearance table: how often each digit came up at each position of
// the winning number over the last R draws.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

// The five ranges of the window, option 1 to 5 (codes "1" to "5").
inline constexpr std::array<int, 5> kAppearanceRanges = {10, 50, 100, 500, 1000};

struct DigitAppearanceTable {
  int digits = 0;  // D, the positions counted
  // count[p - 1][d]: how often digit d stood at position p (1 = leftmost).
  std::array<std::array<int, 10>, 4> count{};
  // total[d]: the sum of count[p][d] over the D positions.
  std::array<int, 10> total{};
  // Draws counted.
  int draws = 0;
};

// Counts draws start..end of `numbers` (entry k = draw k) at positions 1..D
// (digits 3 or 4). A missing or non-digit character counts as digit 0, so
// every position's counts still add up to the draws counted. A skipped draw
// (no number) is not counted at all: it is no draw of zeros. Draws below 1
// or beyond the array are not counted.
DigitAppearanceTable CountDigitAppearances(const DrawColumn& numbers, int start, int end,
                                           int digits);

// The range used for a requested range R with `count` draws held: R when
// count >= R, otherwise the largest smaller range of kAppearanceRanges that
// the history fills. 0 when the history holds fewer than 10 draws: then no
// range qualifies and the table stays empty.
int EffectiveRange(int requested, int count);

}  // namespace kav34
