/*
 * Decides which draws an analysis counts and reads digit strings as values. The checked, clamped
 * range comes from CountedDraws.
 */
#include "analysis/history.h"

#include <algorithm>

namespace kav34 {

bool IsWinningNumber(std::string_view number, int digits) {
  if (static_cast<int>(number.size()) != digits) return false;
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<int> CountedDraws(const DrawColumn& numbers, int digits, int from, int to) {
  std::vector<int> draws;
  // Entry 0 is no draw, so the last draw is size − 1; the cap keeps the cast within int. An empty
  // column gives −1 and no draws.
  const int last_entry = static_cast<int>(std::min<size_t>(numbers.size(), 1u << 30)) - 1;
  for (int k = std::max(from, 1); k <= std::min(to, last_entry); ++k) {
    if (IsWinningNumber(numbers[static_cast<size_t>(k)], digits)) draws.push_back(k);
  }
  return draws;
}

int NumberValue(std::string_view number) {
  int value = 0;
  // The caller must pass digits only: "042" reads as 42.
  for (char c : number) value = 10 * value + (c - '0');
  return value;
}

int NumberSpace(int digits) {
  int space = 1;
  for (int i = 0; i < digits; ++i) space *= 10;
  return space;
}

}  // namespace kav34
