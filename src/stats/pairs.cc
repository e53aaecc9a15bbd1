/*
 * Reads a two-character value from each draw's winning number and tallies it into a 100-entry
 * table with ten per-tens-digit totals. PairFirstCharacter gives the 1-based start of the pair for
 * CountPairs, and PairRangeStart gives its first draw. PairRangeFallback picks the option whose
 * range the history fills before PairRangeStart is applied.
 */
#include "stats/pairs.h"

#include <algorithm>

#include "core/text.h"
#include "stats/ranges.h"

namespace kav34 {

int PairFirstCharacter(PairKind kind, int digits) {
  switch (kind) {
    case PairKind::Upper:
      return 1;
    case PairKind::Middle:
      return 2;
    case PairKind::Lower:
      // Lower leaves the switch and starts at D - 1: character 2 for D = 3, character 3 for D = 4,
      // so it covers the last two digits.
      break;
  }
  return digits - 1;
}

PairCounts CountPairs(const DrawColumn& numbers, int start, int end, int first_char) {
  PairCounts pairs;
  const DrawSpan span = ClampDraws(numbers, start, end);
  for (int i = span.from; i <= span.to; ++i) {
    const std::string_view number = numbers[static_cast<size_t>(i)];
    const int value = NumericValue(Mid(number, first_char, 2));
    // Two characters read as a number lie in -9..99; a sign is not a pair.
    ++pairs.count[static_cast<size_t>(value < 0 ? 0 : value)];
  }
  // total[j] adds the ten values with tens digit j, e.g. total[3] = count[30] + … + count[39].
  for (int j = 0; j < 10; ++j) {
    for (int k = 0; k < 10; ++k) pairs.total[j] += pairs.count[10 * j + k];
  }
  return pairs;
}

int PairRangeFallback(int option, int count) {
  const int ranges = static_cast<int>(kPairRanges.size());
  // Option 6 ("END") and unknown options come back unchanged.
  if (option < 1 || option > ranges) return option;
  // Walks down from the clicked option. With 700 draws and option 5 (3000): 3000 and 1000 exceed
  // 700, but 500 fits, so option 3 is used.
  for (int k = option; k >= 1; --k) {
    if (count >= kPairRanges[static_cast<size_t>(k - 1)]) return k;
  }
  return 1;
}

int PairRangeStart(int option, int count) {
  if (option < 1 || option > static_cast<int>(kPairRanges.size())) return 1;
  // Option 2 (300) with 1000 draws held starts at draw 701.
  return LastDrawsStart(kPairRanges[static_cast<size_t>(option - 1)], count);
}

}  // namespace kav34
