#include "ui/qt/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

namespace kav34::qt {
namespace {

struct PictureStyle {
  const char* key;
  QRgb light;
  QRgb dark;
  const char* word;  // empty: a plain band
};

// Each menu button gets its own colour so the menu reads at a glance.
constexpr PictureStyle kStyles[] = {
    {"game3", 0x4A86E8, 0x0B2E8A, "ナンバーズ３"},
    {"game4", 0x3CB371, 0x0B5A2E, "ナンバーズ４"},
    {"strip", 0xBFD9FF, 0x2F5FA8, ""},
    {"menu.appearance", 0x5B8DEF, 0x1E3F94, "出現表"},
    {"menu.digitcount", 0x43B0A8, 0x135E58, "数字別"},
    {"menu.payouts", 0xE0A030, 0x8A5208, "配当一覧"},
    {"menu.search", 0x9C6ADE, 0x4B2387, "同番検索"},
    {"menu.predict", 0xE0605A, 0x8C1D18, "予想"},
    {"menu.pairs", 0x6F9F3A, 0x37561A, "２桁表"},
    {"pairs.close", 0xD07070, 0x7A2020, "閉じる"},
    {"search.go", 0x9C6ADE, 0x4B2387, "検索"},
    {"predict.go", 0xE0605A, 0x8C1D18, "予想"},
    {"predict.record", 0x5B8DEF, 0x1E3F94, "記録"},
    {"上↑", 0x43B0A8, 0x135E58, "上↑"},
    {"下↓", 0x43B0A8, 0x135E58, "下↓"},
    {"当選確認", 0xE0A030, 0x8A5208, "当選確認"},
    {"確認", 0xE0605A, 0x8C1D18, "確認"},
    {"クリア", 0x9C6ADE, 0x4B2387, "クリア"},
    {"CLS", 0x808080, 0x303030, "CLS"},
};

constexpr PictureStyle kUnknown = {"", 0xB0B0B0, 0x606060, nullptr};

// The largest pixel size at which `word` in bold IPAPGothic fits `width`
// (and half the height): measured once at a reference size and scaled,
// then checked, instead of trying one size after another.
int WordPixels(const QString& word, qreal width, int height) {
  constexpr int kReference = 100;
  QFont font("IPAPGothic");
  font.setBold(true);
  font.setPixelSize(kReference);
  const int reference_width = std::max(1, QFontMetrics(font).horizontalAdvance(word));
  int pixels =
      std::min(std::max(1, height / 2), static_cast<int>(width * kReference / reference_width));
  // Glyphs do not scale exactly with the size: step down while it is wide.
  for (; pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(word) <= width) break;
  }
  return std::max(pixels, 6);
}

QPixmap Paint(const std::string& key, QSize size, qreal device_pixel_ratio) {
  const PictureStyle* style = &kUnknown;
  for (const PictureStyle& s : kStyles) {
    if (key == s.key) style = &s;
  }
  const QString word =
      style->word != nullptr ? QString::fromUtf8(style->word) : QString::fromStdString(key);
  const bool band = word.isEmpty();

  // Everything below is in logical pixels: the painter scales to the device.
  QPixmap pixmap(size * device_pixel_ratio);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient gradient(box.topLeft(), band ? box.topRight() : box.bottomLeft());
  gradient.setColorAt(0, QColor::fromRgb(style->light));
  gradient.setColorAt(1, QColor::fromRgb(style->dark));
  const qreal radius = std::min(size.width(), size.height()) / 5.0;
  QPainterPath outline;
  outline.addRoundedRect(box, radius, radius);
  painter.fillPath(outline, gradient);
  painter.setPen(QPen(QColor::fromRgb(style->dark).darker(130), 1));
  painter.drawPath(outline);
  if (band) return pixmap;

  // The largest size at which the word still fits, with a little margin.
  QFont font("IPAPGothic");
  font.setBold(true);
  font.setPixelSize(WordPixels(word, size.width() * 0.88, size.height()));
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 0, 110));
  painter.drawText(box.translated(1, 1), Qt::AlignCenter, word);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, word);
  return pixmap;
}

}  // namespace

QPixmap PaintPicture(const std::string& key, QSize size, qreal device_pixel_ratio) {
  if (size.isEmpty() || device_pixel_ratio <= 0) return {};
  // A picture depends on these three only: painted once, then shared from
  // Qt's pixmap cache (the main window's pictures are asked for many times
  // while its windows are laid out).
  const QString cache_key = QStringLiteral("kav34:%1:%2x%3@%4")
                                .arg(QString::fromStdString(key))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(device_pixel_ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(cache_key, &pixmap)) return pixmap;
  pixmap = Paint(key, size, device_pixel_ratio);
  QPixmapCache::insert(cache_key, pixmap);
  return pixmap;
}

}  // namespace kav34::qt
