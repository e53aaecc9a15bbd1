/*
 * Qt widgets that show the forms runtime's tables and charts. TableWidget puts a TableModel,
 * holding a copy of a forms::Table, behind a read-only single-row QTableView. It sizes the columns
 * from the table's widths in twips and reports title clicks and row presses through callbacks,
 * which stay silent while the model's own state is being applied. ChartWidget keeps copies of its
 * ChartData and its font, and rebuilds the whole QChart (axes, bars or lines, bands, legend)
 * whenever either changes.
 */
#include "ui/qt/table_chart.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QResizeEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/qt/widgets.h"

namespace kav34::qt {

// Holds copies of a table's columns and rows, refreshed only by Set, so the view keeps valid data
// even after the forms::Table is gone.
class TableModel : public QAbstractTableModel {
 public:
  explicit TableModel(QObject* parent) : QAbstractTableModel(parent) {}

  void Set(const forms::Table& table) {
    // The reset brackets make the attached view drop its cached indexes and selection and query
    // the counts again.
    beginResetModel();
    columns_ = table.Columns();
    rows_ = table.Rows();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const size_t c = static_cast<size_t>(index.column());
    // Text goes through Cell, which checks both bounds, so a row with fewer cells than columns
    // shows empty text in the missing ones.
    if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && c < columns_.size()) {
      switch (columns_[c].align) {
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
    // Only column titles are given; the row header is hidden anyway.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
    return ToQString(columns_[static_cast<size_t>(section)].title);
  }
  // An out-of-range row or column yields an empty string instead of failing; CellText passes this
  // straight on.
  QString Cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const auto& cells = rows_[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return {};
    return ToQString(cells[static_cast<size_t>(column)]);
  }

 private:
  std::vector<forms::TableColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
};

namespace {
// Pixels added to each title's width so the sort arrow has room beside it.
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
  // Hidden until SetTable learns the table's sort column.
  horizontalHeader()->setSortIndicatorShown(false);
  horizontalHeader()->setHighlightSections(false);
  // Both callbacks are skipped while setting_ is set, so a selection or reset made by SetTable is
  // not reported back as user input.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (!setting_ && TitleClicked) TitleClicked(column);
  });
  connect(this, &QTableView::pressed, this, [this](const QModelIndex& index) {
    if (!setting_ && RowPressed && index.isValid()) RowPressed(index.row());
  });
}

void TableWidget::SetTable(const forms::Table& table) {
  // The flag covers the whole reload, including SetSelectedRow, which saves and restores it.
  setting_ = true;
  model_->Set(table);
  widths_.clear();
  // A column is at least as wide as its title and the sort mark beside it.
  const QFontMetrics title_metrics(horizontalHeader()->font());
  for (const forms::TableColumn& column : table.Columns()) {
    const int least = title_metrics.horizontalAdvance(ToQString(column.title)) + kSortMarkRoom;
    // A positive width in twips becomes pixels but never less than title plus arrow, e.g. 40 px
    // against a 50 px title gives 74; zero or less is stored as 0, meaning a share of the leftover
    // room.
    widths_.push_back(column.width > 0 ? std::max(TwipsToPixels(column.width), least) : 0);
  }
  // The row height is the font's line height plus 4 pixels.
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
  QHeaderView* titles = horizontalHeader();
  // A negative sort column means unsorted, so the arrow is hidden.
  titles->setSortIndicatorShown(table.SortColumn() >= 0);
  if (table.SortColumn() >= 0) {
    titles->setSortIndicator(table.SortColumn(),
                             table.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  ShareOutWidths();
  SetSelectedRow(table.SelectedRow());
  setting_ = false;
}

void TableWidget::SetSelectedRow(int row) {
  // The flag is restored rather than cleared, so a call from SetTable does not end its quiet
  // period early.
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

// Widths are shared out after the base class has handled the resize, once the viewport has its new
// width.
void TableWidget::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ShareOutWidths();
}

// Fixed columns keep their pixels; the viewport width left after them is split evenly among the
// zero-width columns, at least 30 px each. E.g. viewport 500 with {100, 0, 0} gives 200 each;
// viewport 150 gives (150-100)/2 = 25, raised to 30.
void TableWidget::ShareOutWidths() {
  const int columns = static_cast<int>(widths_.size());
  if (columns == 0) return;
  int fixed = 0, shared = 0;
  for (int w : widths_) {
    fixed += w;
    shared += w == 0 ? 1 : 0;
  }
  const int room = viewport()->width();
  const int share = shared == 0 ? 0 : std::max(30, (room - fixed) / shared);
  for (int c = 0; c < columns; ++c) {
    setColumnWidth(c,
                   widths_[static_cast<size_t>(c)] > 0 ? widths_[static_cast<size_t>(c)] : share);
  }
}

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  // Without animation, each Rebuild shows its result at once.
  chart()->setAnimationOptions(QChart::NoAnimation);

  chart()->setMargins(QMargins(2, 2, 2, 2));
  chart()->setBackgroundRoundness(0);
}

void ChartWidget::SetTextFont(const QFont& font) {
  font_ = font;
  // Fonts are set on axes that Rebuild creates, so a font change needs a full rebuild.
  Rebuild();
}

void ChartWidget::SetData(const forms::ChartData& data) {
  data_ = data;
  Rebuild();
}

namespace {

QPen LinePen(const forms::ChartLine& line) {
  QPen pen(ToQColor(line.colour));
  pen.setWidthF(1.5);
  if (line.dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

// A little room above and below what the series reach.
void FitRange(QValueAxis* axis, double low, double high) {
  // The negated test catches NaN and the untouched +inf/-inf pair left when nothing was reached;
  // both fall back to 0..1.
  if (!(low <= high)) {
    low = 0;
    high = 1;
  }
  // A single value is widened by one on each side (all values 5 give 4..6), so the axis has a
  // span.
  if (low == high) {
    low -= 1;
    high += 1;
  }
  axis->setRange(low, high);
  // Nice numbers round the ends outward, so the range may grow beyond low..high.
  axis->applyNiceNumbers();
}

// 1, 2 or 5 times a power of ten, near `rough`.
double NiceStep(double rough) {
  // Zero, negative or NaN gives 1. E.g. 3.4 gives m 3.4 and so 5; 230 gives power 100, m 2.3 and
  // so 200; 0.8 gives power 0.1, m 8 and so 1.
  if (!(rough > 0)) return 1;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  const double m = rough / power;
  return (m < 1.5 ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10) * power;
}

}  // namespace

void ChartWidget::Rebuild() {
  QChart* c = chart();
  c->removeAllSeries();
  // removeAxis only detaches an axis and hands it back, so each one is deleted here.
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  QFont title_font = font_;
  title_font.setBold(true);
  c->setTitleFont(title_font);
  c->setTitle(ToQString(data_.title));
  c->legend()->setFont(font_);
  c->legend()->setVisible(!data_.Empty());
  c->legend()->setAlignment(data_.legend_at_right ? Qt::AlignRight : Qt::AlignBottom);
  // An empty chart shows just its title: no legend, axes or series.
  if (data_.Empty()) return;

  QFont axis_font = font_;
  // Labels are one pixel smaller but never below 8; a font sized in points reports pixelSize -1,
  // which also lands on 8.
  axis_font.setPixelSize(std::max(8, font_.pixelSize() - 1));
  auto style_axis = [&](QAbstractAxis* axis, const std::string& title) {
    axis->setLabelsFont(axis_font);
    axis->setTitleFont(font_);
    axis->setTitleText(ToQString(title));
  };
  auto* y_axis = new QValueAxis;
  style_axis(y_axis, data_.y_title);
  y_axis->setLabelFormat("%.0f");
  c->addAxis(y_axis, Qt::AlignLeft);

  // The bounds start inverted at +inf/-inf; reach widens them with finite values only, so NaN or
  // infinite points never stretch the axis.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  auto reach = [&](double v) {
    if (std::isfinite(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  };

  QAbstractAxis* x_axis = nullptr;
  // Any bar set makes the x axis a category axis, and the bands and lines below are attached to
  // that axis too.
  if (!data_.bar_sets.empty()) {
    auto* categories = new QBarCategoryAxis;
    style_axis(categories, data_.x_title);
    QStringList names;
    for (const std::string& name : data_.categories) names << ToQString(name);
    categories->append(names);
    x_axis = categories;
    c->addAxis(x_axis, Qt::AlignBottom);
    auto* bars = new QBarSeries;
    for (const forms::ChartBarSet& set : data_.bar_sets) {
      auto* bar_set = new QBarSet(ToQString(set.name));
      bar_set->setColor(ToQColor(set.colour));
      bar_set->setBorderColor(ToQColor(set.colour));
      for (double v : set.values) {
        bar_set->append(v);
        reach(v);
      }
      bars->append(bar_set);
    }
    // Zero is always within a bar chart's range, so bars grow from a zero baseline.
    reach(0);
    c->addSeries(bars);
    bars->attachAxis(x_axis);
    bars->attachAxis(y_axis);
  } else {
    auto* values = new QValueAxis;
    style_axis(values, data_.x_title);
    values->setLabelFormat("%.0f");
    double x_low = std::numeric_limits<double>::infinity(), x_high = -x_low;
    for (const forms::ChartLine& line : data_.lines) {
      for (double x : line.xs) {
        x_low = std::min(x_low, x);
        x_high = std::max(x_high, x);
      }
    }
    for (const forms::ChartBand& band : data_.bands) {
      for (double x : band.xs) {
        x_low = std::min(x_low, x);
        x_high = std::max(x_high, x);
      }
    }
    FitRange(values, x_low, x_high);
    // The draws themselves at the ends, ticks at round draw numbers.
    values->setRange(x_low, x_high);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    // Ticks fall at multiples of a round step anchored at 0, e.g. draws 1..100 give 99/6 = 16.5,
    // so ticks every 20; the step is never below 1.
    values->setTickInterval(std::max(1.0, NiceStep((x_high - x_low) / 6)));
    x_axis = values;
    c->addAxis(x_axis, Qt::AlignBottom);
  }

  for (const forms::ChartBand& band : data_.bands) {
    auto* lows = new QLineSeries;
    auto* highs = new QLineSeries;
    // A band uses only as many points as the shortest of its xs, lows and highs.
    const size_t n = std::min({band.xs.size(), band.lows.size(), band.highs.size()});
    QList<QPointF> low_points, high_points;
    low_points.reserve(static_cast<qsizetype>(n));
    high_points.reserve(static_cast<qsizetype>(n));
    for (size_t k = 0; k < n; ++k) {
      low_points.append({band.xs[k], band.lows[k]});
      high_points.append({band.xs[k], band.highs[k]});
      reach(band.lows[k]);
      reach(band.highs[k]);
    }
    lows->replace(low_points);
    highs->replace(high_points);
    auto* area = new QAreaSeries(highs, lows);
    area->setName(ToQString(band.name));
    QColor fill = ToQColor(band.colour);
    // The fill is drawn at alpha 60 of 255, so anything under the band stays visible.
    fill.setAlpha(60);
    area->setBrush(fill);
    area->setPen(QPen(ToQColor(band.colour), 0.5));
    c->addSeries(area);
    area->attachAxis(x_axis);
    area->attachAxis(y_axis);
  }
  // The legend click reports this position in data_.lines, captured by value for each line.
  for (size_t index = 0; index < data_.lines.size(); ++index) {
    const forms::ChartLine& line = data_.lines[index];
    auto* series = new QLineSeries;
    series->setName(ToQString(line.name));
    series->setPen(LinePen(line));
    const size_t n = std::min(line.xs.size(), line.ys.size());
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(n));
    // A hidden line has no points; its legend entry stays, greyed, to be
    // shown again by a click.
    for (size_t k = 0; k < n && !line.hidden; ++k) {
      points.append({line.xs[k], line.ys[k]});
      reach(line.ys[k]);
    }
    series->replace(points);
    c->addSeries(series);
    series->attachAxis(x_axis);
    series->attachAxis(y_axis);
    // Each marker of this series greys out its label if the line is hidden and reports clicks with
    // the line's index.
    for (QLegendMarker* marker : c->legend()->markers(series)) {
      if (line.hidden) marker->setLabelBrush(QBrush(Qt::gray));
      QObject::connect(marker, &QLegendMarker::clicked, this, [this, index] {
        if (line_clicked) line_clicked(index);
      });
    }
  }
  // The y range covers every finite value reached: bar values and zero, band lows and highs, and
  // the ys of visible lines.
  FitRange(y_axis, low, high);
  // With bars and no negative data, rounding must not push the bottom below zero, so it is clamped
  // back to 0.
  if (!data_.bar_sets.empty() && y_axis->min() < 0 && low >= 0) y_axis->setMin(0);
}

}  // namespace kav34::qt
