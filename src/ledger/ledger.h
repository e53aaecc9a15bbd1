// The purchase ledger: what the user bought (a number, a bet type and units
// over a run of draws), the outcome of every draw of the run the history
// holds and the totals. Only the purchases are kept, in "WKAVLEDG.DAT" in
// the data folder, written like the other data files (code page 932, CR LF,
// whole file atomically); the outcomes are worked out from the history
// whenever the ledger is read, so the file never disagrees with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/rules.h"
#include "core/state.h"
#include "core/status.h"

namespace kav34 {

inline constexpr const char kLedgerFile[] = "WKAVLEDG.DAT";
inline constexpr int kMaxUnits = 99;
// Purchase ids have at most 18 digits: every id and sum fits in 64 bits.
inline constexpr long long kMaxPurchaseId = 999'999'999'999'999'999;

// "ストレート", "ボックスＳ" …; "はずれ" for None. The file stores these.
const char* HitKindName(HitKind kind);
std::optional<HitKind> HitKindFromName(std::string_view name);
// "straight", "box", "set", "mini": the names the command line takes and the
// file and the CSV export hold. A message a player reads names the bet by
// BetTypeCaption (ストレート, ボックス …).
const char* BetTypeName(BetType bet);
std::optional<BetType> BetTypeFromName(std::string_view name);

struct DrawResult {
  int draw = 0;
  HitKind kind = HitKind::None;
  long long yen = 0;         // for all units of the purchase
  bool theoretical = false;  // the draw's payout is not known: yen is TheoreticalPayout
  bool operator==(const DrawResult&) const = default;
};

struct Purchase {
  long long id = 0;  // given by AddPurchase, never reused while the ledger holds a larger one
  GameKind game = GameKind::Numbers3;
  int first = 0;  // first and last draw bought, 1 <= first <= last <= kMaxDraw
  int last = 0;
  std::string number;  // Digits(game) digits
  BetType bet = BetType::Straight;
  int units = 1;  // 1..kMaxUnits, kRowPrice yen each per draw
  // Worked out from the history (never stored): by draw, each draw once.
  std::vector<DrawResult> results;

  bool Covers(GameKind g, int draw) const { return g == game && draw >= first && draw <= last; }
  bool operator==(const Purchase&) const = default;
};

struct Ledger {
  std::vector<Purchase> purchases;  // by id
  bool operator==(const Ledger&) const = default;
};

// Why the purchase cannot be bought (game lacks the bet type, draws out of
// order or range, a number that is not D digits, one repeated digit as box
// or set, units out of range), in Japanese, or empty.
std::string PurchaseProblem(const Purchase& p);

// A purchase id as the file, the command line and the windows write it:
// digits, at most 18 of them (a stored id is 1 or more); nothing for any
// other text.
std::optional<long long> PurchaseIdFromText(std::string_view text);

// Adds a purchase that passes PurchaseProblem with the next id; returns
// it, or 0 (nothing added) when the last id is kMaxPurchaseId.
long long AddPurchase(Ledger& ledger, Purchase p);
inline constexpr const char kNoPurchaseIdLeft[] = "購入の番号が上限に達したため追加できません";
// False when no purchase has the id.
bool RemovePurchase(Ledger& ledger, long long id);

// A purchase that won on a checked draw.
struct LedgerHit {
  long long id = 0;
  DrawResult result;
};

struct LedgerCheck {
  int checked = 0;  // purchases covering the draw that were checked
  std::vector<LedgerHit> hits;
};

// Checks every purchase of the game covering `draw` against the draw in
// the history and records the outcome, replacing one recorded before (a
// correction re-checks). A skipped draw or one the history does not hold
// is not checked (and loses an outcome recorded before).
LedgerCheck CheckDraw(Ledger& ledger, const SharedState& s, GameKind game, int draw);
// Checks the draws of the purchase that the history holds.
LedgerCheck CheckStoredDraws(Ledger& ledger, const SharedState& s, long long id);
// Works out every purchase's outcomes from the history anew.
void CheckEveryPurchase(Ledger& ledger, const SharedState& s);

// Sums are added with a check: a sum that would not fit in 64 bits sets
// `overflow` and stops growing (only a ledger of hundreds of thousands of
// purchases winning the largest payouts every draw gets there).
struct LedgerTotals {
  long long draws = 0;              // draws checked
  long long bought = 0;             // draws bought: those not checked are still to come
  long long paid = 0;               // units × kRowPrice per draw bought, checked or not
  long long won = 0;                // every win
  long long won_theoretical = 0;    // the part of `won` paid with TheoreticalPayout
  long long theoretical_draws = 0;  // the wins paid so
  bool overflow = false;
  long long Balance() const { return won - paid; }
  bool Theoretical() const { return won_theoretical != 0; }
};
inline constexpr const char kTotalsOverflow[] = "合計が大きすぎて計算できません";
LedgerTotals PurchaseTotals(const Purchase& p);
// Of every purchase, or of one game's.
LedgerTotals Totals(const Ledger& ledger, std::optional<GameKind> game = std::nullopt);

// The file. A missing file is an empty ledger. A line that cannot be read
// is an error naming the file and line; the file then joins
// DataFolder::UnreadableFiles and SaveLedger refuses to overwrite it.
// Outcome lines ("R") that an earlier version stored after a purchase are
// passed over: the outcomes come from the history.
Status ReadLedgerBytes(std::string_view bytes, const std::string& name, Ledger* ledger);
Status EncodeLedger(const Ledger& ledger, std::string* bytes);
// Reads the file and checks every purchase against the histories of `s`.
Status LoadLedger(SharedState& s, Ledger* ledger);

// Up to five different numbers of the game's purchases, in the order they
// were added: the favourites a comparison buys when none are given.
std::vector<std::string> FavouriteNumbers(const Ledger& ledger, GameKind game);
Status SaveLedger(SharedState& s, const Ledger& ledger);

// The ledger as a table: a header record, then one record per purchase
// (of one game or all) with its totals. UTF-8, LF line ends.
std::string LedgerCsv(const Ledger& ledger, std::optional<GameKind> game = std::nullopt);

}  // namespace kav34
