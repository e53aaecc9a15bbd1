// The whole program as a player uses it, through the real Qt widgets: a new
// result typed in and saved, the payout list, a correction started and
// ended from it, a straight hit in the winning check, END, and a second
// start that finds the new draw.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "real_program.h"
#include "windows/check_window.h"
#include "windows/payout_window.h"

namespace kav34 {
namespace {

using testing::ReadBytes;

class EndToEndTest : public ::testing::Test, public testing::RealProgram {};

TEST_F(EndToEndTest, ResultTypedListedCheckedSavedAndFoundAgain) {
  Press(Ui(program->Main()).numbers3_button);
  GameMenu& menu = *program->Menu3();
  ASSERT_EQ(Ui(menu).draw_box.GetText(), "7055");
  TypeInto(Ui(menu).number_box, "045");
  TypeInto(Ui(menu).payout_box, "1234");
  EnterInto(Ui(menu).payout_box);
  ASSERT_EQ(program->state.Game(GameKind::Numbers3).Count, 7055);
  Press(Ui(menu).end_entry_button);  // 入力終 writes the history
  EXPECT_NE(ReadBytes(root.DataDir() + "WKAVD3.DAT").find("\"045\",\"123400\"\r\n"),
            std::string::npos);

  Press(Ui(menu).payout_button);
  PayoutList& list = *FindPayoutList(program->windows, GameKind::Numbers3);
  ASSERT_EQ(Ui(list).payout_lines.ListCount(), 7055);
  EXPECT_EQ(Ui(list).payout_lines.Item(7054), "7055  045  123,400");
  // The first press loads the draw for correction, the second ends it.
  PressLine(Ui(list).payout_lines, 7054);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "045");
  EXPECT_EQ(Ui(menu).number_box.ForeColor(), forms::kRed);
  PressLine(Ui(list).payout_lines, 7054);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");

  Press(Ui(list).check_button);  // the winning check opens beside the list
  CheckWindow* check = FindCheckWindow(program->windows, GameKind::Numbers3);
  ASSERT_NE(check, nullptr);
  PressLine(Ui(list).payout_lines, 7054);  // hands draw 7055 to the check window
  EXPECT_EQ(Ui(*check).draw_box.GetText(), "7055");
  Press(Ui(*check).bet_option(BetType::Straight));
  TypeInto(Ui(*check).bought_box(1, 1), "0");
  TypeInto(Ui(*check).bought_box(1, 2), "4");
  TypeInto(Ui(*check).bought_box(1, 3), "5");
  Press(Ui(*check).check_button);
  EXPECT_EQ(Ui(*check).result_label(1).Caption(),
            " ストレ-ト");  // Numbers3 writes it with a hyphen

  Press(Ui(program->Main()).end_button);  // END
  EXPECT_TRUE(program->windows.QuitRequested());
  Stop();

  testing::Program again(root.path());
  EXPECT_EQ(again.state.Game(GameKind::Numbers3).Count, 7055);
  EXPECT_EQ(again.state.Game(GameKind::Numbers3).Numbers[7055], "045");
  EXPECT_EQ(again.state.Game(GameKind::Numbers3).Payouts[7055], "123400");
}

}  // namespace
}  // namespace kav34
