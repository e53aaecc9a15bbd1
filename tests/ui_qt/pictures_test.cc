/*
 * Checks PaintPicture, which turns a picture key, a logical size and a device pixel ratio into a
 * pixmap. Each test reads the pixels back as an image, where pure white pixels stand for the
 * painted word. Counting them shows whether a key carries a word at all, comparing whole images
 * shows that keys differ, and bounding them shows how the word scales with the pixel ratio.
 */
#include "ui/qt/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <vector>

namespace kav34::qt {
namespace {

// Counts only exact opaque white (255, 255, 255), so anti-aliased edges of the word do not count.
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
  // The two unknown keys are expected to carry a word and to differ from each other and from every
  // known key, so an unknown key gets a picture of its own rather than a shared blank one.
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
    // Converted to ARGB32 so pixel() gives alpha and colour in one fixed format, whatever format
    // the pixmap came in.
    const QImage image =
        PaintPicture(c.key, size, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), size);
    // The centre must be fully opaque: the picture fills its area instead of leaving it
    // transparent.
    EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    if (c.word) {
      // More than 30 white pixels, so a few stray white pixels do not pass as a word.
      EXPECT_GT(WhitePixels(image), 30);
    } else {
      EXPECT_EQ(WhitePixels(image), 0);
    }
    // Each image is compared with all earlier ones, so every pair of keys is checked once.
    for (size_t i = 0; i < images.size(); ++i) {
      EXPECT_NE(image, images[i]) << "looks like " << cases[i].key;
    }
    images.push_back(image);
  }
}

// Unites a 1×1 rectangle for each white pixel, giving the smallest rectangle around the word; it
// stays empty (a null QRect) when no pixel is white.
QRect WhiteBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Painted for a screen of another pixel ratio, a picture has that many
// device pixels to the logical one and still draws at its logical size; its
// word keeps its logical size, so it covers as many more device pixels.
TEST(PaintPictureTest, PaintedForThePixelRatioItIsShownAt) {
  const QSize size(120, 42);
  // The word's bounds at ratio 1 are the logical reference that each scaled picture is measured
  // against.
  const QRect word = WhiteBounds(PaintPicture("menu.search", size, 1).toImage());
  ASSERT_FALSE(word.isEmpty());
  for (const qreal ratio : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap picture = PaintPicture("menu.search", size, ratio);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // At ratio 1.5 the 120×42 picture is 180×63 device pixels, while deviceIndependentSize stays
    // 120×42.
    EXPECT_EQ(picture.size(), size * ratio);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(size));
    const QRect scaled = WhiteBounds(picture.toImage());
    // Up to 2 pixels of rounding per logical pixel are allowed, e.g. 6 device pixels at ratio 3.
    EXPECT_NEAR(scaled.width(), word.width() * ratio, 2 * ratio);
    EXPECT_NEAR(scaled.height(), word.height() * ratio, 2 * ratio);
    EXPECT_NEAR(scaled.center().x(), word.center().x() * ratio, 2 * ratio);
    EXPECT_NEAR(scaled.center().y(), word.center().y() * ratio, 2 * ratio);
  }
}

TEST(PaintPictureTest, NothingToPaintOnAnEmptyArea) {
  // Zero width with a nonzero height is already empty, and the result is a null pixmap.
  EXPECT_TRUE(PaintPicture("game3", QSize(0, 40), 2).isNull());
}

}  // namespace
}  // namespace kav34::qt
