#include "windows/menu_window.h"

#include "core/datafiles.h"
#include "core/paths.h"
#include "core/text.h"
#include "entry/entry.h"
#include "windows/menu_actions.h"
#include "windows/payout_window.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;
using forms::MousePointer;

const MenuTwin kForm2Twin = {GameKind::Numbers3,   "Form2",    0xC0FFC0,           5625,
                             "Ｎumbers３メニュー", 500,        "３桁当選番号入力", "当選録 ",
                             "Command1",           "Command4", "Command2",         "Command9",
                             "Command3",           "Command5"};
const MenuTwin kForm8Twin = {GameKind::Numbers4,   "Form8",    0xFFFFC0,           5850,
                             "Ｎumbers４メニュー", 100,        "４桁当選番号入力", "当選録日 ",
                             "Command1",           "Command5", "Command10",        "Command9",
                             "Command4",           "Command2"};

namespace {

constexpr forms::Colour kBoxBack = 0xFFFFC0;
constexpr forms::Colour kSuffixBack = 0xC0FFFF;
constexpr forms::Colour kLastDrawBack = 0xC0FFC0;

const forms::Font kBoxFont{"", 12, true};
const forms::Font kTitleFont{"", 12, true};

void StyleBox(forms::TextBox& box, int left, int width, int max_length, Align align,
              const char* tooltip) {
  box.Move(left, 600, width, 375);
  box.SetMaxLength(max_length);
  box.SetAlignment(align);
  box.SetBackColor(kBoxBack);
  box.SetFont(kBoxFont);
  box.SetBorder(true);
  box.SetToolTip(tooltip);
}

void StyleLastDraw(forms::Label& label, int left, int width) {
  label.Move(left, 1080, width, 330);
  label.SetBorder(true);
  label.SetAlignment(Align::kCenter);
  label.SetForeColor(forms::kBlue);
  label.SetBackColor(kLastDrawBack);
  label.SetFont(forms::Font{"", 11, true});
}

void StyleCaption(forms::Label& label, const char* caption, int left, int width,
                  forms::Colour back) {
  label.SetCaption(caption);
  label.Move(left, 300, width, 255);
  label.SetAlignment(Align::kCenter);
  label.SetBackColor(back);
}

}  // namespace

GameMenu::GameMenu(Windows& windows, const MenuTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      Label4(this, "Label4"),
      Line1(this, "Line1", 1560, 0, 1560, 3255, true),
      AppearanceButton(this, twin.appearance_button),
      DigitCountButton(this, twin.digit_count_button),
      PayoutButton(this, twin.payout_button),
      SearchButton(this, twin.search_button),
      PredictionButton(this, twin.prediction_button),
      PairButton(this, twin.pair_button),
      Text4(this, "Text4"),
      Frame1(this, "Frame1"),
      Label1(this, "Label1", &Frame1),
      Label2(this, "Label2", &Frame1),
      Label3(this, "Label3", &Frame1),
      Text1(this, "Text1", &Frame1),
      Text2(this, "Text2", &Frame1),
      Text3(this, "Text3", &Frame1),
      Label8(this, "Label8", &Frame1),
      Label10(this, "Label10", &Frame1),
      Label5(this, "Label5", &Frame1),
      Label6(this, "Label6", &Frame1),
      Label7(this, "Label7", &Frame1),
      Label11(this, "Label11", &Frame1),
      UnsavedMark(this, "UnsavedMark", &Frame1),
      Command8(this, "Command8", &Frame1),
      Command6(this, "Command6", &Frame1),
      Command7(this, "Command7", &Frame1),
      Timer1(this, "Timer1"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  const int d = Digits(twin.game);
  SetCaption(twin.game == GameKind::Numbers3 ? "Numbers3" : "Numbers4");
  Resize(twin.width, 3255);
  SetBackColor(twin.back);

  Label4.SetCaption(twin.title);
  Label4.Move(1680, 60, 2400, 330);
  Label4.SetForeColor(forms::kRed);
  Label4.SetBackColor(twin.back);
  Label4.SetFont(kTitleFont);

  struct {
    forms::CommandButton* button;
    const char* picture;
    void (*toggle)(GameMenu&);
  } const buttons[] = {{&AppearanceButton, "menu.appearance", ToggleAppearanceTable},
                       {&DigitCountButton, "menu.digitcount", ToggleDigitCountTable},
                       {&PayoutButton, "menu.payouts", TogglePayoutList},
                       {&SearchButton, "menu.search", ToggleSameNumberSearch},
                       {&PredictionButton, "menu.predict", TogglePrediction},
                       {&PairButton, "menu.pairs", TogglePairCounts}};
  int top = 240;
  for (const auto& b : buttons) {
    b.button->Move(120, top, 1335, 405);
    b.button->SetPicture(b.picture);
    b.button->Click = [this, toggle = b.toggle] { AnalysisButton_Click(toggle); };
    top += 480;
  }

  const int frame_width = twin.width - 1800;
  Text4.Move(twin.width - 1800, 90, 1680, 300);
  Text4.SetAlignment(Align::kRight);
  Text4.SetBackColor(twin.back);
  Text4.SetBorder(false);

  Frame1.SetCaption(twin.frame_caption);
  Frame1.Move(1680, 420, frame_width, 2700);
  Frame1.SetBackColor(twin.back);

  StyleCaption(Label1, "抽選回", 120, 855, twin.back);
  StyleCaption(Label2, "当番号", 1080, 855, twin.back);
  StyleCaption(Label3, "配当金", 2040, 1200, twin.back);
  const int payout_width = 240 * (d + 1) + 135;
  StyleBox(Text1, 120, 855, 4, Align::kCenter, " 抽番訂正 ");
  StyleBox(Text2, 1080, 855, d, Align::kCenter, "当選番号");
  StyleBox(Text3, 2040, payout_width, d + 1, Align::kRight, "");
  Label8.SetCaption("00");
  Label8.Move(2040 + payout_width, 600, 330, 375);
  Label8.SetBackColor(kSuffixBack);
  Label8.SetFont(kBoxFont);
  Label8.SetAlignment(Align::kCenter);
  Label10.SetCaption("円");
  Label10.Move(2040 + payout_width + 360, 660, 300, 300);
  Label10.SetBackColor(twin.back);
  Label10.SetFont(kBoxFont);

  StyleLastDraw(Label5, 120, 855);
  StyleLastDraw(Label6, 1080, 855);
  StyleLastDraw(Label7, 2040, payout_width + 330);
  Label11.SetCaption("Label11");
  Label11.Move(120, 1500, frame_width - 240, 300);
  Label11.SetForeColor(forms::kBlue);
  Label11.SetBackColor(twin.back);
  // In the frame's caption row, right of the caption: the only free strip
  // of the frame tall enough for a line of text.
  UnsavedMark.SetCaption(kUnsavedMark);
  UnsavedMark.Move(1560, 15, frame_width - 1680, 255);
  UnsavedMark.SetAlignment(Align::kRight);
  UnsavedMark.SetForeColor(forms::kRed);
  UnsavedMark.SetBackColor(twin.back);
  UnsavedMark.SetFont(forms::Font{"", 9, true});
  UnsavedMark.SetVisible(false);

  Command8.SetCaption("入 力");
  Command8.Move(120, 1980, 1095, 495);
  Command6.SetCaption("入力終");
  Command6.SetToolTip("DATA保存/END");
  Command6.Move(1335, 1980, 1095, 495);
  Command7.SetCaption("取 消");
  Command7.Move(2550, 1980, 1095, 495);

  Timer1.SetInterval(twin.timer_ms);
  Timer1.SetEnabled(true);

  Text1.KeyPress = [this](int& key) {
    if (key == 13) LoadCorrection();
  };
  Text1.MouseDown = [this](int) { Text1_MouseDown(); };
  Text2.Change = [this] { CheckWinningNumber(); };
  Text2.KeyPress = [this](int& key) {
    if (key == 13) WinningNumberEnter();
  };
  Text2.MouseDown = [this](int) { Text2_MouseDown(); };
  Text3.KeyPress = [this](int& key) {
    if (key == 13) CommitEntry();
  };
  Command8.Click = [this] { EnterEntryMode(); };
  Command6.Click = [this] { EndEntry(); };
  Command7.Click = [this] { CancelEntry(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
}

Form8::Form8(Windows& w) : GameMenu(w, kForm8Twin), Command3(this, "Command3") {
  Command3.SetCaption("配 当 金");
  Command3.Move(120, 3400, 1335, 405);  // below the visible area
  Command3.Click = [this] { OpenStoredPayoutList(*this); };
}

GameMenu* FindMenu(const Windows& windows, GameKind game) {
  return windows.FindTwin<GameMenu, Form2, Form8>(game);
}

void GameMenu::Form_Load() { ChooseDataFolder(s_); }

int GameMenu::Count() const { return kav34::Count(s_, twin_.game); }

std::string& GameMenu::StampLine() { return s_.Settings[kav34::StampLine(twin_.game)]; }

void GameMenu::SetDirty() { Dirty(s_, twin_.game) = true; }

void GameMenu::ResetBoxColours() {
  Text3.SetVisible(true);
  Label8.SetVisible(true);
  Label8.SetBackColor(kSuffixBack);
  for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetBackColor(kBoxBack);
}

void GameMenu::ShowFailure(const std::string& message) {
  Label11.SetForeColor(forms::kRed);
  Label11.SetCaption(message);
}

void GameMenu::AnalysisButton_Click(void (*toggle)(GameMenu&)) {
  // In entry mode the analysis windows stay closed.
  if (InEntryMode()) {
    App().Beep();
    return;
  }
  toggle(*this);
}

void GameMenu::ShowLastDraw() {
  const int count = Count();
  Label5.SetCaption(DecimalText(count));
  Label6.SetCaption(Numbers(s_, twin_.game).at(count));
  std::string payout = FormatPayout(twin_.game, Payouts(s_, twin_.game).at(count));
  if (!payout.empty()) Label7.SetCaption(payout);
}

void GameMenu::ShowSaveState() { UnsavedMark.SetVisible(Unsaved(s_, twin_.game)); }

void GameMenu::PrepareEntryFrame() {
  Text1.SetText(DecimalText(Count() + 1));
  Text2.SetText("");
  Text3.SetText("");
  ShowLastDraw();
  Label11.SetCaption(kLastEntryPrefix + StampLine());
  ShowSaveState();
  Text4.SetText(std::string(twin_.game == GameKind::Numbers3 ? " " : "") + "1" + " -" +
                CountForm(Count()) + " 回");
  Text2.SetFocus();
}

void GameMenu::CheckWinningNumber() {
  const int d = Digits(twin_.game);
  if (Len(Text2.GetText()) != d) return;
  App().Beep();
  if (IsDigitText(Text2.GetText(), d)) {
    SetDirty();
    Text3.SetSelStart(Len(Text3.GetText()));
    Text3.SetFocus();
  } else {
    Text2.SetText("");
  }
}

void GameMenu::WinningNumberEnter() {
  App().Beep();
  if (IsDigitText(Text2.GetText(), Digits(twin_.game))) {
    SetDirty();
    Text3.SetSelStart(Len(Text3.GetText()));
    Text3.SetFocus();
  } else {
    Text2.SetText("");
    Text2.SetFocus();
  }
}

void GameMenu::LoadCorrection() {
  App().Beep();
  const int d = NumericValue(Text1.GetText());
  // No draw 0, none beyond what the draw box can hold.
  if (d < 1 || d > kMaxDraw) {
    Text1.SetText("");
    Text1.SetFocus();
    return;
  }
  for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetForeColor(forms::kRed);
  EnsureDrawCapacity(s_, twin_.game, d);
  Text2.SetText(Numbers(s_, twin_.game)[d]);
  const std::string& payout = Payouts(s_, twin_.game)[d];
  Text3.SetText(kav34::Left(payout, Len(payout) - 2));
  Text3.SetSelStart(Len(Text3.GetText()));
  Text3.SetFocus();
}

void GameMenu::CommitEntry() {
  App().Beep();
  SetPointer(MousePointer::kHourglass);
  const std::string t1 = Text1.GetText(), t2 = Text2.GetText(), t3 = Text3.GetText();
  const int d = Digits(twin_.game);
  const int n = NumericValue(t1);
  if (t1.empty()) {
    Text1.SetFocus();
  } else if (t2.empty()) {
    Text1.SetText(DecimalText(Count() + 1));
    Text2.SetFocus();
  } else if (!IsPayoutText(twin_.game, t3)) {
    // Only digits make a payout: anything else could not be stored safely.
    Text3.SetText("");
    Text3.SetFocus();
  } else if (n < 1 || n > kMaxDraw) {
    Text1.SetText("");
    Text1.SetFocus();
  } else if (!IsDigitText(t2, d)) {
    // A short number can reach here by a mouse move into the payout box.
    Text2.SetText("");
    Text2.SetFocus();
  } else if (n <= Count()) {
    SetDirty();
    // A failed write leaves the corrected draw in memory only.
    Status saved = CorrectDraw(s_, twin_.game, n, t2, t3);
    Unsaved(s_, twin_.game) = !saved.ok();
    ResetBoxColours();
    if (twin_.game == GameKind::Numbers3) {
      Text1.SetForeColor(forms::kBlue);
    } else {
      for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetForeColor(forms::kBlack);
    }
    for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetText("");
    Label5.SetCaption(t1);
    Label6.SetCaption(t2);
    std::string payout = FormatPayout(twin_.game, t3 + "00");
    Label7.SetCaption(payout.empty() ? t3 + "00" : payout);
    Text1.SetText(DecimalText(Count() + 1));
    if (!saved.ok()) ShowFailure(saved.message());
    Text2.SetFocus();
  } else {
    SetDirty();
    AddDraw(s_, twin_.game, n, t2, t3);
    Unsaved(s_, twin_.game) = true;
    for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetText("");
    for (forms::Label* label : {&Label5, &Label6, &Label7}) label->SetCaption("");
    Label5.SetCaption(t1);
    Label6.SetCaption(t2);
    Text1.SetText(DecimalText(Count() + 1));
    Label7.SetCaption(FormatPayout(twin_.game, t3 + "00"));
    if (PayoutList* list = FindPayoutList(windows_, twin_.game); list && list->Visible()) {
      list->FillPayoutList();
      list->SelectDraw(Count());
      list->Text1.SetText(DecimalText(Count()));
    }
    StampLine() = EntryStamp(App().GetClock().Now());
    Label11.SetCaption(twin_.new_draw_prefix + StampLine());
    Text2.SetFocus();
  }
  ShowSaveState();
  SetPointer(MousePointer::kDefault);
}

void GameMenu::EnterEntryMode() {
  App().Beep();
  windows_.UnloadAllExcept({"Form1", Name()});
  Dirty(s_, twin_.game) = false;
  if (forms::Form* main = windows_.FindByName("Form1")) {
    Move(main->Left(), main->Height());
    if (twin_.game == GameKind::Numbers3) SetWidth(main->Width());
  }
  Timer1.SetEnabled(false);
  ResetBoxColours();
  for (forms::TextBox* box : {&Text1, &Text2, &Text3}) {
    box->SetForeColor(forms::kBlack);
    box->SetText("");
  }
  for (forms::Label* label : {&Label5, &Label6, &Label7}) label->SetCaption("");
  ShowLastDraw();
  Text1.SetText(DecimalText(Count() + 1));
  Label11.SetCaption(kEntryRecordPrefix + StampLine());
  Command8.SetEnabled(false);
  Command6.SetVisible(true);
  Show();
  Text2.SetFocus();
  App().SetGlobalPointer(MousePointer::kDefault);
}

void GameMenu::EndEntry() {
  App().Beep();
  if (!Text2.GetText().empty()) return;
  Move(PlaceLeft(s_, twin_.game, LayoutSlot::kMenu), PlaceTop(s_, twin_.game, LayoutSlot::kMenu));
  Show();
  Timer1.SetEnabled(true);
  for (forms::Label* label : {&Label5, &Label6, &Label7}) label->SetCaption("");
  ShowLastDraw();
  Label11.SetForeColor(forms::kBlue);
  Label11.SetCaption(kEntryRecordPrefix + StampLine());
  StampLine() = EntryStamp(App().GetClock().Now());
  for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetText("");
  Text1.SetText(DecimalText(Count() + 1));
  Command8.SetEnabled(true);
  Text2.SetFocus();
  // Reopening the menu clears the dirty flag; draws entered before that
  // are still to be written.
  if (Dirty(s_, twin_.game) || Unsaved(s_, twin_.game)) {
    Status saved = SaveHistoryAndSettings(s_, twin_.game);
    Unsaved(s_, twin_.game) = !saved.ok();
    if (!saved.ok()) ShowFailure(saved.message());
  }
  ShowSaveState();
}

void GameMenu::CancelEntry() {
  App().Beep();
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (numbers3 || !Text2.GetText().empty()) {
    for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetText("");
    ResetBoxColours();
    if (numbers3) App().SetGlobalPointer(MousePointer::kDefault);
    for (forms::Label* label : {&Label5, &Label6, &Label7}) label->SetCaption("");
    const int count = Count();
    Label5.SetCaption(DecimalText(count));
    Label6.SetCaption(Numbers(s_, twin_.game).at(count));
    Label7.SetCaption(
        FormatPayout(twin_.game, DecimalText(NumericValue(Payouts(s_, twin_.game).at(count)))));
    Text1.SetForeColor(forms::kBlack);
    Text1.SetText(FormatPattern(count + 1, "000#"));
    Label11.SetForeColor(forms::kBlue);
    Label11.SetCaption(kEntryRecordPrefix + StampLine());
  }
  if (PayoutList* list = FindPayoutList(windows_, twin_.game)) {
    list->Text1.SetText(FormatPattern(Count(), "000#"));
  }
  Text2.SetFocus();
}

void GameMenu::Text1_MouseDown() {
  if (twin_.game == GameKind::Numbers4) App().Beep();
  for (forms::TextBox* box : {&Text1, &Text2, &Text3}) box->SetText("");
  Text1.SetFocus();
}

void GameMenu::Text2_MouseDown() {
  if (twin_.game == GameKind::Numbers3 && Text1.GetText().empty()) {
    Text1.SetText(DecimalText(Count() + 1));
  }
}

void GameMenu::Timer1_Timer() { StorePlace(s_, twin_.game, LayoutSlot::kMenu, Top(), Left()); }

}  // namespace kav34
