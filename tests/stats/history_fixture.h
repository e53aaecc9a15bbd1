// Histories for the statistics tests: small hand-made ones and the real
// results of draws 1-7054 shipped in data/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/install.h"
#include "core/state.h"

namespace kav34::testing {

// Entry 0 unused, entry k = draw k, as the shared state holds a history.
inline std::vector<std::string> History(std::vector<std::string> draws) {
  draws.insert(draws.begin(), std::string());
  return draws;
}

// `times` copies of one number.
inline std::vector<std::string> Repeat(const std::string& number, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), number);
}

inline std::vector<std::string> Concat(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The real draws of a game: (number, payout) of draw k at index k - 1.
inline const ResultList& RealDraws(GameKind game) { return DefaultResults(game); }

inline std::vector<std::string> RealNumbers(GameKind game) {
  std::vector<std::string> numbers(1);
  for (auto& [number, payout] : RealDraws(game)) numbers.push_back(number);
  return numbers;
}

}  // namespace kav34::testing
