// The chart of the forms runtime, painted by hand: a title, value axes with
// round ticks (or categories for bars), light grid lines, bands filled
// between their lows and highs, lines, bars and a legend whose line entries
// hide or show their line on a click. A line or band is drawn through at
// most its lowest and highest point of each pixel column, so a series of
// ten thousand points costs what the width of the plot costs.
#pragma once

#include <QFont>
#include <QPolygonF>
#include <QRect>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/forms/controls.h"

namespace kav34::qt {

// Where values fall on the screen: low..high onto from..to (pixels).
struct Scale {
  double low = 0, high = 1;
  double from = 0, to = 1;
  double operator()(double v) const {
    return high == low ? from : from + (v - low) * (to - from) / (high - low);
  }
};

// The points of the line through (xs[k], ys[k]) as drawn: for each pixel
// column (x mapped by `x`, then rounded down), its lowest and highest point
// in the order they come; one point where they are the same. `which` picks
// the point kept where a column holds one only: 0 both, +1 the highest, -1
// the lowest (the edges of a band).
QPolygonF ColumnEnvelope(const std::vector<double>& xs, const std::vector<double>& ys,
                         const Scale& x, const Scale& y, int which = 0);

class ChartWidget : public QWidget {
 public:
  explicit ChartWidget(QWidget* parent);
  void SetData(const forms::ChartData& data);
  void SetTextFont(const QFont& font);
  const forms::ChartData& Data() const { return data_; }
  // The line whose legend entry is at `at`, if any.
  std::optional<size_t> LegendLineAt(QPoint at) const;

  // Where line k's legend entry lies (empty when it has none).
  QRect LegendEntryOfLine(size_t k) const;
  // The points line k is drawn through (none while it is hidden).
  QPolygonF DrawnLine(size_t k) const;
  // The plot's area inside the axes.
  QRect PlotArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QString name;
    forms::Colour colour;
    enum Kind { kLine, kBand, kBar } kind;
    bool dashed = false;
    bool hidden = false;
    int line = -1;  // the line it stands for
    QRect place;
  };
  struct Tick {
    double value;
    QString label;
  };
  // Everything placed from the data, the font and the size.
  void Lay();

  forms::ChartData data_;
  QFont font_;
  bool laid_ = false;
  QRect title_, plot_;
  Scale x_, y_;
  std::vector<Tick> x_ticks_, y_ticks_;
  std::vector<Entry> legend_;
};

}  // namespace kav34::qt
