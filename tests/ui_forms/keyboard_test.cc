// The keyboard alone: Tab in reading order and out of tables, Enter for a
// frame's main action, a full field selected on focus and typed over.
#include "ui/forms/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/forms/runtime.h"

namespace kav34::forms {
namespace {

// A menu-like window: a column of buttons on the left, an entry frame on the
// right (three boxes over three buttons), a table under both, two buttons
// under the table; a label, a hidden button and a disabled box Tab skips.
// The controls are declared out of reading order on purpose.
class EntryForm : public Form {
 public:
  explicit EntryForm(Application& app) : Form(app, "EntryForm") {
    close.Move(1600, 5400, 1200, 400);
    table.Move(120, 3200, 4000, 2000);
    frame.Move(1680, 420, 3000, 2500);
    cancel.Move(1880, 1980, 800, 400);
    payout.Move(1500, 300, 600, 300);
    draw.Move(120, 300, 600, 300);
    number.Move(800, 300, 600, 300);
    enter.Move(120, 1980, 800, 400);
    end.Move(1000, 1980, 800, 400);
    for (int i = 0; i < 3; ++i) column[i].Move(120, 720 + 480 * i, 1335, 405);
    ok.Move(120, 5400, 1200, 400);
    caption.Move(120, 100, 1000, 200);
    hidden.Move(3000, 5400, 800, 400);
    hidden.SetVisible(false);
    disabled.Move(4000, 5400, 800, 300);
    disabled.SetEnabled(false);
    frame.SetDefaultButton(&enter);
    enter.Click = [this] { log += "enter "; };
    ok.Click = [this] { log += "ok "; };
    digit.SetMaxLength(1);
    digit.Move(3000, 6000, 300, 300);
    number.SetMaxLength(3);
  }
  CommandButton close{this, "Close"};
  Table table{this, "Table"};
  Frame frame{this, "Frame"};
  CommandButton cancel{this, "Cancel", &frame};
  TextBox payout{this, "Payout", &frame};
  TextBox draw{this, "Draw", &frame};
  TextBox number{this, "Number", &frame};
  CommandButton enter{this, "Enter", &frame};
  CommandButton end{this, "End", &frame};
  CommandButton column[3] = {{this, "Column1"}, {this, "Column2"}, {this, "Column3"}};
  CommandButton ok{this, "Ok"};
  Label caption{this, "Caption"};
  CommandButton hidden{this, "Hidden"};
  TextBox disabled{this, "Disabled"};
  TextBox digit{this, "Digit"};
  std::string log;
};

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : app(beeper, clock, random, launcher), form(app) {
    app.Loaded(form);
    form.Show();
  }
  ~KeyboardTest() override { app.Unloading(form); }
  std::string FocusName() const { return app.Focused() ? app.Focused()->Name() : ""; }

  CountingBeeper beeper;
  FixedClock clock;
  LcgRandom random;
  kav34::testing::FakeLauncher launcher;
  Application app;
  EntryForm form;
};

TEST_F(KeyboardTest, TabGoesThroughEveryReachableControlInReadingOrderAndOutOfTables) {
  const std::vector<std::string> reading = {"Column1", "Column2", "Column3", "Draw",   "Number",
                                            "Payout",  "Enter",   "End",     "Cancel", "Table",
                                            "Ok",      "Close",   "Digit"};
  std::vector<std::string> order;
  for (const Control* c : TabOrder(form)) order.push_back(c->Name());
  EXPECT_EQ(order, reading);

  // From nowhere Tab starts at the first stop; it goes round the end both ways.
  std::vector<std::string> visited;
  for (size_t i = 0; i <= reading.size(); ++i) {
    UserTab(form);
    visited.push_back(FocusName());
  }
  EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.end() - 1), reading);
  EXPECT_EQ(visited.back(), "Column1");
  UserTab(form, /*backwards=*/true);
  EXPECT_EQ(FocusName(), "Digit");

  // Out of the table forwards and backwards.
  form.table.SetFocus();
  UserTab(form);
  EXPECT_EQ(FocusName(), "Ok");
  form.table.SetFocus();
  UserTab(form, true);
  EXPECT_EQ(FocusName(), "Cancel");

  // A control hidden or disabled meanwhile is passed over.
  form.frame.SetVisible(false);
  form.column[2].SetFocus();
  UserTab(form);
  EXPECT_EQ(FocusName(), "Table");
}

TEST_F(KeyboardTest, EnterInABoxPressesItsFramesDefaultButtonAndAFullFieldIsTypedOver) {
  form.draw.SetFocus();
  form.draw.UserKey(13);
  EXPECT_EQ(form.log, "enter ");
  // A box with keys of its own keeps Enter to itself.
  form.number.KeyPress = [](int&) {};
  form.number.UserKey(13);
  EXPECT_EQ(form.log, "enter ");
  // Outside the frame, the window's default button; without one, nothing.
  form.digit.UserKey(13);
  EXPECT_EQ(form.log, "enter ");
  form.SetDefaultButton(&form.ok);
  form.digit.UserKey(13);
  EXPECT_EQ(form.log, "enter ok ");

  // A full field gets the focus with its text selected: typing replaces it.
  form.number.SetText("123");
  form.number.SetFocus();
  EXPECT_EQ(form.number.SelStart(), 0);
  EXPECT_EQ(form.number.SelLength(), 3);
  form.number.UserType("45");
  EXPECT_EQ(form.number.GetText(), "45");
  // One that is not full keeps its caret.
  form.draw.SetText("12");
  form.draw.SetFocus();
  EXPECT_EQ(form.draw.SelLength(), 0);
  // A one-character field takes each key in place of the one it holds.
  form.digit.SetFocus();
  form.digit.UserType("978897");
  EXPECT_EQ(form.digit.GetText(), "7");
}

}  // namespace
}  // namespace kav34::forms
