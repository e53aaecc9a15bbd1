// Import lines ("DRAW,NUMBER,PAYOUT_YEN", UTF-8 or Shift-JIS) over a short
// stored history. Odd-sized inputs import into Numbers4, even-sized ones
// into Numbers3.
#include "core/text.h"
#include "entry/entry.h"
#include "fuzz_support.h"

using namespace kav34;

namespace {

// Draws 1 to 12 are stored in both games before every import.
constexpr int kStoredDraws = 12;

// Draw d gets Digits(game) copies of d % 10, so draw 12 in Numbers3 is "222", and every draw gets
// the payout "123". The result of AddDraw is not checked.
SharedState ShortHistory() {
  SharedState s;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    for (int d = 1; d <= kStoredDraws; ++d) {
      AddDraw(s, game, d, std::string(Digits(game), static_cast<char>('0' + d % 10)), "123");
    }
  }
  return s;
}

// Only counts, number and payout columns and Settings are compared.
bool SameHistories(const SharedState& a, const SharedState& b) {
  return a.Game(GameKind::Numbers3).Count == b.Game(GameKind::Numbers3).Count &&
         a.Game(GameKind::Numbers4).Count == b.Game(GameKind::Numbers4).Count &&
         a.Game(GameKind::Numbers3).Numbers == b.Game(GameKind::Numbers3).Numbers &&
         a.Game(GameKind::Numbers3).Payouts == b.Game(GameKind::Numbers3).Payouts &&
         a.Game(GameKind::Numbers4).Numbers == b.Game(GameKind::Numbers4).Numbers &&
         a.Game(GameKind::Numbers4).Payouts == b.Game(GameKind::Numbers4).Payouts &&
         a.Settings == b.Settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  // Built once per process; each run imports into a fresh copy, so runs never build on one
  // another.
  static const SharedState kBefore = ShortHistory();
  SharedState s = kBefore;
  int added = -1, corrected = -1;
  // Taken from bit 1 of the size while the game comes from bit 0, so all four pairs of game and
  // gap occur: size 2 is Numbers3 with gaps allowed.
  const bool allow_gap = (size / 2) % 2 == 1;
  const Status imported =
      ImportDraws(s, game, fuzz::Bytes(data, size), allow_gap, &added, &corrected);

  // Both counts are set even when the import fails.
  FUZZ_CHECK(added >= 0 && corrected >= 0);
  if (!imported.ok()) {
    // One bad line refuses the whole text: nothing changed.
    FUZZ_CHECK(added == 0 && corrected == 0);
    FUZZ_CHECK(SameHistories(s, kBefore));
    return 0;
  }
  const GameKind other = OtherGame(game);
  FUZZ_CHECK(s.Game(other).Count == kStoredDraws);
  FUZZ_CHECK(s.Game(other).Numbers == kBefore.Game(other).Numbers);
  FUZZ_CHECK(s.Game(other).Payouts == kBefore.Game(other).Payouts);

  const int count = s.Game(game).Count;
  // The count never falls below 12, so an import never removes stored draws.
  FUZZ_CHECK(count >= kStoredDraws && count <= kMaxDraw);
  FUZZ_CHECK(added <= count - kStoredDraws);
  FUZZ_CHECK(s.Game(game).Numbers.size() > static_cast<size_t>(count));
  FUZZ_CHECK(s.Game(game).Payouts.size() > static_cast<size_t>(count));
  FUZZ_CHECK(s.Settings.Game(game).DrawCount == CountForm(count));
  // Every stored draw is either skipped (empty) or a valid result: D digits
  // and a payout in whole hundreds of yen.
  for (int d = 1; d <= count; ++d) {
    const std::string_view number = s.Game(game).Numbers[d];
    const std::string_view payout = s.Game(game).Payouts[d];
    if (number.empty()) {
      FUZZ_CHECK(payout.empty() && d > kStoredDraws);
      continue;
    }
    FUZZ_CHECK(IsDigitText(std::string(number), Digits(game)));
    // Stored payouts carry two appended zeros, so their length is the typed length from
    // MinPayoutChars to kMaxPayoutChars plus 2.
    FUZZ_CHECK(IsAsciiDigits(payout) &&
               payout.size() >= 2 + static_cast<size_t>(MinPayoutChars(game)) &&
               payout.size() <= 2 + static_cast<size_t>(kMaxPayoutChars));
    FUZZ_CHECK(payout.compare(payout.size() - 2, 2, "00") == 0);
  }
  return 0;
}
