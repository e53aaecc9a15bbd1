#include "stats/payout_lines.h"

#include "core/text.h"

namespace kav34 {
namespace {

// The grouping pattern by the payout's digit count; nullptr for a length the
// list has no column for.
const char* PayoutPattern(GameKind game, int digits) {
  if (game == GameKind::Numbers3) {
    switch (digits) {
      case 4:
      case 5:
        return "0,00#";
      case 6:
        return "00,00#";
      default:
        return nullptr;
    }
  }
  switch (digits) {
    case 5:
      return "00,00#";
    case 6:
      return "000,00#";
    case 7:
      return "0,000,00#";
    default:
      return nullptr;
  }
}

}  // namespace

int PayoutColumnWidth(GameKind game) { return game == GameKind::Numbers3 ? 9 : 11; }

std::optional<std::string> PayoutListLine(GameKind game, int draw, std::string_view number,
                                          std::string_view payout) {
  if (!IsAsciiDigits(payout)) return std::nullopt;
  const char* pattern = PayoutPattern(game, static_cast<int>(payout.size()));
  if (pattern == nullptr) return std::nullopt;
  // Without a leading zero the pattern only groups the digits (at most
  // seven) by thousands, as Yen does without the pattern's parsing.
  const std::string grouped =
      payout[0] == '0' ? FormatPattern(payout, pattern) : Yen(NumericValue(payout));
  // The blanks fill the column rather than following the digit count, so a
  // payout stored with a leading zero ("01200" shows as 1,200) still ends
  // at the right edge where the list reads the payout back.
  const int blanks = PayoutColumnWidth(game) - Len(grouped);
  std::string line;
  line.reserve(32);
  line += FormatPattern(draw, "000#");
  line += "  ";
  line += number;
  line.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
  line += grouped;
  return line;
}

std::optional<std::string> PayoutListLine(const GameData& g, int draw) {
  const auto& numbers = g.Numbers;
  const auto& payouts = g.Payouts;
  if (draw < 1 || draw > g.Count || static_cast<size_t>(draw) >= numbers.size() ||
      static_cast<size_t>(draw) >= payouts.size()) {
    return std::nullopt;
  }
  return PayoutListLine(g.Kind, draw, numbers[static_cast<size_t>(draw)],
                        payouts[static_cast<size_t>(draw)]);
}

}  // namespace kav34
