#include "predict/prediction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text.h"

namespace kav34 {
namespace {

// Retries of the sum rule before giving up on the random source. A working
// source fails an attempt with a probability well below one half, so this
// is only ever reached by a source that returns the same values forever.
constexpr int kMaxRandomAttempts = 100000;

// The digit of each draw of the range at each position, with -1 for a draw
// that holds no number (skipped, or not D digits): such a draw counts
// nowhere, and the counting loops never index a text that is too short.
class RangeDigits {
 public:
  RangeDigits(const DrawColumn& numbers, int digits, int from, int to)
      : digits_(digits), from_(from) {
    values_.assign(static_cast<size_t>(to - from + 1) * digits, -1);
    for (int draw = from; draw <= to; ++draw) {
      // The arrays hold count + 1 entries, but a state built by hand may
      // hold fewer; a draw beyond them is as good as skipped.
      if (draw >= static_cast<int>(numbers.size())) break;
      const std::string_view number = numbers[draw];
      if (static_cast<int>(number.size()) != digits || !IsAsciiDigits(number)) continue;
      for (int p = 1; p <= digits; ++p) values_[Index(draw, p)] = number[p - 1] - '0';
    }
  }

  // Digit of the draw at position p (1-based), or -1.
  int At(int draw, int p) const { return values_[Index(draw, p)]; }

 private:
  size_t Index(int draw, int p) const {
    return static_cast<size_t>(draw - from_) * digits_ + static_cast<size_t>(p - 1);
  }

  int digits_;
  int from_;
  std::vector<int> values_;
};

// The digits by count, the first `settled` places final: a pass settles
// one place and never touches the places before it.
std::array<int, 10> RankPlaces(const std::array<int, 10>& counts, int settled) {
  std::array<int, 10> places = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < settled; ++i) {
    for (int j = i + 1; j < 10; ++j) {
      if (counts[places[j]] > counts[places[i]]) std::swap(places[i], places[j]);
    }
  }
  return places;
}

std::array<int, 3> TopThree(const std::array<int, 10>& counts) {
  const std::array<int, 10> ranking = RankPlaces(counts, 3);
  return {ranking[0], ranking[1], ranking[2]};
}

int DigitSum(const std::string& row) {
  int sum = 0;
  for (char c : row) {
    if (c >= '0' && c <= '9') sum += c - '0';
  }
  return sum;
}

// The integer nearest to 9u: 1 to 8 come twice as often as 0 and 9.
char RandomDigit(RandomSource& random) {
  long digit = std::lround(9.0 * random.Next());
  // A source that strays outside [0, 1) must still give a digit.
  return static_cast<char>('0' + std::clamp(digit, 0L, 9L));
}

// A row of `digits` digits adding up to sum (0 <= sum <= 9 * digits).
std::string RowWithSum(int sum, int digits) {
  std::string row(static_cast<size_t>(digits), '0');
  for (int p = digits - 1; p >= 0 && sum > 0; --p) {
    int d = std::min(sum, 9);
    row[p] = static_cast<char>('0' + d);
    sum -= d;
  }
  return row;
}

}  // namespace

std::array<int, 10> RankDigits(const std::array<int, 10>& counts) {
  // Places 9 and 10 are never compared with each other: only the first
  // three places are used.
  return RankPlaces(counts, 8);
}

Picks ComputePicks(const GameData& g, int from, int to) {
  const int count = g.Count;
  const int digits = Digits(g.Kind);
  // A short history or a long search count asks for draws before draw 1
  // (a ten-base of 0 even for draws up to 0): keep what lies in the history.
  from = std::max(from, 1);
  to = std::min(to, count);
  if (from > to) return {};

  RangeDigits range(g.Numbers, digits, from, to);
  Picks picks(static_cast<size_t>(digits));

  std::array<int, 10> w{};
  if (to == count) {
    for (int draw = from; draw <= to; ++draw) {
      int d = range.At(draw, 1);
      if (d >= 0) ++w[d];
    }
  } else {
    // The first digits that followed earlier draws starting like draw `to`.
    // Nothing after `to` is read, so a past range sees only what was known
    // then.
    const int f = range.At(to, 1);
    for (int draw = from; f >= 0 && draw < to; ++draw) {
      if (range.At(draw, 1) != f) continue;
      int next = range.At(draw + 1, 1);
      if (next >= 0) ++w[next];
    }
  }
  picks[0] = TopThree(w);

  for (int p = 2; p <= digits; ++p) {
    // Only the third pick of the previous position adds its pair counts.
    const int a = picks[p - 2][2];
    w.fill(0);
    for (int draw = from; draw <= to; ++draw) {
      int x = range.At(draw, p);
      if (x < 0) continue;
      ++w[x];
      if (range.At(draw, p - 1) == a) ++w[x];
    }
    picks[p - 1] = TopThree(w);
  }
  return picks;
}

std::string PredictionRows::Text() const {
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

std::array<std::string, 2> MakeRandomRows(const std::array<std::string, 3>& rows, int digits,
                                          RandomSource& random) {
  if (digits < 1) return {};
  const int s1 = DigitSum(rows[0]), s2 = DigitSum(rows[1]), s3 = DigitSum(rows[2]);
  auto taken = [&](int sum) { return sum == s1 || sum == s2 || sum == s3; };

  std::array<std::string, 2> result;
  for (int attempt = 0; attempt < kMaxRandomAttempts; ++attempt) {
    for (std::string& row : result) {
      row.clear();
      for (int p = 0; p < digits; ++p) row += RandomDigit(random);
    }
    const int s4 = DigitSum(result[0]), s5 = DigitSum(result[1]);
    if (!taken(s4) && !taken(s5) && s5 != s4) return result;
  }

  // The smallest free sums; at most four of the 9 * digits + 1 sums are taken.
  int s4 = 0;
  while (taken(s4)) ++s4;
  int s5 = 0;
  while (taken(s5) || s5 == s4) ++s5;
  return {RowWithSum(s4, digits), RowWithSum(s5, digits)};
}

PredictionRows ComputePrediction(const GameData& g, int from, int to, RandomSource& random) {
  PredictionRows result;
  Picks picks = ComputePicks(g, from, to);
  if (picks.empty()) return result;
  for (int r = 0; r < 3; ++r) {
    for (const std::array<int, 3>& position : picks) {
      result.rows[r] += static_cast<char>('0' + position[r]);
    }
  }
  std::array<std::string, 2> random_rows =
      MakeRandomRows({result.rows[0], result.rows[1], result.rows[2]}, Digits(g.Kind), random);
  result.rows[3] = std::move(random_rows[0]);
  result.rows[4] = std::move(random_rows[1]);
  return result;
}

}  // namespace kav34
