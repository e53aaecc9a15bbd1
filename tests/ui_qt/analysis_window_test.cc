// The analysis window under the Qt renderer on the offscreen platform, over
// the installed draws: opened with the main window's real button, the
// backtest drawn as a chart, a table sorted by a click on its real column
// title, a purchase typed in; a screenshot of each page in
// build/screenshots/.
#include "windows/analysis_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include "real_program.h"
#include "ui/qt/chart_widget.h"
#include "ui/qt/table_widget.h"

namespace kav34 {
namespace {

class AnalysisWindowQtTest : public ::testing::Test, public testing::RealProgram {
 protected:
  AnalysisWindow& Open() {
    Press(Ui(program->Main()).numbers3_button);
    Press(Ui(program->Main()).analysis_button);
    AnalysisWindow* window = program->windows.Find<AnalysisWindow>();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  void Finish(AnalysisWindow& window) {
    for (int k = 0; k < 10000 && window.Busy(); ++k) Wait(1);
    ASSERT_FALSE(window.Busy());
  }
  qt::TableWidget& TableOf(forms::Table& table) {
    return *dynamic_cast<qt::TableWidget*>(view->WidgetOf(table));
  }
  qt::ChartWidget& ChartOf(forms::Chart& chart) {
    return *dynamic_cast<qt::ChartWidget*>(view->WidgetOf(chart));
  }
  // A real click on line k's legend entry.
  void ClickLegend(forms::Chart& chart, size_t k) {
    qt::ChartWidget& widget = ChartOf(chart);
    const QRect entry = widget.LegendEntryOfLine(k);
    ASSERT_FALSE(entry.isEmpty());
    QTest::mouseClick(&widget, Qt::LeftButton, {}, entry.center());
    program->Settle();
  }
};

TEST_F(AnalysisWindowQtTest, EveryPageShowsItsFiguresThroughTheRealWidgets) {
  AnalysisWindow& window = Open();
  auto& ui = Ui(window);
  Finish(window);
  // The chart: the 収支 drawn across the whole plot, from draw 11 to 7054,
  // through no more than the lowest and highest point of each pixel column.
  qt::ChartWidget& chart = ChartOf(ui.balance_chart);
  ASSERT_EQ(chart.Data().lines.size(), 2u);
  const QRect plot = chart.PlotArea();
  ASSERT_GT(plot.width(), 200);
  const QPolygonF prediction = chart.DrawnLine(1);
  ASSERT_FALSE(prediction.isEmpty());
  EXPECT_NEAR(prediction.front().x(), plot.left(), 1);
  EXPECT_NEAR(prediction.back().x(), plot.right(), 1);
  EXPECT_LE(prediction.size(), 2 * (plot.width() + 1));
  for (const QPointF& point : prediction) {
    ASSERT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(point.toPoint()))
        << point.x() << " " << point.y();
  }
  EXPECT_EQ(TableOf(ui.bet_table).RowCount(), 8);
  EXPECT_EQ(TableOf(ui.bet_table).CellText(0, 0), QStringLiteral("予想 (1-3 口目)"));
  EXPECT_EQ(TableOf(ui.bet_table).CellText(0, 1), QStringLiteral("ストレート"));
  Screenshot(window, "analysis_backtest");

  // The comparison: a click on a legend entry hides the line, another shows it.
  Press(ui.strategies_option);
  Finish(window);
  Screenshot(window, "analysis_strategies");
  Press(ui.chart_straight);
  const size_t last = ui.compare_chart.Data().lines.size() - 1;
  EXPECT_FALSE(ChartOf(ui.compare_chart).DrawnLine(last).isEmpty());
  ClickLegend(ui.compare_chart, last);
  EXPECT_TRUE(ui.compare_chart.Data().lines.back().hidden);
  EXPECT_TRUE(ChartOf(ui.compare_chart).DrawnLine(last).isEmpty());
  Screenshot(window, "analysis_strategies_chart");
  ClickLegend(ui.compare_chart, last);
  EXPECT_FALSE(ui.compare_chart.Data().lines.back().hidden);
  EXPECT_FALSE(ChartOf(ui.compare_chart).DrawnLine(last).isEmpty());

  Press(ui.blanks_option);
  ASSERT_EQ(window.Page(), AnalysisPage::kBlanks);
  ASSERT_EQ(ui.blank_table.RowCount(), 1000);
  qt::TableWidget& blanks = TableOf(ui.blank_table);
  ASSERT_EQ(blanks.RowCount(), 1000);
  EXPECT_EQ(blanks.CellText(0, 0), QStringLiteral("894"));  // never drawn in 7054 draws
  // A click on the real title sorts by it: the model sorts, the widget follows.
  QHeaderView* titles = blanks.horizontalHeader();
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
  program->Settle();
  EXPECT_EQ(ui.blank_table.SortColumn(), 0);
  EXPECT_EQ(blanks.CellText(0, 0), QStringLiteral("000"));
  EXPECT_EQ(titles->sortIndicatorSection(), 0);
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
  program->Settle();
  EXPECT_EQ(blanks.CellText(0, 0), QStringLiteral("999"));
  // And the original order again for the picture.
  Press(ui.box_option);
  Press(ui.straight_option);
  Screenshot(window, "analysis_blanks");

  Press(ui.fairness_option);
  // The bars of each position and the expectation across them.
  EXPECT_EQ(ChartOf(ui.digit_chart).Data().bar_sets.size(), 3u);
  EXPECT_EQ(ChartOf(ui.digit_chart).DrawnLine(0).size(), 2);
  EXPECT_EQ(TableOf(ui.test_table).RowCount(), 5);
  Screenshot(window, "analysis_fairness");

  Press(ui.ledger_option);
  TypeInto(ui.first_box, "7050");
  TypeInto(ui.last_box, "7054");
  TypeInto(ui.number_box, "123");
  Press(ui.box_bet);
  TypeInto(ui.units_box, "2");
  EnterInto(ui.units_box);
  // The draws stay in their boxes for the next purchase.
  ui.first_box.UserReplaceAll("");
  ui.last_box.UserReplaceAll("");
  TypeInto(ui.first_box, "7053");
  TypeInto(ui.last_box, "7060");
  TypeInto(ui.number_box, QString::fromStdString(
                              std::string(program->state.Game(GameKind::Numbers3).Numbers[7053])));
  Press(ui.straight_bet);
  Press(ui.add_button);
  ASSERT_EQ(TableOf(ui.purchase_table).RowCount(), 2);
  // A press on a real row selects the purchase.
  qt::TableWidget& purchases = TableOf(ui.purchase_table);
  QTest::mouseClick(purchases.viewport(), Qt::LeftButton, {},
                    purchases.visualRect(purchases.model()->index(1, 2)).center());
  program->Settle();
  EXPECT_EQ(ui.purchase_table.SelectedRow(), 1);
  Screenshot(window, "analysis_ledger");

  // The results page: a press on a draw's line puts its figures in the boxes.
  Press(ui.results_option);
  qt::TableWidget& results = TableOf(ui.results_table);
  QTest::mouseClick(results.viewport(), Qt::LeftButton, {},
                    results.visualRect(results.model()->index(0, 1)).center());
  program->Settle();
  EXPECT_EQ(ui.draw_box.GetText(), "7054");
  EXPECT_EQ(ui.date_box.GetText(), "2026-08-21");
  EXPECT_EQ(ui.box_box.GetText(), "16,600");  // Numbers3 draw 7054, 286
  EXPECT_EQ(ui.mini_box.GetText(), "10,000");
  Screenshot(window, "analysis_results");
}

// A table's widget reads the rows where the table holds them; a closed
// window's widgets live on until Qt's event loop deletes them, after the
// form and its tables are gone, so they must have let the rows go.
TEST_F(AnalysisWindowQtTest, AClosedWindowsTableHoldsNoRowsOfTheGoneForm) {
  AnalysisWindow& window = Open();
  Finish(window);
  QPointer<qt::TableWidget> table = &TableOf(Ui(window).bet_table);
  ASSERT_EQ(table->RowCount(), 8);
  Press(Ui(program->Main()).analysis_button);  // closes it
  ASSERT_EQ(program->windows.Find<AnalysisWindow>(), nullptr);
  ASSERT_FALSE(table.isNull());  // not deleted yet
  EXPECT_EQ(table->RowCount(), 0);
  EXPECT_EQ(table->model()->data(table->model()->index(0, 0)), QVariant());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(table.isNull());
}

}  // namespace
}  // namespace kav34
