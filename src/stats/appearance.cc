#include "stats/appearance.h"

#include <algorithm>

#include "stats/ranges.h"

namespace kav34 {
namespace {

// Digit value of character p (1-based) of a UTF-8 text, walking characters
// rather than bytes; 0 for a missing or non-digit character.
int DigitAt(std::string_view text, int p) {
  int position = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte of a wider character
    if (++position == p) return byte >= '0' && byte <= '9' ? byte - '0' : 0;
  }
  return 0;
}

}  // namespace

DigitAppearanceTable CountDigitAppearances(const DrawColumn& numbers, int start, int end,
                                           int digits) {
  DigitAppearanceTable table;
  table.digits = std::clamp(digits, 0, 4);
  const DrawSpan span = ClampDraws(numbers, start, end);
  for (int i = span.from; i <= span.to; ++i) {
    const std::string_view number = numbers[static_cast<size_t>(i)];
    if (number.empty()) continue;  // a skipped draw came up with no digits at all
    for (int p = 1; p <= table.digits; ++p) ++table.count[p - 1][DigitAt(number, p)];
    ++table.draws;
  }
  for (int d = 0; d < 10; ++d) {
    for (int p = 0; p < table.digits; ++p) table.total[d] += table.count[p][d];
  }
  return table;
}

int EffectiveRange(int requested, int count) {
  if (requested <= 0) return 0;
  if (count >= requested) return requested;
  for (auto r = kAppearanceRanges.rbegin(); r != kAppearanceRanges.rend(); ++r) {
    if (*r < requested && count >= *r) return *r;
  }
  return 0;
}

}  // namespace kav34
