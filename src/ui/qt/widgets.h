// The pieces QtView builds forms from: unit, colour and font conversions and
// the few widgets Qt has no ready equivalent for.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/forms/controls.h"

namespace kav34::qt {

int TwipsToPixels(int twips);
// &H00BBGGRR to a QColor.
QColor ToQColor(forms::Colour c);
QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);

// Proportional text uses IPAPGothic, fixed-pitch text IPAGothic: both carry
// the Japanese glyphs, and a Latin monospace font would fall back per glyph
// and break the columns of the lists. Sizes are set in pixels at the twip
// scale (20 twips a point, 15 a pixel) so text fits the layout at any DPI.
QFont ToQFont(const forms::Font& font);

// Caret positions: the model counts characters, QString counts UTF-16 units.
int Utf16Offset(const QString& text, int characters);
int CharacterOffset(const QString& text, int utf16);

// The top-level widget of a form: fixed size. It never closes by itself:
// the view hands the window manager's close to the form, which decides.
class FormWindow : public QWidget {
 public:
  FormWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// A picture box: an optional picture under a grid of printed characters.
// It keeps a copy of the grid, so a widget that outlives its model control
// (deleted later by Qt) still has something valid to paint.
class GridWidget : public QFrame {
 public:
  explicit GridWidget(QWidget* parent);
  void SetGrid(std::vector<std::vector<forms::Cell>> grid);
  void SetPicture(std::string key);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::vector<forms::Cell>> grid_;
  std::string picture_;
};

// A line from one point to another, in the widget's own pixels.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent);
  void SetLine(QPoint from, QPoint to, bool dashed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_, to_;
  bool dashed_ = false;
};

}  // namespace kav34::qt
