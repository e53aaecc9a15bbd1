#include "ui/qt/qt_view.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "ui/forms/keyboard.h"
#include "ui/qt/widgets.h"

namespace kav34::qt {
namespace {

using forms::Control;
using forms::Prop;

// The font and the geometry come first because the label's wrapping and
// the pictures' sizes depend on them; the range bounds the value.
constexpr Prop kBuildOrder[] = {
    Prop::kFont,    Prop::kGeometry,       Prop::kForeColor, Prop::kBackColor,    Prop::kRange,
    Prop::kValue,   Prop::kItems,          Prop::kListIndex, Prop::kText,         Prop::kSelection,
    Prop::kPicture, Prop::kGrid,           Prop::kToolTip,   Prop::kMousePointer, Prop::kEnabled,
    Prop::kVisible, Prop::kAccessibleName,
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

// The name falls back to the caption, so a new caption or picture may
// change it too; the widget is told only of a real change.
void ShowAccessibleName(const Control& c, QWidget* w) {
  const QString name = QString::fromStdString(c.AccessibleName());
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

// Esc on its own, which the window's cancel button answers.
bool IsEscape(const QKeyEvent& key) {
  return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

int ButtonCode(Qt::MouseButton b) {
  if (b == Qt::RightButton) return 2;
  if (b == Qt::MiddleButton) return 4;
  return 1;
}

}  // namespace

QtView::QtView(forms::Application& app) : app_(app) { app_.SetView(this); }

QtView::~QtView() {
  applying_ = true;
  if (app_.GetView() == this) app_.SetView(nullptr);
  if (override_cursor_) QApplication::restoreOverrideCursor();
  watched_.clear();
  bindings_.clear();
  for (auto& [form, window] : windows_) delete window;
}

QWidget* QtView::WindowOf(const forms::Form& form) const {
  auto it = windows_.find(&form);
  return it != windows_.end() ? it->second : nullptr;
}

Binding* QtView::Find(const Control& control) const {
  auto it = bindings_.find(&control);
  return it != bindings_.end() ? it->second.get() : nullptr;
}

QWidget* QtView::WidgetOf(const Control& control) const {
  const Binding* binding = Find(control);
  return binding != nullptr ? binding->Widget() : nullptr;
}

void QtView::SetInputHooks(std::function<void()> before, std::function<void()> after) {
  before_input_ = std::move(before);
  after_input_ = std::move(after);
}

namespace {

// Inside a hidden frame (a page not shown): its widget waits until the
// frame is shown, so a window of many pages builds the one it shows.
bool InsideHidden(const Control& c) {
  for (const Control* f = c.Container(); f != nullptr; f = f->Container()) {
    if (!f->Visible()) return true;
  }
  return false;
}

}  // namespace

Binding* QtView::Build(Control& c) {
  if (Binding* built = Find(c)) return built;
  const Binding* container = c.Container() != nullptr ? Build(*c.Container()) : nullptr;
  QWidget* parent = container != nullptr ? container->Widget() : windows_.at(&c.Owner());
  std::unique_ptr<Binding> binding = Bind(*this, c, parent);
  if (binding == nullptr) return nullptr;
  QWidget* w = binding->Widget();
  w->setMouseTracking(true);
  Watch(w, *binding);
  return (bindings_[&c] = std::move(binding)).get();
}

void QtView::Watch(QObject* part, Binding& binding) {
  part->installEventFilter(this);
  watched_[part] = &binding;
}

void QtView::FormLoaded(forms::Form& form) {
  if (windows_.contains(&form)) return;
  Applying applying(applying_);
  FormWindow* window = new FormWindow;
  windows_[&form] = window;
  // The pointer moving over the window's background reaches the form.
  window->setMouseTracking(true);
  window->installEventFilter(this);
  for (Control* c : form.Controls()) {
    if (!InsideHidden(*c)) Build(*c);
  }
  for (Prop p : {Prop::kText, Prop::kGeometry, Prop::kBackColor, Prop::kMousePointer})
    ApplyForm(form, p);
  for (Control* c : form.Controls()) {
    if (Binding* binding = Find(*c)) {
      for (Prop p : kBuildOrder) Apply(*binding, p);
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
  std::erase_if(watched_,
                [&form](const auto& entry) { return &entry.second->Model().Owner() == &form; });
  std::erase_if(bindings_, [&form](const auto& entry) { return &entry.first->Owner() == &form; });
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
  } else if (Binding* binding = Find(*control)) {
    Apply(*binding, prop);
    if (prop == Prop::kVisible && control->Visible()) BuildShown(form);
  }
}

void QtView::BuildShown(forms::Form& form) {
  std::vector<Binding*> built;
  for (Control* c : form.Controls()) {
    if (Find(*c) != nullptr || InsideHidden(*c)) continue;
    if (Binding* binding = Build(*c)) built.push_back(binding);
  }
  for (Binding* binding : built) {
    for (Prop p : kBuildOrder) Apply(*binding, p);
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
  // Qt's own dialog (as the whole program uses, UseProgramLook): in Japanese
  // and the program's colours and font, whatever the desktop's dialog is.
  const QString path = QFileDialog::getSaveFileName(
      WindowOf(owner), ToQString(title), ToQString(suggested), QStringLiteral("CSV (*.csv)"),
      nullptr, QFileDialog::DontUseNativeDialog);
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

void QtView::Apply(Binding& b, Prop prop) {
  const Control& c = b.Model();
  QWidget* w = b.Widget();
  const QSignalBlocker blocker(w);
  switch (prop) {
    case Prop::kGeometry:
      b.Place();
      b.ShowText();
      b.ShowPicture();
      break;
    case Prop::kVisible:
      w->setHidden(!c.Visible());
      break;
    case Prop::kEnabled:
      w->setEnabled(c.Enabled());
      break;
    case Prop::kForeColor:
    case Prop::kBackColor:
      ApplyColours(b);
      break;
    case Prop::kFont:
      b.ShowFont();
      b.ShowText();
      break;
    case Prop::kToolTip:
      b.ShowToolTip();
      break;
    case Prop::kText:
      b.ShowText();
      ShowAccessibleName(c, w);
      break;
    case Prop::kPicture:
      b.ShowPicture();
      ShowAccessibleName(c, w);
      break;
    case Prop::kAccessibleName:
      ShowAccessibleName(c, w);
      break;
    case Prop::kMousePointer:
      if (c.Pointer() != forms::MousePointer::kDefault) {
        w->setCursor(ToCursor(c.Pointer()));
      } else {
        b.ShowDefaultCursor();
      }
      break;
    case Prop::kSelection:
    case Prop::kItems:
    case Prop::kListIndex:
    case Prop::kValue:
    case Prop::kRange:
    case Prop::kGrid:
      b.Show(prop);
      break;
    case Prop::kLoaded:
      break;
  }
}

void QtView::ApplyColours(Binding& b) {
  const Control& c = b.Model();
  QWidget* w = b.Widget();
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
  w->setAutoFillBackground(b.FillsBackground());
}

void QtView::Deliver(QObject* source, const std::function<void()>& action) {
  if (applying_) return;
  if (before_input_) before_input_();
  if (watched_.contains(source)) action();
  if (after_input_) after_input_();
}

void QtView::Quietly(const std::function<void()>& apply) {
  Applying applying(applying_);
  apply();
}

bool QtView::eventFilter(QObject* watched, QEvent* event) {
  if (applying_) return false;
  auto it = watched_.find(watched);
  if (it == watched_.end()) return OnWindowEvent(watched, event);
  Binding& binding = *it->second;
  switch (event->type()) {
    case QEvent::FocusIn:
      Deliver(watched, [this, c = &binding.Model()] { app_.FocusOn(c); });
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return OnMouse(watched, binding, event);
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      // Tab and Shift+Tab follow the form's reading order, out of tables too.
      if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
          (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        Deliver(watched, [form = &binding.Model().Owner(), back = key.key() == Qt::Key_Backtab] {
          forms::UserTab(*form, back);
        });
        return true;
      }
      return binding.OnKey(key);
    }
    case QEvent::InputMethod:
      return binding.OnInputMethod(*static_cast<QInputMethodEvent*>(event));
    case QEvent::ScreenChangeInternal:
      Quietly([&binding] { binding.ScreenChanged(); });
      return false;
    default:
      return false;
  }
}

bool QtView::OnWindowEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A key reaches the window when no control took it for itself (a text
  // box takes Esc too, and hands it to the model, which passes it on).
  if (type == QEvent::KeyPress) {
    if (!IsEscape(*static_cast<QKeyEvent*>(event))) return false;
  } else if (type != QEvent::MouseMove && type != QEvent::Close &&
             type != QEvent::WindowStateChange && type != QEvent::WindowActivate) {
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
  // Held down, Esc presses the cancel button once.
  if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    form->UserEscape();
  }
  if (after_input_) after_input_();
  return type == QEvent::Close || type == QEvent::KeyPress;
}

bool QtView::OnMouse(QObject* watched, Binding& binding, QEvent* event) {
  // The binding is only read before a delivery: Deliver may unload it.
  Control* control = &binding.Model();
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  const bool keep = binding.KeepsMouse(*mouse);
  switch (event->type()) {
    case QEvent::MouseMove: {
      const bool passive = binding.Passive();
      if (control->MouseMove) Deliver(watched, [control] { control->UserMouseMove(); });
      return passive;
    }
    case QEvent::MouseButtonPress: {
      const int button = ButtonCode(mouse->button());
      if (std::optional<bool> own = binding.OwnPress(watched, at, button)) return *own;
      pressed_ = watched;
      Deliver(watched, [control, button] { control->UserMouseDown(button); });
      return keep;
    }
    case QEvent::MouseButtonRelease: {
      const bool click = watched == pressed_ && mouse->button() == Qt::LeftButton &&
                         binding.ClicksOnRelease() &&
                         static_cast<QWidget*>(watched)->rect().contains(at);
      if (watched == pressed_) pressed_ = nullptr;
      if (click) {
        Deliver(watched, [control] {
          if (control->Reachable() && control->Click) control->Click();
        });
      }
      return keep;
    }
    default:
      return keep;
  }
}

QImage GrabForm(QtView& view, const forms::Form& form) {
  QWidget* window = view.WindowOf(form);
  return window != nullptr ? window->grab().toImage() : QImage();
}

}  // namespace kav34::qt
