// ledger: the purchases the user bought, checked against the draws as they
// are entered. Bad input is a usage error with status 2 and writes nothing;
// a ledger file that cannot be read is reported with status 1 and is never
// overwritten.
#include <algorithm>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "core/fileops.h"
#include "core/text.h"
#include "ledger/ledger.h"

namespace kav34 {
namespace {

// Writes the reason to the error stream with the tool's prefix and hands back the status, so
// callers can return it directly: 2 for bad input, 1 for a ledger file that cannot be read or
// saved.
int Refuse(CliContext& c, const std::string& why, int status) {
  c.err << "kav34-cli: " << why << "\n";
  return status;
}

// A star marks totals that include theoretical payouts; otherwise a space keeps the amounts lined
// up with starred ones. The note printed under the table explains the star.
std::string WonText(const LedgerTotals& t) { return Yen(t.won) + (t.Theoretical() ? "*" : " "); }

// One line per hit, with the purchase id, draw, hit kind and amount; theoretical payouts are
// labelled as such.
void PrintHits(CliContext& c, const std::vector<LedgerHit>& hits) {
  for (const LedgerHit& h : hits) {
    c.out << "当選: 購入 " << h.id << " 第" << h.result.draw << "回 " << HitKindName(h.result.kind)
          << " " << Yen(h.result.yen) << "円" << (h.result.theoretical ? " (理論配当)" : "")
          << "\n";
  }
}

bool ParseDraw(const std::string& text, int* draw) { return ParseInt(text, draw); }

// args[0] is "add", so six or seven items mean G FIRST LAST NUMBER TYPE and optional UNITS;
// without UNITS the purchase keeps whatever units Purchase starts with. Every input check runs
// before the ledger is loaded, so bad input never touches the file.
int LedgerAdd(CliContext& c, const CliArgs& args) {
  if (args.size() < 6 || args.size() > 7) {
    return UsageError(c, "ledger add: expected G FIRST LAST NUMBER TYPE [UNITS]");
  }
  Purchase p;
  if (!ParseGame(args[1], &p.game)) return Refuse(c, "ゲームは 3 か 4 です: " + args[1], 2);
  if (!ParseDraw(args[2], &p.first) || !ParseDraw(args[3], &p.last)) {
    return Refuse(c, "抽選回は 1 から 9999 の数です: " + args[2] + " " + args[3], 2);
  }
  p.number = args[4];
  const std::optional<BetType> bet = BetTypeFromName(args[5]);
  if (!bet) return Refuse(c, "賭け方は straight, box, set, mini のどれかです: " + args[5], 2);
  p.bet = *bet;
  if (args.size() == 7 && !ParseInt(args[6], &p.units)) {
    return Refuse(c, "口数は 1 から 99 です: " + args[6], 2);
  }
  // PurchaseProblem returns an empty string when the purchase is acceptable; any text it returns
  // is the message for status 2.
  if (std::string problem = PurchaseProblem(p); !problem.empty()) return Refuse(c, problem, 2);

  Ledger ledger;
  // The ledger must load before anything is saved: saving an empty ledger after a failed read
  // would replace the unreadable file.
  if (Status loaded = LoadLedger(c.s, &ledger); !loaded.ok()) return Refuse(c, loaded.message(), 1);
  const long long id = AddPurchase(ledger, p);
  // An id of 0 means no id is left, and the ledger is not saved.
  if (id == 0) return Refuse(c, kNoPurchaseIdLeft, 1);
  // The new purchase is checked against draws already stored, but its hits are printed only once
  // the save has succeeded.
  const LedgerCheck check = CheckStoredDraws(ledger, c.s, id);
  if (Status saved = SaveLedger(c.s, ledger); !saved.ok()) return Refuse(c, saved.message(), 1);
  c.out << "id: " << id << "\n";
  // The count appears only when some of the purchased draws were already stored.
  if (check.checked > 0) c.out << "checked: " << check.checked << "\n";
  PrintHits(c, check.hits);
  return 0;
}

int LedgerList(CliContext& c, const CliArgs& args) {
  std::optional<GameKind> game;
  if (args.size() > 2) return UsageError(c, "ledger list: expected [G]");
  if (args.size() == 2) {
    GameKind g;
    if (!ParseGame(args[1], &g)) return Refuse(c, "ゲームは 3 か 4 です: " + args[1], 2);
    game = g;
  }
  Ledger ledger;
  if (Status loaded = LoadLedger(c.s, &ledger); !loaded.ok()) return Refuse(c, loaded.message(), 1);
  // CSV output skips the totals, so the overflow check below never applies to it.
  if (c.csv) {
    c.out << LedgerCsv(ledger, game);
    return 0;
  }
  const LedgerTotals sum = Totals(ledger, game);
  if (sum.overflow) return Refuse(c, kTotalsOverflow, 1);
  // Each column as wide as its widest text, so that no figure runs into
  // the next however large.
  std::vector<std::vector<std::string>> rows = {
      {"ID", "G", "抽選回", "数字", "賭け方", "口数", "照合", "支払額", "当選額", "収支"}};
  // Shows checked draws over purchased draws: a purchase for draws 10-12 with only 10 and 11
  // stored reads "2/3".
  auto checked = [](const LedgerTotals& t) {
    return std::to_string(t.draws) + "/" + std::to_string(t.bought);
  };
  for (const Purchase& p : ledger.purchases) {
    if (game && p.game != *game) continue;
    const LedgerTotals t = PurchaseTotals(p);
    rows.push_back({std::to_string(p.id), std::to_string(Digits(p.game)),
                    std::to_string(p.first) + "-" + std::to_string(p.last), p.number,
                    BetTypeCaption(p.bet), std::to_string(p.units), checked(t), Yen(t.paid),
                    WonText(t), Yen(t.Balance())});
  }
  rows.push_back(
      {"合計", "", "", "", "", "", checked(sum), Yen(sum.paid), WonText(sum), Yen(sum.Balance())});
  c.out << TextTable(rows, 5);
  // Scans every purchase in the ledger, not only those of the selected game, to decide whether the
  // note is needed.
  if (std::any_of(ledger.purchases.begin(), ledger.purchases.end(), [&](const Purchase& p) {
        return PurchaseTotals(p).draws < PurchaseTotals(p).bought;
      })) {
    c.out << "照合: 照合した回/購入した回 (残りはまだ抽選されていないか未入力; "
             "支払額は購入した回の全額)\n";
  }
  if (sum.Theoretical()) {
    c.out << "* 配当の分からない当選 " << sum.theoretical_draws
          << " 回は理論配当 (払戻率 45 %) で計算: " << Yen(sum.won_theoretical) << "円\n";
  }
  return 0;
}

// An id that parses but is not in the ledger is status 2, and the file is saved only after a
// removal has actually happened.
int LedgerRemove(CliContext& c, const CliArgs& args) {
  if (args.size() != 2) return UsageError(c, "ledger remove: expected ID");
  const std::optional<long long> id = PurchaseIdFromText(args[1]);
  if (!id) return Refuse(c, "購入の番号は数です: " + args[1], 2);
  Ledger ledger;
  if (Status loaded = LoadLedger(c.s, &ledger); !loaded.ok()) return Refuse(c, loaded.message(), 1);
  if (!RemovePurchase(ledger, *id)) return Refuse(c, "購入 " + args[1] + " はありません", 2);
  if (Status saved = SaveLedger(c.s, ledger); !saved.ok()) return Refuse(c, saved.message(), 1);
  c.out << "removed: " << *id << "\n";
  return 0;
}

int LedgerExport(CliContext& c, const CliArgs& args) {
  if (args.size() > 2) return UsageError(c, "ledger export: expected [FILE]");
  Ledger ledger;
  if (Status loaded = LoadLedger(c.s, &ledger); !loaded.ok()) return Refuse(c, loaded.message(), 1);
  return PrintOrWrite(c, "ledger export", args, 1, LedgerCsv(ledger));
}

}  // namespace

// True only for the subcommands that save the ledger file; export writes its CSV elsewhere, and
// list only reads.
bool LedgerWrites(const CliArgs& args) {
  return !args.empty() && (args[0] == "add" || args[0] == "remove");
}

bool LedgerPrintsTable(const CliArgs& args) { return !args.empty() && args[0] == "list"; }

// Each handler receives the full argument list, with the subcommand still at args[0].
int CmdLedger(CliContext& c, const CliArgs& args) {
  if (args.empty()) return UsageError(c, "ledger: expected add, list, remove or export");
  if (args[0] == "add") return LedgerAdd(c, args);
  if (args[0] == "list") return LedgerList(c, args);
  if (args[0] == "remove") return LedgerRemove(c, args);
  if (args[0] == "export") return LedgerExport(c, args);
  return UsageError(c, "ledger: unknown command '" + args[0] + "'");
}

// An unreadable ledger is reported with status 1 and no purchases are checked. Otherwise each draw
// is checked in the order given and its hits are printed.
int CheckLedger(CliContext& c, GameKind game, const std::vector<int>& draws) {
  // The file holds the purchases only: the outcomes of the new draws are
  // worked out as the ledger is read and shown here.
  Ledger ledger;
  if (Status loaded = LoadLedger(c.s, &ledger); !loaded.ok()) {
    return Refuse(c, loaded.message() + " (購入記録は照合しません)", 1);
  }
  for (int draw : draws) PrintHits(c, CheckDraw(ledger, c.s, game, draw).hits);
  return 0;
}

}  // namespace kav34
