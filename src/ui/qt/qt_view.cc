#include "ui/qt/qt_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <algorithm>

#include "core/text.h"
#include "ui/qt/pictures.h"
#include "ui/qt/table_chart.h"
#include "ui/qt/widgets.h"

namespace kav34::qt {
namespace {

using forms::Control;
using forms::ControlKind;
using forms::Prop;

// The font and the geometry come first because the label's wrapping and
// the pictures' sizes depend on them; the range bounds the value.
constexpr Prop kBuildOrder[] = {
    Prop::kFont,    Prop::kGeometry,     Prop::kForeColor, Prop::kBackColor,
    Prop::kRange,   Prop::kValue,        Prop::kItems,     Prop::kListIndex,
    Prop::kText,    Prop::kSelection,    Prop::kPicture,   Prop::kGrid,
    Prop::kToolTip, Prop::kMousePointer, Prop::kEnabled,   Prop::kVisible,
};

class Applying {
 public:
  explicit Applying(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~Applying() { flag_ = saved_; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

Qt::CursorShape ToCursor(forms::MousePointer p) {
  switch (p) {
    case forms::MousePointer::kHourglass:
      return Qt::WaitCursor;
    case forms::MousePointer::kIBeam:
      return Qt::IBeamCursor;
    case forms::MousePointer::kDefault:
      break;
  }
  return Qt::ArrowCursor;
}

Qt::Alignment ToAlignment(forms::Align a) {
  switch (a) {
    case forms::Align::kRight:
      return Qt::AlignRight;
    case forms::Align::kCenter:
      return Qt::AlignHCenter;
    case forms::Align::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

int ButtonCode(Qt::MouseButton b) {
  if (b == Qt::RightButton) return 2;
  if (b == Qt::MiddleButton) return 4;
  return 1;
}

// A reversed scroll bar (Min above Max) runs on negated values, so Qt's
// range stays ascending while the thumb still travels from Min to Max.
int ScrollSign(const forms::ScrollBar& bar) { return bar.Min() > bar.Max() ? -1 : 1; }

// Controls that do nothing with the mouse themselves: their presses belong
// to the model alone and must not fall through to the frame under them.
bool Passive(ControlKind kind) {
  return kind == ControlKind::kLabel || kind == ControlKind::kPictureBox ||
         kind == ControlKind::kFrame || kind == ControlKind::kLine || kind == ControlKind::kChart;
}

// An exclusive group refuses to uncheck its checked button; the model
// decides which option is set, so the group gives way while it is told.
void SetChecked(QAbstractButton* button, bool on) {
  QButtonGroup* group = button->group();
  const bool exclusive = group != nullptr && group->exclusive();
  if (exclusive) group->setExclusive(false);
  button->setChecked(on);
  if (exclusive) group->setExclusive(true);
}

// One group per container, so each frame's options form their own set.
QButtonGroup* GroupIn(QWidget* container) {
  auto* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
  return group != nullptr ? group : new QButtonGroup(container);
}

void DeleteForward(Control& c) {
  auto& box = static_cast<forms::TextBox&>(c);
  if (box.SelLength() == 0) {
    if (box.SelStart() >= Len(box.GetText())) return;
    box.UserSelect(box.SelStart(), 1);
  }
  box.UserKey(8);
}

}  // namespace

QtView::QtView(forms::Application& app) : app_(app) { app_.SetView(this); }

QtView::~QtView() {
  applying_ = true;
  if (app_.GetView() == this) app_.SetView(nullptr);
  if (override_cursor_) QApplication::restoreOverrideCursor();
  controls_.clear();
  widgets_.clear();
  for (auto& [form, window] : windows_) delete window;
}

QWidget* QtView::WindowOf(const forms::Form& form) const {
  auto it = windows_.find(&form);
  return it != windows_.end() ? it->second : nullptr;
}

QWidget* QtView::WidgetOf(const Control& control) const {
  auto it = widgets_.find(&control);
  return it != widgets_.end() ? it->second : nullptr;
}

void QtView::SetInputHooks(std::function<void()> before, std::function<void()> after) {
  before_input_ = std::move(before);
  after_input_ = std::move(after);
}

QWidget* QtView::Build(Control& c) {
  if (QWidget* built = WidgetOf(c)) return built;
  if (c.Kind() == ControlKind::kTimer) return nullptr;
  QWidget* parent = c.Container() != nullptr ? Build(*c.Container()) : nullptr;
  if (parent == nullptr) parent = windows_.at(&c.Owner());

  QWidget* w = nullptr;
  switch (c.Kind()) {
    case ControlKind::kLabel: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      w = label;
      break;
    }
    case ControlKind::kTextBox: {
      auto* edit = new QLineEdit(parent);
      // Every edit goes through the model; menus and drops would bypass it.
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      edit->setAcceptDrops(false);
      auto caret_moved = [this, edit] {
        Deliver(edit, [edit](Control& control) {
          const QString text = edit->text();
          const int start =
              edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
          const int end = start + static_cast<int>(edit->selectedText().size());
          const int first = CharacterOffset(text, start);
          static_cast<forms::TextBox&>(control).UserSelect(first,
                                                           CharacterOffset(text, end) - first);
        });
      };
      connect(edit, &QLineEdit::cursorPositionChanged, this, caret_moved);
      connect(edit, &QLineEdit::selectionChanged, this, caret_moved);
      w = edit;
      break;
    }
    case ControlKind::kCommandButton:
    case ControlKind::kOptionButton: {
      QAbstractButton* button = nullptr;
      if (c.Kind() == ControlKind::kCommandButton) {
        button = new Button(parent);
      } else {
        button = new OptionButton(parent);
        GroupIn(parent)->addButton(button);
      }
      // The model's UserClick raises MouseDown and Click itself.
      connect(button, &QAbstractButton::clicked, this,
              [this, button] { Deliver(button, [](Control& control) { control.UserClick(); }); });
      w = button;
      break;
    }
    case ControlKind::kListBox: {
      auto* list = new ListWidget(parent);
      // Presses on the lines arrive at the viewport.
      list->viewport()->installEventFilter(this);
      list->viewport()->setMouseTracking(true);
      controls_[list->viewport()] = &c;
      // Presses are the model's; what moves the current line here is the keyboard.
      list->CurrentRowChanged = [this, list](int row) {
        Deliver(list, [row](Control& control) {
          static_cast<forms::ListBox&>(control).SetListIndex(row);
        });
      };
      w = list;
      break;
    }
    case ControlKind::kPictureBox:
      w = new GridWidget(parent);
      break;
    case ControlKind::kScrollBar: {
      const bool vertical = static_cast<forms::ScrollBar&>(c).Vertical();
      auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
      connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) {
        Deliver(bar, [v](Control& control) {
          auto& model = static_cast<forms::ScrollBar&>(control);
          model.UserScroll(v * ScrollSign(model));
        });
      });
      w = bar;
      break;
    }
    case ControlKind::kFrame:
      w = new FrameWidget(parent);
      break;
    case ControlKind::kLine:
      w = new LineWidget(parent);
      break;
    case ControlKind::kTable: {
      auto* table = new TableWidget(parent);
      table->TitleClicked = [this, table](int column) {
        Deliver(table, [column](Control& control) {
          static_cast<forms::Table&>(control).UserClickTitle(column);
        });
      };
      table->RowPressed = [this, table](int row) {
        Deliver(table,
                [row](Control& control) { static_cast<forms::Table&>(control).UserPressRow(row); });
      };
      w = table;
      break;
    }
    case ControlKind::kChart:
      w = new ChartWidget(parent);
      break;
    case ControlKind::kTimer:
      return nullptr;
  }
  w->setMouseTracking(true);
  w->installEventFilter(this);
  widgets_[&c] = w;
  controls_[w] = &c;
  return w;
}

void QtView::FormLoaded(forms::Form& form) {
  if (windows_.contains(&form)) return;
  Applying applying(applying_);
  FormWindow* window = new FormWindow;
  windows_[&form] = window;
  // The pointer moving over the window's background reaches the form.
  window->setMouseTracking(true);
  window->installEventFilter(this);
  for (Control* c : form.Controls()) Build(*c);
  for (Prop p : {Prop::kText, Prop::kGeometry, Prop::kBackColor, Prop::kMousePointer})
    ApplyForm(form, p);
  for (Control* c : form.Controls()) {
    if (QWidget* w = WidgetOf(*c)) {
      for (Prop p : kBuildOrder) Apply(*c, w, p);
    }
  }
  if (Control* focused = app_.Focused(); focused != nullptr && &focused->Owner() == &form) {
    if (QWidget* w = WidgetOf(*focused)) w->setFocus(Qt::OtherFocusReason);
  }
  ApplyForm(form, Prop::kVisible);
}

void QtView::FormUnloading(forms::Form& form) {
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  Applying applying(applying_);
  FormWindow* window = it->second;
  windows_.erase(it);
  std::erase_if(controls_, [&form](const auto& entry) { return &entry.second->Owner() == &form; });
  std::erase_if(widgets_, [&form](const auto& entry) { return &entry.first->Owner() == &form; });
  pressed_ = nullptr;
  // The form may unload from inside one of its own widgets' signals, so the
  // widgets go when control returns to the event loop.
  window->hide();
  window->deleteLater();
}

void QtView::Changed(forms::Form& form, Control* control, Prop prop) {
  // A form still being constructed is applied as a whole by FormLoaded.
  if (!windows_.contains(&form)) return;
  Applying applying(applying_);
  if (control == nullptr) {
    ApplyForm(form, prop);
  } else if (QWidget* w = WidgetOf(*control)) {
    Apply(*control, w, prop);
  }
}

void QtView::Balloon(Control& control, const std::string& text) {
  QWidget* w = WidgetOf(control);
  if (w == nullptr || !w->isVisible()) return;
  // Under the control, where the eye is while typing; gone after a while
  // or at the next key.
  constexpr int kBalloonMs = 5000;
  QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), ToQString(text), w, QRect(),
                     kBalloonMs);
}

std::optional<bool> QtView::AskYesNo(forms::Form& owner, const std::string& text) {
  QMessageBox box(QMessageBox::Question, ToQString(owner.Caption()), ToQString(text),
                  QMessageBox::NoButton, WindowOf(owner));
  QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<std::string> QtView::AskSaveFile(forms::Form& owner, const std::string& title,
                                               const std::string& suggested) {
  const QString path = QFileDialog::getSaveFileName(
      WindowOf(owner), ToQString(title), ToQString(suggested), QStringLiteral("CSV (*.csv)"));
  return ToUtf8(path);
}

void QtView::FocusChanged(Control* control) {
  QWidget* w = control != nullptr ? WidgetOf(*control) : nullptr;
  if (w == nullptr) return;
  Applying applying(applying_);
  // Focus before activation: an activated window hands the focus to its
  // focus widget, which is then already the right one.
  w->setFocus(Qt::OtherFocusReason);
  QWidget* window = w->window();
  if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
}

void QtView::GlobalPointerChanged(forms::MousePointer pointer) {
  if (override_cursor_) QApplication::restoreOverrideCursor();
  override_cursor_ = pointer != forms::MousePointer::kDefault;
  if (override_cursor_) QApplication::setOverrideCursor(ToCursor(pointer));
}

void QtView::ApplyForm(forms::Form& form, Prop prop) {
  FormWindow* w = windows_.at(&form);
  switch (prop) {
    case Prop::kText:
      w->setWindowTitle(ToQString(form.Caption()));
      break;
    case Prop::kGeometry:
      w->move(TwipsToPixels(form.Left()), TwipsToPixels(form.Top()));
      // The designed controls fill a form's whole width and height, so that
      // is the inside of the window; the window manager adds its frame.
      w->setFixedSize(std::max(1, TwipsToPixels(form.Width())),
                      std::max(1, TwipsToPixels(form.Height())));
      break;
    case Prop::kBackColor: {
      QPalette palette = w->palette();
      palette.setColor(QPalette::Window, ToQColor(form.BackColor()));
      w->setPalette(palette);
      w->setAutoFillBackground(true);
      break;
    }
    case Prop::kMousePointer:
      if (form.Pointer() == forms::MousePointer::kDefault) {
        w->unsetCursor();
      } else {
        w->setCursor(ToCursor(form.Pointer()));
      }
      break;
    case Prop::kVisible:
      // Shown again after the user minimised it: back on the screen.
      if (form.Visible() && w->isMinimized()) {
        w->showNormal();
        w->raise();
      } else {
        w->setVisible(form.Visible());
      }
      break;
    default:
      break;
  }
}

void QtView::Apply(Control& c, QWidget* w, Prop prop) {
  const QSignalBlocker blocker(w);
  switch (prop) {
    case Prop::kGeometry:
      if (c.Kind() == ControlKind::kLine) {
        const auto& line = static_cast<const forms::LineShape&>(c);
        const QPoint from(TwipsToPixels(line.X1()), TwipsToPixels(line.Y1()));
        const QPoint to(TwipsToPixels(line.X2()), TwipsToPixels(line.Y2()));
        const QRect box = QRect(from, to).normalized();
        w->setGeometry(box);
        static_cast<LineWidget*>(w)->SetLine(from - box.topLeft(), to - box.topLeft(),
                                             line.Dashed());
        break;
      }
      w->setGeometry(TwipsToPixels(c.Left()), TwipsToPixels(c.Top()), TwipsToPixels(c.Width()),
                     TwipsToPixels(c.Height()));
      if (c.Kind() == ControlKind::kLabel || c.Kind() == ControlKind::kPictureBox) {
        // The sunken panel of the designs; a plain box would take the fore
        // colour and turn every red or blue caption's border red or blue.
        static_cast<QFrame*>(w)->setFrameStyle(c.Border() ? QFrame::WinPanel | QFrame::Sunken
                                                          : QFrame::NoFrame);
      } else if (c.Kind() == ControlKind::kTextBox) {
        static_cast<QLineEdit*>(w)->setFrame(c.Border());
      }
      ApplyText(c, w);
      ApplyPicture(c, w);
      break;
    case Prop::kVisible:
      w->setHidden(!c.Visible());
      break;
    case Prop::kEnabled:
      w->setEnabled(c.Enabled());
      break;
    case Prop::kForeColor:
    case Prop::kBackColor:
      ApplyColours(c, w);
      break;
    case Prop::kFont: {
      forms::Font font = c.GetFont();
      // The grid's columns only line up in the fixed-pitch face.
      if (c.Kind() == ControlKind::kPictureBox) font.fixed_pitch = true;
      w->setFont(ToQFont(font));
      if (c.Kind() == ControlKind::kChart) static_cast<ChartWidget*>(w)->SetTextFont(w->font());
      ApplyText(c, w);
      break;
    }
    case Prop::kToolTip:
      if (c.Kind() == ControlKind::kLabel && c.Picture().empty()) {
        ShowLabelText(c, static_cast<QLabel*>(w));
      } else {
        w->setToolTip(ToQString(c.ToolTip()));
      }
      break;
    case Prop::kText:
      ApplyText(c, w);
      break;
    case Prop::kPicture:
      ApplyPicture(c, w);
      break;
    case Prop::kSelection:
      ApplyCaret(c, w);
      break;
    case Prop::kItems:
      if (c.Kind() == ControlKind::kListBox) {
        auto* list = static_cast<ListWidget*>(w);
        const auto& model = static_cast<forms::ListBox&>(c);
        // Prose wraps (its lines then differ in height); a table's lines
        // are one line high each and the face fits the widest.
        list->setWordWrap(model.WrapsLines());
        list->setUniformItemSizes(!model.WrapsLines());
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(model.Items().size()));
        for (const std::string& item : model.Items()) lines.append(ToQString(item));
        list->SetLines(lines);
        list->SetCurrentRow(model.ListIndex());
        if (!model.WrapsLines()) FitList(c, list);
      } else if (c.Kind() == ControlKind::kTable) {
        static_cast<TableWidget*>(w)->SetTable(static_cast<forms::Table&>(c));
      } else if (c.Kind() == ControlKind::kChart) {
        static_cast<ChartWidget*>(w)->SetData(static_cast<forms::Chart&>(c).Data());
      }
      break;
    case Prop::kListIndex:
      if (c.Kind() == ControlKind::kListBox) {
        static_cast<ListWidget*>(w)->SetCurrentRow(static_cast<forms::ListBox&>(c).ListIndex());
      } else if (c.Kind() == ControlKind::kTable) {
        static_cast<TableWidget*>(w)->SetSelectedRow(static_cast<forms::Table&>(c).SelectedRow());
      }
      break;
    case Prop::kValue:
    case Prop::kRange:
      if (c.Kind() == ControlKind::kOptionButton) {
        SetChecked(static_cast<QAbstractButton*>(w), static_cast<forms::OptionButton&>(c).Value());
      } else if (c.Kind() == ControlKind::kScrollBar) {
        // The steps have no change notice of their own, so they are read here.
        const auto& model = static_cast<forms::ScrollBar&>(c);
        auto* bar = static_cast<QScrollBar*>(w);
        const int sign = ScrollSign(model);
        bar->setRange(sign * model.Min(), sign * model.Max());
        bar->setSingleStep(model.SmallChange());
        bar->setPageStep(model.LargeChange());
        bar->setValue(sign * model.Value());
      }
      break;
    case Prop::kGrid:
      if (c.Kind() == ControlKind::kPictureBox) {
        static_cast<GridWidget*>(w)->SetGrid(static_cast<forms::PictureBox&>(c).Grid());
      }
      break;
    case Prop::kMousePointer:
      if (c.Pointer() != forms::MousePointer::kDefault) {
        w->setCursor(ToCursor(c.Pointer()));
      } else if (c.Kind() == ControlKind::kTextBox) {
        w->setCursor(Qt::IBeamCursor);
      } else {
        w->unsetCursor();
      }
      break;
    case Prop::kLoaded:
      break;
  }
}

void QtView::ApplyText(Control& c, QWidget* w) {
  const QString text = ToQString(c.Text());
  switch (c.Kind()) {
    case ControlKind::kLabel: {
      auto* label = static_cast<QLabel*>(w);
      // Captions wrap only where the design left room for a second line, so
      // a slightly wider glyph never pushes a one-line caption out of view.
      const bool one_line = static_cast<forms::Label&>(c).ElidesMiddle() ||
                            label->height() < 2 * QFontMetrics(ToQFont(c.GetFont())).lineSpacing();
      label->setWordWrap(!one_line);
      // A one-line caption sits in the middle of its height, level with the
      // text of a box beside it.
      label->setAlignment(ToAlignment(c.Alignment()) |
                          (one_line ? Qt::AlignVCenter : Qt::AlignTop));
      FitText(c, w);
      if (c.Picture().empty()) ShowLabelText(c, label);
      break;
    }
    case ControlKind::kTextBox: {
      FitText(c, w);
      auto* edit = static_cast<QLineEdit*>(w);
      edit->setAlignment(ToAlignment(c.Alignment()) | Qt::AlignVCenter);
      if (edit->text() != text) edit->setText(text);
      ApplyCaret(c, w);
      break;
    }
    case ControlKind::kCommandButton:
      FitText(c, w);
      ApplyPicture(c, w);
      break;
    case ControlKind::kOptionButton:
      FitText(c, w);
      static_cast<QRadioButton*>(w)->setText(text);
      break;
    case ControlKind::kFrame:
      FitText(c, w);
      static_cast<FrameWidget*>(w)->SetTitle(text);
      break;
    default:
      break;
  }
}

namespace {

// The room a control's text has in its widget, and whether `text` in
// `font` fits it: on one line unless the label wraps.
bool TextFits(const Control& c, QWidget* w, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QRect room;
  bool wraps = false;
  switch (c.Kind()) {
    case ControlKind::kLabel: {
      auto* label = static_cast<QLabel*>(w);
      room = label->contentsRect().marginsRemoved(label->contentsMargins());
      wraps = label->wordWrap();
      break;
    }
    case ControlKind::kTextBox:
      // The box's frame and its inner margins.
      room = w->rect().adjusted(3, 2, -3, -2);
      break;
    case ControlKind::kCommandButton: {
      QStyleOptionButton option;
      option.initFrom(w);
      room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
      break;
    }
    case ControlKind::kOptionButton: {
      QStyleOptionButton option;
      option.initFrom(w);
      room = w->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, w);
      break;
    }
    case ControlKind::kFrame:
      room = QRect(0, 0, w->width() - 12, w->height());
      break;
    default:
      return true;
  }
  if (wraps) {
    return metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text)
               .height() <= room.height();
  }
  return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

}  // namespace

void QtView::FitList(Control& c, ListWidget* list) {
  // The widest lines by their characters (a full-width one counts twice);
  // only these few are measured, so a list of thousands of lines costs
  // little.
  const std::vector<std::string>& items = static_cast<forms::ListBox&>(c).Items();
  std::vector<std::pair<int, const std::string*>> widths;
  widths.reserve(items.size());
  for (const std::string& item : items) {
    int columns = 0;
    for (unsigned char ch : item) {
      if (ch < 0x80)
        ++columns;
      else if ((ch & 0xC0) != 0x80)
        columns += 2;
    }
    widths.emplace_back(columns, &item);
  }
  constexpr size_t kMeasured = 8;
  const size_t measured = std::min(kMeasured, widths.size());
  std::partial_sort(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(measured),
                    widths.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // The viewport's own size is only known once the list is shown: the room
  // is the list's inside less a vertical scroll bar.
  const int room = list->width() - 2 * list->frameWidth() -
                   list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 4;
  const QFont designed = ToQFont(c.GetFont());
  const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 5, [&](const QFont& f) {
    const QFontMetrics metrics(f);
    for (size_t i = 0; i < measured; ++i) {
      if (metrics.horizontalAdvance(ToQString(*widths[i].second)) > room) return false;
    }
    return true;
  });
  if (list->font() != font) list->setFont(font);
}

void QtView::FitText(Control& c, QWidget* w) {
  const bool has_text = c.Kind() == ControlKind::kLabel || c.Kind() == ControlKind::kTextBox ||
                        c.Kind() == ControlKind::kCommandButton ||
                        c.Kind() == ControlKind::kOptionButton || c.Kind() == ControlKind::kFrame;
  if (!has_text || !c.Picture().empty()) return;
  if (c.Kind() == ControlKind::kLabel && static_cast<forms::Label&>(c).ElidesMiddle()) return;
  // The fonts here are not the ones the windows were designed with: where
  // the designed size does not fit the designed place, a smaller one does
  // (down to three fifths of it); places and sizes stay as designed.
  const QFont designed = ToQFont(c.GetFont());
  const QString text = ToQString(c.Text());
  const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 5, [&](const QFont& f) {
    return text.isEmpty() || TextFits(c, w, f, text);
  });
  if (w->font() != font) w->setFont(font);
}

void QtView::ShowLabelText(Control& c, QLabel* label) {
  const QString text = ToQString(c.Text());
  QString tooltip = ToQString(c.ToolTip());
  if (!static_cast<forms::Label&>(c).ElidesMiddle()) {
    label->setText(text);
    label->setToolTip(tooltip);
    return;
  }
  // A message too long for the label: first a smaller face (down to three
  // quarters of the designed one), then its middle left out.
  const int room = label->contentsRect().width() - 2 * label->margin();
  const QFont designed = ToQFont(c.GetFont());
  const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 4, [&](const QFont& f) {
    return QFontMetrics(f).horizontalAdvance(text) <= room;
  });
  label->setFont(font);
  const QFontMetrics metrics(font);
  if (metrics.horizontalAdvance(text) > room) {
    label->setText(metrics.elidedText(text, Qt::ElideMiddle, room));
    if (tooltip.isEmpty()) tooltip = text;
  } else {
    label->setText(text);
  }
  label->setToolTip(tooltip);
}

void QtView::ApplyPicture(Control& c, QWidget* w) {
  const std::string& key = c.Picture();
  switch (c.Kind()) {
    case ControlKind::kCommandButton: {
      // A picture is the whole face of the button, its word included.
      auto* button = static_cast<Button*>(w);
      button->SetPicture(key);
      button->setText(key.empty() ? ToQString(c.Text()) : QString());
      break;
    }
    case ControlKind::kLabel: {
      auto* label = static_cast<QLabel*>(w);
      if (key.empty()) {
        ShowLabelText(c, label);
      } else {
        label->setPixmap(
            PaintPicture(key, label->contentsRect().size(), label->devicePixelRatioF()));
      }
      break;
    }
    case ControlKind::kPictureBox:
      static_cast<GridWidget*>(w)->SetPicture(key);
      break;
    default:
      break;
  }
}

void QtView::ApplyColours(Control& c, QWidget* w) {
  QPalette palette = w->palette();
  const QColor fore = ToQColor(c.ForeColor());
  const QColor back = ToQColor(c.BackColor());
  // The disabled look keeps the style's greyed text but the control's own
  // background.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, fore);
    }
  }
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    palette.setColor(role, back);
  }
  w->setPalette(palette);
  const bool transparent_label =
      c.Kind() == ControlKind::kLabel && static_cast<forms::Label&>(c).Transparent();
  // An option in its frame's colour lets the frame's title show through.
  const forms::Colour container_back =
      c.Container() != nullptr ? c.Container()->BackColor() : c.Owner().BackColor();
  const bool option_as_frame =
      c.Kind() == ControlKind::kOptionButton && c.BackColor() == container_back;
  w->setAutoFillBackground(c.Kind() != ControlKind::kCommandButton &&
                           c.Kind() != ControlKind::kLine && !transparent_label &&
                           !option_as_frame);
}

void QtView::ApplyCaret(Control& c, QWidget* w) {
  if (c.Kind() != ControlKind::kTextBox) return;
  const auto& box = static_cast<forms::TextBox&>(c);
  auto* edit = static_cast<QLineEdit*>(w);
  const QString text = edit->text();
  const int start = Utf16Offset(text, box.SelStart());
  const int end = Utf16Offset(text, box.SelStart() + box.SelLength());
  if (end > start) {
    edit->setSelection(start, end - start);
  } else {
    edit->setCursorPosition(start);
  }
}

void QtView::Deliver(QObject* source, const Action& action) {
  if (applying_) return;
  if (before_input_) before_input_();
  if (auto it = controls_.find(source); it != controls_.end()) action(*it->second);
  if (after_input_) after_input_();
}

bool QtView::eventFilter(QObject* watched, QEvent* event) {
  if (applying_) return false;
  auto it = controls_.find(watched);
  if (it == controls_.end()) return OnWindowEvent(watched, event);
  const Control& control = *it->second;
  switch (event->type()) {
    case QEvent::FocusIn:
      Deliver(watched, [this](Control& c) { app_.FocusOn(&c); });
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return OnMouse(watched, *it->second, event);
    case QEvent::KeyPress:
      return control.Kind() == ControlKind::kTextBox &&
             OnKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      if (control.Kind() != ControlKind::kTextBox) return false;
      OnInputMethod(watched, static_cast<QInputMethodEvent*>(event));
      return true;
    case QEvent::ScreenChangeInternal:
      // A label's picture is painted for its screen's pixel ratio (buttons
      // and picture boxes paint theirs as they draw).
      if (control.Kind() == ControlKind::kLabel && !control.Picture().empty()) {
        Applying applying(applying_);
        ApplyPicture(*it->second, static_cast<QWidget*>(watched));
      }
      return false;
    default:
      return false;
  }
}

bool QtView::OnWindowEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::Close && type != QEvent::WindowStateChange &&
      type != QEvent::WindowActivate) {
    return false;
  }
  forms::Form* form = nullptr;
  for (forms::Form* f : app_.Forms()) {
    if (WindowOf(*f) == watched) form = f;
  }
  if (form == nullptr) return false;
  // The window manager's close never closes the window by itself: the form
  // decides (a close button's work, END, or nothing).
  if (type == QEvent::Close) event->ignore();
  if (type == QEvent::WindowStateChange) {
    form->UserMinimise(static_cast<QWidget*>(watched)->isMinimized());
    return false;
  }
  if (before_input_) before_input_();
  if (type == QEvent::MouseMove) form->UserMouseMove();
  if (type == QEvent::Close) form->UserClose();
  if (type == QEvent::WindowActivate) form->UserActivate();
  if (after_input_) after_input_();
  return type == QEvent::Close;
}

bool QtView::OnMouse(QObject* watched, Control& control, QEvent* event) {
  // The control is only read here: Deliver may unload it.
  const ControlKind kind = control.Kind();
  const bool passive = Passive(kind);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  // A middle click would paste the X selection straight into the line edit.
  const bool swallow =
      passive || (kind == ControlKind::kTextBox && mouse->button() == Qt::MiddleButton);
  switch (event->type()) {
    case QEvent::MouseMove:
      if (control.MouseMove) Deliver(watched, [](Control& c) { c.UserMouseMove(); });
      return passive;
    case QEvent::MouseButtonPress: {
      // Buttons tell the model through their clicked signal.
      if (kind == ControlKind::kCommandButton || kind == ControlKind::kOptionButton) return false;
      const int button = ButtonCode(mouse->button());
      if (kind == ControlKind::kListBox) {
        auto* list = static_cast<ListWidget*>(WidgetOf(control));
        if (watched != list->viewport()) return false;
        // The model picks the line; the list shows it when told.
        const int row = list->indexAt(at).row();
        Deliver(watched, [row, button](Control& c) {
          auto& model = static_cast<forms::ListBox&>(c);
          if (row >= 0) {
            model.UserPressLine(row, button);
          } else {
            model.UserMouseDown(button);
          }
        });
        return true;
      }
      pressed_ = watched;
      Deliver(watched, [button](Control& c) { c.UserMouseDown(button); });
      return swallow;
    }
    case QEvent::MouseButtonRelease: {
      const bool click = watched == pressed_ && mouse->button() == Qt::LeftButton &&
                         kind != ControlKind::kScrollBar &&
                         static_cast<QWidget*>(watched)->rect().contains(at);
      if (watched == pressed_) pressed_ = nullptr;
      if (click) {
        Deliver(watched, [](Control& c) {
          if (c.Reachable() && c.Click) c.Click();
        });
      }
      return swallow || kind == ControlKind::kListBox;
    }
    default:
      // The model has no double click: lists and passive controls must not
      // take it for a second press.
      return swallow || kind == ControlKind::kListBox;
  }
}

bool QtView::OnKey(QObject* watched, QKeyEvent* event) {
  using forms::TextBox;
  auto type = [this, watched](std::u32string codes) {
    if (codes.empty()) return;
    Deliver(watched, [codes](Control& c) {
      for (char32_t code : codes) static_cast<TextBox&>(c).UserKey(code);
    });
  };
  auto caret = [this, watched](int (*position)(const TextBox&)) {
    Deliver(watched, [position](Control& c) {
      auto& box = static_cast<TextBox&>(c);
      box.UserSelect(position(box), 0);
    });
  };
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;  // moves the focus between controls
    case Qt::Key_Return:
    case Qt::Key_Enter:
      type(U"\r");
      return true;
    case Qt::Key_Backspace:
      type(U"\b");
      return true;
    case Qt::Key_Escape:
      type(U"\x1b");
      return true;
    case Qt::Key_Delete:
      Deliver(watched, DeleteForward);
      return true;
    case Qt::Key_Left:
      caret([](const TextBox& b) { return b.SelLength() > 0 ? b.SelStart() : b.SelStart() - 1; });
      return true;
    case Qt::Key_Right:
      caret([](const TextBox& b) { return b.SelStart() + std::max(b.SelLength(), 1); });
      return true;
    case Qt::Key_Home:
      caret([](const TextBox&) { return 0; });
      return true;
    case Qt::Key_End:
      caret([](const TextBox& b) { return Len(b.GetText()); });
      return true;
    default:
      break;
  }
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_C:
        return false;  // copying leaves the text alone
      case Qt::Key_A:
        Deliver(watched, [](Control& c) {
          auto& box = static_cast<TextBox&>(c);
          box.UserSelect(0, Len(box.GetText()));
        });
        return true;
      case Qt::Key_V:
        // Pasted text is typed, so the box's key filter sees every character.
        type(CodePoints(ToUtf8(QGuiApplication::clipboard()->text())));
        return true;
      default:
        return true;
    }
  }
  if (held != Qt::NoModifier) return true;
  std::u32string codes;
  for (char32_t ch : CodePoints(ToUtf8(event->text()))) {
    if (ch >= 32 && ch != 127) codes += ch;
  }
  type(codes);
  return true;
}

void QtView::OnInputMethod(QObject* watched, QInputMethodEvent* event) {
  // The line edit shows what is being composed, but only the model changes
  // the text: the composed characters arrive as keys.
  {
    Applying applying(applying_);
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QCoreApplication::sendEvent(watched, &preedit);
  }
  const std::u32string codes = CodePoints(ToUtf8(event->commitString()));
  if (codes.empty()) return;
  Deliver(watched, [codes](Control& c) {
    for (char32_t code : codes) static_cast<forms::TextBox&>(c).UserKey(code);
  });
}

QImage GrabForm(QtView& view, const forms::Form& form) {
  QWidget* window = view.WindowOf(form);
  return window != nullptr ? window->grab().toImage() : QImage();
}

}  // namespace kav34::qt
