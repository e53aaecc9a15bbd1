#include "windows/payout_window.h"

#include <algorithm>

#include "core/text.h"
#include "entry/entry.h"
#include "stats/payout_lines.h"
#include "windows/check_window.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

const PayoutTwin kForm4Twin = {
    GameKind::Numbers3,
    "Form4",
    2850,
    0xC0FFC0,
    1320,
    180,
    "抽選回 当選番　配当金(円）",
    2555,
    "訂正(ON/OFF)",
    4,
    840,
    1680,
    3470,
    500,
    "   訂正後 Enter(CR)で登録",
    "最終当選記録日 ",
    "Form19",
    "Form7",
    "Form5",
    "Form17",
    "Form6",
    18,
};

const PayoutTwin kForm10Twin = {
    GameKind::Numbers4,
    "Form10",
    3165,
    0xFFFFC0,
    1200,
    165,
    "抽選回 当選番    配当金(円)　",
    2895,
    "訂正(NO/OFF)当選確認",
    6,
    960,
    1920,
    3480,
    1000,
    "訂正後 Enter(CR)で登録",
    "最終当選録 ",
    "Form16",
    "Form13",
    "Form11",
    "Form18",
    "Form12",
    19,
};

namespace {

constexpr forms::Colour kEntryBoxBack = 0xFFFFC0;
constexpr forms::Colour kSuffixBack = 0xC0FFFF;
constexpr forms::Colour kListBack = 0xC0FFFF;
// The list's own place in the game's window layout.
// The winning-check window goes beside the two-digit window only when its
// own stored place is this far down the screen.
constexpr int kCheckBelowPairTop = 5580;
constexpr int kGap = 150;

const PayoutTwin& TwinOf(GameKind game) {
  return game == GameKind::Numbers3 ? kForm4Twin : kForm10Twin;
}

}  // namespace

PayoutList::PayoutList(Windows& windows, const PayoutTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      Label3(this, "Label3"),
      Label2(this, "Label2"),
      Label1(this, "Label1"),
      List1(this, "List1"),
      Text1(this, "Text1"),
      Command2(this, "Command2"),
      Command3(this, "Command3"),
      Command4(this, "Command4"),
      Command5(this, "Command5"),
      Command1(this, "Command1"),
      Timer1(this, "Timer1"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption("配当金");
  Resize(twin.width, 4335);
  SetBackColor(twin.back);

  Label3.SetCaption(twin.game == GameKind::Numbers3 ? "Numbers3" : "Numbers4");
  Label3.Move(120, 0, 1200, 255);
  Label3.SetForeColor(forms::kBlue);
  Label3.SetBackColor(twin.back);
  Label3.SetFont(forms::Font{"", 9, true});
  Label2.SetCaption("配当金");
  Label2.Move(twin.title_left, 240, 1200, 375);
  Label2.SetForeColor(forms::kRed);
  Label2.SetBackColor(twin.back);
  Label2.SetFont(forms::Font{"", 14, true});
  Label1.SetCaption(twin.header);
  Label1.Move(twin.header_left, 765, twin.list_width, 195);
  Label1.SetBackColor(twin.back);

  List1.Move(120, 960, twin.list_width, 2010);
  List1.SetBackColor(kListBack);
  List1.SetForeColor(forms::kBlue);
  List1.SetFont(forms::Font{"", 10, false, false, true});
  List1.SetToolTip(twin.list_tooltip);

  Text1.Move(120, 3000, 615, 375);
  Text1.SetAlignment(Align::kCenter);
  Text1.SetMaxLength(twin.search_max_length);
  Text1.SetToolTip("検索番号");
  Text1.SetBackColor(forms::kWhite);
  Text1.SetBorder(true);
  Text1.SetFont(forms::Font{"", 11, true});

  const int right_width = twin.width - twin.check_left - 120;
  Command2.Move(twin.jump_left, 3120, twin.check_left - twin.jump_left - 105, 555);
  Command2.SetPicture("上↑");
  Command3.Move(twin.jump_left, 3720, twin.check_left - twin.jump_left - 105, 555);
  Command3.SetPicture("下↓");
  Command4.SetCaption("取消");
  Command4.Move(120, twin.cancel_top, 615, 375);
  Command5.Move(twin.check_left, 3120, right_width, 555);
  Command5.SetPicture("当選確認");
  Command5.SetToolTip("ON/OFF");
  Command1.Move(twin.check_left, 3720, right_width, 555);
  Command1.SetPicture("CLS");

  Timer1.SetInterval(twin.timer_ms);
  Timer1.SetEnabled(true);

  List1.MouseDown = [this](int) { List1_MouseDown(); };
  Text1.MouseDown = [this](int) { Text1_MouseDown(); };
  Text1.KeyPress = [this](int& key) { Text1_KeyPress(key); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
}

Form4::Form4(Windows& w) : PayoutList(w, kForm4Twin) {}

Form10::Form10(Windows& w) : PayoutList(w, kForm10Twin) {}

PayoutList* FindPayoutList(const Windows& windows, GameKind game) {
  return windows.FindTwin<PayoutList, Form4, Form10>(game);
}

int PayoutList::Count() const { return kav34::Count(s_, twin_.game); }

void PayoutList::FillPayoutList() {
  // All lines at once: a view redraws the list once, not once per draw.
  std::vector<std::string> lines;
  line_draws_.clear();
  for (int draw = 1; draw <= Count(); ++draw) {
    if (std::optional<std::string> line = PayoutListLine(s_, twin_.game, draw)) {
      lines.push_back(std::move(*line));
      line_draws_.push_back(draw);
    }
  }
  List1.SetItems(std::move(lines));
}

void PayoutList::SelectDraw(int draw) {
  // The last line whose draw is not above the one asked for.
  auto after = std::upper_bound(line_draws_.begin(), line_draws_.end(), draw);
  List1.SetListIndex(static_cast<int>(after - line_draws_.begin()) - 1);
}

int PayoutList::DrawOfLine(int index) const { return line_draws_.at(index); }

void PayoutList::ResetEntry(EntryReset kind) {
  GameMenu* menu = FindMenu(windows_, twin_.game);
  if (menu == nullptr) return;
  const bool leaves_correction = kind == EntryReset::kEndCorrection || kind == EntryReset::kJump;
  const int next = Count() + 1;
  for (forms::TextBox* box : {&menu->Text1, &menu->Text2, &menu->Text3}) {
    box->SetText("");
    box->SetBackColor(kEntryBoxBack);
    if (leaves_correction) box->SetForeColor(forms::kBlue);
  }
  if (leaves_correction) {
    menu->Text1.SetText(DecimalText(next));
  } else {
    menu->Text3.SetVisible(true);
    menu->Text1.SetText(FormatPattern(next, "000#"));
    menu->Label8.SetVisible(true);
    menu->Label8.SetBackColor(kSuffixBack);
  }
  if (kind == EntryReset::kCancel || kind == EntryReset::kOpenCheck) {
    menu->Text1.SetForeColor(forms::kBlue);
  }
  const std::string& stamp = s_.Settings[StampLine(twin_.game)];
  switch (kind) {
    case EntryReset::kEndCorrection:
      menu->Label11.SetForeColor(forms::kBlue);
      menu->Label11.SetCaption(twin_.closing_status + stamp);
      break;
    case EntryReset::kJump:
    case EntryReset::kCancel:
      menu->Label11.SetForeColor(forms::kBlue);
      menu->Label11.SetCaption(kEntryRecordPrefix + stamp);
      break;
    case EntryReset::kSearch:
    case EntryReset::kOpenCheck:
      break;
  }
  if (leaves_correction) menu->Command6.SetVisible(false);
}

void PayoutList::StartCorrection(int draw) {
  GameMenu& menu = *FindMenu(windows_, twin_.game);
  const std::string draw_text = FormatPattern(draw, "000#");
  menu.Label11.SetCaption(twin_.correction_status);
  menu.Label11.SetForeColor(forms::kRed);
  for (forms::TextBox* box : {&menu.Text1, &menu.Text2, &menu.Text3}) {
    box->SetBackColor(forms::kWhite);
    box->SetForeColor(forms::kRed);
  }
  menu.Text1.SetText(draw_text);
  menu.Text2.SetText(Numbers(s_, twin_.game).at(draw));
  Text1.SetText(draw_text);
  // The box takes hundreds of yen, as the user types a payout.
  const std::string& payout = Payouts(s_, twin_.game).at(draw);
  menu.Text3.SetText(kav34::Left(payout, Len(payout) - 2));
  menu.Text3.SetSelStart(Len(menu.Text3.GetText()));
  menu.Text3.SetFocus();
  if (twin_.game == GameKind::Numbers4) menu.Command6.SetVisible(false);
}

void PayoutList::List1_MouseDown() {
  App().Beep();
  const int index = List1.ListIndex();
  if (index < 0) return;
  const std::string draw_text = kav34::Left(List1.Text(), 4);
  const int draw = DrawOfLine(index);
  GameMenu* menu = FindMenu(windows_, twin_.game);
  if (menu != nullptr) menu->Label8.SetVisible(true);
  if (CheckWindow* check = FindCheckWindow(windows_, twin_.game)) {
    check->TakeDraw(draw);
    return;
  }
  // The list outlives a menu closed by its game button; without a menu
  // there is no entry frame to load the draw into.
  if (menu == nullptr) return;
  if (menu->Text1.GetText() == draw_text) {
    ResetEntry(EntryReset::kEndCorrection);
  } else {
    StartCorrection(draw);
  }
}

void PayoutList::Text1_MouseDown() { Text1.SetText(""); }

void PayoutList::Text1_KeyPress(int& key) {
  if (key != 13) return;
  App().Beep();
  ResetEntry(EntryReset::kSearch);
  if (Text1.GetText().empty()) return;
  Text1.SetText(FormatPattern(Text1.GetText(), "000#"));
  const int draw = NumericValue(Text1.GetText());
  const bool numbers4 = twin_.game == GameKind::Numbers4;
  if (numbers4) List1.SetVisible(false);
  SelectDraw(draw < 1 ? 0 : draw);
  if (numbers4) List1.SetVisible(true);
  Command4.SetFocus();
}

void PayoutList::Command1_Click() {
  App().Beep();
  ResetEntry(EntryReset::kEndCorrection);
  Timer1.SetEnabled(false);
  windows_.Unload(Name());
}

void PayoutList::Command2_Click() {
  App().Beep();
  ResetEntry(EntryReset::kJump);
  Text1.SetText(FormatPattern(1, "000#"));
  List1.SetListIndex(List1.ListCount() > 0 ? 0 : -1);
}

void PayoutList::Command3_Click() {
  App().Beep();
  ResetEntry(EntryReset::kJump);
  Text1.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

void PayoutList::Command4_Click() {
  App().Beep();
  ResetEntry(EntryReset::kCancel);
  if (Text1.GetText().empty()) return;
  Text1.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

void PayoutList::Command5_Click() {
  App().Beep();
  if (FindCheckWindow(windows_, twin_.game) != nullptr) {
    windows_.Unload(twin_.check_window);
  } else {
    ResetEntry(EntryReset::kOpenCheck);
    OpenCheckWindow();
  }
  Text1.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

void PayoutList::OpenCheckWindow() {
  const GameKind game = twin_.game;
  LayoutTable& tops = LayoutTop(s_, game);
  LayoutTable& lefts = LayoutLeft(s_, game);
  int top = Top();
  int left = Left() + Width() + kGap;
  forms::Form* pairs = windows_.FindByName(twin_.pair_window);
  if (pairs != nullptr && pairs->Visible() && tops[twin_.check_slot] > kCheckBelowPairTop) {
    top = tops[7];
    left = pairs->Left() + pairs->Width() + kGap;
    tops[7] = pairs->Top();
    lefts[7] = pairs->Left();
  } else {
    windows_.Unload(twin_.prediction_window);
    windows_.Unload(twin_.search_window);
  }
  windows_.LoadTwin<CheckWindow, Form19, Form16>(game).ShowAt(left, top);
}

void PayoutList::Timer1_Timer() {
  StorePlace(s_, twin_.game, LayoutSlot::kPayoutList, Top(), Left());
}

void TogglePayoutList(GameMenu& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const PayoutTwin& twin = TwinOf(game);
  // Like every button, it beeps first; opening the list beeps once more.
  menu.App().Beep();
  menu.SetPointer(forms::MousePointer::kHourglass);
  if (windows.Shown(twin.form_name)) {
    for (const char* name : {twin.form_name, twin.prediction_window, twin.search_window}) {
      windows.Unload(name);
    }
  } else {
    menu.App().Beep();
    windows.Unload(twin.prediction_window);
    windows.Unload(twin.search_window);
    int top = 0;
    int left = s.MainLeft;
    if (forms::Form* digits = windows.FindByName(twin.digit_count_window);
        digits != nullptr && digits->Visible()) {
      // Beside the digit count window, measured from the main window's left.
      top = digits->Top();
      left = s.MainLeft + digits->Width() + kGap;
    } else if (forms::Form* main = windows.FindByName("Form1")) {
      top = main->Top() + main->Height() + kGap;
    }
    PayoutList& list = windows.LoadTwin<PayoutList, Form4, Form10>(game);
    list.Move(left, top);
    list.FillPayoutList();
    list.SelectDraw(Count(s, game));
    list.Show();
    list.Text1.SetText(FormatPattern(Count(s, game), "000#"));
    if (game == GameKind::Numbers4) list.Command2.SetFocus();
  }
  menu.SetPointer(forms::MousePointer::kDefault);
}

void OpenStoredPayoutList(GameMenu& menu) {
  menu.App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  PayoutList& list = windows.Load<Form10>();
  list.Move(PlaceLeft(s, GameKind::Numbers4, LayoutSlot::kPayoutList),
            PlaceTop(s, GameKind::Numbers4, LayoutSlot::kPayoutList));
  list.Timer1.SetEnabled(true);
  list.Show();
}

}  // namespace kav34
