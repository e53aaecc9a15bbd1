// The lines of the payout list: draw number, winning number and the straight
// payout in yen in a right-aligned column, one line per draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/state.h"

namespace kav34 {

// Characters of the payout column, leading blanks included: 9 / 11.
int PayoutColumnWidth(GameKind game);

// "0001  191  119,800": the draw with pattern "000#", two blanks, the
// winning number as stored, then the payout grouped by thousands and
// right-aligned in PayoutColumnWidth(game) characters. Only payouts of 4-6
// digits (Numbers3) or 5-7 digits (Numbers4) have a line; any other payout,
// an empty one (a skipped draw) or one that is not all digits gives none.
std::optional<std::string> PayoutListLine(GameKind game, int draw, std::string_view number,
                                          std::string_view payout);

// The line of draw `draw` of the game's history; none for a draw outside
// 1 to the draw count.
std::optional<std::string> PayoutListLine(const GameData& g, int draw);

}  // namespace kav34
