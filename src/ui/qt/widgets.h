// The pieces QtView builds forms from: unit, colour and font conversions and
// the few widgets Qt has no ready equivalent for.
#pragma once

#include <QAbstractListModel>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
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

// A command button: its caption, or with a picture key the picture as its
// whole face (its word included), painted for the pixel ratio of the screen
// the button is on. While it has the keyboard focus it carries the focus
// mark: a white ring edged in black just inside its edge, which shows on
// every picture's colour and on grey or yellow caption buttons alike.
// Enter presses the focused button, as Space does.
class Button : public QPushButton {
 public:
  explicit Button(QWidget* parent);
  // Empty: the caption.
  void SetPicture(std::string key);
  // The picture as the face shows it, painted again when the button's size
  // or its screen's pixel ratio has changed since the last painting (null
  // without a picture).
  const QPixmap& Picture();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string picture_;
  QPixmap painted_;
  QSize painted_size_;
  qreal painted_ratio_ = 0;
};

// An option button; while it has the keyboard focus its caption carries the
// focus mark (a thinner ring, around the caption).
class OptionButton : public QRadioButton {
 public:
  explicit OptionButton(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A check box that only the model turns: a click or Space asks the model
// (through the clicked signal), and the box shows the value the model
// settles on, so a handler that refuses the change is never contradicted
// on the screen. While it has the keyboard focus its caption carries the
// focus mark, as an option's does.
class CheckBox : public QCheckBox {
 public:
  explicit CheckBox(QWidget* parent);

 protected:
  void nextCheckState() override {}
  void paintEvent(QPaintEvent* event) override;
};

// A picture box: an optional picture under a grid of printed characters.
// It keeps a copy of the grid, so a widget that outlives its model control
// (deleted later by Qt) still has something valid to paint.
class GridWidget : public QFrame {
 public:
  explicit GridWidget(QWidget* parent);
  void SetGrid(std::vector<std::vector<forms::Cell>> grid);
  void SetPicture(std::string key);
  // The regular face the cells are drawn in: the widget's font, smaller
  // where its printed rows would not fit the box.
  QFont PaintFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::vector<forms::Cell>> grid_;
  std::string picture_;
};

// A line from one point to another, in the widget's own pixels.
// A frame as the windows were designed: an etched line around the area with
// the title on its top line (the line broken behind the title); children
// stand freely inside at their designed places. The title stays above
// them: designed for a smaller font, the first row of a frame's contents
// often starts where the title ends.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent);
  void SetTitle(const QString& title);
  QString Title() const;
  // The title's own widget (absent while there is no title).
  QLabel* TitleLabel() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceTitle();
  QLabel* title_ = nullptr;
};

// A list box: its lines live in one string list model, so thousands of
// lines are one change and no item objects (a QListWidget builds an item
// per line).
// The lines of a list as Qt asks for them: each made into text only when
// the view needs it (the lines painted), from the source it was given.
class LinesModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // `count` lines; `line(k)` is line k, asked for while k < the count.
  void Reset(int count, std::function<QString(int)> line);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  int rows_ = 0;
  std::function<QString(int)> line_;
};

class ListWidget : public QListView {
 public:
  explicit ListWidget(QWidget* parent);
  // `count` lines, each made by `line` when it is shown (`line` must stay
  // good until the next SetLines).
  void SetLines(int count, std::function<QString(int)> line);
  int Count() const;
  QString Line(int row) const;
  int CurrentRow() const;
  // -1 clears the current line and the selection.
  void SetCurrentRow(int row);
  // Where line `row` stands in the viewport.
  QRect LineRect(int row) const;
  // The user moved the current line (the keyboard); not for SetCurrentRow.
  std::function<void(int)> CurrentRowChanged;

 private:
  LinesModel* lines_;
  bool setting_ = false;
};

// `font` made one pixel smaller at a time until `fits` says it fits, but
// never below `smallest` pixels: the one way the view fits a text to a
// place designed for another font.
QFont ShrunkToFit(QFont font, int smallest, const std::function<bool(const QFont&)>& fits);

// The rows of a grid up to its last one with a printed character.
int PrintedRows(const std::vector<std::vector<forms::Cell>>& grid);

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
