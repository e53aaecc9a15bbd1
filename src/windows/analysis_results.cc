// The analysis window's results page: the date and the payouts other than
// the straight of a stored draw, typed in (the set figures proposed from the
// identities) or updated from the public data set of results, and the last
// draws with every figure known of them.
#include <algorithm>

#include "core/text.h"
#include "entry/entry.h"
#include "update/merge.h"
#include "update/source.h"
#include "windows/analysis_window.h"
#include "windows/windows.h"

namespace kav34 {

namespace {

// The last draws the table shows.
constexpr int kShownDraws = 100;

// kUnknown gives an empty string, so an unknown payout leaves its entry box blank.
std::string YenText(int yen) { return yen == DrawDetails::kUnknown ? "" : Yen(yen); }

// A missing value shows "-" in the table.
std::string YenText(const std::optional<long long>& yen) { return yen ? Yen(*yen) : "-"; }

}  // namespace

// Fills the results page: the mini controls follow the game, the label shows the configured
// source, and the checkbox shows update.conf's setting. The table lists the last kShownDraws
// draws, newest first. With 250 draws it shows 250 down to 151; with 30 the max keeps the start at
// 1.
void AnalysisWindow::ShowResults() {
  const GameData& g = s_.Game(game_);
  ui_.mini_box.SetEnabled(HasBetType(game_, BetType::Mini));
  ui_.mini_caption.SetEnabled(HasBetType(game_, BetType::Mini));
  ui_.source_label.SetCaption("更新元: " + ConfiguredSource(s_.Folder, game_).where);
  ui_.check_at_start.InitValue(CheckAtStart(s_.Folder));
  std::vector<SourceDraw> draws = StoredDataSet(g, std::max(1, g.Count - kShownDraws + 1), g.Count);
  std::reverse(draws.begin(), draws.end());
  std::vector<std::vector<std::string>> rows;
  for (const SourceDraw& d : draws) {
    rows.push_back({DecimalText(d.draw), d.date.empty() ? "-" : d.date, d.number,
                    YenText(d.straight), YenText(d.box), YenText(d.set_straight),
                    YenText(d.set_box), HasBetType(game_, BetType::Mini) ? YenText(d.mini) : ""});
  }
  ui_.results_table.SetRows(std::move(rows));
  // While an update runs, the known-payout count is not written to the status line.
  if (windows_.Update().Running()) return;
  int known = 0;
  // A draw counts as known when its box payout is stored, or when its number cannot be bought as a
  // box, so there is no box payout to learn.
  for (int draw = 1; draw <= g.Count; ++draw) {
    if (DetailsOf(g, draw).box != DrawDetails::kUnknown ||
        !Sellable(BetType::Box, g.Numbers[static_cast<size_t>(draw)])) {
      ++known;
    }
  }
  ShowStatus(std::string(GameName(game_)) + ": ボックス・セットの配当が分かる回 " +
             DecimalText(known) + " / " + DecimalText(g.Count));
}

void AnalysisWindow::LoadDrawFigures() {
  const std::string text = ui_.draw_box.GetText();
  const GameData& g = s_.Game(game_);
  // Text that is empty or not all digits becomes draw 0, which the range check refuses.
  const int draw = IsAsciiDigits(text) && !text.empty() ? NumericValue(text) : 0;
  if (draw < 1 || draw > g.Count) {
    ShowStatus("抽選回は 1 から " + DecimalText(g.Count) + " までの数字です", kRed);
    return;
  }
  const DrawDetails d = DetailsOf(g, draw);
  // A date of 0 means no date is stored and leaves the box empty.
  ui_.date_box.SetText(d.date == 0 ? "" : IsoDateText(d.date));
  ui_.box_box.SetText(YenText(d.box));
  ui_.set_straight_box.SetText(YenText(d.set_straight));
  ui_.set_box_box.SetText(YenText(d.set_box));
  ui_.mini_box.SetText(HasBetType(game_, BetType::Mini) ? YenText(d.mini) : "");
  // The status line shows the draw's number and its straight payout, which lives in the Payouts
  // column and not in the details.
  ShowStatus("第" + DecimalText(draw) + "回 " + std::string(g.Numbers[static_cast<size_t>(draw)]) +
             " ストレート " + Yen(NumericValue(g.Payouts[static_cast<size_t>(draw)])) +
             " 円 (空の欄は分かっていない配当)");
}

// The straight payout is taken from the stored draw and the box payout from its box, which must
// parse and be known. For example, straight 90000 and box 15000 propose (90000 + 15000) ÷ 2 =
// 52500 and 15000 ÷ 2 = 7500, as the status text describes.
void AnalysisWindow::ProposeSets() {
  const GameData& g = s_.Game(game_);
  const int draw = NumericValue(ui_.draw_box.GetText());
  int box = 0;
  if (draw < 1 || draw > g.Count || !ParseTypedYen(ui_.box_box.GetText(), &box) ||
      box == DrawDetails::kUnknown) {
    ShowStatus("抽選回とボックスの配当を入力して下さい", kRed);
    return;
  }
  const long long straight = NumericValue(g.Payouts[static_cast<size_t>(draw)]);
  ui_.set_straight_box.SetText(Yen(SetStraightFrom(straight, box)));
  ui_.set_box_box.SetText(Yen(SetBoxFrom(box)));
  ShowStatus(
      "セット・ストレート = (ストレート + ボックス) ÷ 2, セット・ボックス = ボックス ÷ 2 "
      "(100 円未満切り捨て)");
}

void AnalysisWindow::SaveDrawFigures() {
  const GameData& g = s_.Game(game_);
  // A draw box that is not all digits becomes draw 0.
  const int draw = IsAsciiDigits(ui_.draw_box.GetText()) ? NumericValue(ui_.draw_box.GetText()) : 0;
  DrawDetails typed;
  const std::string date = ui_.date_box.GetText();
  // An empty date box leaves typed.date at 0; a non-empty one must parse, or nothing is stored.
  if (!date.empty() && (typed.date = ParseIsoDate(date)) == 0) {
    ShowStatus("日付は YYYY-MM-DD で入力して下さい: " + date, kRed);
    return;
  }
  // Member pointers let the parse loop and the comparison loop below share one list of the four
  // payout boxes.
  const struct {
    forms::TextBox* box;
    int DrawDetails::*field;
  } boxes[] = {{&ui_.box_box, &DrawDetails::box},
               {&ui_.set_straight_box, &DrawDetails::set_straight},
               {&ui_.set_box_box, &DrawDetails::set_box},
               {&ui_.mini_box, &DrawDetails::mini}};
  for (const auto& b : boxes) {
    if (!ParseTypedYen(b.box->GetText(), &(typed.*b.field))) {
      ShowStatus("配当は円の数字で入力して下さい: " + b.box->GetText(), kRed);
      return;
    }
  }
  // A game without the mini bet always stores mini as unknown, whatever its box holds.
  if (!HasBetType(game_, BetType::Mini)) typed.mini = DrawDetails::kUnknown;
  // What is already known is left as it is, so only the changes are stored.
  const DrawDetails known = DetailsOf(g, draw);
  // Fields equal to the stored ones are reset to 0 or kUnknown. For example, a stored box payout
  // of 15000 typed again as 15000 becomes kUnknown and is not sent to StoreDrawDetails.
  if (typed.date == known.date) typed.date = 0;
  for (const auto& b : boxes) {
    if (typed.*b.field == known.*b.field) typed.*b.field = DrawDetails::kUnknown;
  }
  Status stored = StoreDrawDetails(s_, game_, draw, typed);
  if (!stored.ok()) {
    ShowStatus(stored.message() + " (保存しません)", kRed);
    return;
  }
  ShowStatus("第" + DecimalText(draw) + "回の日付・配当を保存しました" +
             SavedIn({DetailsFile(game_)}));
}

// When Start refuses because an update is already under way, the message names that update's game
// and the controls stay as they are.
void AnalysisWindow::StartUpdate() {
  ResultsUpdate& update = windows_.Update();
  if (!update.Start(game_)) {
    ShowUpdate("結果を取得しています (" + std::string(GameName(update.Game())) + ")");
    return;
  }
  // The buttons stay in this state until FinishUpdate: update and save are off, and cancel is on
  // and focused, so Esc reaches it.
  watching_update_ = true;
  ui_.update_button.SetEnabled(false);
  ui_.save_button.SetEnabled(false);
  ui_.cancel_button.SetEnabled(true);
  ui_.cancel_button.SetFocus();
  ui_.update_progress.SetRange(0, 0);  // busy until the size is known
  ui_.update_progress.SetVisible(true);
  ShowUpdate("結果を取得しています… " + update.Source() + " (Esc で中止)");
  // The timer takes over from here; OnUpdateTimer reports progress and the end.
  ui_.update_timer.SetEnabled(true);
}

// Only the window that started the watch may cancel. The message is skipped when the window is
// hidden.
void AnalysisWindow::CancelUpdate() {
  if (!watching_update_) return;
  windows_.Update().Cancel();
  if (Visible()) ShowUpdate("中止しています…");
}

// A finished update's report comes from Poll first. If nothing is running and Poll gave no report,
// another window consumed it, and the stored Last() report is shown instead.
void AnalysisWindow::OnUpdateTimer() {
  ResultsUpdate& update = windows_.Update();
  if (std::optional<UpdateReport> report = update.Poll(App().GetClock().Now())) {
    FinishUpdate(*report);
    return;
  }
  if (!update.Running()) {
    // Another window stored it: its report is the last one.
    ui_.update_timer.SetEnabled(false);
    if (update.Last()) FinishUpdate(*update.Last());
    return;
  }
  // While cancelling, the progress text is not rewritten, so 中止しています… stays shown.
  if (update.Cancelling()) return;
  // Rounds up to whole kilobytes: 1500 bytes give (1500 + 1023) / 1024 = 2 KB, and 0 bytes give 0.
  const auto kb = [](size_t bytes) { return Yen(static_cast<long long>((bytes + 1023) / 1024)); };
  std::string progress = "結果を取得しています… " + kb(update.Received()) + " KB";
  const size_t total = update.Total();
  if (total > 0) {
    progress += " / " + kb(total) + " KB";
    // In kilobytes: the bar's range is an int whatever the size.
    ui_.update_progress.SetRange(0, static_cast<int>((total + 1023) / 1024));
    ui_.update_progress.SetValue(static_cast<int>((update.Received() + 1023) / 1024));
  }
  ShowUpdate(progress + " (Esc で中止)");
}

// Returns every update control to the idle state set in LayResults; a fault shows the report in
// red.
void AnalysisWindow::FinishUpdate(const UpdateReport& report) {
  ui_.update_timer.SetEnabled(false);
  watching_update_ = false;
  ui_.update_progress.SetVisible(false);
  ui_.update_button.SetEnabled(true);
  ui_.save_button.SetEnabled(true);
  ui_.cancel_button.SetEnabled(false);
  ui_.update_button.SetFocus();
  ShowUpdate(report.text, report.fault ? kRed : forms::kBlack);
}

// reverting_check_ ignores the Click that SetValue(!on) fires. When update.conf cannot be written,
// the checkbox goes back to its previous state and the message says the setting is unchanged.
void AnalysisWindow::OnCheckAtStartClicked() {
  if (reverting_check_) return;
  const bool on = ui_.check_at_start.Value();
  if (Status saved = SetCheckAtStart(s_.Folder, on); !saved.ok()) {
    ShowUpdate(saved.message() + " (設定は変わりません)", kRed);
    reverting_check_ = true;
    ui_.check_at_start.SetValue(!on);
    reverting_check_ = false;
    return;
  }
  ShowUpdate(on ? "次の起動から、新しい結果を裏で確認して追加します (update.conf に保存)"
                : "起動時の確認をやめました (update.conf に保存)");
}

}  // namespace kav34
