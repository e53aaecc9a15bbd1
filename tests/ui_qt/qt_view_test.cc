/*
 * Drives QtView, which mirrors a forms::Form model onto Qt widgets, through one TestForm holding
 * one control of each kind. Before each test the fixture builds the application model on a fixed
 * clock, a counting beeper, an LCG random and no launcher, then loads and shows the form and waits
 * until its window is active. Tests then either act on the real widgets with QTest and check that
 * the model's events and state follow, or change the model and check that the widgets follow
 * without feeding back. Teardown flushes deferred deletes, so widgets of an unloaded form cannot
 * leak into the next test.
 */
#include "ui/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <memory>

#include "support/build_paths.h"
#include "ui/qt/event_loop.h"
#include "ui/qt/widgets.h"

namespace kav34::qt {
namespace {

using forms::Font;

// One of every control, laid out like a small window of the program.
class TestForm : public forms::Form {
 public:
  // Sizes and positions are in twips; the geometry test shows 15 twips to a pixel, so this
  // 7200×5400 form becomes a 480×360 window.
  explicit TestForm(forms::Application& app) : Form(app, "TestForm") {
    SetCaption("テスト画面");
    Move(1500, 1500);
    Resize(7200, 5400);
    // Colours are written as 0xBBGGRR, so 0xC0FFC0 is a light green whatever the byte order
    // suggests.
    SetBackColor(0xC0FFC0);

    // Move takes left, top, width and height; the label lands at 16, 16 and measures 160×25
    // pixels.
    caption_label.Move(240, 240, 2400, 375);
    caption_label.SetCaption("当選番号");
    caption_label.SetBorder(true);
    caption_label.SetAlignment(forms::Align::kCenter);
    caption_label.SetBackColor(forms::kWhite);
    caption_label.SetFont(Font{"", 12, true});

    number_box.Move(2880, 240, 1200, 375);
    number_box.SetMaxLength(3);
    number_box.SetBorder(true);
    number_box.SetFont(Font{"", 12, true});
    // Key 8 is Backspace. Any other key that is not an ASCII digit is set to 0, and the box then
    // drops it, which is why letters, kana and full-width digits never reach the text.
    number_box.KeyPress = [](int& key) {
      if (key != 8 && (key < '0' || key > '9')) key = 0;
    };
    // Counts each change of the box's text; an input method commit of three digits adds three.
    number_box.Change = [this] { ++text_changes; };

    run_button.Move(4320, 240, 1200, 375);
    run_button.SetCaption("実行");
    // Counts MouseDown apart from Click, so the tests can see that one real click raises exactly
    // one of each.
    run_button.MouseDown = [this](int) { ++command_downs; };
    run_button.Click = [this] { ++command_clicks; };
    picture_button.Move(5640, 240, 1200, 615);
    picture_button.SetPicture("game3");

    draw_list.Move(240, 840, 2400, 1500);
    draw_list.SetBackColor(forms::kWhite);
    draw_list.SetFont(Font{"", 10, false, false, true});
    // Three lines are already in the list before any test runs, so adding one gives a count of 4.
    for (const char* line : {"第1回  123", "第2回  456", "第3回  789"}) draw_list.AddItem(line);
    draw_list.Click = [this] { ++list_clicks; };

    grid.Move(2880, 960, 2640, 1380);
    grid.SetBorder(true);
    grid.SetBackColor(forms::kWhite);
    grid.SetFont(Font{"", 11});
    grid.Print("出現表 ３桁");
    grid.SetForeColor(forms::kRed);
    grid.Print(" 1  2  3");

    game_frame.Move(240, 2520, 2400, 1200);
    game_frame.SetCaption("ゲーム");
    numbers3_option.Move(120, 300, 2100, 330);
    numbers3_option.SetCaption("ナンバーズ３");
    // InitValue sets the starting state; unlike the later SetValue calls, it raises no Click.
    numbers3_option.InitValue(true);
    numbers4_option.Move(120, 720, 2100, 330);
    numbers4_option.SetCaption("ナンバーズ４");
    // The option counters count only Click events, whether the user or the model raised them.
    numbers3_option.Click = [this] { ++numbers3_clicks; };
    numbers4_option.Click = [this] { ++numbers4_clicks; };

    // Right of the frame: a setting, off until the user turns it on.
    startup_check.Move(2880, 2640, 3000, 330);
    startup_check.SetCaption("起動時に結果を確認");
    // Same colour as the form, so the box looks transparent until a test gives it a colour of its
    // own.
    startup_check.SetBackColor(0xC0FFC0);  // the window's
    startup_check.MouseDown = [this](int) { ++startup_downs; };
    startup_check.Click = [this] { ++startup_clicks; };

    // Reversed: the top of the bar is 9.
    scroll.Move(5760, 960, 255, 1380);
    // Min is 9 and Max is 0, so the value falls as the thumb moves down: one step down from 9
    // gives 8, and the bottom gives 0.
    scroll.SetMin(9);
    scroll.SetMax(0);
    scroll.SetValue(9);

    // Starts off so that no test gets ticks until it turns the timer on itself.
    timer.SetEnabled(false);
    timer.SetInterval(30);
    timer.Tick = [this] { ++ticks; };

    // Under the line: a download's message, its bar and its 中止.
    message_label.Move(240, 4020, 3000, 1140);
    message_label.SetWordWrap(true);
    message_label.SetBackColor(forms::kWhite);
    // Set at construction, so the label is already wrapped when the wrap test reads its designed
    // font size.
    message_label.SetCaption(kLongMessage);
    progress.Move(3480, 4020, 3360, 330);
    progress.SetAccessibleName("ダウンロードの進み具合");
    // 512 of 2048 is 25%, the text the progress test expects as built.
    progress.SetRange(0, 2048);
    progress.SetValue(512);
    cancel_button.Move(5640, 4560, 1200, 420);
    cancel_button.SetCaption("中止");
    cancel_button.Click = [this] { ++cancel_clicks; };
    // Makes Esc press this button, whichever control has the focus.
    SetCancelButton(&cancel_button);
  }

  // Three lines at the label's width, with no space to break at.
  static constexpr const char* kLongMessage =
      "当選番号のデータを最新の状態に更新しました。次回からは新しい抽選結果を使って予想します。";

  // The second argument is the control's name. Options pass their frame as the container, so their
  // coordinates are counted inside it.
  forms::Label caption_label{this, "Label1"};
  forms::TextBox number_box{this, "Text1"};
  forms::CommandButton run_button{this, "Command1"};
  forms::CommandButton picture_button{this, "Command2"};
  forms::ListBox draw_list{this, "List1"};
  forms::PictureBox grid{this, "Picture1"};
  forms::Frame game_frame{this, "Frame1"};
  forms::OptionButton numbers3_option{this, "Option1", &game_frame};
  forms::OptionButton numbers4_option{this, "Option2", &game_frame};
  forms::CheckBox startup_check{this, "Check1"};
  forms::ScrollBar scroll{this, "VScroll1", true};
  // The line's two end points are given directly, from 240 to 6840 at a height of 3900, which
  // becomes a 441×1 widget 260 pixels down.
  forms::LineShape rule{this, "Line1", 240, 3900, 6840, 3900, true};
  forms::Timer timer{this, "Timer1"};
  forms::Label message_label{this, "Label2"};
  forms::ProgressBar progress{this, "Progress1"};
  forms::CommandButton cancel_button{this, "Command3"};

  int text_changes = 0;
  int command_downs = 0;
  int command_clicks = 0;
  int list_clicks = 0;
  int numbers3_clicks = 0;
  int numbers4_clicks = 0;
  int startup_downs = 0;
  int startup_clicks = 0;
  int ticks = 0;
  int cancel_clicks = 0;
  // Counts the window manager's close requests. The override only counts them, so the window stays
  // open.
  int close_requests = 0;
  void Form_CloseRequested() override { ++close_requests; }
};

// Public, so the tables of cases can reach the widgets through the fixture.
class QtViewTest : public testing::Test {
 public:
  // The view is built on the model, so app_ must be declared and built before view_; the members
  // below keep that order.
  QtViewTest() : app_(beeper_, clock_, random_, launcher_), view_(app_) {}

  void SetUp() override {
    form_ = std::make_unique<TestForm>(app_);
    app_.Loaded(*form_);
    form_->Show();
    window_ = view_.WindowOf(*form_);
    ASSERT_NE(window_, nullptr);
    // The focus and keyboard tests need the window to be active first; otherwise key events and
    // focusWidget would not reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  void TearDown() override {
    // A test may already have unloaded and reset the form, so form_ is checked for null before
    // Unloading.
    if (form_ != nullptr) app_.Unloading(*form_);
    form_.reset();
    // Widgets of an unloaded form are deleted later, when deferred deletes run; flushing them here
    // stops them from outliving the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class W>
  W* Widget(const forms::Control& control) {
    // Yields null when the control has no widget or its widget is not a W.
    return qobject_cast<W*>(view_.WidgetOf(control));
  }

  // One key event per character, as a keyboard or an input method sends
  // them. Special keys: \b Backspace, \x7f Delete, ← and → the arrows.
  void Press(QWidget* w, const QString& keys) {
    // Special keys are sent as bare key codes. Every other character goes as Key_unknown with that
    // character as its text, which is how the box's KeyPress gets to see and filter it.
    for (QChar ch : keys) {
      if (ch == '\b') {
        QTest::keyClick(w, Qt::Key_Backspace);
      } else if (ch == QChar(0x7F)) {
        QTest::keyClick(w, Qt::Key_Delete);
      } else if (ch == QChar(0x2190)) {
        QTest::keyClick(w, Qt::Key_Left);
      } else if (ch == QChar(0x2192)) {
        QTest::keyClick(w, Qt::Key_Right);
      } else {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
      }
    }
  }

  forms::CountingBeeper beeper_;
  FixedClock clock_;
  LcgRandom random_;
  NoLauncher launcher_;
  forms::Application app_;
  QtView view_;
  std::unique_ptr<TestForm> form_;
  QWidget* window_ = nullptr;
};

TEST_F(QtViewTest, ClickOnTheRealButtonRaisesOneMouseDownAndOneClick) {
  QTest::mouseClick(Widget<QPushButton>(form_->run_button), Qt::LeftButton);
  EXPECT_EQ(form_->command_downs, 1);
  EXPECT_EQ(form_->command_clicks, 1);
  EXPECT_EQ(app_.Focused(), &form_->run_button);
}

TEST_F(QtViewTest, TypedKeysGoThroughTheModelAndTheBoxShowsItsText) {
  struct Case {
    const char* name;
    QString keys;
    std::string text;
    int caret;
  };
  // Example "12\b3": after 1 and 2 the caret is at 2, Backspace leaves "1", and 3 gives "13" with
  // the caret at 2.
  const Case cases[] = {
      {"digits", "123", "123", 3},
      {"non-digits swallowed by KeyPress", "1a2あ3", "123", 3},
      {"full-width digits are no digits", "１２", "", 0},
      {"max length", "12345", "123", 3},
      {"backspace", "12\b3", "13", 2},
      {"typing at a moved caret", "13←2", "123", 2},
      {"delete after the caret", "123←←\x7f", "13", 1},
      {"right arrow stops at the end", "1→→2", "12", 2},
  };
  auto* edit = Widget<QLineEdit>(form_->number_box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each case, so no case starts with text left over from the one before.
    form_->number_box.SetText("");
    Press(edit, c.keys);
    EXPECT_EQ(form_->number_box.GetText(), c.text);
    // Both the model's SelStart and the widget's cursor are checked, so the two sides must agree
    // after every case.
    EXPECT_EQ(form_->number_box.SelStart(), c.caret);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(edit->cursorPosition(), c.caret);
  }
}

TEST_F(QtViewTest, InputMethodTextIsTypedOneCharacterAtATime) {
  auto* edit = Widget<QLineEdit>(form_->number_box);
  edit->setFocus();
  // Text that is still being composed must not reach the model; only the committed text counts.
  QInputMethodEvent composing("さん", {});
  QCoreApplication::sendEvent(edit, &composing);
  EXPECT_EQ(form_->number_box.GetText(), "");

  QInputMethodEvent commit;
  // The committed string is fed through KeyPress one character at a time: 4, 5 and 6 are kept, x
  // is dropped, so the text is "456" after three changes.
  commit.setCommitString("4x56");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(form_->number_box.GetText(), "456");
  EXPECT_EQ(edit->text(), "456");
  EXPECT_EQ(form_->text_changes, 3);
}

TEST_F(QtViewTest, CaretPlacedWithTheMouseReachesTheModel) {
  form_->number_box.SetText("123");
  auto* edit = Widget<QLineEdit>(form_->number_box);
  // A selection made on the widget must reach the model first, so the next key replaces "23" with
  // 9 and leaves "19".
  edit->setSelection(1, 2);  // what a drag with the mouse does
  EXPECT_EQ(form_->number_box.SelStart(), 1);
  EXPECT_EQ(form_->number_box.SelLength(), 2);
  Press(edit, "9");
  EXPECT_EQ(form_->number_box.GetText(), "19");
}

TEST_F(QtViewTest, ModelChangesReachTheWidgets) {
  struct Case {
    const char* name;
    std::function<void(TestForm&)> change;
    std::function<bool(QtViewTest&, TestForm&)> shown;
  };
  // Each case changes the model, then reads the state back from the real widget.
  const Case cases[] = {
      {"text", [](TestForm& f) { f.number_box.SetText("789"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QLineEdit>(f.number_box)->text() == "789";
       }},
      {"caption", [](TestForm& f) { f.caption_label.SetCaption("前回"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QLabel>(f.caption_label)->text() == "前回";
       }},
      {"button caption", [](TestForm& f) { f.run_button.SetCaption("終了"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QPushButton>(f.run_button)->text() == "終了";
       }},
      {"form caption", [](TestForm& f) { f.SetCaption("別の画面"); },
       [](QtViewTest& t, TestForm& f) { return t.view_.WindowOf(f)->windowTitle() == "別の画面"; }},
      {"hidden", [](TestForm& f) { f.run_button.SetVisible(false); },
       [](QtViewTest& t, TestForm& f) { return t.Widget<QPushButton>(f.run_button)->isHidden(); }},
      {"disabled", [](TestForm& f) { f.number_box.SetEnabled(false); },
       [](QtViewTest& t, TestForm& f) { return !t.Widget<QLineEdit>(f.number_box)->isEnabled(); }},
      {"fore colour is BGR", [](TestForm& f) { f.caption_label.SetForeColor(forms::kRed); },
       [](QtViewTest& t, TestForm& f) {
         // kRed as a model colour must come out as pure red, so the BGR bytes are swapped on the
         // way to Qt.
         return t.Widget<QLabel>(f.caption_label)->palette().color(QPalette::WindowText) ==
                QColor(255, 0, 0);
       }},
      {"back colour is BGR", [](TestForm& f) { f.number_box.SetBackColor(0xFFFFC0); },
       [](QtViewTest& t, TestForm& f) {
         // 0xFFFFC0 read as BGR has C0 as red, so the widget shows RGB C0, FF, FF.
         return t.Widget<QLineEdit>(f.number_box)->palette().color(QPalette::Base) ==
                QColor(0xC0, 0xFF, 0xFF);
       }},
      {"tool tip", [](TestForm& f) { f.run_button.SetToolTip("当選番号"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QPushButton>(f.run_button)->toolTip() == "当選番号";
       }},
      {"list line", [](TestForm& f) { f.draw_list.SetListIndex(2); },
       [](QtViewTest& t, TestForm& f) {
         // ListWidget is the view's own list class; its row must follow the model's ListIndex.
         return dynamic_cast<ListWidget*>(t.view_.WidgetOf(f.draw_list))->CurrentRow() == 2;
       }},
      {"list lines", [](TestForm& f) { f.draw_list.AddItem("第4回  012"); },
       [](QtViewTest& t, TestForm& f) {
         return dynamic_cast<ListWidget*>(t.view_.WidgetOf(f.draw_list))->Count() == 4;
       }},
      {"option", [](TestForm& f) { f.numbers4_option.SetValue(true); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QRadioButton>(f.numbers4_option)->isChecked() &&
                !t.Widget<QRadioButton>(f.numbers3_option)->isChecked();
       }},
      {"reversed scroll bar: Max at the bottom", [](TestForm& f) { f.scroll.SetValue(0); },
       [](QtViewTest& t, TestForm& f) {
         auto* bar = t.Widget<QScrollBar>(f.scroll);
         // Setting the model value 0, its Max, puts the bar at its maximum, which is the bottom of
         // a reversed bar.
         return bar->value() == bar->maximum();
       }},
      {"picture replaces the caption", [](TestForm& f) { f.run_button.SetPicture("menu.search"); },
       [](QtViewTest& t, TestForm& f) {
         auto* button = dynamic_cast<Button*>(t.view_.WidgetOf(f.run_button));
         // Once a picture is set, the button's caption text is empty and the picture is non-null.
         return button->text().isEmpty() && !button->Picture().isNull();
       }},
      {"hourglass over everything",
       [](TestForm& f) { f.App().SetGlobalPointer(forms::MousePointer::kHourglass); },
       [](QtViewTest&, TestForm&) {
         // The hourglass is set as an application-wide override cursor; going back to the default
         // must remove the override entirely, not just change its shape.
         return QGuiApplication::overrideCursor() != nullptr &&
                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
       }},
      {"default pointer again",
       [](TestForm& f) { f.App().SetGlobalPointer(forms::MousePointer::kDefault); },
       [](QtViewTest&, TestForm&) { return QGuiApplication::overrideCursor() == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*form_);
    EXPECT_TRUE(c.shown(*this, *form_));
  }
  // Applying the model's state to the widgets never fed back into the model.
  EXPECT_EQ(form_->text_changes, 1);
  // Each of these events is raised once by the model's own change (SetText, SetValue,
  // SetListIndex); a second one would mean the widget's update came back into the model as user
  // input.
  EXPECT_EQ(form_->numbers4_clicks, 1);
  EXPECT_EQ(form_->list_clicks, 1);
}

// The part done as a bar and a percentage; an unknown total as Qt's busy
// bar, with no percentage that would say nothing.
TEST_F(QtViewTest, ProgressBarShowsThePartDoneOrABusyBarWhileTheTotalIsUnknown) {
  struct Step {
    const char* what;
    std::function<void(forms::ProgressBar&)> change;
    int minimum, maximum, value;
    QString text;  // empty: no text shown
  };
  // The steps run in order, each changing the bar from where the previous step left it.
  const Step steps[] = {
      {"as built", [](forms::ProgressBar&) {}, 0, 2048, 512, "25%"},
      {"further on", [](forms::ProgressBar& b) { b.SetValue(1536); }, 0, 2048, 1536, "75%"},
      {"total unknown", [](forms::ProgressBar& b) { b.SetRange(0, 0); }, 0, 0, 0, ""},
      {"a total again", [](forms::ProgressBar& b) { b.SetMax(400); }, 0, 400, 0, "0%"},
      {"done", [](forms::ProgressBar& b) { b.SetValue(400); }, 0, 400, 400, "100%"},
  };
  auto* bar = Widget<QProgressBar>(form_->progress);
  ASSERT_NE(bar, nullptr);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(form_->progress);
    EXPECT_EQ(bar->minimum(), s.minimum);
    EXPECT_EQ(bar->maximum(), s.maximum);
    // With a range of 0 to 0 Qt shows its busy bar, so the value is not compared there.
    if (s.maximum > s.minimum) {
      EXPECT_EQ(bar->value(), s.value);
    }
    // The text is shown only when a percentage is expected, e.g. 1536 of 2048 gives "75%".
    EXPECT_EQ(bar->isTextVisible(), !s.text.isEmpty());
    if (!s.text.isEmpty()) {
      EXPECT_EQ(bar->text(), s.text);
    }
  }
  EXPECT_EQ(bar->accessibleName(), "ダウンロードの進み具合");
  // A press on the bar leaves the focus where it was; Tab passes it by.
  form_->number_box.SetFocus();
  // A press on the bar must not take the focus from the number box, in the model or in Qt.
  QTest::mouseClick(bar, Qt::LeftButton);
  EXPECT_EQ(app_.Focused(), &form_->number_box);
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>(form_->number_box));
  EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

// Esc is the 中止 button's whatever has the focus: a line edit whose box
// takes only digits, a button, a list, an option, a scroll bar, or nothing
// at all; not when the button could not be pressed.
TEST_F(QtViewTest, EscPressesTheCancelButtonWhateverHasTheFocus) {
  struct Case {
    const char* name;
    forms::Control* focus;  // nullptr: the window itself
    bool cancel_enabled;
    int clicks;
  };
  // The pointers are taken from form_, which SetUp has already created when this test body runs.
  const Case cases[] = {
      {"line edit", &form_->number_box, true, 1},
      {"button", &form_->run_button, true, 1},
      {"list", &form_->draw_list, true, 1},
      {"option in a frame", &form_->numbers4_option, true, 1},
      {"scroll bar", &form_->scroll, true, 1},
      {"no control", nullptr, true, 1},
      {"disabled 中止, line edit", &form_->number_box, false, 0},
      {"disabled 中止, list", &form_->draw_list, false, 0},
  };
  // Esc must not change the digits in the box while it presses 中止.
  form_->number_box.SetText("12");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->cancel_button.SetEnabled(c.cancel_enabled);
    form_->cancel_clicks = 0;
    // With no focused control the key goes to the window itself.
    QWidget* target = window_;
    if (c.focus != nullptr) {
      c.focus->SetFocus();
      target = view_.WidgetOf(*c.focus);
      ASSERT_EQ(QApplication::focusWidget(), target);
    }
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_EQ(form_->cancel_clicks, c.clicks);
    if (c.clicks > 0) {
      // Pressing the button through Esc also moves the model's focus onto it.
      EXPECT_EQ(app_.Focused(), &form_->cancel_button);
    }
  }
  EXPECT_EQ(form_->number_box.GetText(), "12");
  EXPECT_EQ(Widget<QLineEdit>(form_->number_box)->text(), "12");
}

// A long Japanese message, no space in it, wraps between characters onto
// the label's lines and is shown whole, even where the label would leave
// out the middle of a one-line message; a web address in it wraps too; one
// too long for the designed face takes a smaller one.
TEST_F(QtViewTest, AWrappedLabelShowsALongJapaneseMessageWhole) {
  struct Case {
    const char* name;
    std::string message;
    bool elides;
    int lines;     // at least
    bool smaller;  // than the designed face
  };
  // This is the message the label was built with, three lines at the label's width.
  const std::string long_message = TestForm::kLongMessage;
  const Case cases[] = {
      {"three lines", long_message, false, 3, false},
      {"a web address in it breaks after its slashes",
       "取得できませんでした: https://www.example.jp/lottery/numbers/results/"
       "numbers3_all_results_2024.csv を確認してください。",
       false, 3, false},
      {"three lines, eliding asked for too", long_message, true, 3, false},
      {"too long for the designed face", long_message + long_message + long_message, false, 5,
       true},
  };
  auto* label = Widget<QLabel>(form_->message_label);
  // Read once before the cases, so later cases can tell whether the label took a smaller face than
  // the one it was designed with.
  const int designed = label->font().pixelSize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->message_label.SetElidesMiddle(c.elides);
    form_->message_label.SetCaption(c.message);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->text(), ToQString(c.message));
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    // Bounds the text wrapped at the label's width, with an unlimited height, so the height shows
    // how many lines the text needs and whether they fit.
    const QRect need =
        metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
    EXPECT_LE(need.width(), room.width());
    EXPECT_LE(need.height(), room.height());
    // For example, at least 3 line spacings for the built-in message, and 5 for three copies of
    // it.
    EXPECT_GE(need.height(), c.lines * metrics.lineSpacing());
    EXPECT_EQ(label->font().pixelSize() < designed, c.smaller);
    // While the whole message fits on the label, its tooltip stays empty.
    EXPECT_EQ(label->toolTip(), "");
  }
  // Too long for the smallest face as well: the tooltip holds it whole,
  // until a message that fits comes.
  std::string endless;
  // Twelve copies are more than even the smallest face can fit.
  for (int i = 0; i < 12; ++i) endless += long_message;
  form_->message_label.SetCaption(endless);
  EXPECT_EQ(label->toolTip(), ToQString(endless));
  form_->message_label.SetCaption(long_message);
  // A message that fits again clears the tooltip left by the one before.
  EXPECT_EQ(label->toolTip(), "");
}

TEST_F(QtViewTest, UserScrollReachesTheModelInItsOwnDirection) {
  auto* bar = Widget<QScrollBar>(form_->scroll);
  // Down is the Add direction on the widget, but the model's value falls, from 9 to 8.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step down
  EXPECT_EQ(form_->scroll.Value(), 8);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(form_->scroll.Value(), 0);
}

TEST_F(QtViewTest, PressOnAListLineSelectsItThroughTheModel) {
  auto* list = dynamic_cast<ListWidget*>(view_.WidgetOf(form_->draw_list));
  ASSERT_NE(list, nullptr);
  // Clicks in the middle of the second line (index 1) of the list's viewport, where the lines are
  // drawn.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->LineRect(1).center());
  EXPECT_EQ(form_->draw_list.ListIndex(), 1);
  EXPECT_EQ(form_->list_clicks, 1);
  EXPECT_EQ(list->CurrentRow(), 1);
  EXPECT_EQ(app_.Focused(), &form_->draw_list);
}

TEST_F(QtViewTest, MouseOnLabelsAndPicturesRaisesMouseDownThenClick) {
  struct Case {
    const char* name;
    forms::Control& control;
    Qt::MouseButton button;
    int code;
    int clicks;
  };
  // The model's button code is 1 for left and 2 for right; only the left button raises Click.
  const Case cases[] = {
      {"label, left", form_->caption_label, Qt::LeftButton, 1, 1},
      {"label, right", form_->caption_label, Qt::RightButton, 2, 0},
      {"picture box, left", form_->grid, Qt::LeftButton, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    int clicks = 0;
    // The handlers capture locals and are set back to null after each case, so nothing calls them
    // once the locals are gone.
    c.control.MouseDown = [&](int button) { code = button; };
    c.control.Click = [&] { ++clicks; };
    QTest::mouseClick(view_.WidgetOf(c.control), c.button);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(clicks, c.clicks);
    c.control.MouseDown = nullptr;
    c.control.Click = nullptr;
  }
}

TEST_F(QtViewTest, OptionClickedOnScreenSelectsItInItsFrame) {
  QTest::mouseClick(Widget<QRadioButton>(form_->numbers4_option), Qt::LeftButton);
  EXPECT_TRUE(form_->numbers4_option.Value());
  EXPECT_FALSE(form_->numbers3_option.Value());
  EXPECT_EQ(form_->numbers4_clicks, 1);
  EXPECT_FALSE(Widget<QRadioButton>(form_->numbers3_option)->isChecked());
  // Clicking the selected option again changes nothing.
  QTest::mouseClick(Widget<QRadioButton>(form_->numbers4_option), Qt::LeftButton);
  EXPECT_EQ(form_->numbers4_clicks, 1);
}

// The user's click and Space on the real box reach the model once each,
// and the box shows what the model holds; the model's own changes show on
// the box without coming back as a second Click.
TEST_F(QtViewTest, ACheckBoxTurnsThroughTheModelOnceAndShowsWhatTheModelHolds) {
  auto* box = Widget<QCheckBox>(form_->startup_check);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "起動時に結果を確認");
  QStyleOptionButton option;
  option.initFrom(box);
  // Clicking the centre of the indicator toggles the box for certain, whatever the width of its
  // caption.
  const QPoint indicator =
      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  struct Step {
    const char* what;
    std::function<void(TestForm&)> act;
    bool value;
    int downs, clicks;  // so far
  };
  // The counts add up over the steps. The model's own SetValue raises Click but not MouseDown,
  // while Space raises both, just like a click.
  const Step steps[] = {
      {"as built: off", [](TestForm&) {}, false, 0, 0},
      {"a click on the box",
       [&](TestForm&) { QTest::mouseClick(box, Qt::LeftButton, {}, indicator); }, true, 1, 1},
      {"Space", [&](TestForm&) { QTest::keyClick(box, Qt::Key_Space); }, false, 2, 2},
      {"Enter is not Space", [&](TestForm&) { QTest::keyClick(box, Qt::Key_Return); }, false, 2, 2},
      {"the model sets it", [](TestForm& f) { f.startup_check.SetValue(true); }, true, 2, 3},
      {"the model sets the same value", [](TestForm& f) { f.startup_check.SetValue(true); }, true,
       2, 3},
      {"a saved setting read as the window loads",
       [](TestForm& f) { f.startup_check.InitValue(false); }, false, 2, 3},
      {"a click on the disabled box",
       [&](TestForm& f) {
         f.startup_check.SetEnabled(false);
         QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
         f.startup_check.SetEnabled(true);
       },
       false, 2, 3},
      {"a handler that turns it back",
       [&](TestForm& f) {
         // Trace: the click turns the box on and raises Click (4). The handler's SetValue(false)
         // raises Click again (5), and inside that call SetValue(false) finds the same value and
         // raises nothing more. The box ends off after one MouseDown (3).
         f.startup_check.Click = [&f] {
           ++f.startup_clicks;
           f.startup_check.SetValue(false);
         };
         QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
       },
       false, 3, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*form_);
    EXPECT_EQ(form_->startup_check.Value(), s.value);
    EXPECT_EQ(box->isChecked(), s.value);
    EXPECT_EQ(form_->startup_downs, s.downs);
    EXPECT_EQ(form_->startup_clicks, s.clicks);
  }
  EXPECT_EQ(app_.Focused(), &form_->startup_check);
  EXPECT_EQ(QApplication::focusWidget(), box);
  // Cleared because the handler captures the form, and it must not run again later in this test.
  form_->startup_check.Click = nullptr;

  // A screen reader says the caption, or the name the window sets, and
  // hears the state.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), "起動時に結果を確認");
  form_->startup_check.SetValue(true);
  EXPECT_TRUE(accessible->state().checked);
  form_->startup_check.SetAccessibleName("起動時の結果確認");
  EXPECT_EQ(accessible->text(QAccessible::Name), "起動時の結果確認");
}

// The box's colours and face are the window's, as its options' are; the
// focus mark rings the caption and leaves the indicator as it is.
TEST_F(QtViewTest, ACheckBoxWearsItsColoursAndTheFocusMarkAroundItsCaption) {
  auto* box = Widget<QCheckBox>(form_->startup_check);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(QFontInfo(box->font()).family(), "IPAPGothic");
  // Without a background colour of its own the box draws nothing behind itself; once one is set,
  // autoFillBackground is turned on.
  EXPECT_FALSE(box->autoFillBackground()) << "the window's green shows through";
  form_->startup_check.SetForeColor(forms::kBlue);
  form_->startup_check.SetBackColor(forms::kWhite);
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(box->palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_TRUE(box->autoFillBackground());

  // Two grabs of the box, one without the focus and one with it, so the focus mark shows up as the
  // pixels that differ.
  form_->number_box.SetFocus();
  const QImage without = box->grab().toImage();
  form_->startup_check.SetFocus();
  const QImage with = box->grab().toImage();
  ASSERT_EQ(with.size(), without.size());
  QStyleOptionButton option;
  option.initFrom(box);
  const QRectF logical = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  const qreal ratio = with.devicePixelRatio();
  // The indicator rectangle is in logical pixels, while the grab is in device pixels, so it is
  // scaled by the grab's ratio before comparing.
  const QRect indicator = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
  int changed = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++changed;
      EXPECT_FALSE(indicator.contains(x, y)) << x << "," << y;
      // Stops after the first changed pixel inside the indicator, so one failure does not become
      // thousands of reports.
      if (indicator.contains(x, y)) return;
    }
  }
  // At least both upright sides of the ring, whole.
  EXPECT_GE(changed, 2 * with.height());
  form_->number_box.SetFocus();
  // Once the focus is taken away again, the box must look exactly as it did before it had the
  // focus.
  EXPECT_EQ(box->grab().toImage(), without);
}

TEST_F(QtViewTest, FocusMovesBothWays) {
  form_->number_box.SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>(form_->number_box));
  // Tab is the user's: Qt moves the focus and the model follows.
  QTest::keyClick(Widget<QLineEdit>(form_->number_box), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Widget<QPushButton>(form_->run_button));
  EXPECT_EQ(app_.Focused(), &form_->run_button);
}

TEST_F(QtViewTest, FocusSetByTheModelActivatesAnotherForm) {
  TestForm other(app_);
  app_.Loaded(other);
  other.Show();
  // The other form's window is the active one now, so the next SetFocus has to switch windows.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_.WindowOf(other)));
  form_->number_box.SetFocus();
  // SetFocus on the model must activate the first form's window, not only set the focus inside it.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>(form_->number_box));
  app_.Unloading(other);
}

TEST_F(QtViewTest, JapaneseRendersAsGlyphsInTheIpaFonts) {
  struct Case {
    const char* name;
    QWidget* widget;
    const char* family;
  };
  const Case cases[] = {
      {"label", Widget<QLabel>(form_->caption_label), "IPAPGothic"},
      {"check box", view_.WidgetOf(form_->startup_check), "IPAPGothic"},
      {"picture box grid", view_.WidgetOf(form_->grid), "IPAGothic"},
      {"fixed-pitch list", view_.WidgetOf(form_->draw_list), "IPAGothic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont font = c.widget->font();
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    // These are two sample characters, one kanji and one katakana, and both must be in the font.
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x5F53)));  // 当
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x30CA)));  // ナ

    // Something is drawn on the plain background.
    const QImage image = c.widget->grab().toImage();
    // Sampled 3 pixels in from the bottom-right corner, where no text and no border is expected.
    const QRgb background = image.pixel(image.width() - 3, image.height() - 3);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
    }
    // More than 40 pixels differ from the background, so actual glyphs were drawn, not just a
    // border.
    EXPECT_GT(ink, 40);
  }
}

TEST_F(QtViewTest, TwipsBecomePixelsInsideTheirContainer) {
  struct Case {
    const char* name;
    const forms::Control& control;
    QWidget* parent;
    QRect geometry;
  };
  // At 15 twips to a pixel: the label at 240, 240, 2400, 375 becomes 16, 16, 160, 25, and the
  // option at 120, 720, 2100, 330 inside the frame becomes 8, 48, 140, 22.
  const Case cases[] = {
      {"label on the form", form_->caption_label, window_, QRect(16, 16, 160, 25)},
      {"option in the frame", form_->numbers4_option, view_.WidgetOf(form_->game_frame),
       QRect(8, 48, 140, 22)},
      {"dashed line", form_->rule, window_, QRect(16, 260, 441, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = view_.WidgetOf(c.control);
    EXPECT_EQ(w->parentWidget(), c.parent);
    EXPECT_EQ(w->geometry(), c.geometry);
  }
  // A timer has no widget at all, so WidgetOf gives null for it.
  EXPECT_EQ(view_.WidgetOf(form_->timer), nullptr);
  // The form's size is the inside of the window, where its controls are laid out.
  EXPECT_EQ(window_->size(), QSize(480, 360));
}

// The window manager's × and minimise reach the form; the form decides
// what closing means, and showing brings a minimised window back.
TEST_F(QtViewTest, TheWindowManagersCloseAndMinimiseReachTheForm) {
  // close() returns false because the close was only passed to the form as a request, and the
  // window stays open.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(form_->close_requests, 1);

  window_->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(form_->Minimised());
  EXPECT_TRUE(form_->Visible());
  // A minimised form still counts as Visible but not OnScreen; Show brings it back on screen.
  EXPECT_FALSE(form_->OnScreen());
  form_->Show();
  EXPECT_FALSE(window_->isMinimized());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(form_->OnScreen());
  // Hidden by the program, the window is no longer minimised either.
  window_->showMinimized();
  QApplication::processEvents();
  form_->Hide();
  EXPECT_FALSE(form_->Minimised());
}

// The form goes while the view is still inside the input that unloaded it:
// the widgets stay until control returns to the event loop, and nothing of
// the gone controls may be touched on the way back.
TEST_F(QtViewTest, AFormMayUnloadFromAnInputOfItsOwn) {
  using Unload = std::function<void()>;
  struct Case {
    const char* name;
    // wire puts the unloading call into a handler of the form, and input sets that handler off
    // through the real widget.
    void (*wire)(TestForm&, Unload);
    void (*input)(QtViewTest&);
  };
  const Case cases[] = {
      {"its button's click", [](TestForm& f, Unload unload) { f.run_button.Click = unload; },
       [](QtViewTest& t) {
         QTest::mouseClick(t.Widget<QPushButton>(t.form_->run_button), Qt::LeftButton);
       }},
      {"Enter in its box",
       [](TestForm& f, Unload unload) {
         f.number_box.KeyPress = [unload](int& key) {
           if (key == '\r') unload();
         };
       },
       [](QtViewTest& t) {
         QTest::keyClick(t.Widget<QLineEdit>(t.form_->number_box), Qt::Key_Return);
       }},
      {"a press on its list's line", [](TestForm& f, Unload unload) { f.draw_list.Click = unload; },
       [](QtViewTest& t) {
         auto* list = dynamic_cast<ListWidget*>(t.view_.WidgetOf(t.form_->draw_list));
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->LineRect(1).center());
       }},
      {"its scroll bar", [](TestForm& f, Unload unload) { f.scroll.Change = unload; },
       [](QtViewTest& t) {
         t.Widget<QScrollBar>(t.form_->scroll)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
       }},
      {"a press on its label",
       [](TestForm& f, Unload unload) { f.caption_label.MouseDown = [unload](int) { unload(); }; },
       [](QtViewTest& t) {
         QTest::mouseClick(t.Widget<QLabel>(t.form_->caption_label), Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // True from the second case on, since each case resets form_ at its end.
    if (form_ == nullptr) {  // the previous case's form is gone
      form_ = std::make_unique<TestForm>(app_);
      app_.Loaded(*form_);
      form_->Show();
    }
    // A QPointer becomes null once the window is deleted, so the test can tell hidden apart from
    // deleted.
    QPointer<QWidget> window = view_.WindowOf(*form_);
    c.wire(*form_, [this] { app_.Unloading(*form_); });
    c.input(*this);
    // The view forgets the window as soon as the form unloads, but the window is only hidden, not
    // deleted, until deferred deletes are flushed.
    EXPECT_EQ(view_.WindowOf(*form_), nullptr);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
  }
}

TEST_F(QtViewTest, TimerTicksAfterRealTimePasses) {
  // The driver moves the model's timers along with real time while events are waited for; Rearm
  // picks up the timer that was just turned on.
  ModelDriver driver(app_, view_);
  form_->timer.SetEnabled(true);
  driver.Rearm();
  EXPECT_EQ(form_->ticks, 0);
  QTest::qWait(200);
  // At a 30 ms interval, 200 ms is enough for at least one tick.
  EXPECT_GE(form_->ticks, 1);
  form_->timer.SetEnabled(false);
}

TEST_F(QtViewTest, TimerSwitchedOnByAClickCountsItsIntervalFromTheClick) {
  ModelDriver driver(app_, view_);
  form_->run_button.Click = [this] {
    form_->timer.SetInterval(150);
    form_->timer.SetEnabled(true);
  };
  QTest::qWait(250);  // idle: the model's clock must still be in step
  QTest::mouseClick(Widget<QPushButton>(form_->run_button), Qt::LeftButton);
  QTest::qWait(50);
  // No tick 50 ms after the click shows that the 150 ms interval was counted from the click, not
  // from before the idle 250 ms.
  EXPECT_EQ(form_->ticks, 0);
  QTest::qWait(400);
  EXPECT_GE(form_->ticks, 1);
  form_->timer.SetEnabled(false);
}

TEST_F(QtViewTest, EventLoopRunsUntilTheModelAsksToQuit) {
  bool quit = false;
  int after_events = 0;
  form_->timer.Tick = [&] { quit = true; };
  form_->timer.SetEnabled(true);
  // A loop that never ends fails the test instead of hanging it.
  QTimer deadline;
  deadline.setSingleShot(true);
  // If the loop does not stop within 5 seconds, this ends it with exit code 1, so the expected
  // code 0 can only come from the model's quit.
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(5000);
  // The loop runs until the predicate returns true, which the first timer tick does; the last
  // callable is counted on each pass, and there must be at least one.
  const int code = RunEventLoop(
      app_, view_, [&] { return quit; }, [&] { ++after_events; });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(quit);
  EXPECT_GE(after_events, 1);
  form_->timer.SetEnabled(false);
}

TEST_F(QtViewTest, ScreenshotOfTheTestForm) {
  form_->number_box.SetText("123");
  const QImage image = GrabForm(view_, *form_);
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(QDir().mkpath(kav34::build_paths::ScreenshotDir()));
  // The screenshot is saved to the build's screenshot folder, so the form can be looked at after
  // the run.
  EXPECT_TRUE(image.save(QString(kav34::build_paths::ScreenshotDir()) + "/qt_test_form.png"));
}

}  // namespace
}  // namespace kav34::qt
