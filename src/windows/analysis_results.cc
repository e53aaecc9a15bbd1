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

std::string YenText(int yen) { return yen == DrawDetails::kUnknown ? "" : Yen(yen); }

std::string YenText(const std::optional<long long>& yen) { return yen ? Yen(*yen) : "-"; }

}  // namespace

void AnalysisWindow::ShowResults() {
  const GameData& g = s_.Game(game_);
  ui_.mini_box.SetEnabled(HasBetType(game_, BetType::Mini));
  ui_.mini_caption.SetEnabled(HasBetType(game_, BetType::Mini));
  ui_.source_label.SetCaption("更新元: " + ConfiguredSource(s_.Folder, game_).where);
  std::vector<SourceDraw> draws = StoredDataSet(g, std::max(1, g.Count - kShownDraws + 1), g.Count);
  std::reverse(draws.begin(), draws.end());
  std::vector<std::vector<std::string>> rows;
  for (const SourceDraw& d : draws) {
    rows.push_back({DecimalText(d.draw), d.date.empty() ? "-" : d.date, d.number,
                    YenText(d.straight), YenText(d.box), YenText(d.set_straight),
                    YenText(d.set_box), HasBetType(game_, BetType::Mini) ? YenText(d.mini) : ""});
  }
  ui_.results_table.SetRows(std::move(rows));
  if (Updating()) return;
  int known = 0;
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
  const int draw = IsAsciiDigits(text) && !text.empty() ? NumericValue(text) : 0;
  if (draw < 1 || draw > g.Count) {
    ShowStatus("抽選回は 1 から " + DecimalText(g.Count) + " までの数字です", kRed);
    return;
  }
  const DrawDetails d = DetailsOf(g, draw);
  ui_.date_box.SetText(d.date == 0 ? "" : IsoDateText(d.date));
  ui_.box_box.SetText(YenText(d.box));
  ui_.set_straight_box.SetText(YenText(d.set_straight));
  ui_.set_box_box.SetText(YenText(d.set_box));
  ui_.mini_box.SetText(HasBetType(game_, BetType::Mini) ? YenText(d.mini) : "");
  ShowStatus("第" + DecimalText(draw) + "回 " + std::string(g.Numbers[static_cast<size_t>(draw)]) +
             " ストレート " + Yen(NumericValue(g.Payouts[static_cast<size_t>(draw)])) +
             " 円 (空の欄は分かっていない配当)");
}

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
  const int draw = IsAsciiDigits(ui_.draw_box.GetText()) ? NumericValue(ui_.draw_box.GetText()) : 0;
  DrawDetails typed;
  const std::string date = ui_.date_box.GetText();
  if (!date.empty() && (typed.date = ParseIsoDate(date)) == 0) {
    ShowStatus("日付は YYYY-MM-DD で入力して下さい: " + date, kRed);
    return;
  }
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
  if (!HasBetType(game_, BetType::Mini)) typed.mini = DrawDetails::kUnknown;
  // What is already known is left as it is, so only the changes are stored.
  const DrawDetails known = DetailsOf(g, draw);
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

void AnalysisWindow::StartUpdate() {
  if (Updating()) return;
  const GameKind game = game_;
  const UpdateSource source = ConfiguredSource(s_.Folder, game);
  const int count = s_.Game(game).Count;
  const bool fill = LacksFigures(s_.Game(game));
  update_ = std::make_unique<UpdateJob>();
  UpdateJob* job = update_.get();
  job->game = game;
  job->thread = std::thread([job, game, source, count, fill] {
    job->result = FetchDataSet(game, source, count, fill, {}, [job](size_t received, size_t) {
      job->received = received;
      return !job->cancel;
    });
    job->done = true;
  });
  ui_.update_button.SetEnabled(false);
  ui_.save_button.SetEnabled(false);
  ui_.cancel_button.SetEnabled(true);
  ShowStatus("結果を取得しています… " + source.where);
  ui_.update_timer.SetEnabled(true);
}

void AnalysisWindow::CancelUpdate() {
  if (!update_) return;
  update_->cancel = true;
  if (Visible()) ShowStatus("中止しています…");
}

void AnalysisWindow::OnUpdateTimer() {
  if (!update_) {
    ui_.update_timer.SetEnabled(false);
    return;
  }
  if (update_->done) {
    FinishUpdate();
    return;
  }
  if (!update_->cancel) {
    ShowStatus("結果を取得しています… " + Yen(static_cast<long long>(update_->received / 1024)) +
               " KB");
  }
}

void AnalysisWindow::FinishUpdate() {
  ui_.update_timer.SetEnabled(false);
  const bool cancelled = update_->cancel;
  const GameKind game = update_->game;
  update_->thread.join();
  const FetchedDataSet fetched = std::move(update_->result);
  update_.reset();
  ui_.update_button.SetEnabled(true);
  ui_.save_button.SetEnabled(true);
  ui_.cancel_button.SetEnabled(false);
  if (cancelled) {
    ShowStatus("更新を中止しました (何も書き込んでいません)");
    return;
  }
  if (!fetched.status.ok()) {
    ShowStatus(fetched.status.message() + " (何も書き込んでいません)", kRed);
    return;
  }
  if (fetched.up_to_date) {
    ShowStatus("最新です (第" + DecimalText(fetched.latest) + "回まで登録済み)");
    return;
  }
  const int count = s_.Game(game).Count;
  const MergeOutcome merged = ApplyDataSet(s_, game, fetched.draws, App().GetClock().Now());
  if (!merged.refused.ok()) {
    ShowStatus(merged.refused.message() + " (何も書き込んでいません)", kRed);
    return;
  }
  if (!merged.saved.ok()) {
    ShowStatus(merged.saved.message(), kRed);
    return;
  }
  std::string report = std::string(GameName(game)) + ": ";
  report += merged.added == 0
                ? std::string("追加なし")
                : "第" + DecimalText(count + 1) + "回から第" + DecimalText(s_.Game(game).Count) +
                      "回まで " + DecimalText(merged.added) + " 回追加";
  report += ", 日付・配当を補った回 " + DecimalText(merged.filled);
  if (merged.added > 0 || merged.filled > 0)
    report += SavedIn({HistoryFile(game), DetailsFile(game)});
  if (!merged.conflicts.empty()) {
    report += ", 元データと食い違う " +
              DecimalText(static_cast<long long>(merged.conflicts.size())) +
              " 件 (保存した値のまま): " + merged.conflicts.front();
  }
  ShowStatus(report, merged.conflicts.empty() ? forms::kBlack : kRed);
}

}  // namespace kav34
