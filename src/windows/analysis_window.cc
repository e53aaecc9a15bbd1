#include "windows/analysis_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "analysis/blanks.h"
#include "analysis/fairness.h"
#include "analysis/history.h"
#include "core/holm.h"
#include "core/text.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;
using forms::TableColumn;

namespace {

constexpr forms::Colour kBack = 0xFFF8F0;
constexpr forms::Colour kPredictionColour = 0xC04000;  // blue
constexpr forms::Colour kRandomColour = 0x404040;
constexpr forms::Colour kBandColour = 0x00A0F0;  // orange
const forms::Colour kPositionColours[] = {0xC06000, 0x30A030, 0x0080E0, 0xA040A0};

// A backtest slice: a few milliseconds of work between two looks at the
// user's input. Only the status line shows the progress: the table and the
// chart are drawn once, when the range is done (drawing the chart takes
// longer than a slice).
constexpr int kSliceDraws = 1000;
// More points than this make the chart slower, not clearer.
constexpr size_t kMaxChartPoints = 1200;

constexpr int kPageTop = 1080;
constexpr int kPageWidth = 11460;
constexpr int kPageHeight = 6060;

std::string Percent(double rate) { return FixedText(rate * 100, 1) + " %"; }

void LayRange(forms::Label& from_caption, forms::TextBox& from, forms::Label& to_caption,
              forms::TextBox& to, forms::CommandButton& run) {
  from_caption.SetCaption("抽選回");
  from_caption.Move(150, 330, 700, 300);
  from_caption.SetBackColor(kBack);
  for (forms::TextBox* box : {&from, &to}) {
    box->SetMaxLength(4);
    box->SetAlignment(Align::kRight);
    box->SetBorder(true);
    box->SetBackColor(forms::kWhite);
    box->SetFont(forms::Font{"", 10, true});
  }
  from.Move(870, 285, 900, 360);
  to_caption.SetCaption("～");
  to_caption.SetAlignment(Align::kCenter);
  to_caption.Move(1770, 330, 360, 300);
  to_caption.SetBackColor(kBack);
  to.Move(2130, 285, 900, 360);
  run.SetCaption("計 算");
  run.Move(3180, 255, 1080, 420);
}

void LayPage(forms::Frame& page, const char* caption) {
  page.SetCaption(caption);
  page.Move(120, kPageTop, kPageWidth, kPageHeight);
  page.SetBackColor(kBack);
  page.SetVisible(false);
}

// Entry boxes of a page in a row, each under its caption.
struct CaptionedBox {
  forms::Label* caption;
  const char* text;
  forms::TextBox* box;
  int left, width, max_length;
  Align align;
};

void LayBoxes(std::initializer_list<CaptionedBox> boxes) {
  for (const CaptionedBox& b : boxes) {
    b.caption->SetCaption(b.text);
    b.caption->Move(b.left, 300, b.width, 270);
    b.caption->SetBackColor(kBack);
    b.box->Move(b.left, 570, b.width, 360);
    b.box->SetMaxLength(b.max_length);
    b.box->SetAlignment(b.align);
    b.box->SetBorder(true);
    b.box->SetBackColor(forms::kWhite);
    b.box->SetFont(forms::Font{"", 10, true});
  }
}

// Every k-th point and the last, so that no more than kMaxChartPoints remain.
std::vector<size_t> ChartPoints(size_t count) {
  const size_t step = std::max<size_t>(1, (count + kMaxChartPoints - 1) / kMaxChartPoints);
  std::vector<size_t> points;
  for (size_t k = 0; k < count; k += step) points.push_back(k);
  if (count > 0 && points.back() != count - 1) points.push_back(count - 1);
  return points;
}

constexpr double kManYen = 10000;

}  // namespace

AnalysisWindow::AnalysisWindow(Windows& windows)
    : forms::Form(windows.App(), kName), ui_{this}, windows_(windows), s_(windows.State()) {
  Lay();
  game_ = s_.OpenMenu.value_or(s_.LastGame.value_or(GameKind::Numbers3));
  (game_ == GameKind::Numbers3 ? ui_.numbers3_option : ui_.numbers4_option).InitValue(true);
  ui_.backtest_option.InitValue(true);
  ui_.numbers3_option.Click = [this] { ShowGame(GameKind::Numbers3); };
  ui_.numbers4_option.Click = [this] { ShowGame(GameKind::Numbers4); };
  ui_.backtest_option.Click = [this] { ShowPage(AnalysisPage::kBacktest); };
  ui_.blanks_option.Click = [this] { ShowPage(AnalysisPage::kBlanks); };
  ui_.fairness_option.Click = [this] { ShowPage(AnalysisPage::kFairness); };
  ui_.ledger_option.Click = [this] { ShowPage(AnalysisPage::kLedger); };
  ui_.results_option.Click = [this] { ShowPage(AnalysisPage::kResults); };
  ui_.draw_box.KeyPress = [this](int& key) {
    if (key == 13) {
      key = 0;
      LoadDrawFigures();
    }
  };
  ui_.propose_button.Click = [this] { ProposeSets(); };
  ui_.save_button.Click = [this] { SaveDrawFigures(); };
  ui_.update_button.Click = [this] { StartUpdate(); };
  ui_.cancel_button.Click = [this] { CancelUpdate(); };
  ui_.update_timer.Tick = [this] { OnUpdateTimer(); };
  // A line of the table: its draw's figures into the boxes.
  ui_.results_table.Click = [this] {
    const int row = ui_.results_table.SelectedRow();
    if (row < 0) return;
    ui_.draw_box.SetText(ui_.results_table.Rows().at(static_cast<size_t>(row)).at(0));
    LoadDrawFigures();
  };
  ui_.backtest_run.Click = [this] { StartBacktest(); };
  auto run_on_enter = [](forms::CommandButton& button) {
    return [&button](int& key) {
      if (key == 13) {
        key = 0;
        button.UserClick();
      }
    };
  };
  ui_.backtest_from.KeyPress = run_on_enter(ui_.backtest_run);
  ui_.backtest_to.KeyPress = run_on_enter(ui_.backtest_run);
  ui_.straight_option.Click = [this] { ShowBlanks(); };
  ui_.box_option.Click = [this] { ShowBlanks(); };
  ui_.fairness_run.Click = [this] { ShowFairness(); };
  ui_.fairness_from.KeyPress = run_on_enter(ui_.fairness_run);
  ui_.fairness_to.KeyPress = run_on_enter(ui_.fairness_run);
  ui_.add_button.Click = [this] { AddPurchase(); };
  ui_.remove_button.Click = [this] { RemovePurchase(); };
  ui_.export_button.Click = [this] { ExportLedger(); };
  ui_.units_box.KeyPress = run_on_enter(ui_.add_button);
  ui_.work_timer.Tick = [this] { OnWorkTimer(); };
}

void AnalysisWindow::Lay() {
  SetCaption("分析・購入記録");
  // Under the main window on a 1366 × 768 screen.
  Resize(11700, 7200);
  SetBackColor(kBack);

  ui_.game_frame.SetCaption("くじ");
  ui_.game_frame.Move(120, 60, 2760, 600);
  ui_.game_frame.SetBackColor(kBack);
  ui_.numbers3_option.SetCaption("Numbers3");
  ui_.numbers3_option.Move(150, 240, 1200, 300);
  ui_.numbers4_option.SetCaption("Numbers4");
  ui_.numbers4_option.Move(1440, 240, 1200, 300);

  ui_.page_frame.SetCaption("表示");
  ui_.page_frame.Move(3000, 60, 8580, 600);
  ui_.page_frame.SetBackColor(kBack);
  // Each option as wide as its caption: a press beside a caption is a
  // press on nothing.
  int left = 150;
  for (auto [option, caption, width] : {std::tuple{&ui_.backtest_option, "バックテスト", 1800},
                                        std::tuple{&ui_.blanks_option, "空白", 900},
                                        std::tuple{&ui_.fairness_option, "偏り検定", 1350},
                                        std::tuple{&ui_.ledger_option, "購入記録", 1350},
                                        std::tuple{&ui_.results_option, "配当・更新", 1500}}) {
    option->SetCaption(caption);
    option->Move(left, 240, width, 300);
    left += width + 300;
  }
  for (forms::OptionButton* option :
       {&ui_.numbers3_option, &ui_.numbers4_option, &ui_.backtest_option, &ui_.blanks_option,
        &ui_.fairness_option, &ui_.ledger_option, &ui_.results_option}) {
    option->SetBackColor(kBack);
  }
  ui_.status_label.Move(120, 720, 11460, 300);
  ui_.status_label.SetBackColor(kBack);
  ui_.status_label.SetElidesMiddle(true);

  LayPage(ui_.backtest_page, "予想のバックテスト (毎回予想した 5 口を購入)");
  LayRange(ui_.backtest_from_caption, ui_.backtest_from, ui_.backtest_to_caption, ui_.backtest_to,
           ui_.backtest_run);
  ui_.backtest_note.Move(4400, 330, 6000, 300);
  ui_.backtest_note.SetBackColor(kBack);
  ui_.bet_table.Move(150, 780, 11160, 1320);
  ui_.bet_table.SetColumns({{"券種", false, Align::kLeft, 2400},
                            {"口数", true, Align::kRight, 800},
                            {"当選", true, Align::kRight, 600},
                            {"購入額", true, Align::kRight, 1150},
                            {"当選金", true, Align::kRight, 1150},
                            {"回収率", true, Align::kRight, 850},
                            {"ランダム期待値", true, Align::kRight, 1400},
                            {"ランダム 95 % 区間", true, Align::kRight, 1900},
                            {"判定", false, Align::kCenter, 0}});
  ui_.balance_chart.Move(150, 2160, 11160, 3780);

  LayPage(ui_.blanks_page, "空白 (最後に出てから何回出ていないか)");
  ui_.straight_option.SetCaption("ストレート");
  ui_.straight_option.Move(150, 330, 1500, 300);
  ui_.box_option.SetCaption("ボックス");
  ui_.box_option.Move(1800, 330, 1300, 300);
  for (forms::OptionButton* option : {&ui_.straight_option, &ui_.box_option}) {
    option->SetBackColor(kBack);
  }
  ui_.straight_option.InitValue(true);
  ui_.blanks_note.Move(3450, 330, 7860, 300);
  ui_.blanks_note.SetBackColor(kBack);
  ui_.blank_table.Move(150, 780, 4350, 4770);
  ui_.gap_table.Move(4650, 780, 6660, 2700);
  ui_.gap_table.SetColumns({{"並び", true, Align::kRight, 600},
                            {"間隔 (回)", true, Align::kLeft, 1300},
                            {"観測", true, Align::kRight, 750},
                            {"期待", true, Align::kRight, 850},
                            {"p 値", true, Align::kRight, 800},
                            {"判定", false, Align::kLeft, 0}});
  ui_.repeat_table.Move(4650, 3540, 6660, 2010);
  ui_.repeat_table.SetColumns({{"引っ張り", false, Align::kLeft, 1500},
                               {"観測", true, Align::kRight, 700},
                               {"出現率", true, Align::kRight, 850},
                               {"理論値", true, Align::kRight, 850},
                               {"p 値", true, Align::kRight, 800},
                               {"判定", false, Align::kLeft, 0}});
  ui_.repeat_table.SetBackColor(forms::kWhite);
  ui_.repeat_table.SetFont(forms::Font{"", 8});
  ui_.memory_note.SetCaption(
      "空白が長くても次に出やすくなるわけではありません (抽選に記憶はありません)。"
      "間隔の p 値は近似です。");
  ui_.memory_note.Move(150, 5610, 11160, 300);
  ui_.memory_note.SetBackColor(kBack);

  LayPage(ui_.fairness_page, "偏り検定 (カイ二乗, 各桁と 2 桁の組)");
  LayRange(ui_.fairness_from_caption, ui_.fairness_from, ui_.fairness_to_caption, ui_.fairness_to,
           ui_.fairness_run);
  ui_.digit_chart.Move(150, 780, 11160, 3060);
  ui_.test_table.Move(150, 3900, 11160, 2040);
  ui_.test_table.SetColumns({{"検定", false, Align::kLeft, 800},
                             {"対象", false, Align::kLeft, 2550},
                             {"χ²", true, Align::kRight, 800},
                             {"p 値", true, Align::kRight, 800},
                             {"最多 / 期待", true, Align::kRight, 1950},
                             {"判定", false, Align::kLeft, 0}});

  LayPage(ui_.ledger_page, "購入記録 (抽選ごとに照合)");
  LayBoxes({{&ui_.first_caption, "初回", &ui_.first_box, 150, 780, 4, Align::kCenter},
            {&ui_.last_caption, "最終回", &ui_.last_box, 1020, 780, 4, Align::kCenter},
            {&ui_.number_caption, "番号", &ui_.number_box, 1890, 780, 4, Align::kCenter},
            {&ui_.units_caption, "口数", &ui_.units_box, 2760, 540, 2, Align::kCenter}});
  ui_.bet_frame.SetCaption("券種");
  ui_.bet_frame.Move(3420, 240, 4380, 720);
  ui_.bet_frame.SetBackColor(kBack);
  left = 120;
  for (auto [option, caption] :
       {std::pair{&ui_.straight_bet, "ストレート"}, std::pair{&ui_.box_bet, "ボックス"},
        std::pair{&ui_.set_bet, "セット"}, std::pair{&ui_.mini_bet, "ミニ"}}) {
    option->SetCaption(caption);
    const int width = option == &ui_.straight_bet ? 1260 : option == &ui_.box_bet ? 1050 : 900;
    option->Move(left, 330, width, 300);
    option->SetBackColor(kBack);
    left += width + 60;
  }
  ui_.straight_bet.InitValue(true);
  ui_.add_button.SetCaption("追 加");
  ui_.add_button.Move(8820, 480, 720, 450);
  ui_.remove_button.SetCaption("削 除");
  ui_.remove_button.Move(9600, 480, 720, 450);
  ui_.export_button.SetCaption("CSV 出力");
  ui_.export_button.Move(10380, 480, 930, 450);
  ui_.purchase_table.Move(150, 1080, 11160, 4440);
  ui_.purchase_table.SetColumns({{"ID", true, Align::kRight, 500},
                                 {"抽選回", false, Align::kCenter, 1100},
                                 {"番号", false, Align::kCenter, 700},
                                 {"券種", false, Align::kLeft, 1100},
                                 {"口数", true, Align::kRight, 600},
                                 {"照合", true, Align::kRight, 600},
                                 {"購入額", true, Align::kRight, 1100},
                                 {"当選金", true, Align::kRight, 2100},
                                 {"収支", true, Align::kRight, 1400},
                                 {"当選", false, Align::kLeft, 0}});
  ui_.totals_label.Move(150, 5580, 11160, 330);
  ui_.totals_label.SetBackColor(kBack);
  ui_.totals_label.SetFont(forms::Font{"", 10, true});

  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &ui_.bet_table, &ui_.blank_table, &ui_.gap_table, &ui_.test_table, &ui_.purchase_table,
           &ui_.balance_chart, &ui_.digit_chart}) {
    c->SetBackColor(forms::kWhite);
    c->SetFont(forms::Font{"", 8});
  }
  LayResults();
  ui_.work_timer.SetInterval(1);
  ui_.work_timer.SetEnabled(false);
}

void AnalysisWindow::LayResults() {
  LayPage(ui_.results_page, "配当・日付 (ストレート以外) と結果の更新");
  LayBoxes(
      {{&ui_.draw_caption, "抽選回", &ui_.draw_box, 150, 780, 4, Align::kCenter},
       {&ui_.date_caption, "日付", &ui_.date_box, 1020, 1500, 10, Align::kCenter},
       {&ui_.box_caption, "ボックス", &ui_.box_box, 2610, 1200, 11, Align::kRight},
       {&ui_.set_straight_caption, "セット・ストレート", &ui_.set_straight_box, 3900, 1500, 11,
        Align::kRight},
       {&ui_.set_box_caption, "セット・ボックス", &ui_.set_box_box, 5490, 1400, 11, Align::kRight},
       {&ui_.mini_caption, "ミニ", &ui_.mini_box, 6980, 1000, 11, Align::kRight}});
  ui_.propose_button.SetCaption("セット計算");
  ui_.propose_button.Move(8070, 480, 1100, 450);
  ui_.save_button.SetCaption("保 存");
  ui_.save_button.Move(9260, 480, 900, 450);
  ui_.update_button.SetCaption("結果を更新");
  ui_.update_button.Move(150, 1080, 1500, 420);
  ui_.cancel_button.SetCaption("中 止");
  ui_.cancel_button.Move(1740, 1080, 800, 420);
  ui_.cancel_button.SetEnabled(false);
  ui_.source_label.Move(2640, 1140, 8670, 300);
  ui_.source_label.SetBackColor(kBack);
  ui_.source_label.SetElidesMiddle(true);
  ui_.results_table.Move(150, 1620, 11160, 4260);
  ui_.results_table.SetColumns({{"抽選回", true, Align::kRight, 900},
                                {"日付", false, Align::kCenter, 1400},
                                {"番号", false, Align::kCenter, 900},
                                {"ストレート", true, Align::kRight, 1500},
                                {"ボックス", true, Align::kRight, 1300},
                                {"セット・ストレート", true, Align::kRight, 2000},
                                {"セット・ボックス", true, Align::kRight, 1800},
                                {"ミニ", true, Align::kRight, 0}});
  ui_.results_table.SetBackColor(forms::kWhite);
  ui_.results_table.SetFont(forms::Font{"", 8});
  ui_.update_timer.SetInterval(100);
  ui_.update_timer.SetEnabled(false);
}

void AnalysisWindow::Form_Load() {
  if (std::optional<Place> place = placement::Analysis(windows_)) Move(place->left, place->top);
  Show();
  ShowGame(game_);
}

void AnalysisWindow::Form_CloseRequested() { windows_.Unload(Name()); }

void AnalysisWindow::Form_Activate() {
  if (page_ == AnalysisPage::kLedger) ShowLedger();
}

void AnalysisWindow::Form_Unload() {
  StopBacktest();
  CancelUpdate();
}

void AnalysisWindow::HistoryChanged(GameKind game) {
  if (game != game_) return;
  StopBacktest();
  // Ranges that ended at the last draw go on ending there.
  const std::string last = DecimalText(s_.Game(game).Count);
  for (forms::TextBox* to : {&ui_.backtest_to, &ui_.fairness_to}) {
    if (to->GetText() == DecimalText(range_end_)) to->SetText(last);
  }
  range_end_ = s_.Game(game).Count;
  for (bool& f : fresh_) f = false;
  if (Visible()) ShowPage(page_);
}

void AnalysisWindow::ShowStatus(const std::string& text, forms::Colour colour) {
  ui_.status_label.SetForeColor(colour);
  ui_.status_label.SetCaption(text);
}

void AnalysisWindow::ShowGame(GameKind game) {
  forms::OptionButton& option =
      game == GameKind::Numbers3 ? ui_.numbers3_option : ui_.numbers4_option;
  if (!option.Value()) {
    option.SetValue(true);  // its Click shows the game
    return;
  }
  game_ = game;
  if (shown_game_ != game) {
    shown_game_ = game;
    StopBacktest();
    last_backtest_.reset();
    for (bool& f : fresh_) f = false;
    const int count = s_.Game(game).Count;
    ui_.backtest_from.SetText(DecimalText(std::min(count, SavedSearchCount(s_.Game(game)) + 1)));
    ui_.backtest_to.SetText(DecimalText(count));
    range_end_ = count;
    ui_.fairness_from.SetText(DecimalText(std::min(count, 1)));
    ui_.fairness_to.SetText(DecimalText(count));
    ui_.mini_bet.SetEnabled(HasBetType(game, BetType::Mini));
    if (ui_.mini_bet.Value() && !ui_.mini_bet.Enabled()) ui_.straight_bet.SetValue(true);
    ui_.number_box.SetMaxLength(Digits(game));
  }
  ShowPage(page_);
}

void AnalysisWindow::ShowPage(AnalysisPage page) {
  forms::OptionButton* options[] = {&ui_.backtest_option, &ui_.blanks_option, &ui_.fairness_option,
                                    &ui_.ledger_option, &ui_.results_option};
  forms::Frame* pages[] = {&ui_.backtest_page, &ui_.blanks_page, &ui_.fairness_page,
                           &ui_.ledger_page, &ui_.results_page};
  const size_t k = static_cast<size_t>(page);
  if (!options[k]->Value()) {
    options[k]->SetValue(true);  // its Click shows the page
    return;
  }
  page_ = page;
  for (size_t p = 0; p < std::size(pages); ++p) pages[p]->SetVisible(p == k);
  const bool fresh = fresh_[k];
  fresh_[k] = true;
  switch (page) {
    case AnalysisPage::kBacktest:
      if (Busy()) return;
      if (!fresh) {
        StartBacktest();
      } else {
        ShowBacktest(true);
      }
      return;
    case AnalysisPage::kBlanks:
      if (!fresh) ShowBlanks();
      return;
    case AnalysisPage::kFairness:
      if (!fresh) ShowFairness();
      return;
    case AnalysisPage::kLedger:
      ShowLedger();
      return;
    case AnalysisPage::kResults:
      ShowResults();
      return;
  }
}

std::optional<std::pair<int, int>> AnalysisWindow::ReadRange(const forms::TextBox& from,
                                                             const forms::TextBox& to) {
  const std::string a = from.GetText(), b = to.GetText();
  if (!IsAsciiDigits(a) || !IsAsciiDigits(b) || a.empty() || b.empty()) {
    ShowStatus("抽選回は数字で入力して下さい", kRed);
    return std::nullopt;
  }
  return std::pair{NumericValue(a), NumericValue(b)};
}

// ---- Backtest ----

void AnalysisWindow::StartBacktest() {
  StopBacktest();
  const auto range = ReadRange(ui_.backtest_from, ui_.backtest_to);
  if (!range) return;
  const auto [from, to] = *range;
  if (std::string problem = BacktestRangeProblem(s_.Game(game_), from, to); !problem.empty()) {
    ShowStatus(problem, kRed);
    return;
  }
  // The draws as they are now: a correction made while this runs waits for
  // the next run.
  snapshot_ = s_.Game(game_);
  backtest_ = std::make_unique<Backtest>(snapshot_, from, to, App().Random());
  backtest_range_ = {from, to};
  last_backtest_.reset();
  ui_.backtest_note.SetCaption("検索数 " + DecimalText(SavedSearchCount(s_.Game(game_))) +
                               " の予想 5 口 (4・5 口目は計算ごとの乱数), 1 口 " +
                               DecimalText(kRowPrice) + " 円");
  ui_.backtest_run.SetEnabled(false);
  // No figures of another range meanwhile.
  ui_.bet_table.SetRows({});
  ui_.balance_chart.Clear();
  // The first slice right away: a short range is done at once.
  OnWorkTimer();
  if (Busy()) ui_.work_timer.SetEnabled(true);
}

void AnalysisWindow::StopBacktest() {
  ui_.work_timer.SetEnabled(false);
  backtest_.reset();
  ui_.backtest_run.SetEnabled(true);
}

void AnalysisWindow::OnWorkTimer() {
  if (!backtest_) {
    ui_.work_timer.SetEnabled(false);
    return;
  }
  const bool done = backtest_->Step(kSliceDraws);
  if (done) {
    last_backtest_ = backtest_->Result();
    StopBacktest();
  }
  ShowBacktest(done);
}

void AnalysisWindow::ShowBacktest(bool done) {
  const BacktestResult* result =
      backtest_ ? &backtest_->Result() : (last_backtest_ ? &*last_backtest_ : nullptr);
  if (result == nullptr) return;
  const auto [from, to] = backtest_range_;
  if (!done) {
    const int next = backtest_->Next();
    ShowStatus("計算中… 抽選 " + DecimalText(next - 1) + " / " + DecimalText(to) + " (" +
               DecimalText(from) + " から)");
    return;
  }
  const long long balance = result->draws.empty() ? 0 : result->draws.back().balance;
  const double random_balance = result->draws.empty() ? 0 : result->draws.back().random_balance;
  ShowStatus("抽選 " + DecimalText(from) + "-" + DecimalText(to) + ": " +
             DecimalText(static_cast<long long>(result->draws.size())) + " 回購入, 収支 " +
             Yen(balance) + " 円 (ランダムの期待値 " + Yen(std::llround(random_balance)) + " 円)");

  std::vector<std::vector<std::string>> rows;
  for (const BetFigures& f : result->bets) {
    rows.push_back({std::string(BetTypeCaption(f.bet)) + TheoreticalNote(f.theoretical_draws),
                    Yen(f.rows), Yen(f.hits), Yen(f.paid), Yen(f.won), Percent(f.ReturnRate()),
                    Yen(std::llround(f.random_won)),
                    DecimalText(f.random_hits_low) + "-" + DecimalText(f.random_hits_high),
                    f.WithinRandom() ? "区間内" : "区間外"});
  }
  ui_.bet_table.SetRows(std::move(rows));

  forms::ChartData chart;
  chart.title = std::string(GameName(game_)) + " 累積収支: 予想 対 ランダム購入";
  chart.x_title = "抽選回";
  chart.y_title = "累積収支 (万円)";
  forms::ChartLine prediction{"予想の収支", kPredictionColour, false, {}, {}};
  forms::ChartLine random{"ランダムの期待値", kRandomColour, true, {}, {}};
  forms::ChartBand band{"ランダムの 95 % 帯 (正規近似)", kBandColour, {}, {}, {}};
  for (size_t k : ChartPoints(result->draws.size())) {
    const BacktestDraw& d = result->draws[k];
    const double x = d.draw;
    prediction.xs.push_back(x);
    prediction.ys.push_back(static_cast<double>(d.balance) / kManYen);
    random.xs.push_back(x);
    random.ys.push_back(d.random_balance / kManYen);
    band.xs.push_back(x);
    band.lows.push_back((d.random_balance - 1.96 * d.random_sd) / kManYen);
    band.highs.push_back((d.random_balance + 1.96 * d.random_sd) / kManYen);
  }
  chart.bands.push_back(std::move(band));
  chart.lines.push_back(std::move(random));
  chart.lines.push_back(std::move(prediction));
  ui_.balance_chart.SetData(std::move(chart));
}

// ---- Blanks ----

void AnalysisWindow::ShowBlanks() {
  const int digits = Digits(game_);
  const bool box = ui_.box_option.Value();
  const BlankKey key = box ? BlankKey::Box : BlankKey::Straight;
  const DrawColumn& numbers = s_.Game(game_).Numbers;
  const int last = s_.Game(game_).Count;
  const int counted = static_cast<int>(CountedDraws(numbers, digits, 1, last).size());
  const std::vector<NumberBlank> blanks = CurrentBlanks(numbers, digits, key, last);

  std::vector<TableColumn> columns = {{box ? "組合せ" : "番号", false, Align::kCenter, 1000}};
  if (box) columns.push_back({"並び", true, Align::kRight, 600});
  columns.push_back({"最終出現回", true, Align::kRight, 1300});
  columns.push_back({"空白 (回)", true, Align::kRight, 0});
  ui_.blank_table.SortBy(-1, true);
  ui_.blank_table.SetColumns(std::move(columns));
  std::vector<std::vector<std::string>> rows;
  rows.reserve(blanks.size());
  int never = 0;
  double never_expected = 0;
  const double space = NumberSpace(digits);
  for (const NumberBlank& b : blanks) {
    std::vector<std::string> row = {b.number};
    const int orders = box ? Permutations(b.number) : 1;
    if (box) row.push_back(DecimalText(orders));
    row.push_back(b.last_draw == 0 ? "なし" : DecimalText(b.last_draw));
    row.push_back(DecimalText(b.blank));
    rows.push_back(std::move(row));
    if (b.last_draw == 0) ++never;
    never_expected += std::pow(1 - orders / space, counted);
  }
  ui_.blank_table.SetRows(std::move(rows));
  ui_.blanks_note.SetCaption(DecimalText(static_cast<long long>(blanks.size())) + " 通り中 " +
                             DecimalText(never) + " 通りが未出現 (公平な抽選なら約 " +
                             FixedText(never_expected, 0) + ")");

  std::vector<GapDistribution> gaps = GapDistributions(numbers, digits, key, last);
  std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, digits, last), digits);
  const size_t tests = JudgeBlanks(gaps, repeats);
  std::vector<std::vector<std::string>> gap_rows;
  for (const GapDistribution& g : gaps) {
    const std::string orders = DecimalText(g.permutations);
    double expected = 0;
    for (const GapClass& c : g.classes) {
      const std::string span =
          c.to == 0 ? DecimalText(c.from) + " 以上" : DecimalText(c.from) + "-" + DecimalText(c.to);
      gap_rows.push_back({orders, span, DecimalText(c.observed), FixedText(c.expected, 1), "", ""});
      expected += c.expected;
    }
    const bool tested = g.fit.df > 0;
    gap_rows.push_back({orders, tested ? "計 (自由度 " + DecimalText(g.fit.df) + ")" : "計",
                        DecimalText(g.gaps), FixedText(expected, 1),
                        tested ? PValueText(g.fit.p_value) : "-", GapVerdict(g)});
  }
  ui_.gap_table.SetRows(std::move(gap_rows));
  std::vector<std::vector<std::string>> repeat_rows;
  for (const RepeatTest& r : repeats) {
    repeat_rows.push_back({r.name, DecimalText(r.observed), FixedText(r.Rate(), 4),
                           FixedText(r.chance, 4), PValueText(r.p_value), VerdictWords(r.flagged)});
  }
  ui_.repeat_table.SetRows(std::move(repeat_rows));
  ShowStatus(std::string(GameName(game_)) + " 抽選 1-" + DecimalText(last) + " (" +
             DecimalText(counted) + " 回) の空白、" + (box ? "ボックス" : "ストレート") +
             (tests > 0 ? ": " + HolmText(tests, kBlanksLevel) : ""));
}

// ---- Fairness ----

void AnalysisWindow::ShowFairness() {
  const auto range = ReadRange(ui_.fairness_from, ui_.fairness_to);
  if (!range) return;
  const auto [from, to] = *range;
  const int count = s_.Game(game_).Count;
  if (from < 1 || to > count || from > to) {
    ShowStatus("範囲は 1 から " + DecimalText(count) + " (抽選回数) までで、始めが終わり以下です",
               kRed);
    return;
  }
  const int digits = Digits(game_);
  const Fairness fairness = TestFairness(s_.Game(game_).Numbers, digits, from, to);
  if (fairness.draws == 0) {
    ShowStatus(
        "抽選 " + DecimalText(from) + "-" + DecimalText(to) + " に数えられる抽選がありません",
        kRed);
    ui_.digit_chart.Clear();
    ui_.test_table.SetRows({});
    return;
  }
  forms::ChartData chart;
  chart.title = std::string(GameName(game_)) + " 各桁の数字の出現数 (抽選 " + DecimalText(from) +
                "-" + DecimalText(to) + ")";
  chart.x_title = "数字";
  chart.y_title = "出現数";
  for (int d = 0; d < 10; ++d) chart.categories.push_back(DecimalText(d));
  std::vector<std::vector<std::string>> rows;
  for (size_t t = 0; t < fairness.tests.size(); ++t) {
    const FairnessTest& test = fairness.tests[t];
    if (t < static_cast<size_t>(digits)) {
      forms::ChartBarSet set{test.name, kPositionColours[t], {}};
      for (int c : test.counts) set.values.push_back(c);
      chart.bar_sets.push_back(std::move(set));
    }
    const ChiSquare& r = test.result;
    rows.push_back({test.name, test.subject, FixedText(r.statistic, 2), PValueText(r.p_value),
                    LargestRatioText(test), VerdictText(test)});
  }
  const double expected = fairness.draws / 10.0;
  chart.lines.push_back({"期待値 (" + FixedText(expected, 1) + ")",
                         kRandomColour,
                         true,
                         {0, 9},
                         {expected, expected}});
  ui_.digit_chart.SetData(std::move(chart));
  ui_.test_table.SetRows(std::move(rows));
  ShowStatus(std::string(GameName(game_)) + " 抽選 " + DecimalText(from) + "-" + DecimalText(to) +
             " (" + DecimalText(fairness.draws) +
             " 回) の偏り検定: " + HolmText(fairness.tests.size(), kFairnessLevel));
}

// ---- Opening ----

void ToggleAnalysisWindow(Windows& windows) {
  if (windows.Find<AnalysisWindow>() != nullptr) {
    windows.Unload(window_name::kAnalysis);
    return;
  }
  windows.Load<AnalysisWindow>();
}

void OpenLedgerPage(Windows& windows, GameKind game) {
  AnalysisWindow& window = windows.Load<AnalysisWindow>();
  window.Show();
  window.ShowGame(game);
  window.ShowPage(AnalysisPage::kLedger);
}

void OpenLedgerView(MenuButtons& menu) {
  // In entry mode the analysis windows stay closed.
  if (menu.InEntryMode()) {
    menu.Window().App().Beep();
    return;
  }
  OpenLedgerPage(menu.Registry(), menu.Game());
}

}  // namespace kav34
