// The keyboard alone: Tab in reading order and out of tables, Enter for a
// frame's main action, Esc for the window's cancel button, a full field
// selected on focus and typed over.
#include "ui/forms/keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/forms/runtime.h"

namespace kav34::forms {
namespace {

// A menu-like window: a column of buttons on the left, an entry frame on the
// right (three boxes over three buttons), a table under both, two buttons
// under the table, a one-digit box and a check box under these; a label, a
// hidden button, a disabled box, a disabled button, a progress bar and a
// disabled check box Tab skips.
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
    stopped.Move(5000, 5400, 800, 400);
    stopped.SetEnabled(false);
    progress.Move(120, 6000, 2000, 300);
    frame.SetDefaultButton(&enter);
    enter.Click = [this] { log += "enter "; };
    ok.Click = [this] { log += "ok "; };
    digit.SetMaxLength(1);
    digit.Move(3000, 6000, 300, 300);
    startup.Move(3600, 6000, 1800, 300);
    startup.Click = [this] { log += startup.Value() ? "on " : "off "; };
    locked.Move(5600, 6000, 1800, 300);
    locked.SetEnabled(false);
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
  CommandButton stopped{this, "Stopped"};
  ProgressBar progress{this, "Progress"};
  CheckBox locked{this, "Locked"};
  TextBox digit{this, "Digit"};
  CheckBox startup{this, "Startup"};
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
                                            "Ok",      "Close",   "Digit",   "Startup"};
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
  EXPECT_EQ(FocusName(), "Startup");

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

// Tab brings the focus to the check box, and Space on it turns it over,
// each press once; it stays a stop whatever its value.
TEST_F(KeyboardTest, SpaceTurnsTheCheckBoxTabReachesOver) {
  form.digit.SetFocus();
  UserTab(form);
  ASSERT_EQ(FocusName(), "Startup");
  auto* focused = static_cast<CheckBox*>(app.Focused());
  focused->UserKey(U' ');
  EXPECT_TRUE(form.startup.Value());
  focused->UserKey(U' ');
  EXPECT_FALSE(form.startup.Value());
  EXPECT_EQ(form.log, "on off ");
  form.startup.SetValue(true);
  UserTab(form, /*backwards=*/true);
  UserTab(form);
  EXPECT_EQ(FocusName(), "Startup");
  // Enabled, the other box joins the order after it.
  form.locked.SetEnabled(true);
  UserTab(form);
  EXPECT_EQ(FocusName(), "Locked");
}

// Esc is the cancel button's wherever the focus is, even in a box whose
// KeyPress takes only digits; a button the user could not press now is
// not pressed by Esc either. Enter and Esc never stand in for each other.
TEST_F(KeyboardTest, EscAnywhereInTheWindowPressesItsCancelButtonIfTheUserCouldPressIt) {
  struct Case {
    const char* what;
    std::function<void(EntryForm&)> arrange;
    std::function<void(EntryForm&)> press;
    const char* log;
  };
  const auto esc_in = [](TextBox EntryForm::*box) {
    return [box](EntryForm& f) {
      (f.*box).SetFocus();
      (f.*box).UserKey(27);
    };
  };
  const auto digits_only = [](EntryForm& f) {
    f.draw.KeyPress = [&f](int& key) {
      f.log += "key(" + std::to_string(key) + ") ";
      if (key < '0' || key > '9') key = 0;
    };
  };
  const auto nothing = [](EntryForm&) {};
  const Case cases[] = {
      {"in a box", nothing, esc_in(&EntryForm::draw), "cancel "},
      {"in a box that takes only digits", digits_only, esc_in(&EntryForm::draw), "cancel "},
      {"in a box outside the cancel button's frame", nothing, esc_in(&EntryForm::digit), "cancel "},
      {"on a button or a table", [](EntryForm& f) { f.table.SetFocus(); },
       [](EntryForm& f) { f.UserEscape(); }, "cancel "},
      {"on a check box, which stays as it was", nothing,
       [](EntryForm& f) {
         f.startup.SetFocus();
         f.startup.UserKey(27);
       },
       "cancel "},
      {"no cancel button", [](EntryForm& f) { f.SetCancelButton(nullptr); },
       esc_in(&EntryForm::draw), ""},
      {"no cancel button: the box's KeyPress has Esc",
       [&](EntryForm& f) {
         f.SetCancelButton(nullptr);
         digits_only(f);
       },
       esc_in(&EntryForm::draw), "key(27) "},
      {"a disabled cancel button", [](EntryForm& f) { f.cancel.SetEnabled(false); },
       esc_in(&EntryForm::digit), ""},
      {"a hidden cancel button", [](EntryForm& f) { f.cancel.SetVisible(false); },
       [](EntryForm& f) { f.UserEscape(); }, ""},
      {"its frame disabled", [](EntryForm& f) { f.frame.SetEnabled(false); },
       esc_in(&EntryForm::digit), ""},
      {"the window hidden", [](EntryForm& f) { f.Hide(); }, [](EntryForm& f) { f.UserEscape(); },
       ""},
      {"Enter is not Esc", nothing,
       [](EntryForm& f) {
         f.digit.SetFocus();
         f.digit.UserKey(13);
       },
       ""},
      {"Esc is not Enter", [](EntryForm& f) { f.SetDefaultButton(&f.ok); },
       esc_in(&EntryForm::digit), "cancel "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryForm f(app);
    app.Loaded(f);
    f.Show();
    f.SetCancelButton(&f.cancel);
    f.cancel.Click = [&f] { f.log += "cancel "; };
    f.draw.SetText("12");
    c.arrange(f);
    c.press(f);
    EXPECT_EQ(f.log, c.log);
    EXPECT_EQ(f.draw.GetText(), "12") << "Esc edits nothing";
    // Pressed as by the user: the focus is on the button.
    if (std::string(c.log) == "cancel ") {
      EXPECT_EQ(FocusName(), "Cancel");
    }
    app.Unloading(f);
  }
}

}  // namespace
}  // namespace kav34::forms
