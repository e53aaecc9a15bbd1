// What the player sees at the scale of the test program (1× in ui_qt_tests,
// 2× in ui_qt_scaled_tests, both on two screens of different pixel ratios):
// pictures painted for the pixel ratio of their screen, and the focus mark on
// every button. Screenshots of the main window and a game menu at the scale
// go to build/screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "real_program.h"
#include "scale.h"
#include "ui/qt/widgets.h"
#include "windows/appearance_window.h"

namespace kav34 {
namespace {

using testing::kScale;

// A picture as its control shows it, with the logical size it must cover.
struct Shown {
  QPixmap picture;
  QSize logical;
};

// Pixels whose colour changed between two pictures of the same face by
// more than a glance would miss.
std::vector<QPoint> Changed(const QImage& before, const QImage& after) {
  std::vector<QPoint> changed;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      const QRgb a = before.pixel(x, y);
      const QRgb b = after.pixel(x, y);
      const int distance = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b));
      if (distance > 150) changed.emplace_back(x, y);
    }
  }
  return changed;
}

class CrispTest : public ::testing::Test, public testing::RealProgram {
 protected:
  MainWindow& Main() { return program->Main(); }
  GameMenu& OpenMenu() {
    Press(Ui(Main()).numbers3_button);
    return *program->Menu3();
  }

  Shown PictureOf(const forms::Control& control) {
    QWidget* widget = view->WidgetOf(control);
    if (auto* button = dynamic_cast<qt::Button*>(widget)) {
      return {button->Picture(), button->size() - QSize(6, 6)};
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      return {label->pixmap(), label->contentsRect().size()};
    }
    ADD_FAILURE() << control.Name() << " shows no picture";
    return {};
  }

  // Every picture of the form is painted for `ratio`: ratio times as many
  // pixels each way as the logical size it covers, drawn at that size.
  void ExpectPicturesAt(const forms::Form& form, qreal ratio) {
    SCOPED_TRACE(form.Name());
    int pictures = 0;
    for (const forms::Control* control : form.Controls()) {
      if (control->Picture().empty()) continue;
      SCOPED_TRACE(control->Name());
      ++pictures;
      const Shown shown = PictureOf(*control);
      EXPECT_EQ(shown.picture.devicePixelRatio(), ratio);
      EXPECT_EQ(shown.picture.size(), shown.logical * ratio);
    }
    EXPECT_GT(pictures, 0);
  }

  // The face of a button as the screen shows it, in device pixels.
  QImage Face(const forms::Control& control) {
    QApplication::processEvents();
    return view->WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  void FocusOn(forms::Control& control) {
    control.SetFocus();
    program->Settle();
    QWidget* widget = view->WidgetOf(control);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
    ASSERT_TRUE(widget->hasFocus()) << control.Name();
  }

  // NAME_2x and the like: the screenshot's name with its pixel ratio.
  static std::string AtRatio(const std::string& name, qreal ratio = kScale) {
    return name + "_" + QString::number(ratio).toStdString() + "x";
  }
};

TEST_F(CrispTest, PicturesArePaintedForTheScreensPixelRatio) {
  GameMenu& menu = OpenMenu();
  for (const forms::Form* form :
       {static_cast<forms::Form*>(&Main()), static_cast<forms::Form*>(&menu)}) {
    QWidget* window = view->WindowOf(*form);
    ASSERT_EQ(window->devicePixelRatioF(), kScale);
    ExpectPicturesAt(*form, kScale);
    EXPECT_EQ(qt::GrabForm(*view, *form).size(), window->size() * kScale);
  }
}

// A window the user moves to a screen of another pixel ratio gets its
// pictures painted again for that screen, and again when it comes back.
TEST_F(CrispTest, PicturesFollowTheWindowToAScreenOfAnotherRatio) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  QWidget* window = view->WindowOf(Main());
  const QPoint home = window->pos();
  ASSERT_EQ(window->screen(), screens[0]);

  window->move(screens[1]->geometry().topLeft() + QPoint(40, 40));
  QApplication::processEvents();
  ASSERT_EQ(window->screen(), screens[1]);
  const qreal ratio = window->devicePixelRatioF();
  ASSERT_NE(ratio, kScale);
  ExpectPicturesAt(Main(), ratio);
  Screenshot(Main(), AtRatio("form1_main_second_screen", ratio));

  window->move(home);
  QApplication::processEvents();
  ASSERT_EQ(window->screen(), screens[0]);
  ExpectPicturesAt(Main(), kScale);
}

// Focus moves onto each button from another control: the button's face
// gains a ring just inside its edge, plain to see on any face, that leaves
// the middle (the picture's word or the caption) alone.
TEST_F(CrispTest, TheFocusedButtonCarriesAMarkInsideItsFace) {
  GameMenu& menu = OpenMenu();
  MainWindow& main = Main();
  struct Case {
    const char* name;
    forms::Control& button;
    forms::Control& before;  // has the focus first
    const char* screenshot;  // of the window with the mark, or nullptr
  };
  const Case cases[] = {
      {"picture on the blue main window", Ui(main).numbers3_button, Ui(main).end_button,
       "form1_main_focus"},
      {"the other game's picture", Ui(main).numbers4_button, Ui(main).numbers3_button, nullptr},
      {"caption button", Ui(main).end_button, Ui(main).numbers3_button, nullptr},
      {"yellow caption button", Ui(main).reset_button, Ui(main).end_button, nullptr},
      {"picture on the menu's green", Ui(menu).search_button, Ui(menu).number_box,
       "form2_menu_focus"},
      {"caption button of the menu", Ui(menu).enter_button, Ui(menu).number_box, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusOn(c.before);
    const QImage without = Face(c.button);
    FocusOn(c.button);
    const QImage with = Face(c.button);
    ASSERT_EQ(with.size(), without.size());
    if (c.screenshot != nullptr) Screenshot(c.button.Owner(), AtRatio(c.screenshot));

    const std::vector<QPoint> changed = Changed(without, with);
    const QRect face = with.rect();
    // At least one strongly changed pixel per pixel of the face's edge.
    EXPECT_GE(static_cast<int>(changed.size()), 2 * (face.width() + face.height()));
    // The ring: on every side within 8 logical pixels of the edge, never in
    // the middle (rounded corners reach a little further in).
    const int band = 8 * kScale;
    const int inset = std::max(band, std::min(face.width(), face.height()) / 4);
    const QRect middle = face.adjusted(inset, inset, -inset, -inset);
    bool left = false, right = false, top = false, bottom = false;
    for (const QPoint& p : changed) {
      EXPECT_FALSE(middle.contains(p)) << p.x() << "," << p.y();
      if (middle.contains(p)) break;
      left |= p.x() < band;
      right |= p.x() >= face.width() - band;
      top |= p.y() < band;
      bottom |= p.y() >= face.height() - band;
    }
    EXPECT_TRUE(left && right && top && bottom);

    // Taken away again, the mark leaves the face as it was.
    FocusOn(c.before);
    EXPECT_EQ(Face(c.button), without);
  }
}

// An option's mark rings its caption (the round indicator stays as it is).
TEST_F(CrispTest, TheFocusedOptionCarriesAMarkAroundItsCaption) {
  GameMenu& menu = OpenMenu();
  Press(Ui(menu).appearance_button);
  AppearanceWindow* window = FindAppearanceWindow(program->windows, GameKind::Numbers3);
  ASSERT_NE(window, nullptr);
  forms::OptionButton& option = Ui(*window).range_options[1];
  FocusOn(Ui(*window).range_options[0]);
  const QImage without = Face(option);
  FocusOn(option);
  const QImage with = Face(option);

  const std::vector<QPoint> changed = Changed(without, with);
  // At least both upright sides of the ring, whole.
  EXPECT_GE(static_cast<int>(changed.size()), 2 * with.height());
  QWidget* widget = view->WidgetOf(option);
  const int indicator =
      widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) * kScale;
  for (const QPoint& p : changed) {
    EXPECT_GE(p.x(), indicator) << p.x() << "," << p.y();
    if (p.x() < indicator) break;
  }
  FocusOn(Ui(*window).range_options[0]);
  EXPECT_EQ(Face(option), without);
}

// Tab and Shift+Tab move the mark along with the focus, and the model
// follows.
TEST_F(CrispTest, TheMarkFollowsTheFocusAcrossTabs) {
  MainWindow& main = Main();
  forms::Control& first = Ui(main).numbers3_button;
  forms::Control& second = Ui(main).numbers4_button;
  FocusOn(Ui(main).end_button);
  const QImage first_plain = Face(first);
  const QImage second_plain = Face(second);

  FocusOn(first);
  EXPECT_NE(Face(first), first_plain);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  program->Settle();
  EXPECT_EQ(program->app.Focused(), &second);
  EXPECT_EQ(Face(first), first_plain);
  EXPECT_NE(Face(second), second_plain);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  program->Settle();
  EXPECT_EQ(program->app.Focused(), &first);
  EXPECT_NE(Face(first), first_plain);
  EXPECT_EQ(Face(second), second_plain);
}

// The button with the mark is the one the keyboard presses.
TEST_F(CrispTest, EnterSpaceAndTheKeypadsEnterPressTheMarkedButton) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"Space", Qt::Key_Space, Qt::NoModifier},
      {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusOn(Ui(Main()).numbers3_button);
    ASSERT_EQ(program->Menu3(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    program->Settle();
    ASSERT_NE(program->Menu3(), nullptr);
    // The game button again closes the menu.
    Press(Ui(Main()).numbers3_button);
  }
}

}  // namespace
}  // namespace kav34
