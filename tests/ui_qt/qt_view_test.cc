#include "ui/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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
  explicit TestForm(forms::Application& app) : Form(app, "TestForm") {
    SetCaption("テスト画面");
    Move(1500, 1500);
    Resize(7200, 5400);
    SetBackColor(0xC0FFC0);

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
    number_box.KeyPress = [](int& key) {
      if (key != 8 && (key < '0' || key > '9')) key = 0;
    };
    number_box.Change = [this] { ++text_changes; };

    run_button.Move(4320, 240, 1200, 375);
    run_button.SetCaption("実行");
    run_button.MouseDown = [this](int) { ++command_downs; };
    run_button.Click = [this] { ++command_clicks; };
    picture_button.Move(5640, 240, 1200, 615);
    picture_button.SetPicture("game3");

    draw_list.Move(240, 840, 2400, 1500);
    draw_list.SetBackColor(forms::kWhite);
    draw_list.SetFont(Font{"", 10, false, false, true});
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
    numbers3_option.InitValue(true);
    numbers4_option.Move(120, 720, 2100, 330);
    numbers4_option.SetCaption("ナンバーズ４");
    numbers3_option.Click = [this] { ++numbers3_clicks; };
    numbers4_option.Click = [this] { ++numbers4_clicks; };

    // Reversed: the top of the bar is 9.
    scroll.Move(5760, 960, 255, 1380);
    scroll.SetMin(9);
    scroll.SetMax(0);
    scroll.SetValue(9);

    timer.SetEnabled(false);
    timer.SetInterval(30);
    timer.Tick = [this] { ++ticks; };
  }

  forms::Label caption_label{this, "Label1"};
  forms::TextBox number_box{this, "Text1"};
  forms::CommandButton run_button{this, "Command1"};
  forms::CommandButton picture_button{this, "Command2"};
  forms::ListBox draw_list{this, "List1"};
  forms::PictureBox grid{this, "Picture1"};
  forms::Frame game_frame{this, "Frame1"};
  forms::OptionButton numbers3_option{this, "Option1", &game_frame};
  forms::OptionButton numbers4_option{this, "Option2", &game_frame};
  forms::ScrollBar scroll{this, "VScroll1", true};
  forms::LineShape rule{this, "Line1", 240, 3900, 6840, 3900, true};
  forms::Timer timer{this, "Timer1"};

  int text_changes = 0;
  int command_downs = 0;
  int command_clicks = 0;
  int list_clicks = 0;
  int numbers3_clicks = 0;
  int numbers4_clicks = 0;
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
    form_->number_box.SetText("");
    Press(edit, c.keys);
    EXPECT_EQ(form_->number_box.GetText(), c.text);
    EXPECT_EQ(form_->number_box.SelStart(), c.caret);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(edit->cursorPosition(), c.caret);
  }
}

TEST_F(QtViewTest, InputMethodTextIsTypedOneCharacterAtATime) {
  auto* edit = Widget<QLineEdit>(form_->number_box);
  edit->setFocus();
  QInputMethodEvent composing("さん", {});
  QCoreApplication::sendEvent(edit, &composing);
  EXPECT_EQ(form_->number_box.GetText(), "");

  QInputMethodEvent commit;
  commit.setCommitString("4x56");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(form_->number_box.GetText(), "456");
  EXPECT_EQ(edit->text(), "456");
  EXPECT_EQ(form_->text_changes, 3);
}

TEST_F(QtViewTest, CaretPlacedWithTheMouseReachesTheModel) {
  form_->number_box.SetText("123");
  auto* edit = Widget<QLineEdit>(form_->number_box);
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
         return t.Widget<QLabel>(f.caption_label)->palette().color(QPalette::WindowText) ==
                QColor(255, 0, 0);
       }},
      {"back colour is BGR", [](TestForm& f) { f.number_box.SetBackColor(0xFFFFC0); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QLineEdit>(f.number_box)->palette().color(QPalette::Base) ==
                QColor(0xC0, 0xFF, 0xFF);
       }},
      {"tool tip", [](TestForm& f) { f.run_button.SetToolTip("当選番号"); },
       [](QtViewTest& t, TestForm& f) {
         return t.Widget<QPushButton>(f.run_button)->toolTip() == "当選番号";
       }},
      {"list line", [](TestForm& f) { f.draw_list.SetListIndex(2); },
       [](QtViewTest& t, TestForm& f) {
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
         return bar->value() == bar->maximum();
       }},
      {"picture replaces the caption", [](TestForm& f) { f.run_button.SetPicture("menu.search"); },
       [](QtViewTest& t, TestForm& f) {
         auto* button = dynamic_cast<Button*>(t.view_.WidgetOf(f.run_button));
         return button->text().isEmpty() && !button->Picture().isNull();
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
  EXPECT_EQ(form_->numbers4_clicks, 1);
  EXPECT_EQ(form_->list_clicks, 1);
}

TEST_F(QtViewTest, UserScrollReachesTheModelInItsOwnDirection) {
  auto* bar = Widget<QScrollBar>(form_->scroll);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step down
  EXPECT_EQ(form_->scroll.Value(), 8);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(form_->scroll.Value(), 0);
}

TEST_F(QtViewTest, PressOnAListLineSelectsItThroughTheModel) {
  auto* list = dynamic_cast<ListWidget*>(view_.WidgetOf(form_->draw_list));
  ASSERT_NE(list, nullptr);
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
  const Case cases[] = {
      {"label, left", form_->caption_label, Qt::LeftButton, 1, 1},
      {"label, right", form_->caption_label, Qt::RightButton, 2, 0},
      {"picture box, left", form_->grid, Qt::LeftButton, 1, 1},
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
  QTest::mouseClick(Widget<QRadioButton>(form_->numbers4_option), Qt::LeftButton);
  EXPECT_TRUE(form_->numbers4_option.Value());
  EXPECT_FALSE(form_->numbers3_option.Value());
  EXPECT_EQ(form_->numbers4_clicks, 1);
  EXPECT_FALSE(Widget<QRadioButton>(form_->numbers3_option)->isChecked());
  // Clicking the selected option again changes nothing.
  QTest::mouseClick(Widget<QRadioButton>(form_->numbers4_option), Qt::LeftButton);
  EXPECT_EQ(form_->numbers4_clicks, 1);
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_.WindowOf(other)));
  form_->number_box.SetFocus();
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
      {"picture box grid", view_.WidgetOf(form_->grid), "IPAGothic"},
      {"fixed-pitch list", view_.WidgetOf(form_->draw_list), "IPAGothic"},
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
  EXPECT_EQ(view_.WidgetOf(form_->timer), nullptr);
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

// The form goes while the view is still inside the input that unloaded it:
// the widgets stay until control returns to the event loop, and nothing of
// the gone controls may be touched on the way back.
TEST_F(QtViewTest, AFormMayUnloadFromAnInputOfItsOwn) {
  using Unload = std::function<void()>;
  struct Case {
    const char* name;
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
    if (form_ == nullptr) {  // the previous case's form is gone
      form_ = std::make_unique<TestForm>(app_);
      app_.Loaded(*form_);
      form_->Show();
    }
    QPointer<QWidget> window = view_.WindowOf(*form_);
    c.wire(*form_, [this] { app_.Unloading(*form_); });
    c.input(*this);
    EXPECT_EQ(view_.WindowOf(*form_), nullptr);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
  }
}

TEST_F(QtViewTest, TimerTicksAfterRealTimePasses) {
  ModelDriver driver(app_, view_);
  form_->timer.SetEnabled(true);
  driver.Rearm();
  EXPECT_EQ(form_->ticks, 0);
  QTest::qWait(200);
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
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(5000);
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
  EXPECT_TRUE(image.save(QString(kav34::build_paths::ScreenshotDir()) + "/qt_test_form.png"));
}

}  // namespace
}  // namespace kav34::qt
