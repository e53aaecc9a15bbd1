// What the crowd's choices do to the payouts. A draw's straight pool is
// shared by everyone who picked its number, so a number many players pick
// pays less when it comes up, and one few pick pays more. How often a number
// wins no player can change; how many share its prize a player can.
//
// Each draw's straight payout is taken against the level of the draws
// around it (the mean straight payout of the `window` nearest draws with a
// payout, the draw itself left out: sales and the payout level drift over
// the years), and the ratios of the draws whose winning number falls in a
// class say what numbers of that class pay.
#pragma once

#include <string_view>
#include <vector>

#include "core/state.h"

namespace kav34 {

// Classes of winning numbers; a number may fall in several.
enum class CrowdClass {
  kOneDigit,   // one digit repeated: 777, 7777
  kRun,        // consecutive digits up or down: 123, 4321
  kRepeated,   // a digit more than once, not all the same: 112, 1213
  kLowDigits,  // only the digits 0 to 4 (dates and small numbers)
  kRecent,     // a winning number of the five draws before it
  kNone,       // none of these
};
inline constexpr CrowdClass kCrowdClasses[] = {CrowdClass::kOneDigit, CrowdClass::kRun,
                                               CrowdClass::kRepeated, CrowdClass::kLowDigits,
                                               CrowdClass::kRecent,   CrowdClass::kNone};

// "ゾロ目 (777)" …: the class as a player says it.
const char* CrowdClassName(CrowdClass kind);

// Whether `number` (D digits) falls in `kind`; `before` are the winning
// numbers of the draws before it, the nearest last (only kRecent reads them).
bool InCrowdClass(CrowdClass kind, std::string_view number,
                  const std::vector<std::string_view>& before);

struct CrowdRow {
  CrowdClass kind = CrowdClass::kNone;
  int draws = 0;     // draws of the class that have a level
  double ratio = 0;  // their mean straight payout over its level
  // The 95 % interval of that mean (Student's t over the draws' ratios);
  // both 0 with fewer than two draws.
  double low = 0, high = 0;
};

// The ratio of every class over draws from..to of g (each against its
// level), in the order of kCrowdClasses. Draws without a number or a
// payout are left out, also from the levels.
std::vector<CrowdRow> CrowdTable(const GameData& g, int from, int to, int window = 50);

// The level of draw `draw`: the mean straight payout (yen) of the `window`
// draws with a payout nearest to it (as many before as after where the
// history allows), the draw itself left out; 0 when there is none.
double PayoutLevel(const GameData& g, int draw, int window = 50);

}  // namespace kav34
