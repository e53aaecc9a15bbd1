// Several tests judged as one family: Holm's step-down keeps the chance of
// any false alarm among them at the family's level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kav34 {

// Holm's step-down over p-values at family-wise level `alpha`: true for the
// tests it rejects.
std::vector<bool> Holm(const std::vector<double>& p_values, double alpha);

// What a family's verdicts rest on: "7 検定に Holm の補正 (全体で 1 %)".
std::string HolmText(size_t tests, double alpha);

// The plain words of a verdict.
inline const char* VerdictWords(bool flagged) {
  return flagged ? "偶然では説明しにくい" : "偶然の範囲";
}

}  // namespace kav34
