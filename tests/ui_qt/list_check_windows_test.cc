// The payout lists and the winning-check windows under the Qt renderer on
// the offscreen platform: opened and used through real widgets, with a
// screenshot of each in build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "real_program.h"
#include "windows/check_window.h"
#include "windows/payout_window.h"

namespace kav34 {
namespace {

// The same steps run once for each game, with RealProgram's program, view and input helpers mixed
// in.
class ListCheckWindowsTest : public ::testing::TestWithParam<GameKind>,
                             public testing::RealProgram {};

TEST_P(ListCheckWindowsTest, PayoutListCorrectionAndAStraightHitThroughRealWidgets) {
  const GameKind game = GetParam();
  const bool n3 = game == GameKind::Numbers3;
  MainWindow& main = program->Main();
  Press(n3 ? Ui(main).numbers3_button : Ui(main).numbers4_button);
  GameMenu& menu = program->Menu(game);
  Press(Ui(menu).payout_button);
  PayoutList* list = FindPayoutList(program->windows, game);
  ASSERT_NE(list, nullptr);
  auto* list_widget = dynamic_cast<qt::ListWidget*>(view->WidgetOf(Ui(*list).payout_lines));
  ASSERT_NE(list_widget, nullptr);
  // The list has 7054 lines with the last, row 7053, current: rows count from zero, so row n shows
  // draw n+1.
  ASSERT_EQ(list_widget->Count(), 7054);
  EXPECT_EQ(list_widget->CurrentRow(), 7053);
  Screenshot(*list, n3 ? "form4_payout_list" : "form10_payout_list");

  // A press on a real line loads that draw for correction.
  PressLine(Ui(*list).payout_lines, 7050);
  // Row 7050 is therefore draw 7051, and its stored number fills the number box.
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "7051");
  EXPECT_EQ(Ui(menu).number_box.GetText(), program->state.Game(game).Numbers[7051]);
  Screenshot(menu, n3 ? "form2_correction_from_list" : "form8_correction_from_list");

  Press(Ui(*list).check_button);
  CheckWindow* check = FindCheckWindow(program->windows, game);
  ASSERT_NE(check, nullptr);
  // Opening the check window empties the number box, so the correction started from the list does
  // not stay loaded.
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  TypeInto(Ui(*check).draw_box, "7054");
  EnterInto(Ui(*check).draw_box);
  // The winning number of draw 7054 comes from the program's state, so the test holds for any data
  // folder.
  const std::string winning(program->state.Game(game).Numbers[7054]);
  // Row 1 gets the winning number one digit per box, each confirmed with Enter.
  for (int k = 0; k < Digits(game); ++k) {
    TypeInto(Ui(*check).bought_box(1, k + 1), QString::fromStdString(winning.substr(k, 1)));
    EnterInto(Ui(*check).bought_box(1, k + 1));
  }
  // Row 2 gets only its first digit, so its result is the row of stars rather than a bet kind.
  TypeInto(Ui(*check).bought_box(2, 1), "1");
  EnterInto(Ui(*check).bought_box(2, 1));
  Press(Ui(*check).check_button);
  // Numbers3's caption has an ASCII hyphen where Numbers4's has the long-vowel mark.
  EXPECT_EQ(Ui(*check).result_label(1).Caption(), n3 ? " ストレ-ト" : " ストレート");
  EXPECT_EQ(Ui(*check).result_label(2).Caption(), " * * * * *");
  auto* straight =
      qobject_cast<QRadioButton*>(view->WidgetOf(Ui(*check).bet_option(BetType::Straight)));
  ASSERT_NE(straight, nullptr);
  // No bet option was pressed before the check, so straight is checked from the start, and the
  // real QRadioButton shows it.
  EXPECT_TRUE(straight->isChecked());
  Screenshot(*check, n3 ? "form19_check" : "form16_check");

  // The box bet chosen on the real option button empties the results.
  Press(Ui(*check).bet_option(BetType::Box));
  // Changing the bet empties result label 1, so no result is left showing for a bet that was not
  // checked.
  EXPECT_EQ(Ui(*check).result_label(1).Caption(), "");
  Press(Ui(*check).close_button);
  // The close button removes the window from program->windows, so it can no longer be found.
  EXPECT_EQ(FindCheckWindow(program->windows, game), nullptr);
}

// The instances are named Numbers3 and Numbers4, so a failure names its game.
INSTANTIATE_TEST_SUITE_P(BothGames, ListCheckWindowsTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) {
                           return std::string(info.param == GameKind::Numbers3 ? "Numbers3"
                                                                               : "Numbers4");
                         });

}  // namespace
}  // namespace kav34
