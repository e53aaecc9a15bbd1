#include "ui/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/qt/event_loop.h"

namespace kav34::qt {
namespace {

using forms::Font;

class NoLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string&) override { return false; }
};

// One of every control, laid out like a small window of the program.
class TestForm : public forms::Form {
 public:
  explicit TestForm(forms::Application& app) : Form(app, "TestForm") {
    SetCaption("テスト画面");
    Move(1500, 1500);
    Resize(7200, 5400);
    SetBackColor(0xC0FFC0);

    Label1.Move(240, 240, 2400, 375);
    Label1.SetCaption("当選番号");
    Label1.SetBorder(true);
    Label1.SetAlignment(forms::Align::kCenter);
    Label1.SetBackColor(forms::kWhite);
    Label1.SetFont(Font{"", 12, true});

    Text1.Move(2880, 240, 1200, 375);
    Text1.SetMaxLength(3);
    Text1.SetBorder(true);
    Text1.SetFont(Font{"", 12, true});
    Text1.KeyPress = [](int& key) {
      if (key != 8 && (key < '0' || key > '9')) key = 0;
    };
    Text1.Change = [this] { ++text_changes; };

    Command1.Move(4320, 240, 1200, 375);
    Command1.SetCaption("実行");
    Command1.MouseDown = [this](int) { ++command_downs; };
    Command1.Click = [this] { ++command_clicks; };
    Command2.Move(5640, 240, 1200, 615);
    Command2.SetPicture("game3");

    List1.Move(240, 840, 2400, 1500);
    List1.SetBackColor(forms::kWhite);
    List1.SetFont(Font{"", 10, false, false, true});
    for (const char* line : {"第1回  123", "第2回  456", "第3回  789"}) List1.AddItem(line);
    List1.Click = [this] { ++list_clicks; };

    Picture1.Move(2880, 960, 2640, 1380);
    Picture1.SetBorder(true);
    Picture1.SetBackColor(forms::kWhite);
    Picture1.SetFont(Font{"", 11});
    Picture1.Print("出現表 ３桁");
    Picture1.SetForeColor(forms::kRed);
    Picture1.Print(" 1  2  3");

    Frame1.Move(240, 2520, 2400, 1200);
    Frame1.SetCaption("ゲーム");
    Option1.Move(120, 300, 2100, 330);
    Option1.SetCaption("ナンバーズ３");
    Option1.InitValue(true);
    Option2.Move(120, 720, 2100, 330);
    Option2.SetCaption("ナンバーズ４");
    Option1.Click = [this] { ++option1_clicks; };
    Option2.Click = [this] { ++option2_clicks; };

    // Reversed: the top of the bar is 9.
    VScroll1.Move(5760, 960, 255, 1380);
    VScroll1.SetMin(9);
    VScroll1.SetMax(0);
    VScroll1.SetValue(9);

    Timer1.SetEnabled(false);
    Timer1.SetInterval(30);
    Timer1.Tick = [this] { ++ticks; };
  }

  forms::Label Label1{this, "Label1"};
  forms::TextBox Text1{this, "Text1"};
  forms::CommandButton Command1{this, "Command1"};
  forms::CommandButton Command2{this, "Command2"};
  forms::ListBox List1{this, "List1"};
  forms::PictureBox Picture1{this, "Picture1"};
  forms::Frame Frame1{this, "Frame1"};
  forms::OptionButton Option1{this, "Option1", &Frame1};
  forms::OptionButton Option2{this, "Option2", &Frame1};
  forms::ScrollBar VScroll1{this, "VScroll1", true};
  forms::LineShape Line1{this, "Line1", 240, 3900, 6840, 3900, true};
  forms::Timer Timer1{this, "Timer1"};

  int text_changes = 0;
  int command_downs = 0;
  int command_clicks = 0;
  int list_clicks = 0;
  int option1_clicks = 0;
  int option2_clicks = 0;
  int ticks = 0;
  int close_requests = 0;
  void Form_CloseRequested() override { ++close_requests; }
};

// Public, so the tables of cases can reach the widgets through the fixture.
class QtViewTest : public testing::Test {
 public:
  QtViewTest() : app_(beeper_, clock_, random_, launcher_), view_(app_) {}

  void SetUp() override {
    form_ = std::make_unique<TestForm>(app_);
    app_.Loaded(*form_);
    form_->Show();
    window_ = view_.WindowOf(*form_);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  void TearDown() override {
    if (form_ != nullptr) app_.Unloading(*form_);
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class W>
  W* Widget(const forms::Control& control) {
    return qobject_cast<W*>(view_.WidgetOf(control));
  }

  // One key event per character, as a keyboard or an input method sends
  // them. Special keys: \b Backspace, \x7f Delete, ← and → the arrows.
  void Press(QWidget* w, const QString& keys) {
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
  QTest::mouseClick(Widget<QPushButton>(form_->Command1), Qt::LeftButton);
  EXPECT_EQ(form_->command_downs, 1);
  EXPECT_EQ(form_->command_clicks, 1);
  EXPECT_EQ(app_.Focused(), &form_->Command1);
}

TEST_F(QtViewTest, TypedKeysGoThroughTheModelAndTheBoxShowsItsText) {
  struct Case {
    const char* name;
    QString keys;
    std::string text;
    int caret;
  };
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
  auto* edit = Widget<QLineEdit>(form_->Text1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->Text1.SetText("");
    Press(edit, c.keys);
    EXPECT_EQ(form_->Text1.GetText(), c.text);
    EXPECT_EQ(form_->Text1.SelStart(), c.caret);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(edit->cursorPosition(), c.caret);
  }
}

TEST_F(QtViewTest, InputMethodTextIsTypedOneCharacterAtATime) {
  auto* edit = Widget<QLineEdit>(form_->Text1);
  edit->setFocus();
  QInputMethodEvent composing("さん", {});
  QCoreApplication::sendEvent(edit, &composing);
  EXPECT_EQ(form_->Text1.GetText(), "");

  QInputMethodEvent commit;
  commit.setCommitString("4x56");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(form_->Text1.GetText(), "456");
  EXPECT_EQ(edit->text(), "456");
  EXPECT_EQ(form_->text_changes, 3);
}

TEST_F(QtViewTest, CaretPlacedWithTheMouseReachesTheModel) {
  form_->Text1.SetText("123");
  auto* edit = Widget<QLineEdit>(form_->Text1);
  edit->setSelection(1, 2);  // what a drag with the mouse does
  EXPECT_EQ(form_->Text1.SelStart(), 1);
  EXPECT_EQ(form_->Text1.SelLength(), 2);
  Press(edit, "9");
  EXPECT_EQ(form_->Text1.GetText(), "19");
}

TEST_F(QtViewTest, ModelChangesReachTheWidgets) {
  struct Case {
    const char* name;
    std::function<void(TestForm&)> change;
    std::function<bool(QtViewTest&, TestForm&)> shown;
  };
  const Case cases[] = {
      {"text", [](TestForm& f) { f.Text1.SetText("789"); },
       [](QtViewTest& t, TestForm& f) { return t.Widget<QLineEdit>(f.Text1)->text() == "789"; }},
      {"caption", [](TestForm& f) { f.Label1.SetCaption("前回"); },
       [](QtViewTest& t, TestForm& f) { return t.Widget<QLabel>(f.Label1)->text() == "前回"; }},
      {"button caption", [](TestForm& f) { f.Command1.SetCaption("終了"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QPushButton>(f.Command1)->text() == "終了";
       }},
      {"form caption", [](TestForm& f) { f.SetCaption("別の画面"); },
       [](QtViewTest& t, TestForm& f) { return t.view_.WindowOf(f)->windowTitle() == "別の画面"; }},
      {"hidden", [](TestForm& f) { f.Command1.SetVisible(false); },
       [](QtViewTest& t, TestForm& f) { return t.Widget<QPushButton>(f.Command1)->isHidden(); }},
      {"disabled", [](TestForm& f) { f.Text1.SetEnabled(false); },
       [](QtViewTest& t, TestForm& f) { return !t.Widget<QLineEdit>(f.Text1)->isEnabled(); }},
      {"fore colour is BGR", [](TestForm& f) { f.Label1.SetForeColor(forms::kRed); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QLabel>(f.Label1)->palette().color(QPalette::WindowText) ==
                QColor(255, 0, 0);
       }},
      {"back colour is BGR", [](TestForm& f) { f.Text1.SetBackColor(0xFFFFC0); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QLineEdit>(f.Text1)->palette().color(QPalette::Base) ==
                QColor(0xC0, 0xFF, 0xFF);
       }},
      {"tool tip", [](TestForm& f) { f.Command1.SetToolTip("当選番号"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QPushButton>(f.Command1)->toolTip() == "当選番号";
       }},
      {"list line", [](TestForm& f) { f.List1.SetListIndex(2); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QListWidget>(f.List1)->currentRow() == 2;
       }},
      {"list lines", [](TestForm& f) { f.List1.AddItem("第4回  012"); },
       [](QtViewTest& t, TestForm& f) { return t.Widget<QListWidget>(f.List1)->count() == 4; }},
      {"option", [](TestForm& f) { f.Option2.SetValue(true); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QRadioButton>(f.Option2)->isChecked() &&
                !t.Widget<QRadioButton>(f.Option1)->isChecked();
       }},
      {"reversed scroll bar: Max at the bottom", [](TestForm& f) { f.VScroll1.SetValue(0); },
       [](QtViewTest& t, TestForm& f) {
         auto* bar = t.Widget<QScrollBar>(f.VScroll1);
         return bar->value() == bar->maximum();
       }},
      {"picture replaces the caption", [](TestForm& f) { f.Command1.SetPicture("menu.search"); },
       [](QtViewTest& t, TestForm& f) {
         auto* button = t.Widget<QPushButton>(f.Command1);
         return button->text().isEmpty() && !button->icon().isNull();
       }},
      {"hourglass over everything",
       [](TestForm& f) { f.App().SetGlobalPointer(forms::MousePointer::kHourglass); },
       [](QtViewTest&, TestForm&) {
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
  EXPECT_EQ(form_->option2_clicks, 1);
  EXPECT_EQ(form_->list_clicks, 1);
}

TEST_F(QtViewTest, UserScrollReachesTheModelInItsOwnDirection) {
  auto* bar = Widget<QScrollBar>(form_->VScroll1);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step down
  EXPECT_EQ(form_->VScroll1.Value(), 8);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(form_->VScroll1.Value(), 0);
}

TEST_F(QtViewTest, PressOnAListLineSelectsItThroughTheModel) {
  auto* list = Widget<QListWidget>(form_->List1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form_->List1.ListIndex(), 1);
  EXPECT_EQ(form_->list_clicks, 1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(app_.Focused(), &form_->List1);
}

TEST_F(QtViewTest, MouseOnLabelsAndPicturesRaisesMouseDownThenClick) {
  struct Case {
    const char* name;
    forms::Control& control;
    Qt::MouseButton button;
    int code;
    int clicks;
  };
  const Case cases[] = {
      {"label, left", form_->Label1, Qt::LeftButton, 1, 1},
      {"label, right", form_->Label1, Qt::RightButton, 2, 0},
      {"picture box, left", form_->Picture1, Qt::LeftButton, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    int clicks = 0;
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
  QTest::mouseClick(Widget<QRadioButton>(form_->Option2), Qt::LeftButton);
  EXPECT_TRUE(form_->Option2.Value());
  EXPECT_FALSE(form_->Option1.Value());
  EXPECT_EQ(form_->option2_clicks, 1);
  EXPECT_FALSE(Widget<QRadioButton>(form_->Option1)->isChecked());
  // Clicking the selected option again changes nothing.
  QTest::mouseClick(Widget<QRadioButton>(form_->Option2), Qt::LeftButton);
  EXPECT_EQ(form_->option2_clicks, 1);
}

TEST_F(QtViewTest, FocusMovesBothWays) {
  form_->Text1.SetFocus();
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>(form_->Text1));
  // Tab is the user's: Qt moves the focus and the model follows.
  QTest::keyClick(Widget<QLineEdit>(form_->Text1), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Widget<QPushButton>(form_->Command1));
  EXPECT_EQ(app_.Focused(), &form_->Command1);
}

TEST_F(QtViewTest, FocusSetByTheModelActivatesAnotherForm) {
  TestForm other(app_);
  app_.Loaded(other);
  other.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_.WindowOf(other)));
  form_->Text1.SetFocus();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>(form_->Text1));
  app_.Unloading(other);
}

TEST_F(QtViewTest, JapaneseRendersAsGlyphsInTheIpaFonts) {
  struct Case {
    const char* name;
    QWidget* widget;
    const char* family;
  };
  const Case cases[] = {
      {"label", Widget<QLabel>(form_->Label1), "IPAPGothic"},
      {"picture box grid", view_.WidgetOf(form_->Picture1), "IPAGothic"},
      {"fixed-pitch list", Widget<QListWidget>(form_->List1), "IPAGothic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont font = c.widget->font();
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x5F53)));  // 当
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x30CA)));  // ナ

    // Something is drawn on the plain background.
    const QImage image = c.widget->grab().toImage();
    const QRgb background = image.pixel(image.width() - 3, image.height() - 3);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
    }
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
  const Case cases[] = {
      {"label on the form", form_->Label1, window_, QRect(16, 16, 160, 25)},
      {"option in the frame", form_->Option2, view_.WidgetOf(form_->Frame1), QRect(8, 48, 140, 22)},
      {"dashed line", form_->Line1, window_, QRect(16, 260, 441, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = view_.WidgetOf(c.control);
    EXPECT_EQ(w->parentWidget(), c.parent);
    EXPECT_EQ(w->geometry(), c.geometry);
  }
  EXPECT_EQ(view_.WidgetOf(form_->Timer1), nullptr);
  // The form's size is the inside of the window, where its controls are laid out.
  EXPECT_EQ(window_->size(), QSize(480, 360));
}

// The window manager's × and minimise reach the form; the form decides
// what closing means, and showing brings a minimised window back.
TEST_F(QtViewTest, TheWindowManagersCloseAndMinimiseReachTheForm) {
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(form_->close_requests, 1);

  window_->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(form_->Minimised());
  EXPECT_TRUE(form_->Visible());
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

TEST_F(QtViewTest, AFormMayUnloadFromItsOwnButton) {
  QPointer<QWidget> window = window_;
  form_->Command1.Click = [this] { app_.Unloading(*form_); };
  QTest::mouseClick(Widget<QPushButton>(form_->Command1), Qt::LeftButton);
  EXPECT_EQ(view_.WindowOf(*form_), nullptr);
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());
  form_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(QtViewTest, TimerTicksAfterRealTimePasses) {
  ModelDriver driver(app_, view_);
  form_->Timer1.SetEnabled(true);
  driver.Rearm();
  EXPECT_EQ(form_->ticks, 0);
  QTest::qWait(200);
  EXPECT_GE(form_->ticks, 1);
  form_->Timer1.SetEnabled(false);
}

TEST_F(QtViewTest, TimerSwitchedOnByAClickCountsItsIntervalFromTheClick) {
  ModelDriver driver(app_, view_);
  form_->Command1.Click = [this] {
    form_->Timer1.SetInterval(150);
    form_->Timer1.SetEnabled(true);
  };
  QTest::qWait(250);  // idle: the model's clock must still be in step
  QTest::mouseClick(Widget<QPushButton>(form_->Command1), Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_EQ(form_->ticks, 0);
  QTest::qWait(400);
  EXPECT_GE(form_->ticks, 1);
  form_->Timer1.SetEnabled(false);
}

TEST_F(QtViewTest, EventLoopRunsUntilTheModelAsksToQuit) {
  bool quit = false;
  int after_events = 0;
  form_->Timer1.Tick = [&] { quit = true; };
  form_->Timer1.SetEnabled(true);
  // A loop that never ends fails the test instead of hanging it.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(5000);
  const int code = RunEventLoop(
      app_, view_, [&] { return quit; }, [&] { ++after_events; });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(quit);
  EXPECT_GE(after_events, 1);
  form_->Timer1.SetEnabled(false);
}

TEST_F(QtViewTest, ScreenshotOfTheTestForm) {
  form_->Text1.SetText("123");
  const QImage image = GrabForm(view_, *form_);
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(QDir().mkpath(KAV34_SCREENSHOT_DIR));
  EXPECT_TRUE(image.save(KAV34_SCREENSHOT_DIR "/qt_test_form.png"));
}

}  // namespace
}  // namespace kav34::qt
