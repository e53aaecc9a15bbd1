// The purchase ledger: what the user bought (a number, a bet type and units
// over a run of draws), the outcome of every draw of the run checked so far
// and the totals. Kept in "WKAVLEDG.DAT" in the data folder, written like
// the other data files (code page 932, CR LF, whole file atomically).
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

// "ストレート", "ボックスＳ" …; "はずれ" for None. The file stores these.
const char* HitKindName(HitKind kind);
std::optional<HitKind> HitKindFromName(std::string_view name);
// "straight", "box", "set", "mini": the names of the command line and the file.
const char* BetTypeName(BetType bet);
std::optional<BetType> BetTypeFromName(std::string_view name);

struct DrawResult {
  int draw = 0;
  HitKind kind = HitKind::None;
  long long yen = 0;         // for all units of the purchase
  bool theoretical = false;  // yen is TheoreticalPayout (box, set, mini)
  bool operator==(const DrawResult&) const = default;
};

struct Purchase {
  int id = 0;  // given by AddPurchase, never reused while the ledger holds a larger one
  GameKind game = GameKind::Numbers3;
  int first = 0;  // first and last draw bought, 1 <= first <= last <= kMaxDraw
  int last = 0;
  std::string number;  // Digits(game) digits
  BetType bet = BetType::Straight;
  int units = 1;                    // 1..kMaxUnits, kRowPrice yen each per draw
  std::vector<DrawResult> results;  // by draw, each draw once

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

// Adds a purchase that passes PurchaseProblem with the next id; returns it.
int AddPurchase(Ledger& ledger, Purchase p);
// False when no purchase has the id.
bool RemovePurchase(Ledger& ledger, int id);

// A purchase that won on a checked draw.
struct LedgerHit {
  int id = 0;
  DrawResult result;
};

struct LedgerCheck {
  int checked = 0;  // purchases covering the draw that were checked
  std::vector<LedgerHit> hits;
};

// Checks every purchase of the game covering `draw` against the draw in
// the history and records the outcome, replacing one recorded before (a
// correction re-checks). A skipped draw or one the history does not hold
// is not checked.
LedgerCheck CheckDraw(Ledger& ledger, const SharedState& s, GameKind game, int draw);
// Checks the draws of the purchase that the history already holds.
LedgerCheck CheckStoredDraws(Ledger& ledger, const SharedState& s, int id);

struct LedgerTotals {
  int draws = 0;                  // draws checked
  long long paid = 0;             // units × kRowPrice per checked draw
  long long won = 0;              // every win
  long long won_theoretical = 0;  // the part of `won` paid with TheoreticalPayout
  long long Balance() const { return won - paid; }
  bool Theoretical() const { return won_theoretical != 0; }
};
LedgerTotals PurchaseTotals(const Purchase& p);
// Of every purchase, or of one game's.
LedgerTotals Totals(const Ledger& ledger, std::optional<GameKind> game = std::nullopt);

// The file. A missing file is an empty ledger. A line that cannot be read
// is an error naming the file and line; the file then joins
// SharedState::UnreadableFiles and SaveLedger refuses to overwrite it.
Status ReadLedgerBytes(std::string_view bytes, const std::string& name, Ledger* ledger);
Status EncodeLedger(const Ledger& ledger, std::string* bytes);
Status LoadLedger(SharedState& s, Ledger* ledger);
Status SaveLedger(SharedState& s, const Ledger& ledger);

// The ledger as a table: a header record, then one record per purchase
// (of one game or all) with its totals. UTF-8, LF line ends.
std::string LedgerCsv(const Ledger& ledger, std::optional<GameKind> game = std::nullopt);

}  // namespace kav34
