// A player with only a keyboard: in every window and page of both games,
// real Tab presses go through every control in reading order, out of
// tables too, round to the first and back with Shift+Tab; the widget Qt
// focuses is the control the program focuses.
#include "ui/forms/keyboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "real_program.h"
#include "windows/check_window.h"

namespace kav34 {
namespace {

class KeyboardQtTest : public ::testing::Test, public testing::RealProgram {
 protected:
  std::string Where(const forms::Control* c) const {
    return c != nullptr ? c->Owner().Name() + "." + c->Name() : "(nothing)";
  }
  void PressTab(bool backwards) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    program->Settle();
  }
  // Tabs once round `form` and back, checking each stop.
  void TabRound(forms::Form& form) {
    const std::vector<forms::Control*> order = forms::TabOrder(form);
    if (order.empty()) return;
    SCOPED_TRACE(form.Name());
    order.front()->SetFocus();
    program->Settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->WidgetOf(*order.front())->window()));
    for (size_t i = 1; i <= order.size(); ++i) {
      PressTab(false);
      forms::Control* expected = order[i % order.size()];
      ASSERT_EQ(Where(program->app.Focused()), Where(expected));
      ASSERT_EQ(QApplication::focusWidget(), view->WidgetOf(*expected)) << Where(expected);
    }
    PressTab(true);
    EXPECT_EQ(Where(program->app.Focused()), Where(order.back()));
  }
};

TEST_F(KeyboardQtTest, TabGoesRoundEveryWindowAndPageInReadingOrder) {
  Start();
  std::set<std::string> seen;
  int tables = 0;
  testing::VisitEveryWindow(*this, [&] {
    for (forms::Form* form : program->app.Forms()) {
      if (!form->OnScreen()) continue;
      // Each window and page once: a page shows other stops than the last.
      std::string stops = form->Name();
      for (const forms::Control* c : forms::TabOrder(*form)) {
        stops += " " + c->Name();
        if (c->Kind() == forms::ControlKind::kTable) ++tables;
      }
      if (!seen.insert(stops).second) continue;
      TabRound(*form);
    }
  });
  // The analysis pages' tables were among the stops passed through.
  EXPECT_GT(tables, 0);
  EXPECT_GT(seen.size(), 20U);
}

// In the winning check, the draw box and its button come first, then the
// bought digits row by row (the boxes overlap a pixel: still rows); a full digit box reached with
// Tab is typed over.
TEST_F(KeyboardQtTest, TheCheckWindowReadsRowByRowAndAFullBoxIsTypedOver) {
  Start();
  Press(Ui(program->Main()).numbers3_button);
  GameMenu& menu = program->Menu(GameKind::Numbers3);
  Press(Ui(menu).payout_button);
  Press(Ui(*FindPayoutList(program->windows, GameKind::Numbers3)).check_button);
  CheckWindow& check = *FindCheckWindow(program->windows, GameKind::Numbers3);
  const std::vector<forms::Control*> order = forms::TabOrder(check);
  ASSERT_GE(order.size(), 8U);
  EXPECT_EQ(order[0], &Ui(check).draw_box);
  EXPECT_EQ(order[1], &Ui(check).check_button);  // beside the draw box
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(order[2 + i], &Ui(check).bought_box(1 + i / 3, 1 + i % 3)) << i;
  }

  Ui(check).bought_box(1, 2).SetText("5");
  Ui(check).bought_box(1, 1).SetFocus();
  program->Settle();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view->WidgetOf(Ui(check).draw_box)->window()));
  PressTab(false);
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->selectedText(), "5");
  QTest::keyClicks(edit, "978897");
  program->Settle();
  EXPECT_EQ(Ui(check).bought_box(1, 2).GetText(), "7");
  EXPECT_EQ(edit->text(), "7");
}

}  // namespace
}  // namespace kav34
