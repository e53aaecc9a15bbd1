#include "ui/qt/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace kav34::qt {
namespace {

int WhitePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 255, 255);
  }
  return n;
}

TEST(PaintPictureTest, EveryKeyPaintsItsOwnPicture) {
  struct Case {
    const char* key;
    bool word;  // carries a word in white
  };
  const Case cases[] = {
      {"game3", true},           {"game4", true},           {"strip", false},
      {"menu.appearance", true}, {"menu.digitcount", true}, {"menu.payouts", true},
      {"menu.search", true},     {"menu.predict", true},    {"menu.pairs", true},
      {"no.such.key", true},     {"another.key", true},
  };
  const QSize size(160, 48);
  std::vector<QImage> images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QImage image = PaintPicture(c.key, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), size);
    EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    if (c.word) {
      EXPECT_GT(WhitePixels(image), 30);
    } else {
      EXPECT_EQ(WhitePixels(image), 0);
    }
    for (size_t i = 0; i < images.size(); ++i) {
      EXPECT_NE(image, images[i]) << "looks like " << cases[i].key;
    }
    images.push_back(image);
  }
}

TEST(PaintPictureTest, NothingToPaintOnAnEmptyArea) {
  EXPECT_TRUE(PaintPicture("game3", QSize(0, 40)).isNull());
}

}  // namespace
}  // namespace kav34::qt
