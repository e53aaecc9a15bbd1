// The whole program with the Qt renderer attached, driven through its real
// widgets on the offscreen platform, as a player's mouse and keyboard would.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>
#include <string>

#include "support/build_paths.h"
#include "support/program.h"
#include "ui/qt/qt_view.h"
#include "ui/qt/widgets.h"

namespace kav34::testing {

class RealProgram {
 public:
  RealProgram() { Start(); }
  ~RealProgram() { Stop(); }

  // Starts the program (again) over the same data folder.
  void Start() {
    program = std::make_unique<Program>(
        root.path(), DateTime{2026, 8, 22, 19, 30, 0},
        [this](forms::Application& app) { view = std::make_unique<qt::QtView>(app); });
  }
  // The view goes first: it detaches from the program's application, which
  // must still exist then.
  void Stop() {
    view.reset();
    program.reset();
  }

  // A mouse click on the control's widget: a button's click, a press and
  // release anywhere else.
  void Press(forms::Control& control) {
    QWidget* widget = view->WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QTest::mouseClick(widget, Qt::LeftButton);
    }
    program->Settle();
  }
  void PressLine(forms::ListBox& list, int row) {
    auto* widget = dynamic_cast<qt::ListWidget*>(view->WidgetOf(list));
    ASSERT_NE(widget, nullptr);
    ASSERT_LT(row, widget->Count());
    widget->scrollTo(widget->model()->index(row, 0));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->LineRect(row).center());
    program->Settle();
  }
  // One key event per character (QTest::keyClicks aborts on non-ASCII).
  void TypeInto(forms::TextBox& box, const QString& text) {
    QWidget* widget = view->WidgetOf(box);
    widget->setFocus();
    for (QChar ch : text) {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), {});
    }
    program->Settle();
  }
  void EnterInto(forms::TextBox& box) {
    QTest::keyClick(view->WidgetOf(box), Qt::Key_Return);
    program->Settle();
  }
  // Lets the windows' timers run.
  void Wait(int ms) {
    program->app.Timers().Advance(ms);
    program->Settle();
  }
  // Writes build/screenshots/NAME.png.
  void Screenshot(const forms::Form& form, const std::string& name) {
    QApplication::processEvents();
    QImage image = qt::GrabForm(*view, form);
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(build_paths::ScreenshotDir()));
    EXPECT_TRUE(image.save(QString(build_paths::ScreenshotDir()) + "/" +
                           QString::fromStdString(name) + ".png"));
  }

  TempRoot root;
  std::unique_ptr<qt::QtView> view;
  std::unique_ptr<Program> program;
};

}  // namespace kav34::testing
