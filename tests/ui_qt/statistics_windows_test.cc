// The three statistics windows under the Qt renderer on the offscreen
// platform: opened and used through real widgets over the installed draws,
// with a screenshot of each in build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "real_program.h"
#include "windows/appearance_window.h"
#include "windows/digit_count_window.h"
#include "windows/pair_window.h"

namespace kav34 {
namespace {

// Each test runs once per game through the parameter and owns a whole RealProgram, which
// RealProgram's own constructor has already started before this constructor's body runs.
class StatisticsWindowsTest : public ::testing::TestWithParam<GameKind>,
                              public testing::RealProgram {
 protected:
  // Opens the game's menu by pressing the matching button on the main window, so every test starts
  // with Menu() on the screen.
  StatisticsWindowsTest() {
    MainWindow& main = program->Main();
    Press(GetParam() == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button);
  }
  GameKind Game() const { return GetParam(); }
  GameMenu& Menu() { return program->Menu(Game()); }
};

// The window is opened through the menu's real button and then looked up among the program's
// windows by game.
TEST_P(StatisticsWindowsTest, AppearanceTableOnARangeChosenWithTheRealOption) {
  Press(Ui(Menu()).appearance_button);
  AppearanceWindow* window = FindAppearanceWindow(program->windows, Game());
  ASSERT_NE(window, nullptr);
  // The third range option is pressed through its widget; the test expects the option to end up
  // set and the table to count 100 draws.
  Press(Ui(*window).range_options[2]);
  EXPECT_TRUE(Ui(*window).range_options[2].Value());
  EXPECT_EQ(window->Table().draws, 100);
  // The screenshot's form number follows the game: form3 for Numbers3 and form9 for Numbers4.
  Screenshot(*window,
             "form" + std::string(Game() == GameKind::Numbers3 ? "3" : "9") + "_appearance");
}

TEST_P(StatisticsWindowsTest, DigitCountTableOnARangeChosenWithTheRealOption) {
  Press(Ui(Menu()).digit_count_button);
  DigitCountWindow* window = FindDigitCountWindow(program->windows, Game());
  ASSERT_NE(window, nullptr);
  // After the second range option is pressed, the range box is expected to show the text that
  // option puts there.
  Press(Ui(*window).range_options[1]);
  EXPECT_TRUE(Ui(*window).range_options[1].Value());
  EXPECT_EQ(Ui(*window).range_box.GetText(), "6755 - END");
  Screenshot(*window,
             "form" + std::string(Game() == GameKind::Numbers3 ? "6" : "12") + "_digit_count");
}

TEST_P(StatisticsWindowsTest, PairCountsReadOutTheColumnUnderThePointer) {
  Press(Ui(Menu()).digit_count_button);
  // The pair window is opened with the digit count window already open.
  Press(Ui(Menu()).pair_button);
  PairWindow* window = FindPairWindow(program->windows, Game());
  ASSERT_NE(window, nullptr);
  Press(Ui(*window).range_options[2]);
  // Advances the window's timers by 40 ms and settles the program before the range box is read.
  Wait(40);
  EXPECT_EQ(Ui(*window).range_box.GetText(), "検索範囲 6555 ～ 7054");
  // Delivers pending Qt events so the widgets match the settled program before they are looked up
  // and the pointer moves.
  QApplication::processEvents();
  QWidget* column = view->WidgetOf(Ui(*window).Column(8));
  ASSERT_NE(column, nullptr);
  // The pointer first goes elsewhere: Qt drops a move to where it already is,
  // and the cursor stays where the test before left it.
  QTest::mouseMove(view->WidgetOf(Ui(*window).range_box), QPoint(2, 2));
  QTest::mouseMove(column, QPoint(5, 5));
  QApplication::processEvents();
  // Over column 8, the readout is expected to show "3x - " followed by the upper counts' total at
  // index 3, on the kUpperCountBack background.
  EXPECT_EQ(Ui(*window).readout_label.Caption(),
            "3x - " + std::to_string(window->UpperCounts().total[3]));
  EXPECT_EQ(Ui(*window).readout_label.BackColor(), kUpperCountBack);
  // Off the columns onto the frame's background: the heading again.
  QTest::mouseMove(view->WidgetOf(Ui(*window).upper_frame), QPoint(3, 100));
  QApplication::processEvents();
  EXPECT_EQ(Ui(*window).readout_label.Caption(), "縦合計");
  if (Game() == GameKind::Numbers4) {
    // The dynamic_cast to a reference throws std::bad_cast if the window is not a Form13, so this
    // step runs only for Numbers4.
    Press(OwnUi(dynamic_cast<Form13&>(*window)).middle_button);
    Wait(40);
    EXPECT_EQ(Ui(*window).lower_frame.Caption(), "中２桁");
  }
  Screenshot(*window, "form" + std::string(Game() == GameKind::Numbers3 ? "7" : "13") + "_pairs");
}

INSTANTIATE_TEST_SUITE_P(BothGames, StatisticsWindowsTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) {
                           // Names the instances Numbers3 and Numbers4 rather than by index, so
                           // failures name the game.
                           return info.param == GameKind::Numbers3 ? std::string("Numbers3")
                                                                   : std::string("Numbers4");
                         });

}  // namespace
}  // namespace kav34
