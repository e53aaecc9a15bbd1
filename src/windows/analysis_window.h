// The analysis window, opened from the main window: for one game at a time
// the backtest of the prediction against a player buying random rows (a
// table and a chart of the cumulative 収支), the current blanks of every
// number or box combination, the chi-square tests of the digits, and the
// purchase ledger, and the dates and payouts of every bet type (typed, or
// updated from the public data set of results). Long work runs in slices on
// the window's timer, a download on a thread of its own (the registry's
// ResultsUpdate), with its progress in the status line, so the window never stops answering.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/comparison.h"
#include "core/state.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/results_update.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

// The pages, in the order of their options.
enum class AnalysisPage { kBacktest, kStrategies, kBlanks, kFairness, kLedger, kResults };
inline constexpr int kAnalysisPages = 6;

class AnalysisWindow : public forms::Form, public DrawFollower {
 public:
  static constexpr const char* kName = window_name::kAnalysis;
  explicit AnalysisWindow(Windows& windows);

  void Form_Load() override;
  void Form_Unload() override;
  // The window manager's close (× or Alt+F4): as the main window's button.
  void Form_CloseRequested() override;
  // Back in front: the ledger may have changed meanwhile (a draw entered).
  void Form_Activate() override;

  GameKind Game() const { return game_; }
  AnalysisPage Page() const { return page_; }
  // Shows a game / a page (as its option does).
  void ShowGame(GameKind game);
  void ShowPage(AnalysisPage page);
  // A draw of `game` was entered or corrected: the pages show it again.
  void HistoryChanged(GameKind game);
  // A draw stored in either game: its figures follow (HistoryChanged).
  void DrawStored(const StoredDraws& stored) override { HistoryChanged(stored.game); }
  // A backtest or a comparison still running.
  bool Busy() const { return (backtest_ && !backtest_->Done()) || comparison_ != nullptr; }
  // The results update this window started still downloading.
  bool Updating() const { return watching_update_; }

 private:
  struct ControlTable {
    forms::Form* form;
    forms::Frame game_frame{form, "GameFrame"};  // "くじ"
    forms::OptionButton numbers3_option{form, "Numbers3Option", &game_frame};
    forms::OptionButton numbers4_option{form, "Numbers4Option", &game_frame};
    forms::Frame page_frame{form, "PageFrame"};                                // "表示"
    forms::OptionButton backtest_option{form, "BacktestOption", &page_frame};  // "バックテスト"
    forms::OptionButton strategies_option{form, "StrategiesOption", &page_frame};  // "戦略比較"
    forms::OptionButton blanks_option{form, "BlanksOption", &page_frame};          // "空白"
    forms::OptionButton fairness_option{form, "FairnessOption", &page_frame};      // "偏り検定"
    forms::OptionButton ledger_option{form, "LedgerOption", &page_frame};          // "購入記録"
    forms::OptionButton results_option{form, "ResultsOption", &page_frame};  // "配当・更新"
    forms::Label status_label{form, "StatusLabel"};  // progress, figures or why not

    // Backtest: a range, the figures by bet type, the cumulative 収支.
    forms::Frame backtest_page{form, "BacktestPage"};
    forms::Label backtest_from_caption{form, "BacktestFromCaption", &backtest_page};  // "抽選回"
    forms::TextBox backtest_from{form, "BacktestFrom", &backtest_page};
    forms::Label backtest_to_caption{form, "BacktestToCaption", &backtest_page};  // "～"
    forms::TextBox backtest_to{form, "BacktestTo", &backtest_page};
    forms::CommandButton backtest_run{form, "BacktestRun", &backtest_page};  // "計 算"
    forms::Label backtest_note{form, "BacktestNote", &backtest_page};        // search count, price
    forms::Table bet_table{form, "BetTable", &backtest_page};                // the verdicts
    forms::Label verdict_notes{form, "VerdictNotes", &backtest_page};
    forms::Chart balance_chart{form, "BalanceChart", &backtest_page};

    // Strategies: a range, every way of choosing numbers judged together, the
    // cumulative 収支 of each for one bet type against the fair band.
    forms::Frame strategies_page{form, "StrategiesPage"};
    forms::Label compare_from_caption{form, "CompareFromCaption", &strategies_page};  // "抽選回"
    forms::TextBox compare_from{form, "CompareFrom", &strategies_page};
    forms::Label compare_to_caption{form, "CompareToCaption", &strategies_page};  // "～"
    forms::TextBox compare_to{form, "CompareTo", &strategies_page};
    forms::CommandButton compare_run{form, "CompareRun", &strategies_page};  // "計 算"
    // What the page shows: the table, or the chart of one bet type.
    forms::OptionButton table_view{form, "TableView", &strategies_page};        // "表"
    forms::Label chart_bet_caption{form, "ChartBetCaption", &strategies_page};  // "グラフ:"
    forms::OptionButton chart_straight{form, "ChartStraight", &strategies_page};
    forms::OptionButton chart_box{form, "ChartBox", &strategies_page};
    forms::OptionButton chart_set{form, "ChartSet", &strategies_page};
    forms::OptionButton chart_mini{form, "ChartMini", &strategies_page};
    forms::Table compare_table{form, "CompareTable", &strategies_page};
    forms::Label compare_notes{form, "CompareNotes", &strategies_page};
    forms::Chart compare_chart{form, "CompareChart", &strategies_page};

    // Blanks: straight or box, every number's blank, the gaps and the
    // repeats against theory with their tests, what a blank does not mean.
    forms::Frame blanks_page{form, "BlanksPage"};
    forms::OptionButton straight_option{form, "StraightOption", &blanks_page};  // "ストレート"
    forms::OptionButton box_option{form, "BoxOption", &blanks_page};            // "ボックス"
    forms::Label blanks_note{form, "BlanksNote", &blanks_page};
    forms::Label blank_caption{form, "BlankCaption", &blanks_page};  // what each table shows
    forms::Label gap_caption{form, "GapCaption", &blanks_page};
    forms::Label repeat_caption{form, "RepeatCaption", &blanks_page};
    forms::Table blank_table{form, "BlankTable", &blanks_page};
    forms::Table gap_table{form, "GapTable", &blanks_page};
    forms::Table repeat_table{form, "RepeatTable", &blanks_page};
    forms::Label memory_note{form, "MemoryNote", &blanks_page};  // no memory in the draws

    // Fairness: a range, the digit counts per position, the tests.
    forms::Frame fairness_page{form, "FairnessPage"};
    forms::Label fairness_from_caption{form, "FairnessFromCaption", &fairness_page};  // "抽選回"
    forms::TextBox fairness_from{form, "FairnessFrom", &fairness_page};
    forms::Label fairness_to_caption{form, "FairnessToCaption", &fairness_page};  // "～"
    forms::TextBox fairness_to{form, "FairnessTo", &fairness_page};
    forms::CommandButton fairness_run{form, "FairnessRun", &fairness_page};  // "計 算"
    forms::Chart digit_chart{form, "DigitChart", &fairness_page};
    forms::Table test_table{form, "TestTable", &fairness_page};

    // Ledger: a purchase typed in, the purchases with their results, totals.
    forms::Frame ledger_page{form, "LedgerPage"};
    forms::Label first_caption{form, "FirstCaption", &ledger_page};  // "初回"
    forms::TextBox first_box{form, "FirstBox", &ledger_page};
    forms::Label last_caption{form, "LastCaption", &ledger_page};  // "最終回"
    forms::TextBox last_box{form, "LastBox", &ledger_page};
    forms::Label number_caption{form, "NumberCaption", &ledger_page};  // "番号"
    forms::TextBox number_box{form, "NumberBox", &ledger_page};
    forms::Label units_caption{form, "UnitsCaption", &ledger_page};  // "口数"
    forms::TextBox units_box{form, "UnitsBox", &ledger_page};
    forms::Frame bet_frame{form, "BetFrame", &ledger_page};  // "券種"
    forms::OptionButton straight_bet{form, "StraightBet", &bet_frame};
    forms::OptionButton box_bet{form, "BoxBet", &bet_frame};
    forms::OptionButton set_bet{form, "SetBet", &bet_frame};
    forms::OptionButton mini_bet{form, "MiniBet", &bet_frame};
    forms::CommandButton add_button{form, "AddButton", &ledger_page};        // "追 加"
    forms::CommandButton remove_button{form, "RemoveButton", &ledger_page};  // "削 除"
    forms::CommandButton export_button{form, "ExportButton", &ledger_page};  // "CSV 出力"
    forms::Table purchase_table{form, "PurchaseTable", &ledger_page};
    forms::Label totals_label{form, "TotalsLabel", &ledger_page};

    // Results: the dates and other payouts of a draw typed in, the update
    // from the data set, the last draws with every figure.
    forms::Frame results_page{form, "ResultsPage"};
    forms::Label draw_caption{form, "DrawCaption", &results_page};  // "抽選回"
    forms::TextBox draw_box{form, "DrawBox", &results_page};
    forms::Label date_caption{form, "DateCaption", &results_page};  // "日付"
    forms::TextBox date_box{form, "DateBox", &results_page};
    forms::Label box_caption{form, "BoxCaption", &results_page};  // "ボックス"
    forms::TextBox box_box{form, "BoxBox", &results_page};
    forms::Label set_straight_caption{form, "SetStraightCaption", &results_page};
    forms::TextBox set_straight_box{form, "SetStraightBox", &results_page};
    forms::Label set_box_caption{form, "SetBoxCaption", &results_page};
    forms::TextBox set_box_box{form, "SetBoxBox", &results_page};
    forms::Label mini_caption{form, "MiniCaption", &results_page};  // "ミニ"
    forms::TextBox mini_box{form, "MiniBox", &results_page};
    forms::CommandButton propose_button{form, "ProposeButton", &results_page};  // "セット計算"
    forms::CommandButton save_button{form, "SaveButton", &results_page};        // "保 存"
    forms::CommandButton update_button{form, "UpdateButton", &results_page};    // "結果を更新"
    forms::CommandButton cancel_button{form, "CancelButton", &results_page};    // "中 止"
    forms::Label source_label{form, "SourceLabel", &results_page};
    forms::CheckBox check_at_start{form, "CheckAtStart", &results_page};  // "起動時に結果を確認"
    forms::ProgressBar update_progress{form, "UpdateProgress", &results_page};
    forms::Label update_message{form, "UpdateMessage", &results_page};  // progress, then the report
    forms::Table results_table{form, "ResultsTable", &results_page};

    forms::Timer work_timer{form, "WorkTimer"};      // runs the backtest in slices
    forms::Timer update_timer{form, "UpdateTimer"};  // watches the download
  };
  friend struct ControlsAccess;  // tests type and press as a user does

  // Refusals, faults and losses.
  static constexpr forms::Colour kRed = 0x0000C0;

  void Lay();
  void ShowStatus(const std::string& text, forms::Colour colour = forms::kBlack);
  // The results update's progress or report, whole, under its buttons.
  void ShowUpdate(const std::string& text, forms::Colour colour = forms::kBlack);
  void OnCheckAtStartClicked();
  // " (<data folder>/<file>, … に保存)": where an action wrote, for its message.
  std::string SavedIn(std::initializer_list<std::string_view> files) const;
  // The range in the boxes, or nothing (the status line says why).
  std::optional<std::pair<int, int>> ReadRange(const forms::TextBox& from,
                                               const forms::TextBox& to);

  void StartBacktest();
  void StopBacktest();
  // The backtest page without figures.
  void ClearBacktest();
  // The history gained draws after the backtest's range, which ended at the
  // last draw, and changed nothing before: the backtest goes on to the new
  // last draw (true); otherwise nothing is done (false).
  bool ExtendBacktest();
  void StartComparison();
  void StopComparison();
  // A piece of work just set up or just ended: its button waits while it
  // runs, the first slice runs at once, the timer runs the rest of every piece.
  void BeginWork(forms::CommandButton& run);
  void EndWork(forms::CommandButton& run);
  void ShowComparison(bool done);
  // The bet type whose 収支 the comparison's chart shows.
  BetType ChartBet() const;
  // The table with its notes, or the chart, as the view options say.
  void ShowComparisonView();
  void OnWorkTimer();
  // The backtest's progress in the status line; its figures when they are
  // new (the 収支 as soon as every draw is bought, the verdicts when judged).
  void ShowBacktest();
  forms::ChartData BalanceChart(const BacktestResult& result) const;
  void ShowBlanks();
  void ShowFairness();
  // The ledger page's table and totals; with `status`, the line saying what
  // it shows (a refresh on activation leaves the last message standing).
  void ShowLedger(bool status = true);
  void AddPurchase();
  void RemovePurchase();
  void ExportLedger();
  void LayResults();
  void ShowResults();
  // The figures known of the draw typed in, into the boxes.
  void LoadDrawFigures();
  // The set boxes from the straight and the box, by the identities.
  void ProposeSets();
  void SaveDrawFigures();
  void StartUpdate();
  void CancelUpdate();
  void OnUpdateTimer();
  // The download ended: its draws are stored here, on the window's thread.
  void FinishUpdate(const UpdateReport& report);

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
  GameKind game_ = GameKind::Numbers3;
  AnalysisPage page_ = AnalysisPage::kBacktest;
  // What the running backtest reads: a copy of the game's history taken
  // when it started, so a draw corrected meanwhile cannot change it half-way.
  GameData snapshot_{GameKind::Numbers3};
  LcgRandom backtest_random_;  // rows 4 and 5 of the running backtest
  // The backtest running or done (kept when the user looks at another page).
  std::unique_ptr<Backtest> backtest_;
  // What of it the table and the chart show.
  enum class BacktestShown { kNothing, kBalance, kVerdicts };
  BacktestShown backtest_shown_ = BacktestShown::kNothing;
  // The comparison under way, what it reads (as the backtest's snapshot) and the last one shown.
  GameData compare_snapshot_{GameKind::Numbers3};
  std::unique_ptr<Comparison> comparison_;
  std::optional<ComparisonResult> last_comparison_;
  std::pair<int, int> compare_range_{0, 0};
  std::string compare_ledger_problem_;  // why the favourites were left out, if they were
  std::pair<int, int> backtest_range_{0, 0};
  // The last draw when the range boxes were filled.
  int range_end_ = 0;
  // The game the pages were last filled for, and which of them are.
  std::optional<GameKind> shown_game_;
  bool fresh_[kAnalysisPages] = {};
  // The window started the run's results update and shows how it goes.
  bool watching_update_ = false;
  // The check box is being set back after its setting could not be saved.
  bool reverting_check_ = false;
};

// The main window's button: opens the window for the game whose menu is
// open (else the last one used), or closes it.
void ToggleAnalysisWindow(Windows& windows);

// Opens the window at its ledger page for `game` (a hit shown in a menu).
void OpenLedgerPage(Windows& windows, GameKind game);

}  // namespace kav34
