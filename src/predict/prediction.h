// The five numbers proposed for the coming draw of one game: rows 1 to 3
// from digit counts over a range of past draws, rows 4 and 5 at random.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/state.h"

namespace kav34 {

// The ten digits 0-9 in ranked order for ten counts (counts[d] is the count
// of digit d). Ranked by the exchange procedure of the prediction window:
// ties are not settled by digit value, so this is not a stable sort.
std::array<int, 10> RankDigits(const std::array<int, 10>& counts);

// picks[p - 1][r - 1] is T(p, r): the r-th pick of digit position p.
using Picks = std::vector<std::array<int, 3>>;

// The picks of every digit position over draws from..to of the game. The
// range is clamped to draw 1 and the draw count; when nothing is left of it
// (a ten-base of 0 with fewer than ten draws held, from > to) the result is
// empty. Skipped draws and entries that are not D digits count nowhere.
Picks ComputePicks(const GameData& g, int from, int to);

struct PredictionRows {
  // rows[0] is row 1 ("第　一"); each row is its D digit characters.
  // All five are empty when there was no range to predict from.
  std::array<std::string, 5> rows;

  bool empty() const { return rows[0].empty(); }
  // The rows joined, 5 x D digits: the prediction text of a record.
  std::string Text() const;
};

// Rows 4 and 5: random rows of `digits` digits whose digit sums differ from
// those of rows 1-3 and from each other. Each digit is the integer nearest
// to 9u, so 1-8 come with probability 1/9 and 0 and 9 with 1/18.
//
// The caller seeds the source (from the clock in the program, a fixed seed
// in tests) before the call; it is not reseeded here, because reseeding from
// a one-second clock at every retry would hand each retry the same sequence
// and turn the retry loop into a busy wait. A source that keeps failing the
// sum rule (a broken one) gets deterministic rows after many attempts
// instead of hanging the program.
std::array<std::string, 2> MakeRandomRows(const std::array<std::string, 3>& rows, int digits,
                                          RandomSource& random);

// ComputePicks, rows 1-3 from the picks, then MakeRandomRows. Empty when
// ComputePicks is.
PredictionRows ComputePrediction(const GameData& g, int from, int to, RandomSource& random);

}  // namespace kav34
