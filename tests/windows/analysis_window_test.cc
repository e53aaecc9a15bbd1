// The analysis window driven like a user: opened from the main window, the
// backtest run in slices over a typed range, the blanks sorted by a column,
// the game switched, the fairness tests and the ledger page.
#include "windows/analysis_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/blanks.h"
#include "analysis/fairness.h"
#include "core/holm.h"
#include "core/text.h"
#include "ledger/ledger.h"
#include "window_fixture.h"

namespace kav34 {
namespace {

using testing::WindowTest;

class AnalysisWindowTest : public WindowTest {
 protected:
  AnalysisWindow& Open(GameKind game) {
    OpenMenu(game);
    Press(Ui(program->Main()).analysis_button);
    AnalysisWindow* window = program->windows.Find<AnalysisWindow>();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Lets the window's timer run until the backtest is done.
  void Finish(AnalysisWindow& window) {
    for (int k = 0; k < 10000 && window.Busy(); ++k) program->app.Timers().Advance(1);
    ASSERT_FALSE(window.Busy());
  }
  static std::vector<std::string> Column(const forms::Table& table, int column) {
    std::vector<std::string> cells;
    for (const auto& row : table.Rows()) cells.push_back(row.at(static_cast<size_t>(column)));
    return cells;
  }
  static const std::vector<std::string>& Row(const forms::Table& table, const std::string& first) {
    for (const auto& row : table.Rows()) {
      if (row.at(0) == first) return row;
    }
    static const std::vector<std::string> kNone;
    ADD_FAILURE() << "no row " << first;
    return kNone;
  }
};

TEST_F(AnalysisWindowTest, OpensForTheOpenMenusGameAndRunsTheBacktestInSlicesWithItsChart) {
  Start(1000, 3000);
  AnalysisWindow& window = Open(GameKind::Numbers4);
  auto& ui = Ui(window);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Game(), GameKind::Numbers4);
  EXPECT_TRUE(ui.numbers4_option.Value());
  EXPECT_TRUE(ui.backtest_page.Visible());
  EXPECT_FALSE(ui.blanks_page.Visible());
  EXPECT_EQ(ui.backtest_from.GetText(), "11");  // the saved search count is 10
  EXPECT_EQ(ui.backtest_to.GetText(), "3000");

  // The first slice ran at once; the rest follows on the timer while the
  // window answers, its progress in the status line.
  ASSERT_TRUE(window.Busy());
  EXPECT_EQ(ui.status_label.Caption(), "計算中… 抽選 1010 / 3000 (11 から)");
  EXPECT_FALSE(ui.backtest_run.Enabled());
  EXPECT_TRUE(ui.balance_chart.Data().Empty());
  program->app.Timers().Advance(1);
  EXPECT_EQ(ui.status_label.Caption(), "計算中… 抽選 2010 / 3000 (11 から)");

  Finish(window);
  EXPECT_TRUE(ui.backtest_run.Enabled());
  EXPECT_EQ(ui.status_label.Caption().rfind("抽選 11-3000: 2990 回購入, 収支 ", 0), 0u)
      << ui.status_label.Caption();
  // Rows 1-3 and 4-5 apart, each bet type; Numbers4 has no mini.
  ASSERT_EQ(ui.bet_table.RowCount(), 6);
  EXPECT_EQ(Column(ui.bet_table, 0),
            (std::vector<std::string>{"予想 (1-3 口目)", "予想 (1-3 口目)", "予想 (1-3 口目)",
                                      "予想 (4・5 口目, 乱数)", "予想 (4・5 口目, 乱数)",
                                      "予想 (4・5 口目, 乱数)"}));
  const auto& straight = Row(ui.bet_table, "予想 (1-3 口目)");
  EXPECT_EQ(straight[1], "ストレート");
  EXPECT_EQ(straight[2], "1,794,000");  // three rows a draw
  EXPECT_TRUE(straight[8] == "偶然の範囲" || straight[8] == "偶然では説明しにくい") << straight[8];
  // The test history has no payout file: the box payouts are theoretical.
  // (Four draws of one repeated digit pay no box at all.)
  EXPECT_EQ(ui.bet_table.Cell(1, 1), "ボックス");
  EXPECT_NE(ui.verdict_notes.Caption().find(
                "配当が分からず期待値に理論値を使った抽選: ボックス 2986 回 (うち当選 "),
            std::string::npos)
      << ui.verdict_notes.Caption();
  // The notes say how it was judged and what a year means.
  EXPECT_EQ(ui.verdict_notes.Caption().rfind("判定: 6 検定に Holm の補正 (全体で 5 %)。", 0), 0u)
      << ui.verdict_notes.Caption();
  EXPECT_NE(ui.verdict_notes.Caption().find("当選金の分布を 100 円単位で厳密に計算"),
            std::string::npos);
  EXPECT_NE(ui.verdict_notes.Caption().find(
                "5 口を全券種で、1 年 (245 回) を最後の 245 回の配当で続けると: 平均 -"),
            std::string::npos);

  // The figures are those of the command line for the seed shown.
  const std::string note = ui.backtest_note.Caption();
  const size_t seed_at = note.rfind(' ');
  ASSERT_NE(seed_at, std::string::npos) << note;
  LcgRandom rows(static_cast<uint32_t>(std::stoul(note.substr(seed_at + 1))));
  const BacktestResult same = RunBacktest(program->state.Game(GameKind::Numbers4), 11, 3000, rows);
  for (size_t k = 0; k < same.verdicts.size(); ++k) {
    const std::vector<std::string> cells = JudgementCells(same.verdicts[k].judgement);
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(ui.bet_table.Cell(static_cast<int>(k), 2 + c), cells[static_cast<size_t>(c)])
          << k << " " << c;
    }
  }

  const forms::ChartData& chart = ui.balance_chart.Data();
  ASSERT_EQ(chart.lines.size(), 2u);
  ASSERT_EQ(chart.bands.size(), 1u);
  const forms::ChartLine& prediction = chart.lines[1];
  EXPECT_EQ(prediction.xs.front(), 11);
  EXPECT_EQ(prediction.xs.back(), 3000);
  // The band lies around the expectation under fair draws.
  const forms::ChartBand& band = chart.bands[0];
  const forms::ChartLine& random = chart.lines[0];
  for (size_t k = 0; k < band.xs.size(); ++k) {
    ASSERT_LE(band.lows[k], random.ys[k]);
    ASSERT_GE(band.highs[k], random.ys[k]);
  }
  // Everything bought is paid: the expectation ends below zero.
  EXPECT_LT(random.ys.back(), 0);
}

TEST_F(AnalysisWindowTest, ATypedRangeIsBacktestedAndABadOneIsRefusedWithWhy) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Finish(window);

  ui.backtest_from.UserReplaceAll("500");
  ui.backtest_to.UserReplaceAll("600");
  ui.backtest_to.UserKey(13);  // Enter runs it, as the button does
  Finish(window);
  EXPECT_EQ(Row(ui.bet_table, "予想 (1-3 口目)")[2], Yen(3 * 101 * 200));
  EXPECT_EQ(ui.bet_table.RowCount(), 8);  // Numbers3 has mini
  EXPECT_EQ(ui.balance_chart.Data().lines[1].xs.front(), 500);
  EXPECT_EQ(ui.balance_chart.Data().lines[1].xs.back(), 600);

  struct Case {
    const char* from;
    const char* to;
    std::string why;
  } const cases[] = {
      {"600", "500", BacktestRangeProblem(program->state.Game(GameKind::Numbers3), 600, 500)},
      {"5", "600", BacktestRangeProblem(program->state.Game(GameKind::Numbers3), 5, 600)},
      {"500", "1001", BacktestRangeProblem(program->state.Game(GameKind::Numbers3), 500, 1001)},
      {"5x", "600", "抽選回は数字で入力して下さい"},
      {"", "600", "抽選回は数字で入力して下さい"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    ui.backtest_from.UserReplaceAll(c.from);
    ui.backtest_to.UserReplaceAll(c.to);
    Press(ui.backtest_run);
    EXPECT_FALSE(window.Busy());
    EXPECT_EQ(ui.status_label.Caption(), c.why);
    EXPECT_NE(ui.status_label.ForeColor(), forms::kBlack);
    // The figures of the last range are gone: they do not answer this one.
    EXPECT_EQ(ui.bet_table.RowCount(), 0);
    EXPECT_EQ(ui.verdict_notes.Caption(), "");
    EXPECT_TRUE(ui.balance_chart.Data().Empty());
  }
}

// The comparison page: every strategy as every bet type it is meant for,
// judged together; the chart shows one bet type's 収支 per strategy, a line
// hidden and shown again by its legend entry; the figures are those of the
// seed shown.
TEST_F(AnalysisWindowTest, StrategiesAreComparedAndChartedOneBetTypeAtATime) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Finish(window);
  Press(ui.strategies_option);
  ASSERT_TRUE(window.Busy());
  // A slice walks a few hundred draws of a strategy: the first is under way.
  EXPECT_EQ(ui.status_label.Caption(), "計算中… 買い方 0 / 9");
  Finish(window);
  EXPECT_TRUE(ui.compare_run.Enabled());
  // Nine strategies (no favourites: the ledger is empty), 32 tests.
  ASSERT_EQ(ui.compare_table.RowCount(), 32);
  EXPECT_EQ(ui.compare_table.Cell(0, 0), "予想 (1-3 口目)");
  EXPECT_EQ(ui.compare_notes.Caption().rfind("判定: 32 検定に Holm の補正 (全体で 5 %)。", 0), 0u)
      << ui.compare_notes.Caption();

  EXPECT_TRUE(ui.compare_table.Visible());
  EXPECT_FALSE(ui.compare_chart.Visible());
  Press(ui.chart_straight);  // the chart instead of the table
  EXPECT_FALSE(ui.compare_table.Visible());
  EXPECT_TRUE(ui.compare_chart.Visible());
  const forms::ChartData& straight = ui.compare_chart.Data();
  EXPECT_NE(straight.title.find("ストレート"), std::string::npos) << straight.title;
  ASSERT_EQ(straight.bands.size(), 1u);
  ASSERT_EQ(straight.lines.size(), 8u);  // all but the overdue box combinations
  EXPECT_EQ(straight.lines[0].xs.back(), 1000);
  ui.compare_chart.UserToggleLine(2);
  EXPECT_TRUE(ui.compare_chart.Data().lines[2].hidden);
  ui.compare_chart.UserToggleLine(2);
  EXPECT_FALSE(ui.compare_chart.Data().lines[2].hidden);
  Press(ui.chart_box);
  EXPECT_NE(ui.compare_chart.Data().title.find("ボックス"), std::string::npos);
  EXPECT_EQ(ui.compare_chart.Data().lines.size(), 8u);  // the overdue numbers are not box

  // The same seed gives the same table.
  const std::string notes = ui.compare_notes.Caption();
  const std::string seed_text = "乱数の seed ";
  const size_t seed_at = notes.find(seed_text);
  ASSERT_NE(seed_at, std::string::npos) << notes;
  const uint32_t seed = static_cast<uint32_t>(std::stoul(notes.substr(seed_at + seed_text.size())));
  StrategyOptions options;
  options.search_count = 10;
  std::string problem;
  Comparison same(program->state.Game(GameKind::Numbers3), 11, 1000, options, seed,
                  ComparisonTests(GameKind::Numbers3, options, true, &problem));
  while (!same.Step(100000)) {
  }
  for (size_t k = 0; k < same.Result().tests.size(); ++k) {
    const std::vector<std::string> cells = JudgementCells(same.Result().tests[k].judgement);
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(ui.compare_table.Cell(static_cast<int>(k), 2 + c), cells[static_cast<size_t>(c)])
          << k << " " << c;
    }
  }

  // Numbers4 has no mini: its chart option is off.
  Press(ui.table_view);
  Press(ui.numbers4_option);
  EXPECT_FALSE(ui.chart_mini.Enabled());
  Finish(window);
  EXPECT_EQ(ui.compare_table.RowCount(), 25);  // nine strategies as three bet types, less two
}

// The window turns to the game of the menu opened while it is open, and can
// still be switched by hand.
TEST_F(AnalysisWindowTest, FollowsTheGameOfTheMenuOpened) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Finish(window);
  OpenMenu(GameKind::Numbers4);
  EXPECT_EQ(window.Game(), GameKind::Numbers4);
  EXPECT_TRUE(ui.numbers4_option.Value());
  Finish(window);
  EXPECT_EQ(ui.bet_table.RowCount(), 6);  // the Numbers4 backtest
  Press(ui.numbers3_option);
  EXPECT_EQ(window.Game(), GameKind::Numbers3);
  OpenMenu(GameKind::Numbers3);
  EXPECT_EQ(window.Game(), GameKind::Numbers3);
}

TEST_F(AnalysisWindowTest, BlanksSortByTheClickedColumnAndFollowTheGame) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Press(ui.blanks_option);
  EXPECT_TRUE(ui.blanks_page.Visible());
  EXPECT_FALSE(ui.backtest_page.Visible());
  ASSERT_EQ(ui.blank_table.RowCount(), 1000);
  // As computed: longest blank first.
  const std::vector<NumberBlank> blanks =
      CurrentBlanks(program->state.Game(GameKind::Numbers3).Numbers, 3, BlankKey::Straight, 1000);
  EXPECT_EQ(ui.blank_table.Cell(0, 0), blanks.front().number);
  EXPECT_EQ(ui.blank_table.Cell(999, 0), blanks.back().number);

  ui.blank_table.UserClickTitle(0);
  EXPECT_EQ(ui.blank_table.Cell(0, 0), "000");
  EXPECT_EQ(ui.blank_table.Cell(999, 0), "999");
  ui.blank_table.UserClickTitle(0);
  EXPECT_EQ(ui.blank_table.Cell(0, 0), "999");
  ui.blank_table.UserClickTitle(2);  // the blank, as numbers
  std::vector<int> shown;
  for (const std::string& cell : Column(ui.blank_table, 2)) shown.push_back(NumericValue(cell));
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.front(), blanks.back().blank);

  // Box combinations carry their number of orders.
  Press(ui.box_option);
  EXPECT_EQ(ui.blank_table.RowCount(), 220);
  EXPECT_EQ(ui.blank_table.Columns()[1].title, "並び");
  EXPECT_EQ(ui.blank_table.SortColumn(), -1);

  // Another game: its own numbers, its own ranges.
  Press(ui.numbers4_option);
  EXPECT_EQ(window.Game(), GameKind::Numbers4);
  EXPECT_TRUE(ui.blanks_page.Visible());
  EXPECT_EQ(ui.blank_table.RowCount(), 715);  // box combinations of four digits
  Press(ui.straight_option);
  ASSERT_EQ(ui.blank_table.RowCount(), 10000);
  EXPECT_EQ(ui.blank_table.Cell(0, 0).size(), 4u);
  EXPECT_EQ(ui.backtest_to.GetText(), "1000");
  Press(ui.backtest_option);
  Finish(window);
  EXPECT_EQ(ui.bet_table.RowCount(), 6);  // Numbers4: two parts of three bet types
}

// The box gaps' and the repeats' tests as computed, judged as one family,
// and the plain word on what a long blank does not mean.
TEST_F(AnalysisWindowTest, BlanksShowTheTestsOfTheGapsAndRepeatsJudgedTogether) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Press(ui.blanks_option);
  Press(ui.box_option);
  const DrawColumn& numbers = program->state.Game(GameKind::Numbers3).Numbers;
  std::vector<GapDistribution> gaps = GapDistributions(numbers, 3, BlankKey::Box, 1000);
  std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, 3, 1000), 3);
  const size_t tests = JudgeBlanks(gaps, repeats);
  // Each distribution's classes, then its sum with the test.
  size_t row = 0;
  for (const GapDistribution& d : gaps) {
    row += d.classes.size();
    ASSERT_LT(row, ui.gap_table.Rows().size());
    const std::vector<std::string>& sum = ui.gap_table.Rows()[row++];
    EXPECT_EQ(sum[2], DecimalText(d.gaps));
    EXPECT_EQ(sum[4], d.fit.df > 0 ? PValueText(d.fit.p_value) : "-");
    EXPECT_EQ(sum[5], GapVerdict(d));
  }
  EXPECT_EQ(row, ui.gap_table.Rows().size());
  ASSERT_EQ(ui.repeat_table.RowCount(), 4);
  for (int k = 0; k < 4; ++k) {
    const RepeatTest& r = repeats[static_cast<size_t>(k)];
    EXPECT_EQ(ui.repeat_table.Cell(k, 0), r.name);
    EXPECT_EQ(ui.repeat_table.Cell(k, 4), PValueText(r.p_value));
    EXPECT_EQ(ui.repeat_table.Cell(k, 5), VerdictWords(r.flagged));
  }
  EXPECT_NE(ui.status_label.Caption().find(HolmText(tests, kBlanksLevel)), std::string::npos)
      << ui.status_label.Caption();
  EXPECT_NE(ui.memory_note.Caption().find("抽選に記憶はありません"), std::string::npos);
}

TEST_F(AnalysisWindowTest, FairnessChartsTheDigitCountsAndListsEveryTestWithItsVerdict) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers4);
  auto& ui = Ui(window);
  Press(ui.fairness_option);
  const Fairness expected =
      TestFairness(program->state.Game(GameKind::Numbers4).Numbers, 4, 1, 1000);
  const forms::ChartData& chart = ui.digit_chart.Data();
  ASSERT_EQ(chart.bar_sets.size(), 4u);
  ASSERT_EQ(chart.categories.size(), 10u);
  for (size_t p = 0; p < 4; ++p) {
    ASSERT_EQ(chart.bar_sets[p].values.size(), 10u);
    for (size_t d = 0; d < 10; ++d) {
      EXPECT_EQ(chart.bar_sets[p].values[d], expected.tests[p].counts[d]);
    }
  }
  ASSERT_EQ(ui.test_table.RowCount(), 7);  // four positions and three pairs
  for (int t = 0; t < 7; ++t) {
    EXPECT_EQ(ui.test_table.Cell(t, 0), expected.tests[static_cast<size_t>(t)].name);
    EXPECT_EQ(ui.test_table.Cell(t, 5), VerdictText(expected.tests[static_cast<size_t>(t)]));
  }
  EXPECT_NE(ui.status_label.Caption().find("7 検定に Holm の補正 (全体で 1 %)"), std::string::npos)
      << ui.status_label.Caption();

  // A range of its own.
  ui.fairness_from.UserReplaceAll("991");
  ui.fairness_to.UserReplaceAll("1000");
  Press(ui.fairness_run);
  EXPECT_NE(ui.status_label.Caption().find("(10 回)"), std::string::npos)
      << ui.status_label.Caption();
  double total = 0;
  for (double v : ui.digit_chart.Data().bar_sets[0].values) total += v;
  EXPECT_EQ(total, 10);
  // Ten draws expect one a digit: the approximation is marked rough.
  EXPECT_NE(ui.test_table.Cell(0, 5).find("近似は粗い"), std::string::npos);
}

TEST_F(AnalysisWindowTest, TheWindowAnswersWhileTheBacktestRunsAndClosingStopsIt) {
  Start(3000, 3000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  ASSERT_TRUE(window.Busy());
  Press(ui.blanks_option);  // a look elsewhere meanwhile
  EXPECT_EQ(ui.blank_table.RowCount(), 1000);
  EXPECT_TRUE(window.Busy());
  Finish(window);
  Press(ui.backtest_option);  // the finished figures, not a new run
  EXPECT_FALSE(window.Busy());
  EXPECT_EQ(Row(ui.bet_table, "予想 (1-3 口目)")[2], Yen(3 * 2990 * 200));

  Press(ui.backtest_run);
  ASSERT_TRUE(window.Busy());
  Press(Ui(program->Main()).analysis_button);  // closes the window mid-run
  EXPECT_EQ(program->windows.Find<AnalysisWindow>(), nullptr);
  program->app.Timers().Advance(1000);
}

TEST_F(AnalysisWindowTest, LedgerPageAddsListsRemovesAndExportsPurchases) {
  Start(1000, 1000);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Press(ui.ledger_option);
  EXPECT_TRUE(ui.ledger_page.Visible());
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);

  // A number the game has not: refused with why, nothing written.
  ui.first_box.UserReplaceAll("998");
  ui.last_box.UserReplaceAll("1001");
  ui.number_box.UserReplaceAll("12");
  Press(ui.add_button);
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);
  EXPECT_NE(ui.status_label.ForeColor(), forms::kBlack);
  EXPECT_FALSE(FileExists(root.DataDir() + kLedgerFile));

  // Draws 998-1000 are held and checked at once (a box hit on 999); 1001 waits.
  const std::string drawn = std::string(program->state.Game(GameKind::Numbers3).Numbers[999]);
  ui.number_box.UserReplaceAll(drawn);
  Press(ui.box_bet);
  ui.units_box.UserReplaceAll("2");
  Press(ui.add_button);
  ASSERT_EQ(ui.purchase_table.RowCount(), 1) << ui.status_label.Caption();
  const auto& row = ui.purchase_table.Rows()[0];
  EXPECT_EQ(row[1], "998-1001");
  EXPECT_EQ(row[2], drawn);
  EXPECT_EQ(row[5], "3/4");
  EXPECT_EQ(row[6], "1,600");  // two units at 200 yen on all four draws bought
  EXPECT_NE(row[7].find("理論値"), std::string::npos) << row[7];
  EXPECT_EQ(row[9], "999 ボックスＳ");  // bought in the drawn order
  Ledger on_disk;
  ASSERT_TRUE(LoadLedger(program->state, &on_disk).ok());
  ASSERT_EQ(on_disk.purchases.size(), 1u);
  EXPECT_EQ(on_disk.purchases[0].units, 2);
  EXPECT_NE(ui.totals_label.Caption().find("購入 1,600 円"), std::string::npos)
      << ui.totals_label.Caption();

  // The other game's page lists its own purchases only.
  Press(ui.numbers4_option);
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);
  Press(ui.numbers3_option);
  ASSERT_EQ(ui.purchase_table.RowCount(), 1);

  // Export: the whole ledger as CSV where the user chose.
  const std::string csv_path = root.path() + "/purchases.csv";
  program->app.SetFileAnswerer([&](const std::string&) { return csv_path; });
  Press(ui.export_button);
  EXPECT_EQ(testing::ReadBytes(csv_path), LedgerCsv(on_disk));
  // It says what it wrote and where, and the message stays when the window
  // is brought to the front again (as closing the file dialog does).
  const std::string exported = "購入記録を " + csv_path + " に保存しました";
  EXPECT_EQ(ui.status_label.Caption(), exported);
  window.UserActivate();
  EXPECT_EQ(ui.status_label.Caption(), exported);

  // Removing asks first; without a row chosen it says so.
  Press(ui.remove_button);
  EXPECT_EQ(ui.purchase_table.RowCount(), 1);
  ui.purchase_table.UserPressRow(0);
  program->app.SetAnswerer([](const std::string&) { return false; });
  Press(ui.remove_button);
  EXPECT_EQ(ui.purchase_table.RowCount(), 1);
  program->app.SetAnswerer([](const std::string&) { return true; });
  ui.purchase_table.UserPressRow(0);
  Press(ui.remove_button);
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);
  ASSERT_TRUE(LoadLedger(program->state, &on_disk).ok());
  EXPECT_TRUE(on_disk.purchases.empty());
}

}  // namespace
}  // namespace kav34

namespace kav34 {
namespace {

// A draw entered in the menu while the window is open: the backtest runs
// again up to it, the blanks count it, and a range that ended at the last
// draw ends at the new one.
TEST_F(AnalysisWindowTest, ADrawEnteredInTheMenuReachesTheOpenWindow) {
  Start(3000, 1000);
  GameMenu& menu = OpenMenu(GameKind::Numbers3);
  Press(Ui(program->Main()).analysis_button);
  AnalysisWindow& window = *program->windows.Find<AnalysisWindow>();
  auto& ui = Ui(window);
  Finish(window);
  Press(ui.fairness_option);
  ui.fairness_to.UserReplaceAll("900");  // a range of the user's own stays
  Press(ui.backtest_option);

  const std::string note = ui.backtest_note.Caption();
  Ui(menu).number_box.UserType("777");
  Ui(menu).payout_box.UserType("900");
  Ui(menu).payout_box.UserKey(13);
  program->Settle();
  ASSERT_EQ(program->state.Game(GameKind::Numbers3).Count, 3001);
  EXPECT_EQ(ui.backtest_to.GetText(), "3001");
  EXPECT_EQ(ui.fairness_to.GetText(), "900");
  // The backtest went on by the one draw at once: its 収支 is drawn up to
  // it, with the same random rows, while the verdicts are judged again
  // (computed from the start, the first slice would not reach it).
  EXPECT_EQ(ui.backtest_note.Caption(), note);
  ASSERT_FALSE(ui.balance_chart.Data().lines.empty());
  EXPECT_EQ(ui.balance_chart.Data().lines.back().xs.back(), 3001);
  EXPECT_TRUE(window.Busy());
  Finish(window);
  EXPECT_EQ(Row(ui.bet_table, "予想 (1-3 口目)")[2], Yen(3 * 2991 * 200));
  // What the whole range gives from the start with the seed shown.
  LcgRandom rows(static_cast<uint32_t>(std::stoul(note.substr(note.rfind(' ') + 1))));
  const BacktestResult same = RunBacktest(program->state.Game(GameKind::Numbers3), 11, 3001, rows);
  for (size_t k = 0; k < same.verdicts.size(); ++k) {
    EXPECT_EQ(ui.bet_table.Cell(static_cast<int>(k), 7),
              JudgementCells(same.verdicts[k].judgement)[5])
        << k;
  }
  EXPECT_EQ(ui.balance_chart.Data().lines.back().ys.back(),
            static_cast<double>(same.draws.back().balance) / 10000);

  Press(ui.blanks_option);
  const auto& seven = Row(ui.blank_table, "777");
  EXPECT_EQ(seven.at(1), "3001");
  EXPECT_EQ(seven.at(2), "0");
}

}  // namespace
}  // namespace kav34

namespace kav34 {
namespace {

// A ledger file with a bad line: the page says so, and nothing it offers
// writes the file or exports what could not be read.
TEST_F(AnalysisWindowTest, ALedgerThatCannotBeReadIsNeitherChangedNorExported) {
  const std::string bad = "\"P\",1,3,990,995,\"123\",\"box\",2\r\n\"X\",1\r\n";
  Start(1000, 1000,
        [&](const std::string& data_dir) { testing::WriteBytes(data_dir + kLedgerFile, bad); });
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Press(ui.ledger_option);
  EXPECT_NE(ui.status_label.Caption().find("WKAVLEDG.DAT 2行目"), std::string::npos)
      << ui.status_label.Caption();
  EXPECT_NE(ui.status_label.ForeColor(), forms::kBlack);

  ui.first_box.UserReplaceAll("990");
  ui.number_box.UserReplaceAll("456");
  Press(ui.add_button);
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);
  const std::string csv_path = root.path() + "/purchases.csv";
  program->app.SetFileAnswerer([&](const std::string&) { return csv_path; });
  Press(ui.export_button);
  EXPECT_FALSE(FileExists(csv_path));
  EXPECT_EQ(Data(kLedgerFile), bad);
}

}  // namespace
}  // namespace kav34

namespace kav34 {
namespace {

// Histories without a draw: every page says why it has nothing to show.
TEST_F(AnalysisWindowTest, EmptyHistoriesLeaveEveryPageWithAReason) {
  Start(0, 0);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  EXPECT_FALSE(window.Busy());
  EXPECT_EQ(ui.status_label.Caption(),
            BacktestRangeProblem(program->state.Game(GameKind::Numbers3), 0, 0));
  EXPECT_EQ(ui.bet_table.RowCount(), 0);
  Press(ui.blanks_option);
  EXPECT_EQ(ui.blank_table.RowCount(), 1000);  // every number, none drawn yet
  EXPECT_EQ(ui.blank_table.Cell(0, 1), "なし");
  EXPECT_EQ(ui.repeat_table.RowCount(), 0);  // no pair of draws to test
  EXPECT_EQ(ui.gap_table.Rows().back()[5], "間隔が少なく検定なし");
  Press(ui.fairness_option);
  EXPECT_NE(ui.status_label.ForeColor(), forms::kBlack);
  EXPECT_TRUE(ui.digit_chart.Data().Empty());
  Press(ui.ledger_option);
  EXPECT_EQ(ui.purchase_table.RowCount(), 0);
  Press(ui.strategies_option);
  EXPECT_FALSE(window.Busy());
  EXPECT_EQ(ui.status_label.Caption(), "範囲は 1 から 0 (抽選回数) までで、始めが終わり以下です");
  EXPECT_EQ(ui.compare_table.RowCount(), 0);
}

// Draws, but none with ten draws before it: the comparison says nothing was
// bought instead of judging nothing.
TEST_F(AnalysisWindowTest, AComparisonThatBuysNothingSaysSo) {
  Start(5, 5);
  AnalysisWindow& window = Open(GameKind::Numbers3);
  auto& ui = Ui(window);
  Press(ui.strategies_option);  // draw 5 alone, at first
  Finish(window);
  EXPECT_EQ(ui.status_label.Caption().rfind("抽選 5-5 では何も購入できません", 0), 0u);
  ui.compare_from.UserReplaceAll("1");
  ui.compare_to.UserReplaceAll("5");
  Press(ui.compare_run);
  Finish(window);
  EXPECT_EQ(ui.status_label.Caption(),
            "抽選 1-5 では何も購入できません (それより前に検索数 10 回の抽選が必要です)");
  EXPECT_NE(ui.status_label.ForeColor(), forms::kBlack);
  EXPECT_EQ(ui.compare_table.RowCount(), 0);

  // A refused range after figures: the figures go with it.
  ui.compare_from.UserReplaceAll("4");
  Press(ui.compare_run);
  Finish(window);
  ui.compare_from.UserReplaceAll("9");
  ui.compare_to.UserReplaceAll("3");
  Press(ui.compare_run);
  EXPECT_EQ(ui.status_label.Caption(), "範囲は 1 から 5 (抽選回数) までで、始めが終わり以下です");
  EXPECT_EQ(ui.compare_table.RowCount(), 0);
  EXPECT_TRUE(ui.compare_chart.Data().Empty());
}

}  // namespace
}  // namespace kav34
