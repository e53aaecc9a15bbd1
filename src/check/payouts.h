// What a winning row pays: the draw's real payout of its bet type where the
// history and its payout file know it, else the theoretical payout at a
// payout rate of 45 %. One rule for the backtest, the ledger and the
// judging of strategies.
#pragma once

#include <string>
#include <string_view>

#include "check/rules.h"
#include "core/state.h"

namespace kav34 {

// Payouts are whole hundreds of yen: `yen` rounded down to them.
long long RoundDownTo100(long long yen);

// The yen one winning row of `bet` pays in theory at a payout rate of 45 %,
// rounded down to 100 yen: straight 200 × 0.45 × 10^D; box that divided by
// the number of orders of the winning digits; set half the straight plus
// half the box when in order, else half the box; mini 200 × 0.45 × 100.
// 0 for a winning number of one repeated digit with box or set (it cannot
// be bought so) and for mini on Numbers4.
long long TheoreticalPayout(GameKind game, BetType bet, std::string_view winning, bool same_order);

// What one winning row of `bet` pays on draw `draw`: the draw's real payout
// (the straight of the history, the others of its payout file), or
// TheoreticalPayout where that is not known (`theoretical`). `same_order`
// tells the set's straight part from its box part.
struct RowPayout {
  long long yen = 0;
  bool theoretical = false;
};
RowPayout WinningPayout(const GameData& g, int draw, BetType bet, bool same_order);
// " (理論値 3 回)" after a figure that took the theoretical payout on 3
// draws; nothing for 0.
std::string TheoreticalNote(long long draws);

}  // namespace kav34
