// The look every window and dialog shares, whatever the desktop: Qt's own
// texts in Japanese, the Fusion style, the light colours and the
// proportional IPA font, seen on the dialogs the program really opens.
#include "ui/qt/look.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <memory>

#include "real_program.h"
#include "support/build_paths.h"
#include "windows/analysis_window.h"

namespace kav34 {
namespace {

bool IsLight(const QColor& c) { return c.lightness() >= 200; }
bool IsDark(const QColor& c) { return c.lightness() <= 80; }

// What a dialog of the program looks like: light behind dark text, drawn
// by Fusion in the proportional IPA font.
void ExpectProgramLook(const QWidget& dialog) {
  const QPalette& p = dialog.palette();
  EXPECT_TRUE(IsLight(p.color(QPalette::Window))) << p.color(QPalette::Window).name().toStdString();
  EXPECT_TRUE(IsLight(p.color(QPalette::Base)));
  EXPECT_TRUE(IsLight(p.color(QPalette::Button)));
  EXPECT_TRUE(IsDark(p.color(QPalette::WindowText)));
  EXPECT_TRUE(IsDark(p.color(QPalette::Text)));
  EXPECT_TRUE(IsDark(p.color(QPalette::ButtonText)));
  EXPECT_EQ(dialog.style()->name(), QStringLiteral("fusion"));
  EXPECT_EQ(QFontInfo(dialog.font()).family(), QStringLiteral("IPAPGothic"));
}

class LookTest : public ::testing::Test, public testing::RealProgram {};

// CSV 出力 of the ledger opens Qt's own file dialog, in Japanese and in the
// program's look; キャンセル writes nothing. A purchase the rules refuse
// names its bet in Japanese in the status line.
TEST_F(LookTest, TheLedgerExportDialogIsQtsOwnInJapanese) {
  Press(Ui(program->Main()).numbers3_button);
  Press(Ui(program->Main()).analysis_button);
  AnalysisWindow* window = program->windows.Find<AnalysisWindow>();
  ASSERT_NE(window, nullptr);
  auto& ui = Ui(*window);
  Press(ui.ledger_option);

  TypeInto(ui.first_box, "7050");
  TypeInto(ui.last_box, "7054");
  TypeInto(ui.number_box, "333");
  Press(ui.box_bet);
  Press(ui.add_button);
  EXPECT_EQ(ui.status_label.Caption(), "同じ数字だけの番号は ボックス では買えません: 333");

  bool seen = false;
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no Qt file dialog";
    seen = true;
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("購入記録を CSV で保存 (両方のくじ)"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    ExpectProgramLook(*dialog);
    // On a real X server (KAV34_TEST_ON_X) the platform is X's own.
    if (qEnvironmentVariableIsSet("KAV34_TEST_ON_X")) {
      EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    QDir().mkpath(QString::fromUtf8(build_paths::ScreenshotDir()));
    dialog->grab().save(QString::fromUtf8(build_paths::ScreenshotDir()) + "/csv_dialog_" +
                        QGuiApplication::platformName() + ".png");
    dialog->reject();
  });
  Press(ui.export_button);
  EXPECT_TRUE(seen);
  // Cancelled: nothing written.
  EXPECT_EQ(ui.status_label.Caption().find("保存しました"), std::string::npos)
      << ui.status_label.Caption();
}

// The standard buttons and a text box's context menu speak Japanese too.
TEST_F(LookTest, StandardButtonsAndContextMenusAreJapanese) {
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  ExpectProgramLook(buttons);

  QLineEdit box(QStringLiteral("123"));
  box.selectAll();
  std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << action->text();
  EXPECT_TRUE(texts.join(' ').contains(QStringLiteral("コピー"))) << texts.join(' ').toStdString();
  EXPECT_FALSE(texts.join(' ').contains(QStringLiteral("Copy"))) << texts.join(' ').toStdString();
}

// A dark desktop theme gives Qt a dark palette under the program's: every
// colour of every group of the program's palette is its own, so resolved
// over the dark one (as Qt does with the desktop's) it stays light.
TEST(LightPaletteTest, ADarkDesktopPaletteShowsNowhere) {
  QPalette dark;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      dark.setColor(static_cast<QPalette::ColorGroup>(group),
                    static_cast<QPalette::ColorRole>(role), QColor(0x12, 0x34, 0x56));
    }
  }
  const QPalette light = qt::LightPalette();
  const QPalette resolved = light.resolve(dark);
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      const auto g = static_cast<QPalette::ColorGroup>(group);
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_NE(resolved.color(g, r), QColor(0x12, 0x34, 0x56))
          << "group " << group << " role " << role;
    }
  }
  // The application's palette after start-up is the light one.
  EXPECT_TRUE(IsLight(QApplication::palette().color(QPalette::Window)));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), light.color(QPalette::Window));
  EXPECT_TRUE(IsDark(QApplication::palette().color(QPalette::WindowText)));
}

}  // namespace
}  // namespace kav34
