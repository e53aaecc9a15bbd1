/*
 * Builds and drives the analysis window: six pages for one of the two games, all laid once by Lay
 * into the same rectangle and swapped by visibility. The constructor wires each control's event to
 * a page method, and choosing a game or a page goes through the option buttons, whose Click
 * handlers call ShowGame and ShowPage. fresh_ keeps one flag per page that says whether its
 * figures still match the history; ShowGame and HistoryChanged clear those flags. The backtest and
 * the strategy comparison run in slices on work_timer over copies of the game's data, so a
 * correction made meanwhile waits for the next run. The results update is polled on update_timer.
 */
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
#include "ledger/ledger.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;
using forms::TableColumn;

namespace {

// Background of the window and of every frame, label and option laid on it.
constexpr forms::Colour kBack = 0xFFF8F0;
constexpr forms::Colour kPredictionColour = 0xC04000;  // blue
constexpr forms::Colour kRandomColour = 0x404040;
constexpr forms::Colour kBandColour = 0x00A0F0;  // orange
// Legend name shared by the band of the backtest chart and the band of the comparison chart.
constexpr char kBandName[] = "公平な抽選の 95 % 帯";
// The strategies' lines, in the order of the strategies (BGR).
constexpr forms::Colour kStrategyColours[] = {0xC04000, 0x0000C0, 0x008000, 0x0080FF, 0x800080,
                                              0x808000, 0x004080, 0xFF00FF, 0x808080, 0x404040};
// One bar colour per digit position. ShowFairness indexes this array by test index only below
// Digits(game), so it needs at least as many entries as the widest game has digits.
const forms::Colour kPositionColours[] = {0xC06000, 0x30A030, 0x0080E0, 0xA040A0};

// A backtest slice: a few milliseconds of work between two looks at the
// user's input. Only the status line shows the progress: the table and the
// chart are drawn once, when the range is done (drawing the chart takes
// longer than a slice).
constexpr int kSliceDraws = 1000;
// More points than this make the chart slower, not clearer.
constexpr size_t kMaxChartPoints = 1200;

// Every page frame gets this same rectangle in LayPage, so showing one page and hiding the others
// swaps pages in place.
constexpr int kPageTop = 1080;
constexpr int kPageWidth = 11460;
constexpr int kPageHeight = 6060;

// The columns of a table of judgements: what was judged, the bet type, then
// JudgementCells without the year (the notes say what a year means).
std::vector<TableColumn> VerdictColumns(const char* what) {
  // Room for the longest strategy, "予想 (4・5 口目, 乱数)", and the longest
  // verdict, "偶然では説明しにくい"; a p-value of the lower tail, "下 0.0180".
  return {{what, false, Align::kLeft, 1950},
          {"券種", false, Align::kLeft, 900},
          {"購入額", true, Align::kRight, 1050},
          {"当選金", true, Align::kRight, 1050},
          {"期待値", true, Align::kRight, 1050},
          {"回収率", true, Align::kRight, 800},
          {"偶然の 95 % 範囲", false, Align::kRight, 1300},
          {"p 値", true, Align::kRight, 1000},
          {"判定", false, Align::kCenter, 0}};
}

// Copies the first seven of JudgementCells' cells after the subject and the bet, which matches the
// seven columns VerdictColumns lists after 券種; any cells past the seventh are left out.
std::vector<std::string> VerdictRow(std::string what, std::string bet, const Judgement& j) {
  std::vector<std::string> row = {std::move(what), std::move(bet)};
  std::vector<std::string> cells = JudgementCells(j);
  row.insert(row.end(), cells.begin(), cells.begin() + 7);
  return row;
}

// A few lines beside a chart: the headline, how the p-values were found,
// what the history cannot rule out, a year.
void LayNotes(forms::Label& notes, int left, int top, int width, int height) {
  // Places and colours the label only; its caption is written later by the page that fills it.
  notes.Move(left, top, width, height);
  notes.SetBackColor(kBack);
}

// Lays the draw-range row shared by the backtest, comparison and fairness pages. Each box takes at
// most four characters, so no draw number above 9999 can be typed.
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
  // The accessible names are built from the caption, so the start box and the end box can be told
  // apart.
  from.SetAccessibleName(from_caption.Caption() + " (開始)");
  to.SetAccessibleName(from_caption.Caption() + " (終了)");
  to_caption.SetCaption("～");
  to_caption.SetAlignment(Align::kCenter);
  to_caption.Move(1770, 330, 360, 300);
  to_caption.SetBackColor(kBack);
  to.Move(2130, 285, 900, 360);
  run.SetCaption("計 算");
  run.Move(3180, 255, 1080, 420);
}

// Pages start hidden; ShowPage makes one of them visible.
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

// Each caption is placed at the same left and width as its box, 270 units above it, and the
// caption text becomes the box's accessible name.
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
    b.box->SetAccessibleName(b.text);
  }
}

// Every k-th point and the last, so that no more than kMaxChartPoints remain.
std::vector<size_t> ChartPoints(size_t count) {
  // The step is the count divided by kMaxChartPoints, rounded up. For example, 3000 points give
  // step 3 and indices 0, 3, …, 2997; then 2999 is added so the line ends at the last point, 1001
  // points in all. With 1200 points or fewer the step is 1 and every point is kept; a count of 0
  // gives an empty list.
  const size_t step = std::max<size_t>(1, (count + kMaxChartPoints - 1) / kMaxChartPoints);
  std::vector<size_t> points;
  for (size_t k = 0; k < count; k += step) points.push_back(k);
  if (count > 0 && points.back() != count - 1) points.push_back(count - 1);
  return points;
}

// Yen per unit of the charts' y axis (labelled 万円); balances and band values are divided by it
// before plotting.
constexpr double kManYen = 10000;

}  // namespace

// The shown game is the open menu's game, else the last game used, else Numbers3. The constructor
// only marks the matching option; Form_Load's ShowGame fills the pages.
AnalysisWindow::AnalysisWindow(Windows& windows)
    : forms::Form(windows.App(), kName), ui_{this}, windows_(windows), s_(windows.State()) {
  Lay();
  game_ = s_.OpenMenu.value_or(s_.LastGame.value_or(GameKind::Numbers3));
  (game_ == GameKind::Numbers3 ? ui_.numbers3_option : ui_.numbers4_option).InitValue(true);
  ui_.backtest_option.InitValue(true);
  ui_.numbers3_option.Click = [this] { ShowGame(GameKind::Numbers3); };
  ui_.numbers4_option.Click = [this] { ShowGame(GameKind::Numbers4); };
  ui_.backtest_option.Click = [this] { ShowPage(AnalysisPage::kBacktest); };
  ui_.strategies_option.Click = [this] { ShowPage(AnalysisPage::kStrategies); };
  ui_.blanks_option.Click = [this] { ShowPage(AnalysisPage::kBlanks); };
  ui_.fairness_option.Click = [this] { ShowPage(AnalysisPage::kFairness); };
  ui_.ledger_option.Click = [this] { ShowPage(AnalysisPage::kLedger); };
  ui_.results_option.Click = [this] { ShowPage(AnalysisPage::kResults); };
  // A key code of 13 (carriage return) in the draw box clears the key to 0 and then loads that
  // draw's figures.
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
    // Column 0 holds the draw number, so a clicked row takes the same path as a typed draw.
    ui_.draw_box.SetText(ui_.results_table.Rows().at(static_cast<size_t>(row)).at(0));
    LoadDrawFigures();
  };
  ui_.backtest_run.Click = [this] { StartBacktest(); };
  ui_.compare_run.Click = [this] { StartComparison(); };
  // The table option and all four chart options switch through ShowComparisonView, which redraws
  // the chart for the chosen bet type when the chart is shown.
  for (forms::OptionButton* view :
       {&ui_.table_view, &ui_.chart_straight, &ui_.chart_box, &ui_.chart_set, &ui_.chart_mini}) {
    view->Click = [this] { ShowComparisonView(); };
  }
  // Enter in a page's boxes does the page's main action.
  ui_.backtest_page.SetDefaultButton(&ui_.backtest_run);
  ui_.strategies_page.SetDefaultButton(&ui_.compare_run);
  ui_.fairness_page.SetDefaultButton(&ui_.fairness_run);
  ui_.ledger_page.SetDefaultButton(&ui_.add_button);
  ui_.results_page.SetDefaultButton(&ui_.save_button);
  // Esc stops a download under way (the button is off otherwise).
  SetCancelButton(&ui_.cancel_button);
  ui_.check_at_start.Click = [this] { OnCheckAtStartClicked(); };
  ui_.straight_option.Click = [this] { ShowBlanks(); };
  ui_.box_option.Click = [this] { ShowBlanks(); };
  ui_.fairness_run.Click = [this] { ShowFairness(); };
  ui_.add_button.Click = [this] { AddPurchase(); };
  ui_.remove_button.Click = [this] { RemovePurchase(); };
  ui_.export_button.Click = [this] { ExportLedger(); };
  // work_timer carries the backtest and comparison slices; its interval is set at the end of Lay.
  ui_.work_timer.Tick = [this] { OnWorkTimer(); };
}

// Places every control once. After this only visibility, captions and data change. The results
// page's controls are laid by LayResults at the end.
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
  for (auto [option, caption, width] : {std::tuple{&ui_.backtest_option, "バックテスト", 1550},
                                        std::tuple{&ui_.strategies_option, "戦略比較", 1250},
                                        std::tuple{&ui_.blanks_option, "空白", 750},
                                        std::tuple{&ui_.fairness_option, "偏り検定", 1200},
                                        std::tuple{&ui_.ledger_option, "購入記録", 1200},
                                        std::tuple{&ui_.results_option, "配当・更新", 1400}}) {
    option->SetCaption(caption);
    option->Move(left, 240, width, 300);
    // Options run left to right, each at its own width, with a 120-unit gap between them.
    left += width + 120;
  }
  for (forms::OptionButton* option :
       {&ui_.numbers3_option, &ui_.numbers4_option, &ui_.backtest_option, &ui_.strategies_option,
        &ui_.blanks_option, &ui_.fairness_option, &ui_.ledger_option, &ui_.results_option}) {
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
  // The verdicts across the page; under them the notes and, beside them,
  // the chart.
  ui_.bet_table.Move(150, 780, 11160, 2400);
  ui_.bet_table.SetColumns(VerdictColumns("口"));
  LayNotes(ui_.verdict_notes, 150, 3240, 5400, 2700);
  ui_.balance_chart.Move(5640, 3240, 5670, 2700);
  ui_.bet_table.SetAccessibleName("券種ごとの判定");
  ui_.balance_chart.SetAccessibleName("累積収支のグラフ");

  LayPage(ui_.strategies_page, "戦略比較 (よくある買い方を同じ抽選で購入, 実際の配当)");
  LayRange(ui_.compare_from_caption, ui_.compare_from, ui_.compare_to_caption, ui_.compare_to,
           ui_.compare_run);
  ui_.table_view.SetCaption("表");
  ui_.table_view.Move(4400, 330, 700, 300);
  ui_.table_view.SetBackColor(kBack);
  ui_.chart_bet_caption.SetCaption("グラフ:");
  ui_.chart_bet_caption.Move(5250, 330, 750, 300);
  ui_.chart_bet_caption.SetBackColor(kBack);
  left = 6000;
  for (auto [option, caption, width] :
       {std::tuple{&ui_.chart_straight, "ストレート", 1500},
        std::tuple{&ui_.chart_box, "ボックス", 1250}, std::tuple{&ui_.chart_set, "セット", 1050},
        std::tuple{&ui_.chart_mini, "ミニ", 850}}) {
    option->SetCaption(caption);
    option->Move(left, 330, width, 300);
    option->SetBackColor(kBack);
    left += width + 80;
  }
  // The comparison page opens on its table view; the chart stays hidden until a chart option is
  // chosen.
  ui_.table_view.InitValue(true);
  // The table with its notes, or the chart, over the whole page.
  ui_.compare_table.Move(150, 780, 11160, 3960);
  ui_.compare_table.SetColumns(VerdictColumns("買い方"));
  LayNotes(ui_.compare_notes, 150, 4800, 11160, 1140);
  ui_.compare_chart.Move(150, 780, 11160, 5160);
  ui_.compare_chart.SetVisible(false);
  ui_.compare_table.SetAccessibleName("買い方ごとの判定");
  ui_.compare_chart.SetAccessibleName("買い方ごとの累積収支のグラフ");

  LayPage(ui_.blanks_page, "空白 (最後に出てから何回出ていないか)");
  ui_.straight_option.SetCaption("ストレート");
  ui_.straight_option.Move(150, 330, 1500, 300);
  ui_.box_option.SetCaption("ボックス");
  ui_.box_option.Move(1800, 330, 1300, 300);
  for (forms::OptionButton* option : {&ui_.straight_option, &ui_.box_option}) {
    option->SetBackColor(kBack);
  }
  // The blanks page opens keyed by straight numbers.
  ui_.straight_option.InitValue(true);
  ui_.blanks_note.Move(3450, 330, 7860, 300);
  ui_.blanks_note.SetBackColor(kBack);
  // Each table under a line that says what it counts, and in what.
  for (auto [caption, left, top, width] : {std::tuple{&ui_.blank_caption, 150, 690, 4350},
                                           std::tuple{&ui_.gap_caption, 4650, 690, 6660},
                                           std::tuple{&ui_.repeat_caption, 4650, 3480, 6660}}) {
    caption->Move(left, top, width, 255);
    caption->SetBackColor(kBack);
  }
  ui_.blank_caption.SetCaption("今の空白 (最後に出てから何回出ていないか)");
  ui_.repeat_caption.SetCaption(
      "引っ張り: 前回と同じ数字が同じ桁に出た回数と率 (いずれか: 前回の数字がどこかに出た)");
  ui_.blank_table.Move(150, 960, 4350, 4590);
  ui_.gap_table.Move(4650, 960, 6660, 2460);
  ui_.gap_table.SetColumns({{"並び", true, Align::kRight, 600},
                            {"間隔 (回)", true, Align::kLeft, 1300},
                            {"観測 (件)", true, Align::kRight, 850},
                            {"期待 (件)", true, Align::kRight, 900},
                            {"p 値", true, Align::kRight, 800},
                            {"判定", false, Align::kLeft, 0}});
  ui_.repeat_table.Move(4650, 3750, 6660, 1800);
  ui_.repeat_table.SetColumns({{"引っ張り", false, Align::kLeft, 1500},
                               {"観測 (回)", true, Align::kRight, 850},
                               {"出現率", true, Align::kRight, 850},
                               {"理論値", true, Align::kRight, 850},
                               {"p 値", true, Align::kRight, 800},
                               {"判定", false, Align::kLeft, 0}});
  ui_.repeat_table.SetBackColor(forms::kWhite);
  ui_.repeat_table.SetFont(forms::Font{"", 8});
  ui_.blank_table.SetAccessibleName("番号ごとの空白");
  ui_.gap_table.SetAccessibleName("間隔の観測と期待");
  ui_.repeat_table.SetAccessibleName("引っ張りの観測と理論値");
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
  ui_.digit_chart.SetAccessibleName("桁ごとの数字の出現回数のグラフ");
  ui_.test_table.SetAccessibleName("偏り検定の結果");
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
    // The straight option is 1260 units wide, the box option 1050 and the others 900; each next
    // option starts 60 units after the previous one.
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
  ui_.purchase_table.SetAccessibleName("購入記録");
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

  // These tables and charts share a white background and an 8-point font; repeat_table and
  // results_table are given the same settings where they are laid.
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &ui_.bet_table, &ui_.blank_table, &ui_.gap_table, &ui_.test_table, &ui_.purchase_table,
           &ui_.balance_chart, &ui_.digit_chart}) {
    c->SetBackColor(forms::kWhite);
    c->SetFont(forms::Font{"", 8});
  }
  LayResults();
  // With an interval of 1, slices follow one another as fast as the timer fires. The timer stays
  // off until BeginWork finds work left.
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
  // Cancel is enabled only between StartUpdate and FinishUpdate, while this window watches an
  // update.
  ui_.cancel_button.SetEnabled(false);
  ui_.source_label.Move(2640, 1080, 5760, 270);
  ui_.source_label.SetBackColor(kBack);
  ui_.source_label.SetElidesMiddle(true);
  ui_.check_at_start.SetCaption("起動時に結果を確認");
  ui_.check_at_start.SetToolTip("オンにすると、起動するたびに新しい結果を裏で確認して追加します");
  ui_.check_at_start.SetBackColor(kBack);
  ui_.check_at_start.Move(8520, 1050, 2790, 300);
  ui_.update_progress.Move(2640, 1380, 8670, 150);
  ui_.update_progress.SetAccessibleName("結果の取得の進み具合");
  ui_.update_progress.SetVisible(false);
  ui_.update_message.Move(150, 1560, 11160, 600);
  ui_.update_message.SetBackColor(kBack);
  ui_.update_message.SetWordWrap(true);
  ui_.results_table.Move(150, 2220, 11160, 3660);
  ui_.results_table.SetAccessibleName("最近の抽選結果と配当");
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
  // Once StartUpdate turns it on, update_timer polls the running update every 100 ms.
  ui_.update_timer.SetInterval(100);
  ui_.update_timer.SetEnabled(false);
}

// Without a saved placement the window is not moved. ShowGame runs after Show, so the page it
// opens is filled on a visible form.
void AnalysisWindow::Form_Load() {
  if (std::optional<Place> place = placement::Analysis(windows_)) Move(place->left, place->top);
  Show();
  ShowGame(game_);
}

// Closing asks the window registry to unload this window by its name.
void AnalysisWindow::Form_CloseRequested() { windows_.Unload(Name()); }

void AnalysisWindow::Form_Activate() {
  // The figures may have changed meanwhile; the status line keeps the
  // message of the last action (a CSV file's place, an added purchase).
  if (page_ == AnalysisPage::kLedger) ShowLedger(/*status=*/false);
}

// Drops the slice work. The shared update is abandoned only when this window is the one watching
// it; otherwise Update() is not touched.
void AnalysisWindow::Form_Unload() {
  StopBacktest();
  StopComparison();
  if (watching_update_) windows_.Update().Abandon();
  watching_update_ = false;
}

// Other games' histories are ignored. ExtendBacktest runs before anything is stopped because it
// needs the running backtest; if the backtest cannot go on, it is stopped like the comparison.
void AnalysisWindow::HistoryChanged(GameKind game) {
  if (game != game_) return;
  // New draws only: the backtest ending at the last draw goes on to the new
  // one; anything else is computed again when its page is shown.
  const bool extended = ExtendBacktest();
  if (!extended) StopBacktest();
  StopComparison();
  // Ranges that ended at the last draw go on ending there.
  const std::string last = DecimalText(s_.Game(game).Count);
  // A to-box that shows the old last draw follows the new one. With range_end_ at 500 and 502
  // draws now, a box reading 500 becomes 502, while one reading 450 stays.
  for (forms::TextBox* to : {&ui_.backtest_to, &ui_.compare_to, &ui_.fairness_to}) {
    if (to->GetText() == DecimalText(range_end_)) to->SetText(last);
  }
  range_end_ = s_.Game(game).Count;
  // Every page is marked stale except a backtest that was extended, so the shown page is
  // recomputed now and the others when they are next shown.
  for (bool& f : fresh_) f = false;
  fresh_[static_cast<size_t>(AnalysisPage::kBacktest)] = extended;
  if (Visible()) ShowPage(page_);
}

// The tooltip repeats the message, so a long text can be read whole.
void AnalysisWindow::ShowUpdate(const std::string& text, forms::Colour colour) {
  ui_.update_message.SetForeColor(colour);
  ui_.update_message.SetToolTip(text);
  ui_.update_message.SetCaption(text);
}

void AnalysisWindow::ShowStatus(const std::string& text, forms::Colour colour) {
  ui_.status_label.SetForeColor(colour);
  ui_.status_label.SetCaption(text);
}

std::string AnalysisWindow::SavedIn(std::initializer_list<std::string_view> files) const {
  return kav34::SavedIn(s_.Folder, files);
}

// When this game's option is not yet selected, selecting it fires its Click, which calls back
// here, and that second call does the work. Ranges and bet controls are reset only when the game
// differs from shown_game_, so returning to the same game keeps the typed ranges.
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
    StopComparison();
    last_comparison_.reset();
    for (bool& f : fresh_) f = false;
    const int count = s_.Game(game).Count;
    for (auto [from, to] : {std::pair{&ui_.backtest_from, &ui_.backtest_to},
                            std::pair{&ui_.compare_from, &ui_.compare_to}}) {
      // The backtest and comparison ranges start one draw after the saved search count, capped at
      // the last draw. With 6000 draws and a search count of 100 the range is 101–6000; with 50
      // draws it is 50–50.
      from->SetText(DecimalText(std::min(count, SavedSearchCount(s_.Game(game)) + 1)));
      to->SetText(DecimalText(count));
    }
    ui_.chart_mini.SetEnabled(HasBetType(game, BetType::Mini));
    // A chosen chart option that the new game disables falls back to the table view, and the
    // ledger's mini bet falls back to straight below in the same way.
    if (ui_.chart_mini.Value() && !ui_.chart_mini.Enabled()) ui_.table_view.SetValue(true);
    range_end_ = count;
    // min(count, 1) gives 0 in the from box of a game with no draws, rather than a draw that does
    // not exist.
    ui_.fairness_from.SetText(DecimalText(std::min(count, 1)));
    ui_.fairness_to.SetText(DecimalText(count));
    ui_.mini_bet.SetEnabled(HasBetType(game, BetType::Mini));
    if (ui_.mini_bet.Value() && !ui_.mini_bet.Enabled()) ui_.straight_bet.SetValue(true);
    // The purchase number box takes as many characters as the game has digits.
    ui_.number_box.SetMaxLength(Digits(game));
  }
  // The page shown before stays shown for the new game.
  ShowPage(page_);
}

// Uses the same re-entry as ShowGame: an unselected option is selected, and its Click calls back
// here. Both arrays follow AnalysisPage's order, so the enum value indexes them.
void AnalysisWindow::ShowPage(AnalysisPage page) {
  forms::OptionButton* options[] = {&ui_.backtest_option, &ui_.strategies_option,
                                    &ui_.blanks_option,   &ui_.fairness_option,
                                    &ui_.ledger_option,   &ui_.results_option};
  forms::Frame* pages[] = {&ui_.backtest_page, &ui_.strategies_page, &ui_.blanks_page,
                           &ui_.fairness_page, &ui_.ledger_page,     &ui_.results_page};
  const size_t k = static_cast<size_t>(page);
  if (!options[k]->Value()) {
    options[k]->SetValue(true);  // its Click shows the page
    return;
  }
  page_ = page;
  for (size_t p = 0; p < std::size(pages); ++p) pages[p]->SetVisible(p == k);
  // The flag is read and then set before the page's work starts, so a page is computed once and
  // not again until HistoryChanged or ShowGame clears the flags.
  const bool fresh = fresh_[k];
  fresh_[k] = true;
  switch (page) {
    case AnalysisPage::kBacktest:
      if (!fresh) {
        StartBacktest();
      } else {
        ShowBacktest();
      }
      return;
    case AnalysisPage::kStrategies:
      // A comparison still running is left to finish; its slices keep this page updated.
      if (comparison_) return;
      if (!fresh) {
        StartComparison();
      } else {
        ShowComparison(true);
      }
      return;
    case AnalysisPage::kBlanks:
      if (!fresh) ShowBlanks();
      return;
    case AnalysisPage::kFairness:
      if (!fresh) ShowFairness();
      return;
    case AnalysisPage::kLedger:
      // The ledger and results pages do not use fresh_; they are rebuilt on every visit.
      ShowLedger();
      return;
    case AnalysisPage::kResults:
      ShowResults();
      return;
  }
}

// Checks only that both boxes hold non-empty digit strings; each caller checks the range against
// the draw count.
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
  // No figures of another range meanwhile, nor beside a refusal.
  ClearBacktest();
  const auto range = ReadRange(ui_.backtest_from, ui_.backtest_to);
  if (!range) return;
  const auto [from, to] = *range;
  // BacktestRangeProblem returns an empty string for an acceptable range and a message otherwise.
  if (std::string problem = BacktestRangeProblem(s_.Game(game_), from, to); !problem.empty()) {
    ShowStatus(problem, kRed);
    return;
  }
  // The draws as they are now: a correction made while this runs waits for
  // the next run.
  snapshot_ = s_.Game(game_);
  // Rows 4 and 5 take a seed of their own, shown, so that the command line
  // (backtest --seed) gives the same figures.
  const uint32_t seed = ClockSeed(App().GetClock().Now());
  // The backtest is built from snapshot_ and backtest_random_, both members of the window.
  backtest_random_ = LcgRandom(seed);
  backtest_ = std::make_unique<Backtest>(snapshot_, from, to, backtest_random_);
  // backtest_range_ keeps the range that was read, for ShowBacktest's status lines and for
  // ExtendBacktest's check against the snapshot.
  backtest_range_ = {from, to};
  ui_.backtest_note.SetCaption("検索数 " + DecimalText(SavedSearchCount(s_.Game(game_))) +
                               ", 1 口 " + DecimalText(kRowPrice) + " 円, 4・5 口目の乱数の seed " +
                               DecimalText(seed));
  BeginWork(ui_.backtest_run);
}

// Also called when no backtest exists: reset on an empty pointer does nothing, and EndWork still
// re-enables the button.
void AnalysisWindow::StopBacktest() {
  backtest_.reset();
  EndWork(ui_.backtest_run);
}

// Resetting backtest_shown_ makes the next ShowBacktest draw the chart and the verdicts again.
void AnalysisWindow::ClearBacktest() {
  ui_.bet_table.SetRows({});
  ui_.verdict_notes.SetCaption("");
  ui_.balance_chart.Clear();
  backtest_shown_ = BacktestShown::kNothing;
}

// Extends only a backtest that ends at the snapshot's last draw, when new draws exist, the search
// count is unchanged, and every old draw's number, payout and details match the snapshot.
bool AnalysisWindow::ExtendBacktest() {
  if (!backtest_ || backtest_range_.second != snapshot_.Count) return false;
  const GameData& g = s_.Game(game_);
  const int old = snapshot_.Count;
  if (g.Count <= old || SavedSearchCount(g) != backtest_->Result().search_count) return false;
  // Only new draws: every draw bought so far, its payouts and figures as they were.
  for (int k = 1; k <= old; ++k) {
    const auto at = static_cast<size_t>(k);
    if (g.Numbers[at] != snapshot_.Numbers[at] || g.Payouts[at] != snapshot_.Payouts[at] ||
        DetailsOf(g, k) != DetailsOf(snapshot_, k)) {
      return false;
    }
  }
  // The snapshot takes the new draws and backtest_shown_ returns to kNothing, so the chart and the
  // verdicts are drawn again as the extended run reaches them.
  snapshot_ = g;
  backtest_->Extend(g.Count);
  backtest_range_.second = g.Count;
  backtest_shown_ = BacktestShown::kNothing;
  BeginWork(ui_.backtest_run);
  return true;
}

// Disables the run button and runs the first slice at once. The timer is turned on only if work is
// still left after that slice.
void AnalysisWindow::BeginWork(forms::CommandButton& run) {
  run.SetEnabled(false);
  // The first slice right away: a short range is done at once.
  OnWorkTimer();
  if (Busy()) ui_.work_timer.SetEnabled(true);
}

// Re-enables the page's button; the timer stops only when Busy() reports no work left for either
// page.
void AnalysisWindow::EndWork(forms::CommandButton& run) {
  run.SetEnabled(true);
  if (!Busy()) ui_.work_timer.SetEnabled(false);
}

// Each tick runs one slice of the backtest and one of the comparison. Step returns true when that
// piece of work is finished.
void AnalysisWindow::OnWorkTimer() {
  if (!Busy()) {
    ui_.work_timer.SetEnabled(false);
    return;
  }
  // One slice of each piece of work under way; the status line is the shown page's.
  if (backtest_ && !backtest_->Done()) {
    // When the backtest finishes, the button is re-enabled but backtest_ is kept, so ShowBacktest
    // can still read the result.
    if (backtest_->Step(kSliceDraws)) EndWork(ui_.backtest_run);
    if (page_ == AnalysisPage::kBacktest) ShowBacktest();
  }
  if (comparison_) {
    const bool done = comparison_->Step(kSliceDraws);
    if (done) {
      // The result is moved out before StopComparison resets comparison_; ShowComparison then
      // reads last_comparison_.
      last_comparison_ = comparison_->TakeResult();
      StopComparison();
    }
    if (page_ == AnalysisPage::kStrategies) ShowComparison(done);
  }
}

// Works in three phases: buying (Bought false), judging (Done false) and finished. The status line
// changes on each slice, while backtest_shown_ keeps the chart and table from being rebuilt every
// time.
void AnalysisWindow::ShowBacktest() {
  if (!backtest_) return;
  const BacktestResult* result = &backtest_->Result();
  const auto [from, to] = backtest_range_;
  if (!backtest_->Bought()) {
    // For example, with range 101–500, Next() at 350 shows 349 / 500 (from 101).
    ShowStatus("計算中… 抽選 " + DecimalText(backtest_->Next() - 1) + " / " + DecimalText(to) +
               " (" + DecimalText(from) + " から)");
    return;
  }
  if (!backtest_->Done()) {
    // The 収支 is final: its line is drawn while the verdicts are judged.
    ShowStatus("判定中… 検定 " + DecimalText(backtest_->Judged()) + " / " +
               DecimalText(backtest_->Tests()) + " (公平な抽選のシミュレーション)");
    // The balance line is drawn once, on the first judging slice; later slices change only the
    // status line.
    if (backtest_shown_ == BacktestShown::kNothing) {
      backtest_shown_ = BacktestShown::kBalance;
      ui_.balance_chart.SetData(BalanceChart(*result));
    }
    return;
  }
  // An empty draws or band vector gives 0 instead of reading back().
  const long long balance = result->draws.empty() ? 0 : result->draws.back().balance;
  const double expected = result->band.empty() ? 0 : result->band.back().expected;
  ShowStatus("抽選 " + DecimalText(from) + "-" + DecimalText(to) + ": " +
             DecimalText(static_cast<long long>(result->draws.size())) + " 回購入, 収支 " +
             Yen(balance) + " 円 (公平な抽選での期待値 " + Yen(std::llround(expected)) + " 円)");
  // The verdicts are built once; later calls in kVerdicts change only the status line.
  if (backtest_shown_ == BacktestShown::kVerdicts) return;
  backtest_shown_ = BacktestShown::kVerdicts;

  std::vector<std::vector<std::string>> rows;
  std::vector<Judgement> judged;
  std::vector<BetType> bets;
  for (const BacktestVerdict& v : result->verdicts) {
    rows.push_back(VerdictRow(StrategyCaption(v.part), BetTypeCaption(v.bet), v.judgement));
    judged.push_back(v.judgement);
    bets.push_back(v.bet);
  }
  ui_.bet_table.SetRows(std::move(rows));
  std::string notes;
  for (const std::string& line : JudgementNotes(judged, bets)) {
    notes += line + "\n";
  }
  // Draws whose payout of a bet type is not known: their expectation took
  // the theoretical payout, and so did the winnings where the rows won.
  std::string theoretical;
  for (const BetFigures& f : result->bets) {
    // Bet types with no theoretical draws are left out of the note.
    if (f.theoretical_draws == 0) continue;
    theoretical += (theoretical.empty() ? "" : ", ") + std::string(BetTypeCaption(f.bet)) + " " +
                   DecimalText(f.theoretical_draws) + " 回 (うち当選 " +
                   DecimalText(f.theoretical_wins) + " 回)";
  }
  if (!theoretical.empty()) {
    notes += "配当が分からず期待値に理論値を使った抽選: " + theoretical + "\n";
  }
  // The notes end with YearText's line for the basket and the band's replicate count and seed.
  ui_.verdict_notes.SetCaption(
      notes + "5 口を全券種で、" + YearText(result->basket, result->judging.year_draws) +
      "\nグラフの 95 % 帯: 各回ごとの範囲、公平な抽選のシミュレーション " +
      DecimalText(kBandReplicates) + " 回 (seed " + DecimalText(result->judging.seed) + ")。");

  // Redrawn at the end, so the finished result replaces the line drawn during judging, with the
  // band and expectation when the result holds them.
  ui_.balance_chart.SetData(BalanceChart(*result));
}

// The band and the expectation come first and the prediction's line last. Only the prediction is
// thinned by ChartPoints; the band keeps one entry per BalanceBand.
forms::ChartData AnalysisWindow::BalanceChart(const BacktestResult& result) const {
  forms::ChartData chart;
  chart.title = std::string(GameName(game_)) + " 累積収支: 予想の 5 口";
  chart.x_title = "抽選回";
  chart.y_title = "万円";
  forms::ChartLine prediction{"予想の収支", kPredictionColour, false, {}, {}};
  for (size_t k : ChartPoints(result.draws.size())) {
    const BacktestDraw& d = result.draws[k];
    prediction.xs.push_back(d.draw);
    prediction.ys.push_back(static_cast<double>(d.balance) / kManYen);
  }
  // The expectation and the band once judged.
  if (!result.band.empty()) {
    forms::ChartLine fair{"期待値", kRandomColour, true, {}, {}};
    forms::ChartBand band{kBandName, kBandColour, {}, {}, {}};
    for (const BalanceBand& b : result.band) {
      fair.xs.push_back(b.draw);
      fair.ys.push_back(b.expected / kManYen);
      band.xs.push_back(b.draw);
      band.lows.push_back(b.low / kManYen);
      band.highs.push_back(b.high / kManYen);
    }
    chart.bands.push_back(std::move(band));
    chart.lines.push_back(std::move(fair));
  }
  chart.lines.push_back(std::move(prediction));
  return chart;
}

// ---- Strategies ----

void AnalysisWindow::StartComparison() {
  // The table, notes and chart are cleared before the range is checked, so a refused range shows
  // nothing from an earlier run.
  StopComparison();
  // No figures of another range meanwhile, nor beside a refusal.
  last_comparison_.reset();
  ui_.compare_table.SetRows({});
  ui_.compare_notes.SetCaption("");
  ui_.compare_chart.Clear();
  const auto range = ReadRange(ui_.compare_from, ui_.compare_to);
  if (!range) return;
  const auto [from, to] = *range;
  const GameData& g = s_.Game(game_);
  // For example, with 300 draws, 10–301 and 20–10 are both refused.
  if (from < 1 || to > g.Count || from > to) {
    ShowStatus("範囲は 1 から " + DecimalText(g.Count) + " (抽選回数) までで、始めが終わり以下です",
               kRed);
    return;
  }
  StrategyOptions options;
  options.search_count = SavedSearchCount(g);
  // The favourites are the numbers of the ledger the window already holds;
  // one that cannot be read leaves them out, and the notes say why.
  compare_ledger_problem_ = windows_.Book().Error();
  options.favourites = FavouriteNumbers(windows_.Book().Get(), game_);
  std::string problem;
  // ComparisonTests writes a message into problem when the tests cannot be set up; in that case
  // nothing starts.
  auto tests = ComparisonTests(game_, options, true, &problem);
  if (!problem.empty()) {
    ShowStatus(problem, kRed);
    return;
  }
  // compare_snapshot_ fixes the draws for this run, as snapshot_ does for the backtest.
  compare_snapshot_ = g;
  // The random rows take a seed of their own, shown, so that the command
  // line (strategies --seed) gives the same figures.
  const uint32_t seed = ClockSeed(App().GetClock().Now());
  comparison_ =
      std::make_unique<Comparison>(compare_snapshot_, from, to, options, seed, std::move(tests));
  compare_range_ = {from, to};
  BeginWork(ui_.compare_run);
}

void AnalysisWindow::StopComparison() {
  comparison_.reset();
  EndWork(ui_.compare_run);
}

// Toggles between the table with its notes and the chart.
void AnalysisWindow::ShowComparisonView() {
  const bool table = ui_.table_view.Value();
  ui_.compare_table.SetVisible(table);
  ui_.compare_notes.SetVisible(table);
  ui_.compare_chart.SetVisible(!table);
  // While a comparison runs, the chart is left as it is; ShowComparison(true) draws it when the
  // run finishes.
  if (!table && !comparison_) ShowComparison(true);
}

// Follows the chart options in order: box, set, mini, otherwise straight.
BetType AnalysisWindow::ChartBet() const {
  if (ui_.chart_box.Value()) return BetType::Box;
  if (ui_.chart_set.Value()) return BetType::Set;
  if (ui_.chart_mini.Value()) return BetType::Mini;
  return BetType::Straight;
}

// Reads the running comparison's partial result, else the last finished one; with neither, nothing
// changes.
void AnalysisWindow::ShowComparison(bool done) {
  const ComparisonResult* result =
      comparison_ ? &comparison_->Result() : (last_comparison_ ? &*last_comparison_ : nullptr);
  if (result == nullptr) return;
  const auto [from, to] = compare_range_;
  // A finished run that bought nothing empties the table, notes and chart. The status line gives
  // the search count of draws that must come before the range.
  if (done && NothingBought(*result)) {
    ShowStatus("抽選 " + DecimalText(from) + "-" + DecimalText(to) +
                   " では何も購入できません (それより前に検索数 " +
                   DecimalText(result->search_count) + " 回の抽選が必要です)",
               kRed);
    ui_.compare_table.SetRows({});
    ui_.compare_notes.SetCaption("");
    ui_.compare_chart.Clear();
    return;
  }
  // Only the status line changes during the run: first the strategies walked out of Strategies(),
  // then the tests judged out of Tests().
  if (!done) {
    const int walked = comparison_->Walked();
    ShowStatus(walked < comparison_->Strategies()
                   ? "計算中… 買い方 " + DecimalText(walked) + " / " +
                         DecimalText(comparison_->Strategies())
                   : "判定中… 検定 " + DecimalText(comparison_->Judged()) + " / " +
                         DecimalText(comparison_->Tests()) + " (公平な抽選のシミュレーション)");
    return;
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<Judgement> judged;
  std::vector<BetType> bets;
  int flagged = 0;
  for (const ComparedTest& t : result->tests) {
    rows.push_back(VerdictRow(StrategyCaption(t.strategy), BetTypeCaption(t.bet), t.judgement));
    judged.push_back(t.judgement);
    bets.push_back(t.bet);
    // Counts the flagged judgements. None colours the status line black; one or more colours it
    // red.
    flagged += t.judgement.flagged;
  }
  ui_.compare_table.SetRows(std::move(rows));
  std::string notes;
  for (const std::string& line : JudgementNotes(judged, bets)) {
    notes += line + "\n";
  }
  // A ledger that could not be read when the run started is named in the notes, because its
  // favourites were left out of the comparison.
  if (!compare_ledger_problem_.empty()) {
    notes += "お気に入り: 購入記録が読めないため比べていません (" + compare_ledger_problem_ + ")\n";
  }
  ui_.compare_notes.SetCaption(
      notes + "検索数 " + DecimalText(result->search_count) + ", 乱数の seed " +
      DecimalText(result->seed) +
      "; グラフの 95 % 帯はランダム 5 口の公平な抽選の各回ごとの範囲 (シミュレーション " +
      DecimalText(kBandReplicates) + " 回)。");
  ShowStatus(std::string(GameName(game_)) + " 抽選 " + DecimalText(from) + "-" + DecimalText(to) +
                 ": " + DecimalText(static_cast<long long>(result->tests.size())) + " 検定, " +
                 (flagged == 0 ? std::string("どれも偶然の範囲")
                               : DecimalText(flagged) + " 件が偶然では説明しにくい"),
             flagged == 0 ? forms::kBlack : kRed);

  const BetType bet = ChartBet();
  forms::ChartData chart;
  chart.title = std::string(GameName(game_)) + " 累積収支 (" + BetTypeCaption(bet) + ")";
  chart.x_title = "抽選回";
  chart.y_title = "万円";
  chart.legend_at_right = true;
  // Only the band of the chosen bet type is drawn.
  for (const auto& [band_bet, points] : result->bands) {
    if (band_bet != bet) continue;
    forms::ChartBand band{kBandName, kBandColour, {}, {}, {}};
    for (const BalanceBand& b : points) {
      band.xs.push_back(b.draw);
      band.lows.push_back(b.low / kManYen);
      band.highs.push_back(b.high / kManYen);
    }
    chart.bands.push_back(std::move(band));
  }
  size_t colour = 0;
  for (const ComparedTest& t : result->tests) {
    if (t.bet != bet) continue;
    // Colours go in the order the lines are drawn and wrap after ten. The random strategy's line
    // gets the flag true, as the backtest chart's expectation line does.
    forms::ChartLine line{StrategyCaption(t.strategy),
                          kStrategyColours[colour++ % std::size(kStrategyColours)],
                          t.strategy == Strategy::kRandom,
                          {},
                          {}};
    // Each strategy's balance is thinned with ChartPoints; the band keeps every point.
    for (size_t k : ChartPoints(t.balance.size())) {
      line.xs.push_back(t.balance[k].first);
      line.ys.push_back(static_cast<double>(t.balance[k].second) / kManYen);
    }
    chart.lines.push_back(std::move(line));
  }
  ui_.compare_chart.SetData(std::move(chart));
}

// ---- Blanks ----

void AnalysisWindow::ShowBlanks() {
  // Always covers draws 1 to the last draw, with straight or box keys chosen by the option
  // buttons.
  const int digits = Digits(game_);
  const bool box = ui_.box_option.Value();
  const BlankKey key = box ? BlankKey::Box : BlankKey::Straight;
  const DrawColumn& numbers = s_.Game(game_).Numbers;
  const int last = s_.Game(game_).Count;
  // counted is how many draws CountedDraws keeps among them; it is the exponent of the never-drawn
  // expectation below.
  const int counted = static_cast<int>(CountedDraws(numbers, digits, 1, last).size());
  const std::vector<NumberBlank> blanks = CurrentBlanks(numbers, digits, key, last);

  // The box view adds a column for how many orderings each combination has.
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
    // Adds each key's chance of never appearing in counted draws, (1 − orders/space)^counted. For
    // example, with space 1000, one ordering and 1000 draws, 0.999^1000 ≈ 0.37.
    never_expected += std::pow(1 - orders / space, counted);
  }
  ui_.blank_table.SetRows(std::move(rows));
  ui_.blanks_note.SetCaption(DecimalText(static_cast<long long>(blanks.size())) + " 通り中 " +
                             DecimalText(never) + " 通りが未出現 (公平な抽選なら約 " +
                             FixedText(never_expected, 0) + ")");

  ui_.gap_caption.SetCaption(
      box ? "同じ組合せが次に出るまでの間隔の分布 (並び: その組合せの並べ方の数)"
          : "同じ番号が次に出るまでの間隔の分布 (件: 間隔の数)");
  std::vector<GapDistribution> gaps = GapDistributions(numbers, digits, key, last);
  std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, digits, last), digits);
  // JudgeBlanks returns how many tests it judged; zero leaves the Holm text out of the status
  // line.
  const size_t tests = JudgeBlanks(gaps, repeats);
  std::vector<std::vector<std::string>> gap_rows;
  for (const GapDistribution& g : gaps) {
    const std::string orders = DecimalText(g.permutations);
    double expected = 0;
    for (const GapClass& c : g.classes) {
      // A class with to == 0 is open-ended and reads 'from 以上'.
      const std::string span =
          c.to == 0 ? DecimalText(c.from) + " 以上" : DecimalText(c.from) + "-" + DecimalText(c.to);
      gap_rows.push_back({orders, span, DecimalText(c.observed), FixedText(c.expected, 1), "", ""});
      expected += c.expected;
    }
    // A distribution with no degrees of freedom was not tested and shows '-' for its p-value.
    const bool tested = g.fit.df > 0;
    // The total row holds the number of gaps observed against the sum of the classes' expected
    // counts, with the fit's p-value and verdict.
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
  // No figures of another range beside a refusal.
  ui_.digit_chart.Clear();
  ui_.test_table.SetRows({});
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
  // A range with no draws counted by TestFairness clears the chart and the table and stops here.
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
  // Categories are the digits 0–9. Only the first Digits(game) tests, one per position, become bar
  // sets; the remaining tests appear only in the table.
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
  // Each digit's expected count per position is draws / 10; for example, 250 draws give a flat
  // line at 25.0 from x 0 to 9.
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
  // Closes the window when it is open and opens it otherwise.
  if (windows.Find<AnalysisWindow>() != nullptr) {
    windows.Unload(window_name::kAnalysis);
    return;
  }
  windows.Load<AnalysisWindow>();
}

// Loads the window (or finds it), shows it, then switches to the game and the ledger page through
// the same re-entry paths as a click.
void OpenLedgerPage(Windows& windows, GameKind game) {
  AnalysisWindow& window = windows.Load<AnalysisWindow>();
  window.Show();
  window.ShowGame(game);
  window.ShowPage(AnalysisPage::kLedger);
}

void OpenLedgerView(MenuButtons& menu) {
  // In entry mode the analysis windows stay closed.
  if (menu.InEntryMode()) {
    // Beeps and returns without opening anything.
    menu.Window().App().Beep();
    return;
  }
  OpenLedgerPage(menu.Registry(), menu.Game());
}

}  // namespace kav34
