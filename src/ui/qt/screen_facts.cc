/*
 * Converts Qt's view of the primary screen, and of a top-level window's decoration, into the forms
 * runtime's twip-based Screen and FrameExtents, and keeps the Application's Screen current.
 * ScreenWatcher filters every application event, picking out moves, shows and activations of
 * FormWindow widgets to record the frame once the window manager has drawn it. It also listens to
 * the primary screen's geometry signals to refresh the sizes while carrying the known frame over.
 */
#include "ui/qt/screen_facts.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "ui/qt/widgets.h"

namespace kav34::qt {
namespace {

// Every pixel value leaving this file is multiplied by this factor, so the runtime only ever sees
// twips.
constexpr int kTwips = forms::Screen::kTwipsPerPixel;

forms::Area ToArea(const QRect& r) {
  return forms::Area{r.x() * kTwips, r.y() * kTwips, r.width() * kTwips, r.height() * kTwips};
}

}  // namespace

forms::Screen PrimaryScreen() {
  forms::Screen screen;
  // With no primary screen, the default-constructed Screen is returned as it is.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    const QRect whole = primary->geometry();
    screen.width = whole.width() * kTwips;
    screen.height = whole.height() * kTwips;
    screen.available = ToArea(primary->availableGeometry());
  }
  return screen;
}

std::optional<forms::FrameExtents> FrameOf(const QWidget& window) {
  if (!window.isWindow() || !window.isVisible()) return std::nullopt;
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  // Each side is the gap between the client rectangle and the frame rectangle; e.g. outer left 100
  // and inner left 104 give a left side of 4 pixels times kTwips.
  const forms::FrameExtents frame{
      (inner.left() - outer.left()) * kTwips, (inner.top() - outer.top()) * kTwips,
      (outer.right() - inner.right()) * kTwips, (outer.bottom() - inner.bottom()) * kTwips};
  // All sides zero or less means no decoration is seen yet, so the caller keeps whatever frame it
  // had before.
  if (frame.left <= 0 && frame.top <= 0 && frame.right <= 0 && frame.bottom <= 0) {
    return std::nullopt;
  }
  return frame;
}

ScreenWatcher::ScreenWatcher(forms::Application& app) : app_(app) {
  // An application-wide filter sees the events of every object, so form windows need not each
  // install it.
  qApp->installEventFilter(this);
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    // PrimaryScreen() carries no frame, so the known frame is saved and put back; otherwise a
    // screen change would erase it.
    auto update = [this] {
      const forms::FrameExtents frame = app_.GetScreen().frame;
      app_.GetScreen() = PrimaryScreen();
      app_.GetScreen().frame = frame;
    };
    connect(primary, &QScreen::geometryChanged, this, update);
    connect(primary, &QScreen::availableGeometryChanged, this, update);
  }
}

bool ScreenWatcher::eventFilter(QObject* watched, QEvent* event) {
  // The window manager frames a window after it is shown; the move that
  // follows (or its activation) is the first moment the frame is known.
  const QEvent::Type type = event->type();
  if (type != QEvent::Move && type != QEvent::Show && type != QEvent::WindowActivate) {
    return false;
  }
  // Every other object is ignored, and no event is ever consumed.
  const auto* window = dynamic_cast<const FormWindow*>(watched);
  if (window == nullptr) return false;
  if (std::optional<forms::FrameExtents> frame = FrameOf(*window)) {
    app_.GetScreen().frame = *frame;
  }
  return false;
}

}  // namespace kav34::qt
