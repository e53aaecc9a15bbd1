#include "windows/help_window.h"

#include "help/help_text.h"
#include "windows/windows.h"

namespace kav34 {

HelpWindow::HelpWindow(Windows& windows)
    : forms::Form(windows.App(), kName),
      title_label(this, "Label6"),
      help_list(this, "List1"),
      place_timer(this, "Timer1"),
      s_(windows.State()) {
  SetCaption("HELP");
  Resize(6600, 7200);
  SetBackColor(0xFFF0E0);
  title_label.SetCaption("ＫＡＶ３４ ヘルプ");
  title_label.Move(120, 60, 6360, 375);
  title_label.SetForeColor(forms::kBlue);
  title_label.SetBackColor(0xFFF0E0);
  title_label.SetFont(forms::Font{"", 12, true});
  help_list.Move(120, 480, 6360, 6600);
  help_list.SetBackColor(forms::kWhite);
  help_list.SetFont(forms::Font{"", 10});
  place_timer.SetInterval(100);
  place_timer.SetEnabled(false);  // the main window starts it after placing the window
  place_timer.Tick = [this] { OnPlaceTimer(); };
}

void HelpWindow::Form_Load() {
  App().Beep();
  help_list.Clear();
  for (const std::string& line : ReadHelpLines(s_.DataDir + "WKAVHLP.TXT")) help_list.AddItem(line);
}

void HelpWindow::OnPlaceTimer() {
  StorePlace(s_, GameKind::Numbers3, LayoutSlot::kHelp, Top(), Left());
}

}  // namespace kav34
