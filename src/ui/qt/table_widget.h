// The Qt widget of the forms runtime's tables. It keeps a copy of what it
// shows, so a widget that outlives its model control (deleted
// later by Qt) still has something valid to paint.
#pragma once

#include <QTableView>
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
  // Columns, rows, sort mark and selection as the model has them. The
  // rows are read where the table holds them: it must outlive the widget,
  // or be let go by Detach first.
  void SetTable(const forms::Table& table);
  // Shows no rows and lets the table go.
  void Detach();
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

}  // namespace kav34::qt
