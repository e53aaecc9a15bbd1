/*
 * Wraps the QApplication and the objects tied to one application in Impl. Attach builds the QtView
 * and ScreenWatcher, Detach destroys them again, and Run passes the attached application and view
 * to RunEventLoop, so Attach must come before Run. WatchSession installs a SessionWatcher that
 * turns save_and_end's answer into the event loop's exit code.
 */
#include "ui/qt/desktop.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "ui/qt/event_loop.h"
#include "ui/qt/look.h"
#include "ui/qt/qt_view.h"
#include "ui/qt/screen_facts.h"
#include "ui/qt/session.h"

namespace kav34::qt {

struct Desktop::Impl {
  Impl(int& argc, char** argv) : qapp(argc, argv) { UseProgramLook(qapp); }
  // Declared first, so it is built before and destroyed after every other member.
  QApplication qapp;
  QtBeeper beeper;
  forms::Application* app = nullptr;
  std::unique_ptr<QtView> view;
  std::unique_ptr<ScreenWatcher> screen;
  std::unique_ptr<SessionWatcher> session;  // goes before the QApplication
};

Desktop::Desktop(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

Desktop::~Desktop() = default;

forms::Beeper& Desktop::Beeper() { return impl_->beeper; }

forms::Screen Desktop::ScreenSize() const { return PrimaryScreen(); }

void Desktop::Attach(forms::Application& app) {
  impl_->app = &app;
  impl_->view = std::make_unique<QtView>(app);
  impl_->screen = std::make_unique<ScreenWatcher>(app);
}

void Desktop::Detach() {
  // The watcher and view go before the application pointer is cleared.
  impl_->screen.reset();
  impl_->view.reset();
  impl_->app = nullptr;
}

void Desktop::ShowError(const std::string& text) {
  const QString message = QString::fromStdString(text);
  QMessageBox box(QMessageBox::Critical, QStringLiteral("KAV34"), message);
  // Room for the sentence on one line: the box's own width limit would
  // break a Japanese sentence before its last character.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The message's width in the box's font plus 120 pixels; a spacer that wide spanning every
    // column in a new bottom row holds the box open.
    const int width = box.fontMetrics().horizontalAdvance(message) + 120;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
}

void Desktop::ProcessEventsOnce() { QApplication::processEvents(); }

int Desktop::Run(std::function<bool()> quit_requested, std::function<void()> after_event) {
  // Uses the attached application and view as they stand.
  return RunEventLoop(*impl_->app, *impl_->view, std::move(quit_requested), std::move(after_event));
}

void Desktop::WatchSession(std::function<bool()> save_and_end, std::function<void()> save) {
  impl_->session = std::make_unique<SessionWatcher>(
      [save_and_end = std::move(save_and_end)] { QCoreApplication::exit(save_and_end() ? 0 : 1); },
      std::move(save));
}

}  // namespace kav34::qt
