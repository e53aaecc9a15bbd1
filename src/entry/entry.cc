#include "entry/entry.h"

#include "core/datafiles.h"
#include "core/text.h"

namespace kav34 {

bool IsDigitText(const std::string& text, int n) {
  return Len(text) == n && IsAsciiDigits(text);
}

bool AddDraw(SharedState& s, GameKind game, int n, const std::string& number,
             const std::string& payout_hundreds) {
  if (n <= Count(s, game) || n > kMaxDraw) return false;
  Count(s, game) = n;
  EnsureDrawCapacity(s, game, n + 1);
  Numbers(s, game)[n] = number;
  Payouts(s, game)[n] = payout_hundreds + "00";
  s.Settings[CountLine(game)] = CountForm(n);
  return true;
}

Status CorrectDraw(SharedState& s, GameKind game, int d, const std::string& number,
                   const std::string& payout_hundreds) {
  if (d < 1 || d > Count(s, game)) return Status::Error("抽選回 " + DecimalText(d) + " はありません");
  Numbers(s, game)[d] = number;
  Payouts(s, game)[d] = payout_hundreds + "00";
  s.Settings[CountLine(game)] = CountForm(Count(s, game));
  return SaveDrawHistory(s, game);
}

std::string EntryStamp(const DateTime& now) { return DateText(now) + " / " + TimeText(now); }

int StampLine(GameKind game) { return game == GameKind::Numbers3 ? 11 : 12; }

std::string FormatPayout(GameKind game, const std::string& payout) {
  const char* pattern = nullptr;
  switch (Len(payout)) {
    case 4: pattern = game == GameKind::Numbers3 ? "0,00#" : nullptr; break;
    case 5: pattern = "00,00#"; break;
    case 6: pattern = "000,00#"; break;
    case 7: pattern = game == GameKind::Numbers4 ? "0,000,00#" : nullptr; break;
    default: break;
  }
  return pattern != nullptr ? FormatPattern(payout, pattern) : std::string();
}

}  // namespace kav34
