/*
 * Converts form-model units, colours, fonts and caret offsets into Qt terms, and implements the
 * widgets the Qt view builds forms from. Buttons, option buttons and check boxes let the style
 * paint first and then draw a focus mark over it with PaintFocusMark. Button caches its picture by
 * size and pixel ratio in Picture, which its paintEvent reads. GridWidget paints its own copy of a
 * cell grid over an optional picture, shrinking its font with ShrunkToFit until PrintedRows fit.
 * ListWidget shows a LinesModel that builds each line only when asked, and uses setting_ so its
 * own changes never reach CurrentRowChanged.
 */
#include "ui/qt/widgets.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

#include "ui/forms/runtime.h"
#include "ui/qt/pictures.h"

namespace kav34::qt {

// Rounds to the nearest pixel. If kTwipsPerPixel is 15, 100 twips is 6.67 and becomes 7.
int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / forms::Screen::kTwipsPerPixel));
}

// Red is the lowest byte, green the next and blue the third; anything above is ignored. For
// example, 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor ToQColor(forms::Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString ToQString(const std::string& utf8) { return QString::fromUtf8(utf8); }

std::string ToUtf8(const QString& text) { return text.toStdString(); }

// The size is set in pixels as points × 20 / kTwipsPerPixel, never below 1, so the system DPI does
// not rescale it. At 15 twips a pixel, 9 points gives 180 / 15 = 12 pixels.
QFont ToQFont(const forms::Font& font) {
  QFont f(font.fixed_pitch ? "IPAGothic" : "IPAPGothic");
  if (font.fixed_pitch) {
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
  }
  constexpr double kTwipsPerPoint = 20;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * kTwipsPerPoint /
                                                          forms::Screen::kTwipsPerPixel))));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

// Each character moves one UTF-16 unit, or two when it starts a surrogate pair that has its second
// half. In "a😀b", 2 characters is offset 3. A count past the end stops at text.size().
int Utf16Offset(const QString& text, int characters) {
  int i = 0;
  for (int n = 0; i < text.size() && n < characters; ++n) {
    i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
  }
  return i;
}

// Counts the units before `utf16` that are not low surrogates, so each pair counts once, through
// its high half. In "a😀b", offset 3 gives 2. Offset 2, between the halves, also gives 2.
int CharacterOffset(const QString& text, int utf16) {
  int n = 0;
  for (int i = 0; i < utf16 && i < text.size(); ++i) {
    if (!text[i].isLowSurrogate()) ++n;
  }
  return n;
}

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default set of
// window buttons.
FormWindow::FormWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {}

// Ignoring the event keeps the window open, whatever the window manager asked.
void FormWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

namespace {

// The picture leaves this much of the button's own face around it, so the
// button still looks pressed while it is held down.
constexpr int kPictureInset = 3;

// The focus mark along `ring`: a white line `white` pixels wide edged in
// black on both sides.
void PaintFocusMark(QPainter& painter, const QRectF& ring, qreal radius, qreal white) {
  // The black pen is 2 pixels wider than the white one and is drawn first on the same path, so 1
  // pixel of black shows on each side of the white. save/restore leaves the caller's painter state
  // untouched.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, white + 2));
  painter.drawRoundedRect(ring, radius, radius);
  painter.setPen(QPen(Qt::white, white));
  painter.drawRoundedRect(ring, radius, radius);
  painter.restore();
}

}  // namespace

Button::Button(QWidget* parent) : QPushButton(parent) {}

// The same key returns early so the cached pixmap survives. A new key drops the cache, so the next
// Picture call paints again.
void Button::SetPicture(std::string key) {
  if (key == picture_) return;
  picture_ = std::move(key);
  painted_ = QPixmap();
  update();
}

// The picture's size is the button less kPictureInset on every side, at least 1×1. A 40×30 button
// gives a 34×24 picture. A new pixmap is painted only when the size or the device pixel ratio
// differs from the cached one.
const QPixmap& Button::Picture() {
  if (picture_.empty()) return painted_;
  const QSize size =
      (this->size() - QSize(2 * kPictureInset, 2 * kPictureInset)).expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatioF();
  if (painted_.isNull() || size != painted_size_ || ratio != painted_ratio_) {
    painted_ = PaintPicture(picture_, size, ratio);
    painted_size_ = size;
    painted_ratio_ = ratio;
  }
  return painted_;
}

// update only schedules a paint; Picture then sees the new ratio and paints again.
bool Button::event(QEvent* event) {
  // On a screen of another pixel ratio the next paint brings a new picture.
  if (event->type() == QEvent::ScreenChangeInternal) update();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event->type() == QEvent::DevicePixelRatioChange) update();
#endif
  return QPushButton::event(event);
}

// Masking out KeypadModifier lets the keypad's Enter count. Skipping auto-repeat means holding
// Enter clicks once.
void Button::keyPressEvent(QKeyEvent* event) {
  // Outside dialogs Qt leaves Enter to the window; here it is the button's.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// With a picture, the corner radius is a fifth of its shorter side, but at least 3: a 34×24
// picture gives 4.8.
void Button::paintEvent(QPaintEvent* event) {
  // The style paints the face (with the caption, if there is one).
  QPushButton::paintEvent(event);
  QPainter painter(this);
  qreal radius = 3;
  if (!picture_.empty()) {
    const QPixmap& picture = Picture();
    painter.drawPixmap(QPoint(kPictureInset, kPictureInset), picture);
    // The mark follows the picture's rounded corners.
    radius = std::max<qreal>(radius, std::min(painted_size_.width(), painted_size_.height()) / 5.0);
  }
  // Black from 2 to 7 pixels inside the edge, white from 3 to 6.
  if (hasFocus()) PaintFocusMark(painter, QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), radius, 3);
}

namespace {

// The thinner mark of options and check boxes: around the caption, clear
// of its letters, inside the widget and clear of the indicator, which
// stays as it is (a check box's caption starts nearer its indicator than
// an option's: the ring's black edge reaches 1.5 pixels out of its line).
void PaintCaptionMark(QWidget* w, const QStyleOptionButton& option, QStyle::SubElement caption_rect,
                      QStyle::SubElement indicator_rect) {
  // The ring is the caption rect widened by 1.5 pixels each side and 0.5 above and below. It is
  // cut to the widget's rect inset by 1.5, then its left edge is pushed at least 1.5 pixels past
  // the indicator's right edge.
  const QRectF caption = w->style()->subElementRect(caption_rect, &option, w);
  const QRectF indicator = w->style()->subElementRect(indicator_rect, &option, w);
  QRectF ring =
      caption.adjusted(-1.5, -0.5, 1.5, 0.5) & QRectF(w->rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  ring.setLeft(std::max(ring.left(), indicator.right() + 1.5));
  QPainter painter(w);
  PaintFocusMark(painter, ring, 2, 1);
}

}  // namespace

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

// initStyleOption fills in the option the style needs to compute the caption and indicator rects.
void OptionButton::paintEvent(QPaintEvent* event) {
  QRadioButton::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintCaptionMark(this, option, QStyle::SE_RadioButtonFocusRect, QStyle::SE_RadioButtonIndicator);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

void CheckBox::paintEvent(QPaintEvent* event) {
  QCheckBox::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintCaptionMark(this, option, QStyle::SE_CheckBoxFocusRect, QStyle::SE_CheckBoxIndicator);
}

GridWidget::GridWidget(QWidget* parent) : QFrame(parent) {}

// The grid is taken by value and moved in, so the widget paints from a copy it owns.
void GridWidget::SetGrid(std::vector<std::vector<forms::Cell>> grid) {
  grid_ = std::move(grid);
  update();
}

void GridWidget::SetPicture(std::string key) {
  picture_ = std::move(key);
  update();
}

// Swapping the source between beginResetModel and endResetModel makes attached views drop every
// row they cached and ask again.
void LinesModel::Reset(int count, std::function<QString(int)> line) {
  beginResetModel();
  rows_ = count;
  line_ = std::move(line);
  endResetModel();
}

// A valid parent has no children, so the model is a flat list.
int LinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// Nothing is cached: every display or edit request calls line_ again. Rows past the count, a
// missing source and other roles give an empty QVariant.
QVariant LinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || !line_) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return line_(index.row());
}

// The model is parented to the widget, so Qt deletes it with the widget.
ListWidget::ListWidget(QWidget* parent) : QListView(parent), lines_(new LinesModel(this)) {
  setModel(lines_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!setting_ && CurrentRowChanged) CurrentRowChanged(current.row());
          });
}

// A reset moves the current index. setting_ keeps that move from being reported as a user's move.
void ListWidget::SetLines(int count, std::function<QString(int)> line) {
  setting_ = true;
  lines_->Reset(count, std::move(line));
  setting_ = false;
}

int ListWidget::Count() const { return lines_->rowCount(); }

QString ListWidget::Line(int row) const { return lines_->data(lines_->index(row)).toString(); }

int ListWidget::CurrentRow() const { return currentIndex().row(); }

// Any row outside 0..Count()-1 clears both the current index and the selection, not just -1.
void ListWidget::SetCurrentRow(int row) {
  setting_ = true;
  if (row < 0 || row >= Count()) {
    setCurrentIndex(QModelIndex());
    clearSelection();
  } else {
    setCurrentIndex(lines_->index(row));
  }
  setting_ = false;
}

QRect ListWidget::LineRect(int row) const { return visualRect(lines_->index(row)); }

// Shrinks one pixel at a time and stops at `smallest` even if the text still does not fit. A font
// at or below `smallest` comes back unchanged. So does one sized in points, whose pixelSize is -1.
QFont ShrunkToFit(QFont font, int smallest, const std::function<bool(const QFont&)>& fits) {
  while (font.pixelSize() > smallest && !fits(font)) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

// Drops trailing rows whose every cell is a space; an empty row counts as blank. Five rows with
// the last two blank give 3, and an all-blank grid gives 0.
int PrintedRows(const std::vector<std::vector<forms::Cell>>& grid) {
  int rows = static_cast<int>(grid.size());
  auto blank = [](const std::vector<forms::Cell>& row) {
    return std::all_of(row.begin(), row.end(), [](const forms::Cell& c) { return c.ch == U' '; });
  };
  while (rows > 0 && blank(grid[static_cast<size_t>(rows) - 1])) --rows;
  return rows;
}

// Fits printed rows × line height into the contents height, going down to 6 pixels at most. With
// 10 rows and 150 pixels of room, a font whose line height is 16 (160) is shrunk until its height
// is at most 15. With no printed rows, the font is kept as it is.
QFont GridWidget::PaintFont() const {
  QFont regular = font();
  regular.setBold(false);
  const int rows = PrintedRows(grid_);
  const int room = contentsRect().height();
  return ShrunkToFit(regular, 6,
                     [&](const QFont& f) { return rows * QFontMetrics(f).height() <= room; });
}

// The picture is painted again on every paint, with no cache. Clipping to the contents keeps the
// cells and picture off the frame's border, and rows below the box are cut off.
void GridWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect area = contentsRect();
  painter.setClipRect(area);
  if (!picture_.empty()) {
    painter.drawPixmap(area.topLeft(), PaintPicture(picture_, area.size(), devicePixelRatioF()));
  }

  // Every character advances by the regular face's width, so bold cells
  // keep the columns of the fixed-pitch grid in line.
  QFont regular = PaintFont();
  QFont bold = regular;
  bold.setBold(true);
  const QFontMetrics metrics(regular);
  int y = area.top();
  for (const auto& row : grid_) {
    int x = area.left();
    for (const forms::Cell& cell : row) {
      // One UCS-4 code point gives one or two UTF-16 units.
      const QString ch = QString::fromUcs4(&cell.ch, 1);
      if (cell.ch != U' ') {
        painter.setFont(cell.bold ? bold : regular);
        painter.setPen(ToQColor(cell.fore));
        painter.drawText(x, y + metrics.ascent(), ch);
      }
      // Spaces are skipped when drawing but still advance x, so later cells keep their columns.
      x += metrics.horizontalAdvance(ch);
    }
    y += metrics.height();
  }
}

// The label fills its own background, which hides the frame line behind the title. It passes mouse
// events through to whatever lies under it, and stays hidden until a title that is not empty
// arrives.
FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {
  title_ = new QLabel(this);
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setAutoFillBackground(true);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  title_->hide();
}

// An empty title hides the label, and paintEvent then draws the line at the very top.
void FrameWidget::SetTitle(const QString& title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  PlaceTitle();
  update();
}

QString FrameWidget::Title() const { return title_->text(); }

// The label is one line high and 4 pixels wider than the text (the text is centred in it), placed
// 6 pixels in from the left at the top.
void FrameWidget::PlaceTitle() {
  const QFontMetrics metrics(font());
  constexpr int kIndent = 6;
  title_->setGeometry(kIndent, 0, metrics.horizontalAdvance(title_->text()) + 4, metrics.height());
  title_->raise();
}

// Children added later would stack above the label, so each addition raises it again. The null
// check is there because ChildAdded arrives while the constructor is still creating the label,
// before title_ is set.
void FrameWidget::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (title_ != nullptr && event->added() && event->child() != title_) title_->raise();
}

// A new font changes the text's size, so the label is resized.
void FrameWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceTitle();
}

// With a title, the line starts half the title's height down, so it runs through the title's
// middle.
void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = title_->isHidden() ? 0 : title_->height() / 2;
  const QRect line(0, top, width() - 2, height() - top - 2);
  // Etched: a dark line with a light one beside it.
  painter.setPen(palette().color(QPalette::Light));
  // The light copy is offset by one pixel and drawn first; the dark line goes over it, giving the
  // etched look.
  painter.drawRect(line.translated(1, 1));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(line);
}

// Passing mouse events through keeps a line drawn over controls from catching their clicks.
LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::SetLine(QPoint from, QPoint to, bool dashed) {
  from_ = from;
  to_ = to;
  dashed_ = dashed;
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      QPen(palette().color(QPalette::WindowText), 1, dashed_ ? Qt::DashLine : Qt::SolidLine));
  painter.drawLine(from_, to_);
}

}  // namespace kav34::qt
