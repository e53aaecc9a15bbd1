// What a chart line is drawn through: the lowest and highest point of each
// pixel column, in the order they come, so the shape at the plot's width is
// the whole series' while the points are bounded by the width.
#include "ui/qt/chart_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kav34::qt {
namespace {

struct Series {
  std::vector<double> xs, ys;
};

Series Walk(int points, double (*y)(int)) {
  Series s;
  for (int k = 0; k < points; ++k) {
    s.xs.push_back(k);
    s.ys.push_back(y(k));
  }
  return s;
}

TEST(ColumnEnvelopeTest, KeepsEachColumnsLowestAndHighestPointInOrder) {
  struct Case {
    const char* name;
    Series series;
    double width;  // pixels the series spans
  };
  const Case cases[] = {
      {"zigzag over fewer columns than points",
       Walk(9999, [](int k) { return k % 2 == 0 ? 0.0 : 1.0 * (k % 7); }), 700},
      {"a lone spike", Walk(9999, [](int k) { return k == 4321 ? 500.0 : -0.1 * k; }), 640},
      {"fewer points than columns", Walk(50, [](int k) { return std::sin(k * 0.3); }), 700},
      {"one point", Walk(1, [](int) { return 3.0; }), 700},
  };
  for (const Case& c : cases) {
    const Scale x{0, c.series.xs.back(), 10, 10 + c.width};
    const Scale y{-1000, 1000, 400, 0};
    const QPolygonF drawn = ColumnEnvelope(c.series.xs, c.series.ys, x, y);
    // At most two points a column, and every column's extremes among them.
    std::map<int, std::pair<double, double>> columns;  // column -> lowest, highest value
    for (size_t k = 0; k < c.series.xs.size(); ++k) {
      const int column = static_cast<int>(std::floor(x(c.series.xs[k])));
      auto [it, fresh] = columns.try_emplace(column, c.series.ys[k], c.series.ys[k]);
      it->second.first = std::min(it->second.first, c.series.ys[k]);
      it->second.second = std::max(it->second.second, c.series.ys[k]);
    }
    EXPECT_LE(static_cast<size_t>(drawn.size()), 2 * columns.size()) << c.name;
    for (const auto& [column, range] : columns) {
      bool low = false, high = false;
      for (const QPointF& p : drawn) {
        if (static_cast<int>(std::floor(p.x())) != column) continue;
        low = low || p.y() == y(range.first);
        high = high || p.y() == y(range.second);
      }
      EXPECT_TRUE(low && high) << c.name << ": column " << column;
    }
    // Left to right, from the first point to the last.
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](const QPointF& a, const QPointF& b) {
      return a.x() < b.x();
    })) << c.name;
    EXPECT_EQ(drawn.front(), QPointF(x(c.series.xs.front()), y(c.series.ys.front()))) << c.name;
  }
}

// A band's edges: its highest point of each column above, lowest below.
TEST(ColumnEnvelopeTest, TheEdgesOfABandTakeOnePointAColumn) {
  const Series s = Walk(1001, [](int k) { return static_cast<double>(k % 10); });
  const Scale x{0, 1000, 0, 100}, y{0, 10, 100, 0};  // ten points a column
  const QPolygonF top = ColumnEnvelope(s.xs, s.ys, x, y, +1);
  const QPolygonF bottom = ColumnEnvelope(s.xs, s.ys, x, y, -1);
  ASSERT_EQ(top.size(), 101);  // columns 0-99 and the last point's 100
  ASSERT_EQ(bottom.size(), 101);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(top[k].y(), y(9)) << k;
    EXPECT_EQ(bottom[k].y(), y(0)) << k;
  }
}

}  // namespace
}  // namespace kav34::qt
