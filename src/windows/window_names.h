// The stored name of every window, in one table. Code that only finds,
// shows, measures or unloads another window names it from here and never
// includes that window's header for it.
#pragma once

#include "core/state.h"

namespace kav34::window_name {

inline constexpr char kMain[] = "Form1";
inline constexpr char kHelp[] = "Form14";
inline constexpr char kAnalysis[] = "Analysis";

// The windows each game has a twin of: Numbers3's, then Numbers4's.
inline constexpr char kMenu3[] = "Form2";
inline constexpr char kMenu4[] = "Form8";
inline constexpr char kAppearance3[] = "Form3";
inline constexpr char kAppearance4[] = "Form9";
inline constexpr char kDigitCount3[] = "Form6";
inline constexpr char kDigitCount4[] = "Form12";
inline constexpr char kPayoutList3[] = "Form4";
inline constexpr char kPayoutList4[] = "Form10";
inline constexpr char kPrediction3[] = "Form5";
inline constexpr char kPrediction4[] = "Form11";
inline constexpr char kPairs3[] = "Form7";
inline constexpr char kPairs4[] = "Form13";
inline constexpr char kSearch3[] = "Form17";
inline constexpr char kSearch4[] = "Form18";
inline constexpr char kCheck3[] = "Form19";
inline constexpr char kCheck4[] = "Form16";

struct Twins {
  const char* numbers3;
  const char* numbers4;
  constexpr const char* Of(GameKind game) const {
    return game == GameKind::Numbers3 ? numbers3 : numbers4;
  }
};
inline constexpr Twins kMenu{kMenu3, kMenu4};
inline constexpr Twins kAppearance{kAppearance3, kAppearance4};
inline constexpr Twins kDigitCount{kDigitCount3, kDigitCount4};
inline constexpr Twins kPayoutList{kPayoutList3, kPayoutList4};
inline constexpr Twins kPrediction{kPrediction3, kPrediction4};
inline constexpr Twins kPairs{kPairs3, kPairs4};
inline constexpr Twins kSearch{kSearch3, kSearch4};
inline constexpr Twins kCheck{kCheck3, kCheck4};

}  // namespace kav34::window_name
