// Every control a player works with has a name a screen reader can say:
// the test opens every window and page of both games and asks Qt's
// accessibility interface of each control's widget for its name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <string>
#include <vector>

#include "every_window.h"
#include "real_program.h"

namespace kav34 {
namespace {

using forms::ControlKind;

// What the player clicks, types into, scrolls or reads as a whole; labels,
// frames and lines only caption or decorate it, timers have no widget.
bool NeedsName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTextBox:
    case ControlKind::kCommandButton:
    case ControlKind::kOptionButton:
    case ControlKind::kListBox:
    case ControlKind::kPictureBox:
    case ControlKind::kScrollBar:
    case ControlKind::kTable:
    case ControlKind::kChart:
    case ControlKind::kProgressBar:
    case ControlKind::kCheckBox:
      return true;
    case ControlKind::kLabel:
    case ControlKind::kFrame:
    case ControlKind::kTimer:
    case ControlKind::kLine:
      break;
  }
  return false;
}

class AccessibleNamesTest : public ::testing::Test, public testing::RealProgram {};

TEST_F(AccessibleNamesTest, EveryControlOfEveryWindowHasAName) {
  std::vector<std::string> nameless;
  int checked = 0;
  // Every control of every loaded window that has its widget, shown or
  // not. Only a hidden page's controls wait for theirs until the page is
  // shown; the walk shows every page.
  auto inside_hidden = [](const forms::Control& c) {
    for (const forms::Control* f = c.Container(); f != nullptr; f = f->Container()) {
      if (!f->Visible()) return true;
    }
    return false;
  };
  auto collect = [&] {
    for (forms::Form* form : program->app.Forms()) {
      for (forms::Control* c : form->Controls()) {
        if (!NeedsName(c->Kind())) continue;
        QWidget* w = view->WidgetOf(*c);
        if (w == nullptr && inside_hidden(*c)) continue;
        ASSERT_NE(w, nullptr) << form->Name() << "." << c->Name();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(accessible, nullptr) << form->Name() << "." << c->Name();
        ++checked;
        if (!accessible->text(QAccessible::Name).trimmed().isEmpty()) continue;
        const std::string what = form->Name() + "." + c->Name();
        if (std::find(nameless.begin(), nameless.end(), what) == nameless.end()) {
          nameless.push_back(what);
        }
      }
    }
  };
  testing::VisitEveryWindow(*this, collect);
  EXPECT_GT(checked, 0);
  std::string all;
  for (const std::string& n : nameless) all += "  " + n + "\n";
  EXPECT_TRUE(nameless.empty()) << nameless.size() << " controls have no name:\n" << all;
}

// The widget's name follows the model's: a caption, a changed caption, a
// name set over it, and a picture button's name.
TEST_F(AccessibleNamesTest, TheWidgetsNameFollowsTheModel) {
  MainWindow& main = program->Main();
  forms::CommandButton& reset = Ui(main).reset_button;
  QWidget* widget = view->WidgetOf(reset);
  EXPECT_EQ(widget->accessibleName(), "Reset");
  reset.SetCaption("リセット");
  EXPECT_EQ(widget->accessibleName(), "リセット");
  reset.SetAccessibleName("配置と範囲を戻す");
  EXPECT_EQ(widget->accessibleName(), "配置と範囲を戻す");
  EXPECT_EQ(view->WidgetOf(Ui(main).numbers3_button)->accessibleName(), "ナンバーズ３");
}

}  // namespace
}  // namespace kav34
