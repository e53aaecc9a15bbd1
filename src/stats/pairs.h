// Two-digit appearance counts: how often each value 00-99 came up as a pair
// of adjacent digits of the winning number.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/draw_column.h"

namespace kav34 {

enum class PairKind { Upper, Middle, Lower };

// Position of the pair's first character: Upper 1, Middle 2 (Numbers4 only),
// Lower D - 1.
int PairFirstCharacter(PairKind kind, int digits);

struct PairCounts {
  std::array<int, 100> count{};  // count[v], v = 00..99
  std::array<int, 10> total{};   // total[j] = count[10j] + … + count[10j + 9]
};

// Counts draws start..end of `numbers` (entry k = draw k) by the value of the
// two characters from position first_char on: the decimal number at their
// start, 0 when there is none ("1x" is 1, "x1" and a skipped draw are 0). A
// signed reading such as "-5" also counts as 0, never as a negative value.
// Draws below 1 or beyond the array are not counted.
PairCounts CountPairs(const DrawColumn& numbers, int start, int end, int first_char);

// The six range options of the window: "100" … "3000" (options 1-5) and
// "END" (option 6).
inline constexpr std::array<int, 5> kPairRanges = {100, 300, 500, 1000, 3000};
inline constexpr int kPairRangeAll = 6;

// The option actually used when option 1..6 is clicked with `count` draws
// held: a range longer than the history falls back to the largest smaller
// range it fills; "END" always applies. With fewer than 100 draws no range
// fills the history and option 1 stays, counting from draw 1.
int PairRangeFallback(int option, int count);

// First draw counted for option 1..6 (no fallback): the last 100 … 3000
// draws, at least draw 1; draw 1 for "END" and for an unknown option.
int PairRangeStart(int option, int count);

}  // namespace kav34
