#include "windows/help_window.h"

#include "help/help_text.h"
#include "windows/windows.h"

namespace kav34 {

Form14::Form14(Windows& windows)
    : forms::Form(windows.App(), kName),
      Label6(this, "Label6"),
      List1(this, "List1"),
      Timer1(this, "Timer1"),
      s_(windows.State()) {
  SetCaption("HELP");
  Resize(6600, 7200);
  SetBackColor(0xFFF0E0);
  Label6.SetCaption("ＫＡＶ３４ ヘルプ");
  Label6.Move(120, 60, 6360, 375);
  Label6.SetForeColor(forms::kBlue);
  Label6.SetBackColor(0xFFF0E0);
  Label6.SetFont(forms::Font{"", 12, true});
  List1.Move(120, 480, 6360, 6600);
  List1.SetBackColor(forms::kWhite);
  List1.SetFont(forms::Font{"", 10});
  Timer1.SetInterval(100);
  Timer1.SetEnabled(false);  // the main window starts it after placing the window
  Timer1.Tick = [this] { Timer1_Timer(); };
}

void Form14::Form_Load() {
  App().Beep();
  List1.Clear();
  for (const std::string& line : ReadHelpLines(s_.DataDir + "WKAVHLP.TXT")) List1.AddItem(line);
}

void Form14::Timer1_Timer() {
  StorePlace(s_, GameKind::Numbers3, LayoutSlot::kHelp, Top(), Left());
}

}  // namespace kav34
