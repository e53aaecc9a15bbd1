// Chi-square goodness-of-fit tests of a range of draws against uniform
// digits: each position (df 9) and the two-digit pairs of the pair
// window (df 99), judged together by Holm's correction.
#pragma once

#include <string>
#include <vector>

#include "analysis/chance.h"
#include "core/draw_column.h"

namespace kav34 {

// The fairness tests of a range are one family: Holm keeps the chance that
// a fair history shows any of them as uneven at 1 %.
inline constexpr double kFairnessLevel = 0.01;

struct FairnessTest {
  std::string name;  // "1桁目" … / "上2桁", "中2桁" (Numbers4), "下2桁"
  std::string subject;  // what is counted: "数字 10 通り" / "隣り合う 2 桁の組合せ 100 通り"
  ChiSquare result;
  std::vector<int> counts;  // observed, by digit 0-9 or pair 00-99
  bool flagged = false;     // uneven by Holm over every test of the range at kFairnessLevel

  // The most frequent digit's or pair's count over its expectation: how far
  // from even the range is at most (1.43: 43 % more than expected).
  double LargestRatio() const;
  // What LargestRatio comes to over fair draws of as many draws (the
  // median): fair draws are never quite even either.
  double fair_largest_ratio = 0;
};

struct Fairness {
  int draws = 0;  // counted draws of the range
  std::vector<FairnessTest> tests;
};

// "偏りあり (Holm 補正後 1 %)" for a test Holm flags, else "偏りの証拠なし".
std::string Verdict(const FairnessTest& test);

// The verdict as shown to the user: Verdict and its RoughNote.
std::string VerdictText(const FairnessTest& test);

// LargestRatio beside what fair draws show: "1.43 倍 (公平なら 1.30)".
std::string LargestRatioText(const FairnessTest& test);

// The tests over the counted draws from..to (analysis/history.h), each
// flagged or not by Holm over all of them; no tests when the range counts
// no draw. The pairs are those the pair counts of the statistics show:
// positions 1-2, 2-3 (Numbers4) and the last two. A pair test counts the
// 100 combinations of two neighbouring digits, so it reacts to either
// digit being uneven as well as to the two going together.
Fairness TestFairness(const DrawColumn& numbers, int digits, int from, int to);

}  // namespace kav34
