// Blanks (draws since a number last came up), the gaps between appearances
// against the geometric law, and 引っ張り (a digit of the previous draw
// coming up again), each against fair draws with its p-value. Draws are
// counted as in analysis/history.h: a skipped draw is no draw, so it
// neither ends nor lengthens a blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/chance.h"
#include "core/draw_column.h"

namespace kav34 {

// The tests of the blanks page (the gaps and the repeats) are one family:
// Holm keeps the chance that a fair history shows any of them as beyond
// chance at 5 %.
inline constexpr double kBlanksLevel = 0.05;

// What a blank follows: the straight number, or its box combination (the
// multiset of its digits, written in ascending order: "301" is box "013").
enum class BlankKey { Straight, Box };

std::string BoxCombination(std::string_view number);

// Orderings of the digits of a box combination: 1, 3 or 6 for Numbers3;
// 1, 4, 6, 12 or 24 for Numbers4.
int Permutations(std::string_view combination);

struct NumberBlank {
  std::string number;  // the straight number or the box combination
  int last_draw = 0;   // draw it last came up; 0: never
  int blank = 0;       // counted draws after last_draw (all of them: never)
};

// Every straight number (10^D) or box combination of draws 1..last, longest
// blank first, equal blanks by number.
std::vector<NumberBlank> CurrentBlanks(const DrawColumn& numbers, int digits, BlankKey key,
                                       int last);

// Gaps of one appearance probability p (every straight number; the box
// combinations of one permutation count): the gap of an appearance is the
// counted draws from the previous appearance of the same number (the next
// draw: 1). Geometric with mean 1/p if the draws are fair; the classes end
// at multiples of the mean (kGapClassMeans). A history of N draws shows no
// gap that does not fit into it: the expected counts are those of N fair
// draws, (N - g) p^2 (1 - p)^(g - 1) gaps of g draws per key.
inline constexpr double kGapClassMeans[] = {0.25, 0.5, 1, 2, 3};

struct GapClass {
  int from = 1;
  int to = 0;  // 0: no upper end
  int observed = 0;
  // Over fair draws of the same length; when the gaps are tested, the
  // law's share of the gaps seen (what the test compares).
  double expected = 0;
};

struct GapDistribution {
  int permutations = 1;  // p = permutations / 10^D
  double p = 0;
  int gaps = 0;
  std::vector<GapClass> classes;
  // The classes' counts against their expected shares of the gaps seen
  // (ChiSquarePooled); df 0: too few gaps for a test. The gaps of one
  // history share its draws and are not quite independent of each other:
  // the p-value is an approximation.
  ChiSquare fit;
  bool flagged = false;  // set by JudgeBlanks
};

// Straight: one distribution; box: one per permutation count, fewest first.
std::vector<GapDistribution> GapDistributions(const DrawColumn& numbers, int digits, BlankKey key,
                                              int last);

// 引っ張り over consecutive counted draws of 1..last.
struct RepeatCounts {
  int pairs = 0;                   // (previous, next) draw pairs
  std::vector<int> same_position;  // per position: the same digit as the previous draw
  int any_digit = 0;               // a digit of the previous number anywhere in the next
};
RepeatCounts CountRepeats(const DrawColumn& numbers, int digits, int last);

struct Fraction {
  int64_t numerator = 0;
  int64_t denominator = 1;
  double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
  bool operator==(const Fraction&) const = default;
};

// Exact probability that a uniformly random D-digit number holds at least
// one digit of an independent uniformly random previous one, in lowest
// terms: over the k distinct digits of the previous number,
// sum_k P(k) (1 - ((10 - k) / 10)^D).
Fraction AnyDigitRepeatProbability(int digits);

// One rate of 引っ張り against its chance over fair draws.
struct RepeatTest {
  std::string name;  // "1桁目" …, "いずれかの数字"
  int observed = 0;
  int pairs = 0;
  double chance = 0;     // per pair over fair draws
  double p_value = 1;    // BinomialTwoSided
  bool flagged = false;  // set by JudgeBlanks

  double Rate() const { return static_cast<double>(observed) / pairs; }
};

// Each position's repeats (chance 1/10; over fair draws one position's
// repeats are independent of each other, so the p-value is exact), then
// the repeats of any digit (AnyDigitRepeatProbability; neighbouring pairs
// share a draw and depend on each other a little, so the p-value is an
// approximation). None without a pair of draws.
std::vector<RepeatTest> RepeatTests(const RepeatCounts& counts, int digits);

// Holm at kBlanksLevel over the gap distributions with a test (df 1 or
// more) and the repeat tests: sets their flags; returns how many were
// judged.
size_t JudgeBlanks(std::vector<GapDistribution>& gaps, std::vector<RepeatTest>& repeats);

// A gap distribution's verdict: VerdictWords (core/holm.h), or
// "間隔が少なく検定なし" without a test.
std::string GapVerdict(const GapDistribution& d);

}  // namespace kav34
