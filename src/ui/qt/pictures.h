// Pictures on buttons, labels and picture boxes, painted at run time from a
// key so the program ships no image files.
#pragma once

#include <QPixmap>
#include <QSize>
#include <string>

namespace kav34::qt {

// Keys in use: "game3", "game4" (game buttons), "strip" (the band behind
// the main window's version label) and "menu.appearance",
// "menu.digitcount", "menu.payouts", "menu.search", "menu.predict",
// "menu.pairs" (menu buttons), "pairs.close" (the two-digit window's close
// button). Any other key paints its own text, so a
// missing picture shows up instead of leaving a blank.
//
// The picture fills `size` logical pixels and is painted for a screen of
// `device_pixel_ratio` device pixels to the logical one: the pixmap holds
// size × ratio device pixels and carries the ratio, so it draws at `size`
// and stays sharp, its word as large (in logical pixels) at any ratio. The
// result depends on the three arguments alone.
QPixmap PaintPicture(const std::string& key, QSize size, qreal device_pixel_ratio);

}  // namespace kav34::qt
