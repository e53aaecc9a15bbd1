#include "ui/qt/bindings.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <array>

#include "core/text.h"
#include "ui/forms/runtime.h"
#include "ui/qt/chart_widget.h"
#include "ui/qt/pictures.h"
#include "ui/qt/table_widget.h"
#include "ui/qt/widgets.h"

namespace kav34::qt {

using forms::Control;
using forms::ControlKind;
using forms::Prop;

void Binding::Send(const std::function<void()>& action) const { host_.Deliver(Widget(), action); }

void Binding::Place() {
  const Control& c = Model();
  Widget()->setGeometry(TwipsToPixels(c.Left()), TwipsToPixels(c.Top()), TwipsToPixels(c.Width()),
                        TwipsToPixels(c.Height()));
}

void Binding::ShowFont() { Widget()->setFont(ToQFont(Model().GetFont())); }

void Binding::ShowToolTip() { Widget()->setToolTip(ToQString(Model().ToolTip())); }

void Binding::ShowDefaultCursor() { Widget()->unsetCursor(); }

namespace {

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

// The sunken panel of the designs; a plain box would take the fore colour
// and turn every red or blue caption's border red or blue.
void ShowBorder(QFrame* frame, bool border) {
  frame->setFrameStyle(border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
}

// The room the style leaves a button's caption.
QRect CaptionRoom(QWidget* button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(button);
  return button->style()->subElementRect(contents, &option, button);
}

// The designed font, or a smaller one (down to three fifths of it) where the
// text would not fit `room`: on one line unless it `wraps`. The fonts here
// are not the ones the windows were designed with; places and sizes stay as
// designed. A picture takes the place of the text.
void FitText(const Control& c, QWidget* w, const QRect& room, bool wraps = false) {
  if (!c.Picture().empty()) return;
  const QFont designed = ToQFont(c.GetFont());
  const QString text = ToQString(c.Text());
  const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 5, [&](const QFont& f) {
    if (text.isEmpty()) return true;
    const QFontMetrics metrics(f);
    if (wraps) {
      return metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text)
                 .height() <= room.height();
    }
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
  });
  if (w->font() != font) w->setFont(font);
}

class LabelBinding : public BindingOf<forms::Label, QLabel> {
 public:
  LabelBinding(BindingHost& host, forms::Label& model, QWidget* parent)
      : BindingOf(host, model, new QLabel(parent)) {
    widget_->setTextFormat(Qt::PlainText);
  }

  void Place() override {
    Binding::Place();
    ShowBorder(widget_, model_.Border());
  }

  void ShowText() override {
    // Captions wrap only where the design left room for a second line, so
    // a slightly wider glyph never pushes a one-line caption out of view;
    // a message meant to wrap wraps whatever its height.
    const bool one_line =
        !model_.WordWrap() &&
        (model_.ElidesMiddle() ||
         widget_->height() < 2 * QFontMetrics(ToQFont(model_.GetFont())).lineSpacing());
    widget_->setWordWrap(!one_line);
    // A one-line caption sits in the middle of its height, level with the
    // text of a box beside it.
    widget_->setAlignment(ToAlignment(model_.Alignment()) |
                          (one_line ? Qt::AlignVCenter : Qt::AlignTop));
    if (!model_.ElidesMiddle()) FitText(model_, widget_, TextRoom(), widget_->wordWrap());
    if (model_.Picture().empty()) ShowCaption();
  }

  void ShowPicture() override {
    const std::string& key = model_.Picture();
    if (key.empty()) {
      ShowCaption();
    } else {
      widget_->setPixmap(
          PaintPicture(key, widget_->contentsRect().size(), widget_->devicePixelRatioF()));
    }
  }

  void ShowToolTip() override {
    if (model_.Picture().empty()) {
      ShowCaption();
    } else {
      Binding::ShowToolTip();
    }
  }

  bool FillsBackground() const override { return !model_.Transparent(); }
  bool Passive() const override { return true; }

  // A label's picture is painted for its screen's pixel ratio (buttons and
  // picture boxes paint theirs as they draw).
  void ScreenChanged() override {
    if (!model_.Picture().empty()) ShowPicture();
  }

 private:
  QRect TextRoom() const {
    return widget_->contentsRect().marginsRemoved(widget_->contentsMargins());
  }

  // The caption, its middle left out when it must (with the whole caption
  // as the tooltip).
  void ShowCaption() {
    const QString text = ToQString(model_.Text());
    QString tooltip = ToQString(model_.ToolTip());
    if (!model_.ElidesMiddle()) {
      widget_->setText(text);
      // A message whose lines outgrow the label even in the smallest face
      // is offered whole as the tooltip.
      if (model_.WordWrap() && tooltip.isEmpty()) {
        const QRect room = TextRoom();
        const QRect need = widget_->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                               Qt::TextWordWrap, text);
        if (need.height() > room.height() || need.width() > room.width()) tooltip = text;
      }
      widget_->setToolTip(tooltip);
      return;
    }
    // A message too long for the label: first a smaller face (down to three
    // quarters of the designed one), then its middle left out.
    const int room = widget_->contentsRect().width() - 2 * widget_->margin();
    const QFont designed = ToQFont(model_.GetFont());
    const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 4, [&](const QFont& f) {
      return QFontMetrics(f).horizontalAdvance(text) <= room;
    });
    widget_->setFont(font);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > room) {
      widget_->setText(metrics.elidedText(text, Qt::ElideMiddle, room));
      if (tooltip.isEmpty()) tooltip = text;
    } else {
      widget_->setText(text);
    }
    widget_->setToolTip(tooltip);
  }
};

class TextBoxBinding : public BindingOf<forms::TextBox, QLineEdit> {
 public:
  TextBoxBinding(BindingHost& host, forms::TextBox& model, QWidget* parent)
      : BindingOf(host, model, new QLineEdit(parent)) {
    // Every edit goes through the model; menus and drops would bypass it.
    widget_->setContextMenuPolicy(Qt::NoContextMenu);
    widget_->setAcceptDrops(false);
    const auto caret_moved = Input([this] {
      const QString text = widget_->text();
      const int start =
          widget_->hasSelectedText() ? widget_->selectionStart() : widget_->cursorPosition();
      const int end = start + static_cast<int>(widget_->selectedText().size());
      const int first = CharacterOffset(text, start);
      model_.UserSelect(first, CharacterOffset(text, end) - first);
    });
    QObject::connect(widget_, &QLineEdit::cursorPositionChanged, host.Receiver(), caret_moved);
    QObject::connect(widget_, &QLineEdit::selectionChanged, host.Receiver(), caret_moved);
  }

  void Place() override {
    Binding::Place();
    widget_->setFrame(model_.Border());
  }

  void ShowText() override {
    // The box's frame and its inner margins.
    FitText(model_, widget_, widget_->rect().adjusted(3, 2, -3, -2));
    widget_->setAlignment(ToAlignment(model_.Alignment()) | Qt::AlignVCenter);
    const QString text = ToQString(model_.Text());
    if (widget_->text() != text) widget_->setText(text);
    ShowCaret();
  }

  void Show(Prop prop) override {
    if (prop == Prop::kSelection) ShowCaret();
  }

  void ShowDefaultCursor() override { widget_->setCursor(Qt::IBeamCursor); }

  // A middle click would paste the X selection straight into the line edit.
  bool KeepsMouse(const QMouseEvent& mouse) const override {
    return mouse.button() == Qt::MiddleButton;
  }

  bool OnKey(const QKeyEvent& event) override;

  bool OnInputMethod(const QInputMethodEvent& event) override {
    // The line edit shows what is being composed, but only the model
    // changes the text: the composed characters arrive as keys.
    host_.Quietly([&] {
      QInputMethodEvent preedit(event.preeditString(), event.attributes());
      QCoreApplication::sendEvent(widget_, &preedit);
    });
    Type(CodePoints(ToUtf8(event.commitString())));
    return true;
  }

 private:
  void ShowCaret() {
    const QString text = widget_->text();
    const int start = Utf16Offset(text, model_.SelStart());
    const int end = Utf16Offset(text, model_.SelStart() + model_.SelLength());
    if (end > start) {
      widget_->setSelection(start, end - start);
    } else {
      widget_->setCursorPosition(start);
    }
  }

  void Type(std::u32string codes) const {
    if (codes.empty()) return;
    Send([this, codes] {
      for (char32_t code : codes) model_.UserKey(code);
    });
  }

  // Puts the caret where `position` says, selecting nothing.
  void MoveCaret(int (*position)(const forms::TextBox&)) const {
    Send([this, position] { model_.UserSelect(position(model_), 0); });
  }
};

bool TextBoxBinding::OnKey(const QKeyEvent& event) {
  using forms::TextBox;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;  // moves the focus between controls
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Type(U"\r");
      return true;
    case Qt::Key_Backspace:
      Type(U"\b");
      return true;
    case Qt::Key_Escape:
      // Held down, it presses the window's cancel button once.
      if (!event.isAutoRepeat()) Type(U"\x1b");
      return true;
    case Qt::Key_Delete:
      Send([this] {
        if (model_.SelLength() == 0) {
          if (model_.SelStart() >= Len(model_.GetText())) return;
          model_.UserSelect(model_.SelStart(), 1);
        }
        model_.UserKey(8);
      });
      return true;
    case Qt::Key_Left:
      MoveCaret(
          [](const TextBox& b) { return b.SelLength() > 0 ? b.SelStart() : b.SelStart() - 1; });
      return true;
    case Qt::Key_Right:
      MoveCaret([](const TextBox& b) { return b.SelStart() + std::max(b.SelLength(), 1); });
      return true;
    case Qt::Key_Home:
      MoveCaret([](const TextBox&) { return 0; });
      return true;
    case Qt::Key_End:
      MoveCaret([](const TextBox& b) { return Len(b.GetText()); });
      return true;
    default:
      break;
  }
  const Qt::KeyboardModifiers held =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::ControlModifier) {
    switch (event.key()) {
      case Qt::Key_C:
        return false;  // copying leaves the text alone
      case Qt::Key_A:
        Send([this] { model_.UserSelect(0, Len(model_.GetText())); });
        return true;
      case Qt::Key_V:
        // Pasted text is typed, so the box's key filter sees every character.
        Type(CodePoints(ToUtf8(QGuiApplication::clipboard()->text())));
        return true;
      default:
        return true;
    }
  }
  if (held != Qt::NoModifier) return true;
  std::u32string codes;
  for (char32_t ch : CodePoints(ToUtf8(event.text()))) {
    if (ch >= 32 && ch != 127) codes += ch;
  }
  Type(codes);
  return true;
}

// Command and option buttons and check boxes.
template <class M, class W>
class ButtonBinding : public BindingOf<M, W> {
 public:
  // Buttons tell the model through their clicked signal.
  std::optional<bool> OwnPress(QObject*, QPoint, int) override { return false; }

 protected:
  ButtonBinding(BindingHost& host, M& model, W* button) : BindingOf<M, W>(host, model, button) {
    // The model's UserClick raises MouseDown and Click itself.
    QObject::connect(button, &QAbstractButton::clicked, host.Receiver(),
                     this->Input([this] { this->model_.UserClick(); }));
  }
};

class CommandButtonBinding : public ButtonBinding<forms::CommandButton, Button> {
 public:
  CommandButtonBinding(BindingHost& host, forms::CommandButton& model, QWidget* parent)
      : ButtonBinding(host, model, new Button(parent)) {}

  void ShowText() override {
    FitText(model_, widget_, CaptionRoom(widget_, QStyle::SE_PushButtonContents));
    ShowPicture();
  }

  // A picture is the whole face of the button, its word included.
  void ShowPicture() override {
    const std::string& key = model_.Picture();
    widget_->SetPicture(key);
    widget_->setText(key.empty() ? ToQString(model_.Text()) : QString());
  }

  bool FillsBackground() const override { return false; }
};

// An option or check box in its frame's colour lets the frame's title show
// through; one of its own colour paints it.
bool BackDiffersFromContainer(const Control& c) {
  const Control* container = c.Container();
  const forms::Colour container_back =
      container != nullptr ? container->BackColor() : c.Owner().BackColor();
  return c.BackColor() != container_back;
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

class OptionButtonBinding : public ButtonBinding<forms::OptionButton, OptionButton> {
 public:
  OptionButtonBinding(BindingHost& host, forms::OptionButton& model, QWidget* parent)
      : ButtonBinding(host, model, new OptionButton(parent)) {
    GroupIn(parent)->addButton(widget_);
  }

  void ShowText() override {
    FitText(model_, widget_, CaptionRoom(widget_, QStyle::SE_RadioButtonContents));
    widget_->setText(ToQString(model_.Text()));
  }

  void Show(Prop prop) override {
    if (prop == Prop::kValue || prop == Prop::kRange) SetChecked(widget_, model_.Value());
  }

  bool FillsBackground() const override { return BackDiffersFromContainer(model_); }
};

class CheckBoxBinding : public ButtonBinding<forms::CheckBox, CheckBox> {
 public:
  CheckBoxBinding(BindingHost& host, forms::CheckBox& model, QWidget* parent)
      : ButtonBinding(host, model, new CheckBox(parent)) {}

  void ShowText() override {
    FitText(model_, widget_, CaptionRoom(widget_, QStyle::SE_CheckBoxContents));
    widget_->setText(ToQString(model_.Text()));
  }

  void Show(Prop prop) override {
    if (prop == Prop::kValue) widget_->setChecked(model_.Value());
  }

  bool FillsBackground() const override { return BackDiffersFromContainer(model_); }
};

class ListBinding : public BindingOf<forms::ListBox, ListWidget> {
 public:
  ListBinding(BindingHost& host, forms::ListBox& model, QWidget* parent)
      : BindingOf(host, model, new ListWidget(parent)) {
    // Presses on the lines arrive at the viewport.
    host.Watch(widget_->viewport(), *this);
    widget_->viewport()->setMouseTracking(true);
    // Presses are the model's; what moves the current line here is the keyboard.
    widget_->CurrentRowChanged = Input<int>([this](int row) { model_.SetListIndex(row); });
  }
  // The widget may outlive this binding (it goes when the event loop next
  // runs): it must not ask the model, which goes first, for a line.
  ~ListBinding() override {
    if (list_) list_->SetLines(0, {});
  }

  void Show(Prop prop) override {
    if (prop == Prop::kItems) {
      ShowLines();
    } else if (prop == Prop::kListIndex) {
      widget_->SetCurrentRow(model_.ListIndex());
    }
  }

  // The model has no double click: a list must not take it for a second
  // press.
  bool KeepsMouse(const QMouseEvent&) const override { return true; }

  std::optional<bool> OwnPress(QObject* watched, QPoint at, int button) override {
    if (watched != widget_->viewport()) return false;
    // The model picks the line; the list shows it when told.
    const int row = widget_->indexAt(at).row();
    Send([this, row, button] {
      if (row >= 0) {
        model_.UserPressLine(row, button);
      } else {
        model_.UserMouseDown(button);
      }
    });
    return true;
  }

 private:
  void ShowLines() {
    // Prose wraps (its lines then differ in height); a table's lines are one
    // line high each and the face fits the widest.
    widget_->setWordWrap(model_.WrapsLines());
    widget_->setUniformItemSizes(!model_.WrapsLines());
    // Each line becomes Qt's text only when it is painted: a list of
    // thousands of lines costs what its visible lines cost. The model's lines
    // change only through kItems, which comes here again.
    const forms::ListBox* model = &model_;
    widget_->SetLines(model_.ListCount(), [model](int row) {
      return row < model->ListCount() ? ToQString(model->Item(row)) : QString();
    });
    widget_->SetCurrentRow(model_.ListIndex());
    if (!model_.WrapsLines()) FitLines();
  }

  QPointer<ListWidget> list_{widget_};

  // The designed font, or a smaller one where the widest lines would not
  // fit.
  void FitLines() {
    // The widest lines by their characters (a full-width one counts twice);
    // only these few are measured, so a list of thousands of lines costs
    // little.
    const std::vector<std::string>& items = model_.Items();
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
    // The viewport's own size is only known once the list is shown: the
    // room is the list's inside less a vertical scroll bar.
    const int room = widget_->width() - 2 * widget_->frameWidth() -
                     widget_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget_) -
                     4;
    const QFont designed = ToQFont(model_.GetFont());
    const QFont font = ShrunkToFit(designed, designed.pixelSize() * 3 / 5, [&](const QFont& f) {
      const QFontMetrics metrics(f);
      for (size_t i = 0; i < measured; ++i) {
        if (metrics.horizontalAdvance(ToQString(*widths[i].second)) > room) return false;
      }
      return true;
    });
    if (widget_->font() != font) widget_->setFont(font);
  }
};

class PictureBoxBinding : public BindingOf<forms::PictureBox, GridWidget> {
 public:
  PictureBoxBinding(BindingHost& host, forms::PictureBox& model, QWidget* parent)
      : BindingOf(host, model, new GridWidget(parent)) {}

  void Place() override {
    Binding::Place();
    ShowBorder(widget_, model_.Border());
  }

  // The grid's columns only line up in the fixed-pitch face.
  void ShowFont() override {
    forms::Font font = model_.GetFont();
    font.fixed_pitch = true;
    widget_->setFont(ToQFont(font));
  }

  void ShowPicture() override { widget_->SetPicture(model_.Picture()); }

  void Show(Prop prop) override {
    if (prop == Prop::kGrid) widget_->SetGrid(model_.Grid());
  }

  bool Passive() const override { return true; }
};

// A reversed scroll bar (Min above Max) runs on negated values, so Qt's
// range stays ascending while the thumb still travels from Min to Max.
int ScrollSign(const forms::ScrollBar& bar) { return bar.Min() > bar.Max() ? -1 : 1; }

class ScrollBarBinding : public BindingOf<forms::ScrollBar, QScrollBar> {
 public:
  ScrollBarBinding(BindingHost& host, forms::ScrollBar& model, QWidget* parent)
      : BindingOf(host, model,
                  new QScrollBar(model.Vertical() ? Qt::Vertical : Qt::Horizontal, parent)) {
    QObject::connect(widget_, &QScrollBar::valueChanged, host.Receiver(),
                     Input<int>([this](int v) { model_.UserScroll(v * ScrollSign(model_)); }));
  }

  void Show(Prop prop) override {
    if (prop != Prop::kValue && prop != Prop::kRange) return;
    // The steps have no change notice of their own, so they are read here.
    const int sign = ScrollSign(model_);
    widget_->setRange(sign * model_.Min(), sign * model_.Max());
    widget_->setSingleStep(model_.SmallChange());
    widget_->setPageStep(model_.LargeChange());
    widget_->setValue(sign * model_.Value());
  }

  // Its presses move the thumb: they are no click.
  bool ClicksOnRelease() const override { return false; }
};

class ProgressBarBinding : public BindingOf<forms::ProgressBar, QProgressBar> {
 public:
  ProgressBarBinding(BindingHost& host, forms::ProgressBar& model, QWidget* parent)
      : BindingOf(host, model, new QProgressBar(parent)) {
    widget_->setAlignment(Qt::AlignCenter);
    widget_->setFocusPolicy(Qt::NoFocus);
  }

  void Show(Prop prop) override {
    if (prop != Prop::kValue && prop != Prop::kRange) return;
    if (model_.TotalKnown()) {
      widget_->setRange(model_.Min(), model_.Max());
      widget_->setValue(model_.Value());
      widget_->setTextVisible(true);  // the percentage done
    } else {
      // Qt's busy bar; a percentage of an unknown total would say nothing.
      widget_->setRange(0, 0);
      widget_->setTextVisible(false);
    }
  }

  bool Passive() const override { return true; }
};

class FrameBinding : public BindingOf<forms::Frame, FrameWidget> {
 public:
  FrameBinding(BindingHost& host, forms::Frame& model, QWidget* parent)
      : BindingOf(host, model, new FrameWidget(parent)) {}

  void ShowText() override {
    FitText(model_, widget_, QRect(0, 0, widget_->width() - 12, widget_->height()));
    widget_->SetTitle(ToQString(model_.Text()));
  }

  bool Passive() const override { return true; }
};

class LineBinding : public BindingOf<forms::LineShape, LineWidget> {
 public:
  LineBinding(BindingHost& host, forms::LineShape& model, QWidget* parent)
      : BindingOf(host, model, new LineWidget(parent)) {}

  // The widget is the box around the line, the line drawn across it.
  void Place() override {
    const QPoint from(TwipsToPixels(model_.X1()), TwipsToPixels(model_.Y1()));
    const QPoint to(TwipsToPixels(model_.X2()), TwipsToPixels(model_.Y2()));
    const QRect box = QRect(from, to).normalized();
    widget_->setGeometry(box);
    widget_->SetLine(from - box.topLeft(), to - box.topLeft(), model_.Dashed());
  }

  bool FillsBackground() const override { return false; }
  bool Passive() const override { return true; }
};

class TableBinding : public BindingOf<forms::Table, TableWidget> {
 public:
  TableBinding(BindingHost& host, forms::Table& model, QWidget* parent)
      : BindingOf(host, model, new TableWidget(parent)) {
    widget_->TitleClicked = Input<int>([this](int column) { model_.UserClickTitle(column); });
    widget_->RowPressed = Input<int>([this](int row) { model_.UserPressRow(row); });
  }
  // The widget reads the table's rows where they are, and a closed window's
  // widgets outlive their form until Qt's event loop deletes them.
  ~TableBinding() override { widget_->Detach(); }

  void Show(Prop prop) override {
    if (prop == Prop::kItems) {
      widget_->SetTable(model_);
    } else if (prop == Prop::kListIndex) {
      widget_->SetSelectedRow(model_.SelectedRow());
    }
  }
};

class ChartBinding : public BindingOf<forms::Chart, ChartWidget> {
 public:
  ChartBinding(BindingHost& host, forms::Chart& model, QWidget* parent)
      : BindingOf(host, model, new ChartWidget(parent)) {}

  // A left press on a line's legend entry hides or shows the line.
  std::optional<bool> OwnPress(QObject*, QPoint at, int button) override {
    if (button != 1) return std::nullopt;
    const std::optional<size_t> line = widget_->LegendLineAt(at);
    if (!line) return std::nullopt;
    Send([this, k = *line] { model_.UserToggleLine(k); });
    return true;
  }

  void ShowFont() override {
    Binding::ShowFont();
    widget_->SetTextFont(widget_->font());
  }

  void Show(Prop prop) override {
    if (prop == Prop::kItems) widget_->SetData(model_.Data());
  }

  bool Passive() const override { return true; }
};

using Maker = std::unique_ptr<Binding> (*)(BindingHost&, Control&, QWidget*);

// The one place a control meets its own class: the registry below pairs
// each kind with the binding of its class.
template <class B>
std::unique_ptr<Binding> Make(BindingHost& host, Control& control, QWidget* parent) {
  return std::make_unique<B>(host, static_cast<typename B::ModelType&>(control), parent);
}

constexpr size_t Index(ControlKind kind) { return static_cast<size_t>(kind); }

constexpr auto kMakers = [] {
  std::array<Maker, Index(ControlKind::kCheckBox) + 1> makers{};
  makers[Index(ControlKind::kLabel)] = &Make<LabelBinding>;
  makers[Index(ControlKind::kTextBox)] = &Make<TextBoxBinding>;
  makers[Index(ControlKind::kCommandButton)] = &Make<CommandButtonBinding>;
  makers[Index(ControlKind::kOptionButton)] = &Make<OptionButtonBinding>;
  makers[Index(ControlKind::kListBox)] = &Make<ListBinding>;
  makers[Index(ControlKind::kPictureBox)] = &Make<PictureBoxBinding>;
  makers[Index(ControlKind::kScrollBar)] = &Make<ScrollBarBinding>;
  makers[Index(ControlKind::kFrame)] = &Make<FrameBinding>;
  makers[Index(ControlKind::kLine)] = &Make<LineBinding>;
  makers[Index(ControlKind::kTable)] = &Make<TableBinding>;
  makers[Index(ControlKind::kChart)] = &Make<ChartBinding>;
  makers[Index(ControlKind::kProgressBar)] = &Make<ProgressBarBinding>;
  makers[Index(ControlKind::kCheckBox)] = &Make<CheckBoxBinding>;
  return makers;  // a timer has no widget
}();

}  // namespace

std::unique_ptr<Binding> Bind(BindingHost& host, Control& control, QWidget* parent) {
  const Maker make = kMakers.at(Index(control.Kind()));
  return make != nullptr ? make(host, control, parent) : nullptr;
}

}  // namespace kav34::qt
