// Where windows can go, as the screen and the window manager tell it: the
// primary screen's size and available area (panels and docks left out) and
// the frame the window manager puts around a window. The forms runtime keeps
// the windows it places inside that area and stacks them by their frames.
#pragma once

#include <QObject>
#include <optional>

#include "ui/forms/runtime.h"

class QWidget;

namespace kav34::qt {

// The primary screen in twips, without a frame (none is known before a
// window is on the screen).
forms::Screen PrimaryScreen();

// The window manager's frame around a shown top-level window; nothing while
// it has none (not framed yet, or a manager without decorations).
std::optional<forms::FrameExtents> FrameOf(const QWidget& window);

// Keeps the application's forms::Screen up to date while it lives: the
// frame from the first form window the window manager has framed (and any
// later change of it), the screen's areas when they change.
class ScreenWatcher : public QObject {
 public:
  explicit ScreenWatcher(forms::Application& app);
  ScreenWatcher(const ScreenWatcher&) = delete;
  ScreenWatcher& operator=(const ScreenWatcher&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  forms::Application& app_;
};

}  // namespace kav34::qt
