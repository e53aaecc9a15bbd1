/*
 * A table widget whose model reads a forms::Table in place through a pointer instead of copying
 * it. SetTable points the model at the table, resets it, and then sets the column widths, sort
 * mark and selection. Detach points it at nothing, so the view shows an empty table. The view
 * reads the table whenever it paints, so the table must stay alive until the next SetTable or
 * Detach.
 */
#include "ui/qt/table_widget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/qt/widgets.h"

namespace kav34::qt {

class TableModel : public QAbstractTableModel {
 public:
  explicit TableModel(QObject* parent) : QAbstractTableModel(parent) {}

  // The rows are read where the table holds them, never copied: every
  // change to them comes with a Set.
  void Set(const forms::Table* table) {
    beginResetModel();
    // After the reset, the view reads every count and cell afresh from the new table.
    table_ = table;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(Rows().size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(Columns().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const size_t c = static_cast<size_t>(index.column());
    if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && c < Columns().size()) {
      switch (Columns()[c].align) {
        case forms::Align::kRight:
          return int(Qt::AlignRight | Qt::AlignVCenter);
        case forms::Align::kCenter:
          return int(Qt::AlignCenter);
        case forms::Align::kLeft:
          return int(Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(Columns().size())) return {};
    return ToQString(Columns()[static_cast<size_t>(section)].title);
  }
  QString Cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(Rows().size())) return {};
    const auto& cells = Rows()[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return {};
    return ToQString(cells[static_cast<size_t>(column)]);
  }

 private:
  // With no table, both accessors return empty static vectors, so the counts are 0 and every Cell
  // is empty.
  const std::vector<forms::TableColumn>& Columns() const {
    static const std::vector<forms::TableColumn> kNone;
    return table_ == nullptr ? kNone : table_->Columns();
  }
  const std::vector<std::vector<std::string>>& Rows() const {
    static const std::vector<std::vector<std::string>> kNone;
    return table_ == nullptr ? kNone : table_->Rows();
  }
  const forms::Table* table_ = nullptr;
};

namespace {
constexpr int kSortMarkRoom = 24;
}  // namespace

TableWidget::TableWidget(QWidget* parent) : QTableView(parent), model_(new TableModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // the model sorts
  setWordWrap(false);
  setTextElideMode(Qt::ElideMiddle);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSortIndicatorShown(false);
  horizontalHeader()->setHighlightSections(false);
  // Clicks and presses are dropped while setting_ is set, so changes made by SetTable are not
  // taken for user input.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (!setting_ && TitleClicked) TitleClicked(column);
  });
  connect(this, &QTableView::pressed, this, [this](const QModelIndex& index) {
    if (!setting_ && RowPressed && index.isValid()) RowPressed(index.row());
  });
}

void TableWidget::SetTable(const forms::Table& table) {
  setting_ = true;
  // Only the table's address is kept; it is read again on every paint.
  model_->Set(&table);
  widths_.clear();
  // A column is at least as wide as its title and the sort mark beside it.
  const QFontMetrics title_metrics(horizontalHeader()->font());
  for (const forms::TableColumn& column : table.Columns()) {
    const int least = title_metrics.horizontalAdvance(ToQString(column.title)) + kSortMarkRoom;
    // A positive width in twips is converted to pixels with the title plus arrow as a floor; zero
    // or less marks a column that shares the leftover room.
    widths_.push_back(column.width > 0 ? std::max(TwipsToPixels(column.width), least) : 0);
  }
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
  QHeaderView* titles = horizontalHeader();
  titles->setSortIndicatorShown(table.SortColumn() >= 0);
  if (table.SortColumn() >= 0) {
    titles->setSortIndicator(table.SortColumn(),
                             table.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  ShareOutWidths();
  // SetSelectedRow saves and restores setting_, so it stays set until the line below.
  SetSelectedRow(table.SelectedRow());
  setting_ = false;
}

// After this the row and column counts are 0, and nothing reads the former table.
void TableWidget::Detach() { model_->Set(nullptr); }

void TableWidget::SetSelectedRow(int row) {
  const bool was = setting_;
  setting_ = true;
  if (row < 0) {
    clearSelection();
  } else {
    selectRow(row);
    scrollTo(model_->index(row, 0));
  }
  setting_ = was;
}

int TableWidget::RowCount() const { return model_->rowCount({}); }

QString TableWidget::CellText(int row, int column) const { return model_->Cell(row, column); }

// Widths are shared out again once the base class has given the viewport its new width.
void TableWidget::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ShareOutWidths();
}

void TableWidget::ShareOutWidths() {
  const int columns = static_cast<int>(widths_.size());
  if (columns == 0) return;
  int fixed = 0, shared = 0;
  for (int w : widths_) {
    fixed += w;
    shared += w == 0 ? 1 : 0;
  }
  const int room = viewport()->width();
  // E.g. viewport 500 with widths {100, 0, 0} gives 200 for each shared column; a viewport of 150
  // would give 25, raised to 30.
  const int share = shared == 0 ? 0 : std::max(30, (room - fixed) / shared);
  for (int c = 0; c < columns; ++c) {
    setColumnWidth(c,
                   widths_[static_cast<size_t>(c)] > 0 ? widths_[static_cast<size_t>(c)] : share);
  }
}

}  // namespace kav34::qt
