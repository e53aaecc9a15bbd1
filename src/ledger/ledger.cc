/*
 * Keeps the ledger of purchases: it validates and parses purchase lines, gives new purchases
 * rising ids, judges each purchase's covered draws against the game history and sums what was paid
 * and won, adding each sum with an overflow check. LoadLedger reads the bytes, ReadLedgerBytes
 * parses the P lines and passes over R lines, then CheckEveryPurchase rebuilds every outcome, so
 * outcomes are never read from the file. Record keeps each purchase's results sorted by draw, each
 * draw once. Purchases stay in strictly rising id order: AddPurchase appends last id + 1 and the
 * reader rejects a line whose id is not larger than the one before.
 */
#include "ledger/ledger.h"

#include <algorithm>

#include "backtest/backtest.h"
#include "core/csv.h"
#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/install.h"
#include "core/seqfile.h"
#include "core/text.h"

namespace kav34 {

// Start-up removes what a killed save of the ledger left behind by this name.
static_assert(std::string_view(kLedgerFile) == kWrittenLaterFileNames[0]);

namespace {

struct KindName {
  HitKind kind;
  const char* name;
};
// Every name here is distinct, so HitKindName and HitKindFromName are inverse over these kinds; a
// kind outside the table gets an empty name.
constexpr KindName kKindNames[] = {
    {HitKind::None, "はずれ"},
    {HitKind::Straight, "ストレート"},
    {HitKind::BoxSameOrder, "ボックスＳ"},
    {HitKind::BoxOtherOrder, "ボックス"},
    {HitKind::SetSameOrder, "セットＳ"},
    {HitKind::SetOtherOrder, "セットＢ"},
    {HitKind::Mini, "ミニ"},
};

struct BetName {
  BetType bet;
  const char* name;
};
// The bet field of a ledger line must be one of these names; any other text makes ParsePurchase
// reject the line.
constexpr BetName kBetNames[] = {
    {BetType::Straight, "straight"},
    {BetType::Box, "box"},
    {BetType::Set, "set"},
    {BetType::Mini, "mini"},
};

// Whole numbers of the file: digits only, no sign.
bool ParseCount(std::string_view text, int max_digits, long long* value) {
  // The length limit keeps stoll in range: 18 digits at most is below the 19-digit limit of long
  // long, so it cannot throw for the sizes used here.
  if (!IsAsciiDigits(text) || static_cast<int>(text.size()) > max_digits) return false;
  *value = std::stoll(std::string(text));
  return true;
}

bool ParseSmall(std::string_view text, int* value) {
  long long v = 0;
  // Nine digits reach at most 999,999,999, which fits in int, so the cast below cannot wrap.
  if (!ParseCount(text, 9, &v)) return false;
  *value = static_cast<int>(v);
  return true;
}

// Only a hit fetches a payout. The hit kind picks the same-order or other-order payout of the
// draw, and the payout is multiplied by units, e.g. 90,000 yen × 3 units gives 270,000 yen.
DrawResult Judge(const Purchase& p, const GameData& g, int draw) {
  DrawResult r;
  r.draw = draw;
  // Indexing by draw is only reached after Checkable has confirmed the draw is within 1..Count and
  // its stored number has the game's digit count.
  r.kind = JudgeNumber(p.game, p.bet, g.Numbers[static_cast<size_t>(draw)], p.number);
  if (r.kind == HitKind::None) return r;
  const bool same_order = r.kind == HitKind::Straight || r.kind == HitKind::BoxSameOrder ||
                          r.kind == HitKind::SetSameOrder;
  const RowPayout payout = WinningPayout(g, draw, p.bet, same_order);
  r.yen = payout.yen * p.units;
  r.theoretical = payout.theoretical;
  return r;
}

// Records the result of its draw, replacing an earlier one; results stay in
// draw order. Without a result the draw's earlier one goes.
void Record(Purchase& p, int draw, const std::optional<DrawResult>& r) {
  // This binary search depends on results being sorted by draw, which only Record maintains. With
  // results for draws 3, 5 and 8, recording draw 5 replaces that entry and draw 6 is inserted
  // before 8.
  auto at = std::lower_bound(p.results.begin(), p.results.end(), draw,
                             [](const DrawResult& x, int d) { return x.draw < d; });
  const bool held = at != p.results.end() && at->draw == draw;
  if (!r) {
    if (held) p.results.erase(at);
  } else if (held) {
    *at = *r;
  } else {
    p.results.insert(at, *r);
  }
}

bool Checkable(const SharedState& s, GameKind game, int draw) {
  // A draw inside the count whose stored number has the wrong length, such as a skipped draw, is
  // not checkable.
  return draw >= 1 && draw <= s.Game(game).Count && Len(s.Game(game).Numbers[draw]) == Digits(game);
}

// Checks one draw of the purchase (or forgets its outcome when the history
// does not hold the draw) and counts it in *check when one is given.
void CheckOne(Purchase& p, const SharedState& s, int draw, LedgerCheck* check) {
  // An unjudgeable draw drops any earlier outcome and is not counted in *check.
  if (!Checkable(s, p.game, draw)) {
    Record(p, draw, std::nullopt);
    return;
  }
  const DrawResult r = Judge(p, s.Game(p.game), draw);
  Record(p, draw, r);
  // CheckEveryPurchase passes null, because a full recheck at load reports nothing.
  if (check == nullptr) return;
  ++check->checked;
  if (r.kind != HitKind::None) check->hits.push_back({p.id, r});
}

// Checks every draw of the purchase that the history holds, anew.
void CheckWhole(Purchase& p, const SharedState& s, LedgerCheck* check) {
  // Clearing first drops outcomes of draws the history no longer holds. Draws past the history's
  // Count are left unchecked until they arrive.
  p.results.clear();
  for (int draw = p.first; draw <= std::min(p.last, s.Game(p.game).Count); ++draw) {
    CheckOne(p, s, draw, check);
  }
}

// Adds v to *sum unless the sum would not fit: then *overflow is set and
// *sum stays.
void AddChecked(long long* sum, long long v, bool* overflow) {
  long long result = 0;
  // The builtin writes the wrapped value only to result, so *sum is untouched on overflow.
  if (__builtin_add_overflow(*sum, v, &result)) {
    *overflow = true;
  } else {
    *sum = result;
  }
}

std::string GameDigit(GameKind game) { return game == GameKind::Numbers3 ? "3" : "4"; }

Status ParsePurchase(const std::vector<std::string>& f, Purchase* p, std::string* reason) {
  int game = 0;
  long long units = 0;
  // Text that is not an id becomes 0, which fails the check below, so the id is validated before
  // any other field.
  const std::optional<long long> id = PurchaseIdFromText(f[1]);
  p->id = id.value_or(0);
  if (p->id < 1) {
    *reason = "番号が正しくありません: " + f[1];
  } else if (!ParseSmall(f[2], &game) || (game != 3 && game != 4)) {
    *reason = "ゲームは 3 か 4 です: " + f[2];
  } else if (!ParseSmall(f[3], &p->first) || !ParseSmall(f[4], &p->last)) {
    *reason = "抽選回が正しくありません: " + f[3] + "," + f[4];
  } else if (auto bet = BetTypeFromName(f[6]); !bet) {
    *reason = "賭け方が正しくありません: " + f[6];
  } else if (!ParseCount(f[7], 2, &units)) {
    *reason = "口数が正しくありません: " + f[7];
  } else {
    p->game = game == 3 ? GameKind::Numbers3 : GameKind::Numbers4;
    p->number = f[5];
    p->bet = *bet;
    p->units = static_cast<int>(units);
    *reason = PurchaseProblem(*p);
  }
  // An empty reason means every check passed.
  return reason->empty() ? Status::Ok() : Status::Error(ErrorKind::kInvalid, *reason);
}

}  // namespace

const char* HitKindName(HitKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind) return k.name;
  }
  return "";
}

std::optional<HitKind> HitKindFromName(std::string_view name) {
  for (const KindName& k : kKindNames) {
    if (name == k.name) return k.kind;
  }
  return std::nullopt;
}

const char* BetTypeName(BetType bet) {
  for (const BetName& b : kBetNames) {
    if (b.bet == bet) return b.name;
  }
  return "";
}

std::optional<BetType> BetTypeFromName(std::string_view name) {
  for (const BetName& b : kBetNames) {
    if (name == b.name) return b.bet;
  }
  return std::nullopt;
}

std::string PurchaseProblem(const Purchase& p) {
  const std::string digits = std::to_string(Digits(p.game));
  // The checks run in a fixed order and only the first failure is reported.
  if (!HasBetType(p.game, p.bet)) {
    return "ナンバーズ" + digits + " に " + BetTypeCaption(p.bet) + " はありません";
  }
  if (p.first < 1 || p.last > kMaxDraw) {
    return "抽選回は 1 から 9999 です: " + std::to_string(p.first) + "-" + std::to_string(p.last);
  }
  if (p.first > p.last) {
    return "最初の回が最後の回より後です: " + std::to_string(p.first) + "-" +
           std::to_string(p.last);
  }
  if (Len(p.number) != Digits(p.game) || !IsAsciiDigits(p.number)) {
    return "番号は " + digits + " 桁の数字です: " + p.number;
  }
  if (!Sellable(p.bet, p.number)) {
    return "同じ数字だけの番号は " + std::string(BetTypeCaption(p.bet)) +
           " では買えません: " + p.number;
  }
  if (p.units < 1 || p.units > kMaxUnits) {
    return "口数は 1 から 99 です: " + std::to_string(p.units);
  }
  return "";
}

std::optional<long long> PurchaseIdFromText(std::string_view text) {
  long long id = 0;
  if (!ParseCount(text, 18, &id)) return std::nullopt;
  return id;
}

long long AddPurchase(Ledger& ledger, Purchase p) {
  // Ids rise with list order, so the back holds the largest. Removing the last purchase lets its
  // id be handed out again.
  const long long last = ledger.purchases.empty() ? 0 : ledger.purchases.back().id;
  if (last >= kMaxPurchaseId) return 0;
  p.id = last + 1;
  ledger.purchases.push_back(std::move(p));
  return ledger.purchases.back().id;
}

bool RemovePurchase(Ledger& ledger, long long id) {
  auto& list = ledger.purchases;
  // Ids are unique, so at most one purchase matches.
  auto at = std::find_if(list.begin(), list.end(), [&](const Purchase& p) { return p.id == id; });
  if (at == list.end()) return false;
  list.erase(at);
  return true;
}

LedgerCheck CheckDraw(Ledger& ledger, const SharedState& s, GameKind game, int draw) {
  LedgerCheck check;
  for (Purchase& p : ledger.purchases) {
    // Covers filters by game and draw range; CheckOne counts a purchase only when the history
    // holds the draw.
    if (p.Covers(game, draw)) CheckOne(p, s, draw, &check);
  }
  return check;
}

LedgerCheck CheckStoredDraws(Ledger& ledger, const SharedState& s, long long id) {
  LedgerCheck check;
  for (Purchase& p : ledger.purchases) {
    // With unique ids this rechecks at most one purchase; an unknown id returns an empty check.
    if (p.id == id) CheckWhole(p, s, &check);
  }
  return check;
}

void CheckEveryPurchase(Ledger& ledger, const SharedState& s) {
  for (Purchase& p : ledger.purchases) CheckWhole(p, s, nullptr);
}

LedgerTotals PurchaseTotals(const Purchase& p) {
  LedgerTotals t;
  t.draws = static_cast<long long>(p.results.size());
  // Draws 100..109 give bought = 10, and paid = units × kRowPrice × 10, while draws counts only
  // the judged results.
  t.bought = static_cast<long long>(p.last) - p.first + 1;
  // A ticket is paid for every draw it covers when it is bought, not as the
  // draws come.
  t.overflow =
      __builtin_mul_overflow(static_cast<long long>(p.units) * kRowPrice, t.bought, &t.paid);
  for (const DrawResult& r : p.results) {
    // overflow only ever turns on, so a single overflowing addition marks the whole total.
    AddChecked(&t.won, r.yen, &t.overflow);
    if (r.theoretical) {
      AddChecked(&t.won_theoretical, r.yen, &t.overflow);
      ++t.theoretical_draws;
    }
  }
  return t;
}

LedgerTotals Totals(const Ledger& ledger, std::optional<GameKind> game) {
  LedgerTotals sum;
  for (const Purchase& p : ledger.purchases) {
    if (game && p.game != *game) continue;
    const LedgerTotals t = PurchaseTotals(p);
    // A purchase that overflowed on its own marks the sum too.
    sum.overflow = sum.overflow || t.overflow;
    AddChecked(&sum.draws, t.draws, &sum.overflow);
    AddChecked(&sum.bought, t.bought, &sum.overflow);
    AddChecked(&sum.paid, t.paid, &sum.overflow);
    AddChecked(&sum.won, t.won, &sum.overflow);
    AddChecked(&sum.won_theoretical, t.won_theoretical, &sum.overflow);
    sum.theoretical_draws += t.theoretical_draws;
  }
  return sum;
}

Status ReadLedgerBytes(std::string_view bytes, const std::string& name, Ledger* ledger) {
  // On an error the purchases parsed before the bad line stay in *ledger; LoadLedger clears them.
  ledger->purchases.clear();
  TextFileReader reader;
  reader.OpenBytes(bytes, name);
  std::string line, reason;
  std::vector<std::string> fields;
  while (!reader.AtEnd()) {
    if (Status read = reader.ReadLine(&line); !read.ok()) return read;
    const int at = reader.line_number();
    if (!SplitFields(line, &fields, &reason)) return reader.ErrorAt(at, reason);
    // An empty line has no kind and is rejected below.
    const std::string kind = fields.empty() ? "" : fields[0];
    if (kind == "P") {
      // The eight fields are kind, id, game digits, first, last, number, bet name and units, the
      // order WriteLedger writes.
      if (fields.size() != 8) return reader.ErrorAt(at, FieldCountReason(fields.size(), 8));
      Purchase p;
      if (!ParsePurchase(fields, &p, &reason).ok()) return reader.ErrorAt(at, reason);
      // Rejecting equal or smaller ids keeps the list sorted by id, which AddPurchase relies on.
      if (!ledger->purchases.empty() && ledger->purchases.back().id >= p.id) {
        return reader.ErrorAt(at, "番号が前の購入より大きくありません: " + fields[1]);
      }
      ledger->purchases.push_back(std::move(p));
    } else if (kind == "R") {
      // An outcome an earlier version stored after its purchase: worked out anew from the history.
      if (ledger->purchases.empty()) return reader.ErrorAt(at, "結果の前に購入の行がありません");
    } else {
      return reader.ErrorAt(at, "行の種類は P か R です");
    }
  }
  return Status::Ok();
}

namespace {

void WriteLedger(const Ledger& ledger, TextFileWriter* writer) {
  for (const Purchase& p : ledger.purchases) {
    // The game is stored as its digit count (3 or 4), which ParsePurchase maps back to the game.
    writer->WriteRecord({std::string_view("P"), p.id, static_cast<long long>(Digits(p.game)),
                         static_cast<long long>(p.first), static_cast<long long>(p.last),
                         std::string_view(p.number), std::string_view(BetTypeName(p.bet)),
                         static_cast<long long>(p.units)});
  }
}

}  // namespace

Status EncodeLedger(const Ledger& ledger, std::string* bytes) {
  TextFileWriter writer;
  WriteLedger(ledger, &writer);
  return writer.Encode(kLedgerFile, bytes);
}

Status LoadLedger(SharedState& s, Ledger* ledger) {
  ledger->purchases.clear();
  const std::string path = s.Folder.DataDir + kLedgerFile;
  if (!PathExists(path)) return Status::Ok();  // no purchase entered yet
  std::string bytes;
  Status status = ReadWholeFile(path, &bytes);
  // Outcomes are rebuilt only after a full, successful parse, using the histories already held in
  // s.
  if (status.ok()) status = ReadLedgerBytes(bytes, kLedgerFile, ledger);
  if (status.ok()) {
    CheckEveryPurchase(*ledger, s);
    s.Folder.UnreadableFiles.erase(path);
  } else {
    // Clearing on failure means a partly read file never leaves a partial ledger behind.
    ledger->purchases.clear();
    s.Folder.UnreadableFiles.insert(path);
  }
  return status;
}

Status SaveLedger(SharedState& s, const Ledger& ledger) {
  TextFileWriter writer;
  WriteLedger(ledger, &writer);
  // It writes the same records as EncodeLedger, because both use WriteLedger.
  return GuardedCommit(s.Folder, s.Folder.DataDir + kLedgerFile, writer);
}

std::string LedgerCsv(const Ledger& ledger, std::optional<GameKind> game) {
  // The draws column holds the draws bought and the checked column holds the draws judged.
  std::string csv = CsvRecord({"id", "game", "first", "last", "number", "type", "units", "draws",
                               "checked", "paid", "won", "won_theoretical", "balance", "hits"});
  for (const Purchase& p : ledger.purchases) {
    if (game && p.game != *game) continue;
    const LedgerTotals t = PurchaseTotals(p);
    std::string hits;
    for (const DrawResult& r : p.results) {
      if (r.kind == HitKind::None) continue;
      if (!hits.empty()) hits += " ";
      // Wins only, space separated, each as draw:kind:yen, e.g. "12:ストレート:270000".
      hits += std::to_string(r.draw) + ":" + HitKindName(r.kind) + ":" + std::to_string(r.yen);
    }
    csv += CsvRecord(std::vector<std::string>{
        std::to_string(p.id), GameDigit(p.game), std::to_string(p.first), std::to_string(p.last),
        p.number, BetTypeName(p.bet), std::to_string(p.units), std::to_string(t.bought),
        std::to_string(t.draws), std::to_string(t.paid), std::to_string(t.won),
        std::to_string(t.won_theoretical), std::to_string(t.Balance()), hits});
  }
  return csv;
}

std::vector<std::string> FavouriteNumbers(const Ledger& ledger, GameKind game) {
  std::vector<std::string> numbers;
  for (const Purchase& p : ledger.purchases) {
    // Numbers are kept in first-seen order without duplicates. After five are found, the remaining
    // purchases are skipped.
    if (p.game != game || numbers.size() == 5) continue;
    if (std::find(numbers.begin(), numbers.end(), p.number) == numbers.end()) {
      numbers.push_back(p.number);
    }
  }
  return numbers;
}

}  // namespace kav34
