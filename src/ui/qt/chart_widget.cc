/*
 * Paints a chart from forms::ChartData by hand. Lay works out, from the data, the font and the
 * widget's size, the title strip, each legend entry's place, the tick values and labels, the plot
 * rectangle and the two Scales that map values to pixels. SetData, SetTextFont and resizeEvent
 * only clear laid_, and paintEvent and every query lay out first when it is clear, so queries and
 * painting use one layout. Lines and band edges go through ColumnEnvelope, which keeps at most two
 * points per pixel column.
 */
#include "ui/qt/chart_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/qt/widgets.h"

namespace kav34::qt {
namespace {

const QColor kGrid(225, 225, 225);
const QColor kAxis(140, 140, 140);
// The text of an entry starts kSwatch + 4 pixels in, and the drawn sample is kSwatch - 4 wide.
constexpr int kSwatch = 16;  // a legend entry's sample of its series
// Alpha out of 255, shared by the band fill and the band's legend sample.
constexpr int kBandAlpha = 60;

// The plotted line's pen; the legend sample draws its own, 2 pixels wide.
QPen LinePen(const forms::ChartLine& line) {
  QPen pen(ToQColor(line.colour));
  pen.setWidthF(1.5);
  if (line.dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

// 1, 2 or 5 times a power of ten, near `rough`.
double NiceStep(double rough) {
  // Zero, negative, NaN and infinite estimates fall back to a step of 1.
  if (!(rough > 0) || !std::isfinite(rough)) return 1;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  const double m = rough / power;
  // The mantissa is rounded to 1, 2, 5 or 10: rough 0.34 gives power 0.1, m 3.4, step 0.5; rough
  // 7.2 gives m 7.2 and so 10.
  return (m < 1.5 ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10) * power;
}

// The finite values seen, from lowest to highest.
struct Range {
  // Starts with low above high, which is how Widen knows nothing was taken; Take skips NaN and
  // infinities.
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Take(double v) {
    if (std::isfinite(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  // Something to draw over: 0-1 when nothing was seen, one either side of a single value.
  void Widen() {
    // Also true of an empty range; after it low and high differ, so the next line leaves it alone.
    if (!(low <= high)) *this = {0, 1};
    // A single value of 3 becomes 2..4.
    if (low == high) *this = {low - 1, high + 1};
  }
};

// A tick's text: as many decimals as the step needs, never "-0".
QString TickText(double v, double step) {
  // Step 0.5 gives 1 decimal and 0.05 gives 2; the 1e-9 stops a log10 that lands a hair above a
  // whole number, as for 0.1, from adding a decimal.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  // Sums of steps can land a tiny amount off zero, such as -1e-17; anything within half a step
  // prints as plain 0.
  if (std::abs(v) < step / 2) v = 0;
  return QString::number(v, 'f', decimals);
}

}  // namespace

// Groups runs of consecutive points whose mapped x floors to the same column, so a series that
// comes back to a column starts a new group; points past the shorter of xs and ys are ignored.
QPolygonF ColumnEnvelope(const std::vector<double>& xs, const std::vector<double>& ys,
                         const Scale& x, const Scale& y, int which) {
  QPolygonF out;
  const size_t n = std::min(xs.size(), ys.size());
  for (size_t k = 0; k < n;) {
    const double column = std::floor(x(xs[k]));
    size_t low = k, high = k, end = k;
    for (; end < n && std::floor(x(xs[end])) == column; ++end) {
      // Strict comparisons keep the first of equal lowest or highest values: for ys 3, 1, 4 in one
      // column, low is the 1 and high the 4.
      if (ys[end] < ys[low]) low = end;
      if (ys[end] > ys[high]) high = end;
    }
    auto add = [&](size_t i) { out.append(QPointF(x(xs[i]), y(ys[i]))); };
    if (which > 0) {
      add(high);
    } else if (which < 0 || low == high) {
      add(low);
    } else {
      // Added in index order, so the polyline follows the series' own direction inside the column.
      add(std::min(low, high));
      add(std::max(low, high));
    }
    k = end;
  }
  return out;
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {}

// SetData, SetTextFont and resizeEvent change nothing drawn directly; they mark the layout stale
// for the next paint or query.
void ChartWidget::SetData(const forms::ChartData& data) {
  data_ = data;
  laid_ = false;
  update();
}

void ChartWidget::SetTextFont(const QFont& font) {
  font_ = font;
  laid_ = false;
  update();
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  laid_ = false;
}

QRect ChartWidget::PlotArea() const {
  // Lay only rewrites cached layout members, which is why const queries may run it through
  // const_cast.
  if (!laid_) const_cast<ChartWidget*>(this)->Lay();
  return plot_;
}

QRect ChartWidget::LegendEntryOfLine(size_t k) const {
  if (!laid_) const_cast<ChartWidget*>(this)->Lay();
  for (const Entry& e : legend_) {
    // Bar and band entries carry -1, so only a line entry matches; an out-of-range k gets an empty
    // rect.
    if (e.line == static_cast<int>(k)) return e.place;
  }
  return {};
}

QPolygonF ChartWidget::DrawnLine(size_t k) const {
  if (!laid_) const_cast<ChartWidget*>(this)->Lay();
  // Hidden lines, unknown indices and a plot too small to draw all give no points.
  if (k >= data_.lines.size() || data_.lines[k].hidden || plot_.isEmpty()) return {};
  const forms::ChartLine& line = data_.lines[k];
  return ColumnEnvelope(line.xs, line.ys, x_, y_);
}

void ChartWidget::Lay() {
  // Set first, so the early return below still counts as laid out.
  laid_ = true;
  legend_.clear();
  x_ticks_.clear();
  y_ticks_.clear();
  QFont bold = font_;
  bold.setBold(true);
  const QFontMetrics fm(font_), bm(bold);
  // 6 pixels of margin at the sides, 4 at the top and bottom.
  QRect r = rect().adjusted(6, 4, -6, -4);
  // With no title the strip has height 0 and everything starts at the top margin.
  title_ = QRect(r.left(), r.top(), r.width(), data_.title.empty() ? 0 : bm.height() + 4);
  r.setTop(title_.bottom() + 1);
  plot_ = QRect();
  // Empty data leaves plot_ empty and no legend, so paintEvent draws only the frame and title.
  if (data_.Empty()) return;

  // The legend: bar sets, bands, then lines, each with a sample and its name.
  for (const forms::ChartBarSet& set : data_.bar_sets) {
    legend_.push_back({ToQString(set.name), set.colour, Entry::kBar, false, false, -1, {}});
  }
  for (const forms::ChartBand& band : data_.bands) {
    legend_.push_back({ToQString(band.name), band.colour, Entry::kBand, false, false, -1, {}});
  }
  for (size_t k = 0; k < data_.lines.size(); ++k) {
    const forms::ChartLine& line = data_.lines[k];
    legend_.push_back({ToQString(line.name),
                       line.colour,
                       Entry::kLine,
                       line.dashed,
                       line.hidden,
                       static_cast<int>(k),
                       {}});
  }
  const int row = fm.height() + 2;
  auto width_of = [&](const Entry& e) { return kSwatch + 4 + fm.horizontalAdvance(e.name); };
  // At the right, entries stack in one column as wide as the widest, centred on the free height;
  // with 3 rows of 16 pixels the first starts 24 above the centre. The plot ends 10 pixels left of
  // it.
  if (data_.legend_at_right) {
    int widest = 0;
    for (const Entry& e : legend_) widest = std::max(widest, width_of(e));
    const int left = r.right() - widest;
    int top = r.center().y() - static_cast<int>(legend_.size()) * row / 2;
    for (Entry& e : legend_) {
      e.place = QRect(left, top, widest, row);
      top += row;
    }
    r.setRight(left - 10);
  } else {
    // Rows as wide as the chart, each centred, from the bottom up.
    std::vector<std::vector<Entry*>> rows(1);
    int used = 0;
    for (Entry& e : legend_) {
      const int w = width_of(e) + 14;
      // Each entry counts 14 pixels of gap; a row breaks only when it already has an entry, so an
      // entry wider than the chart still gets a row of its own.
      if (used > 0 && used + w > r.width()) {
        rows.emplace_back();
        used = 0;
      }
      rows.back().push_back(&e);
      used += w;
    }
    // The rows sit at the bottom, and the plot area ends 6 pixels above them.
    int top = r.bottom() - static_cast<int>(rows.size()) * row;
    r.setBottom(top - 6);
    for (const auto& entries : rows) {
      // Starting at -14 drops the gap after the last entry: widths 50 and 70 give 134, so the row
      // starts 67 left of the centre.
      int total = -14;
      for (const Entry* e : entries) total += width_of(*e) + 14;
      int left = r.center().x() - total / 2;
      for (Entry* e : entries) {
        e->place = QRect(left, top, width_of(*e), row);
        left += width_of(*e) + 14;
      }
      top += row;
    }
  }

  // The ranges: the lines' and bands' draws (or the categories) across, the values up.
  const bool bars = !data_.bar_sets.empty();
  Range across, up;
  // The category count is the longest of the names and every bar set's values; unnamed categories
  // get their index as label.
  size_t categories = data_.categories.size();
  for (const forms::ChartBarSet& set : data_.bar_sets) {
    categories = std::max(categories, set.values.size());
    for (double v : set.values) up.Take(v);
  }
  // Bars always rise from or hang to zero, so zero is kept on the value axis.
  if (bars) up.Take(0);
  for (const forms::ChartBand& band : data_.bands) {
    for (double x : band.xs) across.Take(x);
    for (double v : band.lows) up.Take(v);
    for (double v : band.highs) up.Take(v);
  }
  for (const forms::ChartLine& line : data_.lines) {
    for (double x : line.xs) across.Take(x);
    // A hidden line still sets the horizontal range but not the vertical one, so hiding a line can
    // rescale only the value axis.
    if (!line.hidden) {
      for (double v : line.ys) up.Take(v);
    }
  }
  up.Widen();
  // Values 3..47 give step NiceStep(8.8) = 10, axis 0..50 and ticks 0, 10, ..., 50; the half step
  // of slack keeps rounding from losing the last tick.
  const double y_step = NiceStep((up.high - up.low) / 5);
  const double low = std::floor(up.low / y_step) * y_step;
  const double high = std::ceil(up.high / y_step) * y_step;
  for (double v = low; v <= high + y_step / 2; v += y_step)
    y_ticks_.push_back({v, TickText(v, y_step)});

  if (bars) {
    // Category c is centred on x = c with half a slot to spare at each end.
    across = {-0.5, static_cast<double>(categories) - 0.5};
    for (size_t c = 0; c < categories; ++c) {
      x_ticks_.push_back({static_cast<double>(c), c < data_.categories.size()
                                                      ? ToQString(data_.categories[c])
                                                      : QString::number(c)});
    }
  } else {
    across.Widen();
    // The draws themselves at the ends, ticks at round draw numbers.
    const double step = std::max(1.0, NiceStep((across.high - across.low) / 6));
    for (double v = std::ceil(across.low / step) * step; v <= across.high; v += step) {
      x_ticks_.push_back({v, TickText(v, step)});
    }
  }

  int labels = 0;
  for (const Tick& t : y_ticks_) labels = std::max(labels, fm.horizontalAdvance(t.label));
  const int y_title = data_.y_title.empty() ? 0 : fm.height() + 4;
  const int x_title = data_.x_title.empty() ? 0 : fm.height() + 2;
  const int last_label = x_ticks_.empty() ? 0 : fm.horizontalAdvance(x_ticks_.back().label) / 2;
  // Room on the left for the rotated y title, the widest value label and 6 pixels; half a font
  // height at the top so the top label fits; half the last x label (at least 4) on the right; the
  // label row and x title below.
  plot_ =
      QRect(QPoint(r.left() + y_title + labels + 6, r.top() + fm.height() / 2 + 2),
            QPoint(r.right() - std::max(4, last_label), r.bottom() - x_title - fm.height() - 6));
  // Under 10 pixels either way the plot is dropped: paintEvent then stops after the title and
  // DrawnLine returns nothing.
  if (plot_.width() < 10 || plot_.height() < 10) plot_ = QRect();
  x_ = {across.low, across.high, static_cast<double>(plot_.left()),
        static_cast<double>(plot_.right())};
  // Low maps to the bottom pixel and high to the top one, so values grow upward.
  y_ = {low, high, static_cast<double>(plot_.bottom()), static_cast<double>(plot_.top())};
}

void ChartWidget::paintEvent(QPaintEvent*) {
  if (!laid_) Lay();
  QPainter p(this);
  p.fillRect(rect(), Qt::white);  // the paper of every chart, whatever lies around it
  p.setPen(kAxis);
  // A one-pixel frame just inside the widget's edge.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont bold = font_;
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(palette().color(QPalette::Text));
  p.drawText(title_, Qt::AlignCenter, ToQString(data_.title));
  // The title is still drawn when there is no plot.
  if (plot_.isEmpty()) return;
  p.setFont(font_);
  const QFontMetrics fm(font_);

  // Grid, axes, tick labels and axis titles.
  const bool bars = !data_.bar_sets.empty();
  for (const Tick& t : y_ticks_) {
    const int y = static_cast<int>(std::lround(y_(t.value)));
    p.setPen(kGrid);
    p.drawLine(plot_.left(), y, plot_.right(), y);
    p.setPen(palette().color(QPalette::Text));
    // Value labels end 5 pixels left of the plot, centred on their grid line.
    p.drawText(QRect(0, y - fm.height() / 2, plot_.left() - 5, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, t.label);
  }
  for (const Tick& t : x_ticks_) {
    const int x = static_cast<int>(std::lround(x_(t.value)));
    // Bar charts get no vertical grid lines, only category labels.
    if (!bars) {
      p.setPen(kGrid);
      p.drawLine(x, plot_.top(), x, plot_.bottom());
    }
    p.setPen(palette().color(QPalette::Text));
    const int w = fm.horizontalAdvance(t.label);
    p.drawText(QRect(x - w / 2 - 2, plot_.bottom() + 4, w + 4, fm.height()), Qt::AlignCenter,
               t.label);
  }
  p.setPen(kAxis);
  p.drawLine(plot_.bottomLeft(), plot_.bottomRight());
  p.drawLine(plot_.bottomLeft(), plot_.topLeft());
  p.setPen(palette().color(QPalette::Text));
  if (!data_.x_title.empty()) {
    p.drawText(
        QRect(plot_.left(), plot_.bottom() + 4 + fm.height(), plot_.width(), fm.height() + 2),
        Qt::AlignCenter, ToQString(data_.x_title));
  }
  if (!data_.y_title.empty()) {
    p.save();
    // Turned a quarter counter-clockwise, the y title reads bottom to top, centred on the plot's
    // height.
    p.translate(title_.left() + fm.height() / 2.0, plot_.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot_.height() / 2, -fm.height() / 2, plot_.height(), fm.height()),
               Qt::AlignCenter, ToQString(data_.y_title));
    p.restore();
  }

  // The series, inside the plot.
  p.save();
  // The clip reaches a little past the plot so series on its edges keep their full pen width.
  p.setClipRect(plot_.adjusted(-1, -2, 2, 2));
  for (const forms::ChartBarSet& set : data_.bar_sets) {
    const size_t sets = data_.bar_sets.size();
    // The set's index, from its address in the vector.
    const size_t s = static_cast<size_t>(&set - data_.bar_sets.data());
    // A category slot's pixels, 80% of it for the group, split evenly among sets: slot 50 with 2
    // sets gives group 40 and width 20, set 1 starting at x(c).
    const double slot = x_(1) - x_(0), group = slot * 0.8,
                 width = group / static_cast<double>(sets);
    for (size_t c = 0; c < set.values.size(); ++c) {
      const double left = x_(static_cast<double>(c)) - group / 2 + static_cast<double>(s) * width;
      // Each bar spans between zero and its value, so negative values hang below the zero line.
      const double top = y_(std::max(0.0, set.values[c])),
                   bottom = y_(std::min(0.0, set.values[c]));
      // One pixel less than the width leaves a gap between neighbouring sets.
      p.fillRect(QRectF(left, top, width - 1, bottom - top), ToQColor(set.colour));
    }
  }
  // Turned on only after the bars, which keep crisp edges.
  p.setRenderHint(QPainter::Antialiasing);
  for (const forms::ChartBand& band : data_.bands) {
    QPolygonF area = ColumnEnvelope(band.xs, band.highs, x_, y_, +1);
    const QPolygonF lows = ColumnEnvelope(band.xs, band.lows, x_, y_, -1);
    // The highs run left to right and the lows come back in reverse, closing the band into one
    // polygon.
    for (auto it = lows.rbegin(); it != lows.rend(); ++it) area.append(*it);
    QColor fill = ToQColor(band.colour);
    fill.setAlpha(kBandAlpha);
    p.setBrush(fill);
    p.setPen(QPen(ToQColor(band.colour), 0.5));
    p.drawPolygon(area);
  }
  p.setBrush(Qt::NoBrush);
  for (size_t k = 0; k < data_.lines.size(); ++k) {
    p.setPen(LinePen(data_.lines[k]));
    // A hidden line yields an empty polygon and draws nothing.
    p.drawPolyline(DrawnLine(k));
  }
  p.restore();

  // The legend.
  for (const Entry& e : legend_) {
    // The sample is 12 by 10 pixels, centred on the entry's row.
    const QRect swatch(e.place.left(), e.place.center().y() - 5, kSwatch - 4, 10);
    QColor colour = ToQColor(e.colour);
    switch (e.kind) {
      case Entry::kBar:
        p.fillRect(swatch, colour);
        break;
      case Entry::kBand:
        colour.setAlpha(kBandAlpha);
        p.fillRect(swatch, colour);
        p.setPen(ToQColor(e.colour));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        break;
      case Entry::kLine: {
        QPen pen(colour, 2);
        if (e.dashed) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y());
        break;
      }
    }
    // A hidden line's name is greyed out.
    p.setPen(e.hidden ? QColor(Qt::gray) : palette().color(QPalette::Text));
    p.drawText(e.place.adjusted(kSwatch + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, e.name);
  }
}

std::optional<size_t> ChartWidget::LegendLineAt(QPoint at) const {
  if (!laid_) const_cast<ChartWidget*>(this)->Lay();
  for (const Entry& e : legend_) {
    // Only line entries count, the first containing `at` wins.
    if (e.line >= 0 && e.place.contains(at)) return static_cast<size_t>(e.line);
  }
  return std::nullopt;
}

}  // namespace kav34::qt
