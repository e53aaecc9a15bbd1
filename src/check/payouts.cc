/*
 * Works out what one winning row pays. Where the draw's payout is known, it is used; otherwise a
 * theoretical figure is built from the game's digit count and the number of orders of the winning
 * digits, rounded down to whole hundreds.
 */
#include "check/payouts.h"

#include "core/text.h"

namespace kav34 {

namespace {

long long Pow10(int digits) {
  long long n = 1;
  for (int k = 0; k < digits; ++k) n *= 10;
  return n;
}

}  // namespace

// Integer division truncates, so 1299 becomes 1200.
long long RoundDownTo100(long long yen) { return yen / 100 * 100; }

long long TheoreticalPayout(GameKind game, BetType bet, std::string_view winning, bool same_order) {
  // 200 yen at 45 %: 90 yen for every number the row does not cover.
  const long long straight = 90 * Pow10(Digits(game));
  switch (bet) {
    case BetType::Straight:
      return straight;
    case BetType::Box:
    case BetType::Set: {
      if (!IsDigitText(winning, Digits(game)) || !Sellable(BetType::Box, winning)) return 0;
      // With four digits, straight is 900000. A winning 1234 has 24 orders, so box pays 37500 and
      // set out of order pays 18750, rounded down to 18700.
      const long long box = straight / DigitOrders(winning);
      if (bet == BetType::Box) return RoundDownTo100(box);
      return RoundDownTo100(same_order ? straight / 2 + box / 2 : box / 2);
    }
    case BetType::Mini:
      return HasBetType(game, BetType::Mini) ? 90 * 100 : 0;
  }
  return 0;
}

RowPayout WinningPayout(const GameData& g, int draw, BetType bet, bool same_order) {
  const std::string_view winning =
      static_cast<size_t>(draw) < g.Numbers.size() ? g.Numbers[static_cast<size_t>(draw)] : "";
  if (bet == BetType::Straight) {
    return {NumericValue(g.Payouts[static_cast<size_t>(draw)]), false};
  }
  const DrawDetails d = DetailsOf(g, draw);
  int known = DrawDetails::kUnknown;
  switch (bet) {
    case BetType::Box:
      known = d.box;
      break;
    case BetType::Set:
      known = same_order ? d.set_straight : d.set_box;
      break;
    case BetType::Mini:
      // On a game without mini, 0 counts as a known payout, so no theoretical figure is used.
      known = HasBetType(g.Kind, BetType::Mini) ? d.mini : 0;
      break;
    case BetType::Straight:
      break;
  }
  // A number not sold as box or set pays nothing, known or not.
  if (!Sellable(bet, winning)) return {0, false};
  if (known != DrawDetails::kUnknown) return {known, false};
  return {TheoreticalPayout(g.Kind, bet, winning, same_order), true};
}

std::string TheoreticalNote(long long draws) {
  return draws == 0 ? "" : " (理論値 " + DecimalText(draws) + " 回)";
}

}  // namespace kav34
