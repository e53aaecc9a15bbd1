// The real windows under the Qt renderer on the offscreen platform: each
// opens, a click on a real button and typing into a real box reach the
// model, and a screenshot of each is written to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <memory>

#include "real_program.h"
#include "windows/prediction_window.h"
#include "windows/search_window.h"

namespace kav34 {
namespace {

class RealWindowsTest : public ::testing::Test, public testing::RealProgram {};

TEST_F(RealWindowsTest, NewResultTypedIntoTheRealMenuIsStored) {
  Screenshot(program->Main(), "form1_main");
  Press(Ui(program->Main()).numbers3_button);
  ASSERT_NE(program->Menu3(), nullptr);
  GameMenu& menu = *program->Menu3();
  TypeInto(Ui(menu).number_box, "04x");  // the third character is not a digit: the box empties
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  TypeInto(Ui(menu).number_box, "045");
  EXPECT_EQ(program->Focus(), "Form2.Text3");
  TypeInto(Ui(menu).payout_box, "1234");
  EnterInto(Ui(menu).payout_box);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Numbers[7055], "045");
  EXPECT_EQ(qobject_cast<QLineEdit*>(view->WidgetOf(Ui(menu).draw_box))->text(), "7056");
  Screenshot(menu, "form2_menu_after_entry");
  Press(Ui(menu).enter_button);
  Screenshot(menu, "form2_entry_mode");
}

// The main window's label is one line: a longer fault is shown in a smaller
// face, or, still too long, without its middle and whole as the tooltip.
TEST_F(RealWindowsTest, AFaultLongerThanTheMainLabelStaysReadable) {
  const forms::Label& label = Ui(program->Main()).version_label;
  auto* shown = qobject_cast<QLabel*>(view->WidgetOf(label));
  ASSERT_NE(shown, nullptr);
  const QFont designed = shown->font();
  auto fits = [&] {
    return QFontMetrics(shown->font()).horizontalAdvance(shown->text()) <=
           shown->contentsRect().width();
  };

  Stop();
  testing::WriteBytes(root.DataDir() + "WKAVD3.DAT", testing::HistoryBytes(7054, 3) + "\xFF\r\n");
  Start();
  shown = qobject_cast<QLabel*>(view->WidgetOf(Ui(program->Main()).version_label));
  EXPECT_EQ(shown->text().toStdString(),
            "WKAVD3.DAT 7055行目: Shift-JIS として読めない文字があります");
  EXPECT_LT(shown->font().pixelSize(), designed.pixelSize());
  EXPECT_TRUE(fits());
  EXPECT_EQ(shown->toolTip(), "");
  Screenshot(program->Main(), "form1_main_fault");

  // END that cannot write the settings: the file name and the way out
  // (press END again) both stay in view.
  Stop();
  testing::MakeDataFolder(root.DataDir(), 100, 100);
  Start();
  std::filesystem::remove(root.DataDir() + "WKAVPW.DAT");
  std::filesystem::create_directory(root.DataDir() + "WKAVPW.DAT");
  Press(Ui(program->Main()).end_button);
  const std::string& caption = Ui(program->Main()).version_label.Caption();
  shown = qobject_cast<QLabel*>(view->WidgetOf(Ui(program->Main()).version_label));
  const std::string text = shown->text().toStdString();
  EXPECT_TRUE(text.starts_with("WKAVPW.DAT")) << text;
  EXPECT_TRUE(text.ends_with("(もう一度ＥＮＤで保存せずに終了)")) << text;
  EXPECT_NE(text.find("…"), std::string::npos) << text;
  EXPECT_TRUE(fits());
  EXPECT_EQ(shown->toolTip().toStdString(), caption);
  Screenshot(program->Main(), "form1_main_end_failed");
}

// A refused number says why in a balloon under its box; a jump over draws
// is asked in a real message box, and いいえ stores nothing.
TEST_F(RealWindowsTest, RefusalsAndQuestionsReachTheUser) {
  Press(Ui(program->Main()).numbers3_button);
  GameMenu& menu = *program->Menu3();
  TypeInto(Ui(menu).number_box, "1a3");
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), "当選番号は3桁の数字で入力して下さい");

  QString asked;
  QTimer::singleShot(0, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = box->text();
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == "いいえ") button->click();
    }
  });
  auto* draw = qobject_cast<QLineEdit*>(view->WidgetOf(Ui(menu).draw_box));
  draw->setFocus();
  draw->selectAll();
  Ui(menu).draw_box.UserReplaceAll("");
  TypeInto(Ui(menu).draw_box, "7060");
  TypeInto(Ui(menu).number_box, "045");
  TypeInto(Ui(menu).payout_box, "1234");
  EnterInto(Ui(menu).payout_box);
  EXPECT_EQ(asked.toStdString(),
            "第7060回を登録すると、第7055回から第7059回までの 5 回が空のまま残ります。"
            "登録しますか?");
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 7054);
  EXPECT_EQ(draw->selectedText(), "7060");
}

TEST_F(RealWindowsTest, Numbers4MenuWithACorrectionLoaded) {
  Press(Ui(program->Main()).numbers4_button);
  GameMenu& menu = *program->Menu4();
  QLineEdit* draw = qobject_cast<QLineEdit*>(view->WidgetOf(Ui(menu).draw_box));
  draw->setFocus();
  draw->selectAll();
  Ui(menu).draw_box.UserReplaceAll("");
  TypeInto(Ui(menu).draw_box, "7000");
  EnterInto(Ui(menu).draw_box);
  EXPECT_EQ(Ui(menu).number_box.GetText(), program->state.Game(GameKind::Numbers4).Numbers[7000]);
  Screenshot(menu, "form8_correction");
}

TEST_F(RealWindowsTest, PredictionAndSearchWindowsOfBothGames) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const bool numbers3 = game == GameKind::Numbers3;
    Press(numbers3 ? Ui(program->Main()).numbers3_button : Ui(program->Main()).numbers4_button);
    GameMenu& menu = program->Menu(game);
    Press(Ui(menu).search_button);
    Press(Ui(menu).prediction_button);
    PredictionWindow& prediction = *FindPrediction(program->windows, game);
    Press(Ui(prediction).predict_button);
    program->app.Timers().Advance(62 * 90);
    ASSERT_FALSE(Ui(prediction).digit_box(0, 0).Caption().empty());
    Press(Ui(prediction).digit_box(0, 0));  // hands the row to the search window
    SameNumberSearch& search = *FindSearch(program->windows, game);
    EnterInto(Ui(search).pattern_box);
    EXPECT_GT(Ui(search).result_list.ListCount(), 0);
    Screenshot(prediction, numbers3 ? "form5_prediction" : "form11_prediction");
    Screenshot(search, numbers3 ? "form17_search" : "form18_search");
  }
}

TEST_F(RealWindowsTest, HelpWindowShowsTheHelpText) {
  Press(Ui(program->Main()).help_button);
  ASSERT_NE(program->Help(), nullptr);
  EXPECT_GT(Ui(*program->Help()).help_list.ListCount(), 10);
  Screenshot(*program->Help(), "form14_help");
}

}  // namespace
}  // namespace kav34
