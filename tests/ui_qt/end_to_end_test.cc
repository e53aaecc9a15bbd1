// The whole program as a player uses it, through the real Qt widgets: a new
// result typed in and saved, the payout list, a correction started and
// ended from it, a straight hit in the winning check, END, and a second
// start that finds the new draw.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "check/check_window.h"
#include "stats/payout_window.h"
#include "support/program.h"
#include "ui/qt/qt_view.h"

namespace kav34 {
namespace {

using testing::Program;
using testing::ReadBytes;
using testing::TempRoot;

class EndToEndTest : public ::testing::Test {
 protected:
  void StartProgram() {
    program = std::make_unique<Program>(
        root.path(), DateTime{2026, 8, 22, 19, 30, 0},
        [this](forms::Application& app) { view = std::make_unique<qt::QtView>(app); });
  }
  void StopProgram() {
    program.reset();
    view.reset();
  }
  void Click(forms::Control& control) {
    QWidget* widget = view->WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QTest::mouseClick(widget, Qt::LeftButton);
    }
    program->Settle();
  }
  void Type(forms::TextBox& box, const QString& text) {
    QWidget* widget = view->WidgetOf(box);
    QTest::mouseClick(widget, Qt::LeftButton);
    for (QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), {});
    program->Settle();
  }
  void Enter(forms::TextBox& box) {
    QTest::keyClick(view->WidgetOf(box), Qt::Key_Return);
    program->Settle();
  }
  void PressLine(forms::ListBox& list, int row) {
    auto* widget = qobject_cast<QListWidget*>(view->WidgetOf(list));
    ASSERT_NE(widget, nullptr);
    QListWidgetItem* item = widget->item(row);
    ASSERT_NE(item, nullptr);
    widget->scrollToItem(item);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(item).center());
    program->Settle();
  }

  TempRoot root;
  std::unique_ptr<qt::QtView> view;
  std::unique_ptr<Program> program;
};

TEST_F(EndToEndTest, ResultTypedListedCheckedSavedAndFoundAgain) {
  StartProgram();
  Click(program->Main().Command1);
  GameMenu& menu = *program->Menu3();
  ASSERT_EQ(menu.Text1.GetText(), "7055");
  Type(menu.Text2, "045");
  Type(menu.Text3, "1234");
  Enter(menu.Text3);
  ASSERT_EQ(program->state.N3Count, 7055);
  Click(menu.Command6);  // 入力終 writes the history
  EXPECT_NE(ReadBytes(root.DataDir() + "WKAVD3.DAT").find("\"045\",\"123400\"\r\n"),
            std::string::npos);

  Click(menu.PayoutButton);
  PayoutList& list = *FindPayoutList(program->windows, GameKind::Numbers3);
  ASSERT_EQ(list.List1.ListCount(), 7055);
  EXPECT_EQ(list.List1.Item(7054), "7055  045  123,400");
  // The first press loads the draw for correction, the second ends it.
  PressLine(list.List1, 7054);
  EXPECT_EQ(menu.Text2.GetText(), "045");
  EXPECT_EQ(menu.Text2.ForeColor(), forms::kRed);
  PressLine(list.List1, 7054);
  EXPECT_EQ(menu.Text2.GetText(), "");

  Click(list.Command5);  // the winning check opens beside the list
  CheckWindow* check = FindCheckWindow(program->windows, GameKind::Numbers3);
  ASSERT_NE(check, nullptr);
  PressLine(list.List1, 7054);  // hands draw 7055 to the check window
  EXPECT_EQ(check->DrawBox.GetText(), "7055");
  Click(check->Option(BetType::Straight));
  Type(check->Box(1, 1), "0");
  Type(check->Box(1, 2), "4");
  Type(check->Box(1, 3), "5");
  Click(check->Command1);
  EXPECT_EQ(check->Result(1).Caption(), " ストレ-ト");  // Numbers3 writes it with a hyphen

  Click(program->Main().Command3);  // END
  EXPECT_TRUE(program->windows.QuitRequested());
  StopProgram();

  Program again(root.path());
  EXPECT_EQ(again.state.N3Count, 7055);
  EXPECT_EQ(again.state.N3Numbers[7055], "045");
  EXPECT_EQ(again.state.N3Payouts[7055], "123400");
}

}  // namespace
}  // namespace kav34
