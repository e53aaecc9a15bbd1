// The analysis window's ledger page: purchases typed in and removed, their
// results as the draws were checked, the totals, and the CSV export.
#include <cstdlib>

#include "core/fileops.h"
#include "core/paths.h"
#include "core/text.h"
#include "ledger/ledger.h"
#include "windows/analysis_window.h"
#include "windows/ledger_book.h"
#include "windows/windows.h"

namespace kav34 {

namespace {

// The total won in yen, followed by TheoreticalNote for the draws whose winnings used a
// theoretical payout.
std::string WonText(const LedgerTotals& t) {
  return Yen(t.won) + TheoreticalNote(t.theoretical_draws);
}

// Lists each winning draw of the purchase as its draw number and hit kind, separated by commas.
// Draws with HitKind::None are skipped, so a purchase that never won gives an empty string; wins
// on draws 12 and 15 give "12 <kind>, 15 <kind>".
std::string HitsText(const Purchase& p) {
  std::string text;
  for (const DrawResult& r : p.results) {
    if (r.kind == HitKind::None) continue;
    if (!text.empty()) text += ", ";
    text += DecimalText(r.draw) + " " + HitKindName(r.kind);
  }
  return text;
}

// A whole number typed into a box; `fallback` for an empty box.
std::optional<int> BoxNumber(const forms::TextBox& box, std::optional<int> fallback) {
  const std::string& text = box.GetText();
  if (text.empty()) return fallback;
  // Text that is not all digits gives nullopt, which AddPurchase reports as bad input, unlike an
  // empty box.
  if (!IsAsciiDigits(text)) return std::nullopt;
  return NumericValue(text);
}

}  // namespace

// Rebuilds the purchase table from the ledger, keeping only the shown game's purchases, then the
// totals line. status decides whether the count message is written; Form_Activate passes false to
// keep the message of the last action.
void AnalysisWindow::ShowLedger(bool status) {
  LedgerBook& book = windows_.Book();
  const Ledger& ledger = book.Get();
  std::vector<std::vector<std::string>> rows;
  for (const Purchase& p : ledger.purchases) {
    if (p.game != game_) continue;
    const LedgerTotals t = PurchaseTotals(p);
    // The draw column shows a single number when first equals last, else a range such as 120-125.
    // The check column shows draws checked over draws bought, e.g. 3/6 for 120-125 with three
    // draws checked.
    rows.push_back({DecimalText(p.id),
                    p.first == p.last ? DecimalText(p.first)
                                      : DecimalText(p.first) + "-" + DecimalText(p.last),
                    p.number, BetTypeCaption(p.bet), DecimalText(p.units),
                    DecimalText(t.draws) + "/" + DecimalText(p.last - p.first + 1), Yen(t.paid),
                    WonText(t), Yen(t.Balance()), HitsText(p)});
  }
  ui_.purchase_table.SetRows(std::move(rows));
  const LedgerTotals t = Totals(ledger, game_);
  // The totals line turns red when the sums overflowed or the balance is negative.
  ui_.totals_label.SetForeColor(t.overflow || t.Balance() < 0 ? kRed : forms::kBlue);
  ui_.totals_label.SetCaption(
      t.overflow ? std::string("合計  ") + kTotalsOverflow
                 : "合計  購入 " + Yen(t.paid) + " 円   当選 " + Yen(t.won) + " 円" +
                       (t.Theoretical() ? " (うち理論値 " + Yen(t.won_theoretical) + " 円, " +
                                              DecimalText(t.theoretical_draws) + " 回)"
                                        : std::string()) +
                       "   収支 " + Yen(t.Balance()) + " 円");
  // A ledger error is shown even when status is false and takes the place of the count message.
  if (!book.Error().empty()) {
    ShowStatus(book.Error() + " (購入記録は変更しません)", kRed);
  } else if (status) {
    ShowStatus(std::string(GameName(game_)) +
               " の購入記録: " + DecimalText(ui_.purchase_table.RowCount()) +
               " 件 (当選金は実際の配当, 配当の分からない回は理論値)");
  }
}

// First is required. An empty last box takes first, and an empty units box takes 1: first 120 with
// the other boxes empty records draw 120 alone, 1 unit.
void AnalysisWindow::AddPurchase() {
  const std::optional<int> first = BoxNumber(ui_.first_box, std::nullopt);
  const std::optional<int> last = BoxNumber(ui_.last_box, first);
  const std::optional<int> units = BoxNumber(ui_.units_box, 1);
  if (!first || !last || !units) {
    ShowStatus("初回・最終回・口数は数字で入力して下さい (最終回と口数は空なら初回と 1)", kRed);
    return;
  }
  Purchase p;
  p.game = game_;
  p.first = *first;
  p.last = *last;
  p.number = ui_.number_box.GetText();
  // Box is checked first, then set, then mini; straight when none of them is chosen.
  p.bet = ui_.box_bet.Value()    ? BetType::Box
          : ui_.set_bet.Value()  ? BetType::Set
          : ui_.mini_bet.Value() ? BetType::Mini
                                 : BetType::Straight;
  p.units = *units;
  long long id = 0;
  // Add returns an empty string on success and fills id; otherwise its message is shown and
  // nothing is cleared.
  if (std::string problem = windows_.Book().Add(p, &id); !problem.empty()) {
    ShowStatus(problem, kRed);
    return;
  }
  // Only the number box is cleared and then refocused, so the next purchase can reuse the draw
  // range and units.
  ui_.number_box.SetText("");
  ShowLedger();
  // This message replaces the count message that ShowLedger has just written.
  ShowStatus("購入記録 ID " + DecimalText(id) + " を追加しました" + SavedIn({kLedgerFile}));
  ui_.number_box.SetFocus();
}

// The id comes back from column 0 of the selected row. A cell that does not parse as an id ends
// the call without a message.
void AnalysisWindow::RemovePurchase() {
  const int row = ui_.purchase_table.SelectedRow();
  if (row < 0) {
    ShowStatus("削除する購入記録を表で選んで下さい", kRed);
    return;
  }
  const std::optional<long long> found = PurchaseIdFromText(ui_.purchase_table.Cell(row, 0));
  if (!found) return;
  const long long id = *found;
  // The question names the id, the number (column 2) and the bet type (column 3) of the row.
  if (!App().AskYesNo(*this, "購入記録 ID " + DecimalText(id) + " (" +
                                 ui_.purchase_table.Cell(row, 2) + " " +
                                 ui_.purchase_table.Cell(row, 3) + ") を削除しますか?")) {
    return;
  }
  // Remove returns an empty string on success and an error message otherwise.
  if (std::string failed = windows_.Book().Remove(id); !failed.empty()) {
    ShowStatus(failed, kRed);
    return;
  }
  ShowLedger();
  ShowStatus("購入記録 ID " + DecimalText(id) + " を削除しました" + SavedIn({kLedgerFile}));
}

// The suggested file goes in HOME, or in the current directory when HOME is not set. The CSV holds
// the whole ledger for both games, since LedgerCsv is given the book without a game filter.
void AnalysisWindow::ExportLedger() {
  const char* home = std::getenv("HOME");
  const std::string suggested = std::string(home != nullptr ? home : ".") + "/kav34_purchases.csv";
  const std::optional<std::string> path =
      App().AskSaveFile(*this, "購入記録を CSV で保存 (両方のくじ)", suggested);
  if (!path) return;
  // The error is checked after the dialog; a ledger that could not be read is not exported.
  if (!windows_.Book().Error().empty()) {
    ShowStatus(windows_.Book().Error() + " (読めない購入記録は出力しません)", kRed);
    return;
  }
  // The file is written only when CheckExportTarget accepts the path; either failure's message
  // goes to the status line.
  Status written = CheckExportTarget(s_, *path);
  if (written.ok())
    written = WriteChosenFile(*s_.Folder.Files, *path, LedgerCsv(windows_.Book().Get()));
  if (!written.ok()) {
    ShowStatus(written.message(), kRed);
    return;
  }
  ShowStatus("購入記録を " + *path + " に保存しました");
}

}  // namespace kav34
