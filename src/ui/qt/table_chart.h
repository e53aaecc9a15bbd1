// The Qt widgets of the forms runtime's tables and charts. Both keep a copy
// of what they show, so a widget that outlives its model control (deleted
// later by Qt) still has something valid to paint.
#pragma once

#include <QTableView>
#include <QtCharts/QChartView>
#include <functional>
#include <string>
#include <vector>

#include "ui/forms/controls.h"

namespace kav34::qt {

class TableModel;

// A table: the model sorts, so a click on a column title only reports the
// column; the title row shows the model's sort column and order.
class TableWidget : public QTableView {
 public:
  explicit TableWidget(QWidget* parent);
  // Columns, rows, sort mark and selection as the model has them.
  void SetTable(const forms::Table& table);
  void SetSelectedRow(int row);
  int RowCount() const;
  QString CellText(int row, int column) const;
  // The user clicked a column title / pressed a row.
  std::function<void(int)> TitleClicked;
  std::function<void(int)> RowPressed;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShareOutWidths();
  TableModel* model_;
  std::vector<int> widths_;  // pixels; 0: a share of what is left
  bool setting_ = false;
};

class ChartWidget : public QChartView {
 public:
  explicit ChartWidget(QWidget* parent);
  void SetData(const forms::ChartData& data);
  void SetTextFont(const QFont& font);
  // Called with the line whose legend entry was clicked.
  std::function<void(size_t)> line_clicked;
  const forms::ChartData& Data() const { return data_; }

 private:
  void Rebuild();
  forms::ChartData data_;
  QFont font_;
};

}  // namespace kav34::qt
