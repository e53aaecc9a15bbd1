/*
 * Builds the help window and fills its list with the lines read from WKAVHLP.TXT in the data
 * folder, passed with the shipped help lines through WithMissingChapters. While its timer runs,
 * the window keeps its top and left stored in the help layout slot. A close request goes through
 * the main window's help toggle.
 */
#include "windows/help_window.h"

#include "core/install.h"
#include "help/help_text.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

HelpWindow::HelpWindow(Windows& windows)
    : forms::Form(windows.App(), kName), ui_{this}, windows_(windows), s_(windows.State()) {
  SetCaption("HELP");
  Resize(6600, 7200);
  SetBackColor(0xFFF0E0);
  ui_.title_label.SetCaption("ＫＡＶ３４ ヘルプ");
  ui_.title_label.Move(120, 60, 6360, 375);
  ui_.title_label.SetForeColor(forms::kBlue);
  ui_.title_label.SetBackColor(0xFFF0E0);
  ui_.title_label.SetFont(forms::Font{"", 12, true});
  ui_.help_list.Move(120, 480, 6360, 6600);
  ui_.help_list.SetBackColor(forms::kWhite);
  ui_.help_list.SetFont(forms::Font{"", 10});
  ui_.help_list.SetAccessibleName("ヘルプ");
  // Each tick while enabled writes the window's current top and left to its layout slot.
  ui_.place_timer.SetInterval(100);
  ui_.place_timer.SetEnabled(false);  // the main window starts it after placing the window
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

void HelpWindow::Form_Load() {
  App().Beep();
  ui_.help_list.SetWrapsLines(true);
  ui_.help_list.SetItems(
      WithMissingChapters(ReadHelpLines(s_.Folder.DataDir + "WKAVHLP.TXT"), ShippedHelpLines()));
}

void HelpWindow::OnPlaceTimer() {
  // The place is always stored under Numbers3, whichever game's menu is open.
  StorePlace(s_, GameKind::Numbers3, LayoutSlot::kHelp, Top(), Left());
}

// Going through the main window's toggle stops the place timer, unloads the window and shows the
// recorded menu again, just as the ＨＥＬＰ button does.
void HelpWindow::Form_CloseRequested() { ToggleHelpOfMain(windows_); }

}  // namespace kav34
