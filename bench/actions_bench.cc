// Each user action of the desktop at 9999 draws, from the click to the
// window drawn: the real windows on the real Qt view (offscreen platform),
// timed over the model's handling and the Qt event processing that paints
// the result. The frame budget is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <memory>

#include "bench_data.h"
#include "entry/entry.h"
#include "ledger/ledger.h"
#include "support/controls.h"
#include "support/program.h"
#include "ui/qt/qt_view.h"
#include "windows/analysis_window.h"
#include "windows/appearance_window.h"
#include "windows/check_window.h"
#include "windows/digit_count_window.h"
#include "windows/menu_window.h"
#include "windows/pair_window.h"
#include "windows/payout_window.h"
#include "windows/prediction_window.h"
#include "windows/search_window.h"

namespace kav34 {
namespace {

// The whole program with the Qt view over two 9999-draw histories, the
// Numbers4 menu open.
class Desk {
 public:
  explicit Desk(const std::string& root = bench::Folder::Shared().root())
      : program_(root, DateTime{2026, 8, 22, 19, 30, 0},
                 [this](forms::Application& app) { view_ = std::make_unique<qt::QtView>(app); }) {
    Press(Ui(program_.Main()).numbers4_button);
  }
  ~Desk() { view_.reset(); }

  testing::Program& P() { return program_; }
  GameMenu& Menu() { return program_.Menu(GameKind::Numbers4); }
  // A click as the user's: the model handles it, Qt draws what changed
  // and, as its event loop does, deletes the windows closed.
  void Press(forms::Control& control) {
    control.UserClick();
    program_.Settle();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Draw 9999 entered into a history of 9998 draws (the count is set back
  // before each): only the Enter and what it draws is timed.
  void EnterLastDraw(benchmark::State& state) {
    GameMenu& menu = Menu();
    state.PauseTiming();
    program_.state.Game(GameKind::Numbers4).Count = kMaxDraw - 1;
    Ui(menu).draw_box.UserReplaceAll(std::to_string(kMaxDraw));
    Ui(menu).number_box.UserReplaceAll("1234");
    Ui(menu).payout_box.UserReplaceAll("5678");
    QApplication::processEvents();
    state.ResumeTiming();
    Ui(menu).payout_box.UserKey(13);
    program_.Settle();
    QApplication::processEvents();
  }
  // Each iteration presses `timed`, then `back` untimed (which undoes it).
  void TimePress(benchmark::State& state, forms::Control& timed, forms::Control& back) {
    for (auto _ : state) {
      Press(timed);
      state.PauseTiming();
      Press(back);
      state.ResumeTiming();
    }
  }
  void Enter(forms::TextBox& box, const std::string& text) {
    box.UserReplaceAll(text);
    box.UserKey(13);
    program_.Settle();
    QApplication::processEvents();
  }

 private:
  std::unique_ptr<qt::QtView> view_;
  testing::Program program_;
};

void BM_OpenPayoutList(benchmark::State& state) {
  Desk desk;
  // Opens and fills the list; the same button closes it.
  desk.TimePress(state, Ui(desk.Menu()).payout_button, Ui(desk.Menu()).payout_button);
}
BENCHMARK(BM_OpenPayoutList)->Unit(benchmark::kMillisecond);

void BM_DigitCountEnd(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).digit_count_button);
  DigitCountWindow& window = *FindDigitCountWindow(desk.P().windows, GameKind::Numbers4);
  for (auto _ : state) {
    state.PauseTiming();
    desk.Press(Ui(window).range_options[0]);
    state.ResumeTiming();
    desk.Press(Ui(window).range_options[5]);  // END: every draw
  }
}
BENCHMARK(BM_DigitCountEnd)->Unit(benchmark::kMillisecond);

void BM_PairCountsEnd(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).pair_button);
  PairWindow& window = *FindPairWindow(desk.P().windows, GameKind::Numbers4);
  for (auto _ : state) {
    state.PauseTiming();
    desk.Press(Ui(window).range_options[0]);
    state.ResumeTiming();
    desk.Press(Ui(window).range_options[5]);  // END (the frames' reveal timer not included)
  }
}
BENCHMARK(BM_PairCountsEnd)->Unit(benchmark::kMillisecond);

void BM_SearchOneDigit(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).search_button);
  SameNumberSearch& window = *FindSearch(desk.P().windows, GameKind::Numbers4);
  // The pattern on display is not searched again: two patterns take turns.
  bool one = false;
  for (auto _ : state) {
    one = !one;
    desk.Enter(Ui(window).pattern_box, one ? "1" : "2");
    if (Ui(window).result_list.ListCount() < 500) state.SkipWithError("no search");
  }
}
BENCHMARK(BM_SearchOneDigit)->Unit(benchmark::kMillisecond);

void BM_Predict(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).prediction_button);
  PredictionWindow& window = *FindPrediction(desk.P().windows, GameKind::Numbers4);
  for (auto _ : state) desk.Press(Ui(window).predict_button);
}
BENCHMARK(BM_Predict)->Unit(benchmark::kMillisecond);

// A new draw entered (Enter in the payout box) while the payout list is
// open: stored and the list filled again. Between the iterations the draw
// is taken back, so each one enters draw 9999 of a 9998-draw history.
void BM_EntryWithThePayoutListOpen(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).payout_button);
  SharedState& s = desk.P().state;
  for (auto _ : state) {
    desk.EnterLastDraw(state);
    if (s.Game(GameKind::Numbers4).Count != kMaxDraw) state.SkipWithError("not stored");
  }
}
BENCHMARK(BM_EntryWithThePayoutListOpen)->Unit(benchmark::kMillisecond);

// A new draw entered while the purchase ledger holds state.range(0)
// Numbers4 straight purchases over draws 9975-9999: every purchase covering
// the draw is checked before the menu shows the notice (in memory: the file
// holds the purchases only). Each iteration enters draw 9999 of a 9998-draw
// history, as above.
void BM_EntryCheckedAgainstTheLedger(benchmark::State& state) {
  bench::Folder folder;
  Ledger ledger;
  for (int k = 0; k < state.range(0); ++k) {
    Purchase p;
    p.game = GameKind::Numbers4;
    p.first = 9975;
    p.last = kMaxDraw;
    p.number = std::to_string(1000 + k % 9000);
    p.bet = BetType::Straight;
    AddPurchase(ledger, std::move(p));
  }
  std::string bytes;
  if (!EncodeLedger(ledger, &bytes).ok()) state.SkipWithError("no ledger");
  testing::WriteBytes(folder.data() + kLedgerFile, bytes);
  Desk desk(folder.root());
  GameMenu& menu = desk.Menu();
  for (auto _ : state) {
    desk.EnterLastDraw(state);
    if (!Ui(menu).ledger_notice.Visible() || !desk.P().faults.empty()) {
      state.SkipWithError("the ledger was not checked");
    }
  }
  state.counters["ledger_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EntryCheckedAgainstTheLedger)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The winning check of five bought rows against a drawn number.
void BM_WinningCheck(benchmark::State& state) {
  Desk desk;
  desk.Press(Ui(desk.Menu()).payout_button);
  PayoutList& list = *FindPayoutList(desk.P().windows, GameKind::Numbers4);
  desk.Press(Ui(list).check_button);
  CheckWindow& check = *FindCheckWindow(desk.P().windows, GameKind::Numbers4);
  desk.Enter(Ui(check).draw_box, "7000");
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) {
      Ui(check).bought_box(row, column).UserReplaceAll(std::to_string((row + column) % 10));
    }
  }
  desk.Press(Ui(check).check_button);
  if (Ui(check).result_label(5).Caption().empty()) state.SkipWithError("no check");
  for (auto _ : state) desk.Press(Ui(check).check_button);
}
BENCHMARK(BM_WinningCheck)->Unit(benchmark::kMillisecond);

// The analysis window over the real history of a first installation (draws
// 1-7054), opened with the main window's button for the game of the open
// menu.
class RealDesk {
 public:
  explicit RealDesk(GameKind game) : desk_(root_.path()) {
    MainWindow& main = desk_.P().Main();
    if (game == GameKind::Numbers3) desk_.Press(Ui(main).numbers3_button);
  }
  Desk& D() { return desk_; }
  forms::Control& AnalysisButton() { return Ui(desk_.P().Main()).analysis_button; }
  AnalysisWindow* Window() { return desk_.P().windows.Find<AnalysisWindow>(); }

 private:
  testing::TempRoot root_;
  Desk desk_;
};

GameKind GameOf(const benchmark::State& state) {
  return state.range(0) == 3 ? GameKind::Numbers3 : GameKind::Numbers4;
}

// Runs the window's timer (and Qt's drawing) until the backtest's 収支 is
// charted, or with `judged` until its verdicts are shown too; the longest
// slice with its drawing goes to `longest_ms`.
void RunUntilShown(Desk& desk, AnalysisWindow* window, bool judged, double* longest_ms = nullptr) {
  while (window != nullptr && window->Busy() &&
         (judged || Ui(*window).balance_chart.Data().lines.empty())) {
    const auto start = std::chrono::steady_clock::now();
    desk.P().app.Timers().Advance(1);
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (longest_ms != nullptr) *longest_ms = std::max(*longest_ms, took.count());
  }
}

// Click to the window's first chart drawn (the backtest of draws 11-7054
// run in slices, the progress drawn after each, then its 収支), or to its
// verdicts shown.
void AnalysisFirstChart(benchmark::State& state, bool judged) {
  RealDesk desk(GameOf(state));
  for (auto _ : state) {
    desk.D().Press(desk.AnalysisButton());
    AnalysisWindow* window = desk.Window();
    RunUntilShown(desk.D(), window, judged);
    state.PauseTiming();
    if (window == nullptr || Ui(*window).balance_chart.Data().lines.back().xs.back() != 7054 ||
        (judged && window->Busy())) {
      state.SkipWithError("no whole chart");
      break;
    }
    desk.D().Press(desk.AnalysisButton());
    state.ResumeTiming();
  }
}
void BM_AnalysisFirstChart(benchmark::State& state) { AnalysisFirstChart(state, false); }
void BM_AnalysisFirstVerdicts(benchmark::State& state) { AnalysisFirstChart(state, true); }
BENCHMARK(BM_AnalysisFirstChart)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisFirstVerdicts)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The analysis window at 9999 draws (Numbers4): opened, with its backtest of
// draws 11-9999 run in slices, until the chart is drawn (or the verdicts).
void WaitWhileBusy(Desk& desk, AnalysisWindow* window) { RunUntilShown(desk, window, true); }

void AnalysisOpenBacktest(benchmark::State& state, bool judged) {
  Desk desk;
  forms::Control& button = Ui(desk.P().Main()).analysis_button;
  // The longest slice of the timer: how long input may wait meanwhile.
  double longest_ms = 0;
  for (auto _ : state) {
    desk.Press(button);
    AnalysisWindow* window = desk.P().windows.Find<AnalysisWindow>();
    RunUntilShown(desk, window, judged, &longest_ms);
    state.PauseTiming();
    if (window == nullptr || Ui(*window).balance_chart.Data().lines.empty()) {
      state.SkipWithError("no chart");
      break;
    }
    desk.Press(button);
    state.ResumeTiming();
  }
  state.counters["longest_slice_ms"] = longest_ms;
}
void BM_AnalysisOpenBacktestChart(benchmark::State& state) { AnalysisOpenBacktest(state, false); }
void BM_AnalysisOpenBacktestVerdicts(benchmark::State& state) { AnalysisOpenBacktest(state, true); }
BENCHMARK(BM_AnalysisOpenBacktestChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisOpenBacktestVerdicts)->Unit(benchmark::kMillisecond);

// The analysis window open at 9999 draws with its backtest done.
AnalysisWindow& OpenAnalysis(Desk& desk) {
  desk.Press(Ui(desk.P().Main()).analysis_button);
  AnalysisWindow& window = *desk.P().windows.Find<AnalysisWindow>();
  WaitWhileBusy(desk, &window);
  return window;
}

// The blanks page turned from straight to box (back to straight untimed).
void BM_BlanksBoxPage(benchmark::State& state) {
  Desk desk;
  AnalysisWindow& window = OpenAnalysis(desk);
  desk.Press(Ui(window).blanks_option);
  desk.TimePress(state, Ui(window).box_option, Ui(window).straight_option);
}
BENCHMARK(BM_BlanksBoxPage)->Unit(benchmark::kMillisecond);

// A page shown again: the fairness page, then the backtest page (untimed),
// each already shown once.
void BM_AnalysisPageAgain(benchmark::State& state) {
  Desk desk;
  AnalysisWindow& window = OpenAnalysis(desk);
  desk.Press(Ui(window).fairness_option);
  desk.Press(Ui(window).backtest_option);
  desk.TimePress(state, Ui(window).fairness_option, Ui(window).backtest_option);
}
BENCHMARK(BM_AnalysisPageAgain)->Unit(benchmark::kMillisecond);

// Draw 9999 entered in the menu while the analysis window shows the
// backtest of draws 11-9998: until the window has taken it in (its 収支
// charted up to the draw; the verdicts are judged again in slices after).
// Between iterations, untimed, the history goes back to 9998 draws and the
// window computes its backtest anew.
void BM_AnalysisDrawEntered(benchmark::State& state) {
  Desk desk;
  GameData& g = desk.P().state.Game(GameKind::Numbers4);
  g.Count = kMaxDraw - 1;
  AnalysisWindow& window = OpenAnalysis(desk);
  for (auto _ : state) {
    desk.EnterLastDraw(state);
    state.PauseTiming();
    if (Ui(window).balance_chart.Data().lines.empty() ||
        Ui(window).balance_chart.Data().lines.back().xs.back() != kMaxDraw) {
      state.SkipWithError("the draw is not charted");
      break;
    }
    g.Count = kMaxDraw - 1;
    window.HistoryChanged(GameKind::Numbers4);
    WaitWhileBusy(desk, &window);
    state.ResumeTiming();
  }
}
// A fixed count: each iteration computes the backtest anew, untimed.
BENCHMARK(BM_AnalysisDrawEntered)->Iterations(20)->Unit(benchmark::kMillisecond);

// The strategy comparison over draws 11-9999 (the page chosen with the
// backtest done), run in slices to its verdicts; its longest slice goes to
// a counter. One iteration: a comparison of Numbers3 takes seconds.
void BM_StrategyComparison(benchmark::State& state) {
  Desk desk;
  if (GameOf(state) == GameKind::Numbers3) desk.Press(Ui(desk.P().Main()).numbers3_button);
  AnalysisWindow& window = OpenAnalysis(desk);
  double longest_ms = 0;
  for (auto _ : state) {
    desk.Press(Ui(window).strategies_option);
    RunUntilShown(desk, &window, true, &longest_ms);
    if (Ui(window).compare_table.RowCount() == 0) state.SkipWithError("no comparison");
  }
  state.counters["longest_slice_ms"] = longest_ms;
}
BENCHMARK(BM_StrategyComparison)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The backtest's chart (11-9999 judged: the band, the expectation and the
// 収支) given its data again and drawn.
void BM_BacktestChartDrawn(benchmark::State& state) {
  Desk desk;
  AnalysisWindow& window = OpenAnalysis(desk);
  forms::Chart& chart = Ui(window).balance_chart;
  const forms::ChartData data = chart.Data();
  for (auto _ : state) {
    chart.SetData(data);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BacktestChartDrawn)->Unit(benchmark::kMillisecond);

// 250 draws stored at once, as a results update stores them, while the
// Numbers4 menu, its 出現表, ２桁表, payout list and prediction (a prediction
// on show) and the analysis window with its backtest of draws 11-9749 are
// open. Timed: the store with every follower's work on the window thread
// (the "hold": input waits that long), then the analysis window's slices
// until its 収支 is charted to the new last draw. The counters give the
// hold and the longest slice that follows. Between iterations, untimed, the
// history goes back by 250 draws and every window takes that in.
void BM_StoreBatchWithEveryWindowOpen(benchmark::State& state) {
  constexpr int kBatch = 250;
  Desk desk;
  SharedState& s = desk.P().state;
  GameData& g = s.Game(GameKind::Numbers4);
  std::vector<NewDraw> batch;
  for (int d = kMaxDraw - kBatch + 1; d <= kMaxDraw; ++d) {
    const std::string_view payout = g.Payouts[static_cast<size_t>(d)];
    batch.push_back({d, std::string(g.Numbers[static_cast<size_t>(d)]),
                     std::string(payout.substr(0, payout.size() - 2))});
  }
  const auto set_back = [&] {
    g.Count = kMaxDraw - kBatch;
    s.Followers.Announce({GameKind::Numbers4, {g.Count}, 0});
  };
  set_back();
  GameMenu& menu = desk.Menu();
  for (forms::Control* button : {static_cast<forms::Control*>(&Ui(menu).appearance_button),
                                 static_cast<forms::Control*>(&Ui(menu).pair_button),
                                 static_cast<forms::Control*>(&Ui(menu).payout_button),
                                 static_cast<forms::Control*>(&Ui(menu).prediction_button)}) {
    desk.Press(*button);
  }
  auto* prediction = desk.P().windows.Find<Form11>();
  if (prediction == nullptr || desk.P().windows.Find<Form9>() == nullptr ||
      desk.P().windows.Find<Form13>() == nullptr || desk.P().windows.Find<Form10>() == nullptr) {
    state.SkipWithError("a window did not open");
    return;
  }
  desk.Press(Ui(*prediction).predict_button);
  desk.P().app.Timers().Advance(10000);
  AnalysisWindow& window = OpenAnalysis(desk);
  const DateTime now{2026, 8, 22, 19, 30, 0};
  std::vector<double> holds;
  double longest_ms = 0;
  // One slice of the window's timer with Qt's drawing after it.
  const auto slice = [&] {
    const auto start = std::chrono::steady_clock::now();
    desk.P().app.Timers().Advance(1);
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    longest_ms = std::max(longest_ms, took.count());
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!StoreNewDraws(s, GameKind::Numbers4, batch, now).ok()) state.SkipWithError("not stored");
    desk.P().Settle();
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> hold = std::chrono::steady_clock::now() - start;
    holds.push_back(hold.count());
    while (window.Busy() && (Ui(window).balance_chart.Data().lines.empty() ||
                             Ui(window).balance_chart.Data().lines.back().xs.back() != kMaxDraw)) {
      slice();
    }
    state.PauseTiming();
    if (Ui(window).balance_chart.Data().lines.empty() ||
        Ui(window).balance_chart.Data().lines.back().xs.back() != kMaxDraw) {
      state.SkipWithError("the new draws are not charted");
      break;
    }
    // The rest of its work (the verdicts judged again) also in slices.
    while (window.Busy()) slice();
    set_back();
    WaitWhileBusy(desk, &window);
    state.ResumeTiming();
  }
  std::sort(holds.begin(), holds.end());
  state.counters["hold_ms_median"] = holds.empty() ? 0 : holds[holds.size() / 2];
  state.counters["hold_ms_max"] = holds.empty() ? 0 : holds.back();
  state.counters["longest_slice_ms"] = longest_ms;
}
// A fixed count: each iteration computes the backtest anew, untimed.
BENCHMARK(BM_StoreBatchWithEveryWindowOpen)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav34

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
