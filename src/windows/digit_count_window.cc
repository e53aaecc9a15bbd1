#include "windows/digit_count_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/appearance_window.h"
#include "windows/main_window.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

const DigitCountTwin kForm6Twin = {GameKind::Numbers3,
                                   "Form6",
                                   0xC0FFC0,
                                   6615,
                                   "Label2",
                                   2400,
                                   "Label16",
                                   635,  // the first count over the first cell in this font
                                   4095,
                                   5055,
                                   "Label1",
                                   "0   1   2   3   4   5   6   7   8   9",
                                   4800,
                                   "Label8",
                                   5400,
                                   5280,
                                   195,
                                   5280,
                                   1215,
                                   2535,
                                   4990,
                                   4760,
                                   3};
const DigitCountTwin kForm12Twin = {GameKind::Numbers4,
                                    "Form12",
                                    0xFFFFC0,
                                    7590,
                                    "Label1",
                                    2880,
                                    "Label15",
                                    810,
                                    5175,
                                    6135,
                                    "Label2",
                                    "0    1    2    3    4    5    6    7    8    9",
                                    6000,
                                    "Label16",
                                    6600,
                                    6340,
                                    225,
                                    6360,
                                    1095,
                                    2415,
                                    6136,
                                    5870,
                                    0};

namespace {

constexpr forms::Colour kListBack = 0xC0FFFF;
constexpr char kTitle[] = "桁回数表";
constexpr char kCountsCaption[] = "回数";
constexpr char kTimesCaption[] = "回";
constexpr char kDigitCaption[] = "桁";
constexpr char kRangeCaption[] = "検索範囲";
constexpr char kFrameCaption[] = "検索数";
constexpr char kUntilEnd[] = " - END";
constexpr const char* kOptionCaptions[] = {"100", "300", "500", "1000", "3000", "END"};
// The flag lines read "NO" from a range button's press until its recount
// begins.
constexpr char kFlagPressed[] = "NO";
constexpr char kFlagCounted[] = "OK";

// The cells only line up under the count line and over the column labels in
// one fixed-pitch face at one width. Not bold: the fixed-pitch face has no
// bold of its own, and the emboldened one is a pixel wider per character,
// so bold cells would drift off the count line, whose grid keeps the
// regular width.
const forms::Font kCellFont{"", 9, false, false, true};

// The windows of a game that the digit count window closes.
struct Companions {
  const char* payout_list;
  const char* prediction;
  const char* search;
  const char* winning_check;
};
Companions CompanionsOf(GameKind game) {
  if (game == GameKind::Numbers3) return {"Form4", "Form5", "Form17", "Form19"};
  return {"Form10", "Form11", "Form18", "Form16"};
}

}  // namespace

std::string DigitCountStoredCode(int option) {
  return option >= 1 && option <= 2 ? DecimalText(option) : "3";
}

DigitCountWindow::DigitCountWindow(Windows& windows, const DigitCountTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      TitleLabel(this, twin.title_name),
      Label4(this, "Label4"),
      CountsLabel(this, twin.counts_label_name),
      Picture3(this, "Picture3"),
      List1(this, "List1"),
      ColumnLabels(this, twin.column_labels_name),
      Label3(this, "Label3"),
      RangeLabel(this, twin.range_label_name),
      Text11(this, "Text11"),
      Frame1(this, "Frame1"),
      Option1(this, "Option1", &Frame1),
      Option2(this, "Option2", &Frame1),
      Option3(this, "Option3", &Frame1),
      Option4(this, "Option4", &Frame1),
      Option5(this, "Option5", &Frame1),
      Option6(this, "Option6", &Frame1),
      Timer1(this, "Timer1"),
      s_(windows.State()),
      twin_(twin) {
  const bool numbers3 = twin.game == GameKind::Numbers3;
  SetCaption(kTitle);
  Resize(twin.width, 4335);
  SetBackColor(twin.back);

  StyleTitle(TitleLabel, kTitle, twin.title_left, 240, 1695, 375, twin.back);
  StyleGameName(Label4, twin.game, 160, 300, 1335, twin.back);

  CountsLabel.SetCaption(kCountsCaption);
  CountsLabel.Move(160, 720, 495, 255);
  CountsLabel.SetBackColor(twin.back);
  Picture3.Move(twin.count_line_left, 720, twin.count_line_width, 255);
  Picture3.SetBackColor(twin.back);
  Picture3.SetForeColor(forms::kBlue);
  Picture3.SetFont(kCellFont);

  List1.Move(120, 960, twin.list_width, 2760);
  List1.SetBackColor(kListBack);
  List1.SetForeColor(forms::kBlue);
  List1.SetFont(kCellFont);
  ColumnLabels.SetCaption(twin.column_labels);
  ColumnLabels.Move(twin.count_line_left, 3840, twin.count_line_width, 255);
  ColumnLabels.SetBackColor(twin.back);
  ColumnLabels.SetFont(kCellFont);
  Label3.SetCaption(kDigitCaption);
  Label3.Move(twin.digit_label_left, 3840, 375, 255);
  Label3.SetBackColor(twin.back);

  RangeLabel.SetCaption(kRangeCaption);
  RangeLabel.Move(twin.range_label_left, 720, 975, 255);
  RangeLabel.SetBackColor(twin.back);
  Text11.Move(twin.range_text_left, 960, 1215, twin.range_text_height);
  Text11.SetAlignment(forms::Align::kCenter);
  Text11.SetBorder(false);
  Text11.SetBackColor(twin.back);

  Frame1.SetCaption(kFrameCaption);
  Frame1.Move(twin.frame_left, 1200, twin.frame_width, twin.frame_height);
  Frame1.SetBackColor(twin.back);
  for (int k = 1; k <= 6; ++k) {
    forms::OptionButton& option = Option(k);
    option.SetCaption(kOptionCaptions[k - 1]);
    option.Move(120, 240 + 360 * (k - 1), twin.frame_width - 240, 300);
    option.SetBackColor(twin.back);
    if (numbers3 && k == 6) {
      option.Click = [this] { RangeButton(6); };
    } else {
      option.MouseDown = [this, k](int) { RangeButton(k); };
    }
  }
  if (twin.design_option > 0) Option(twin.design_option).InitValue(true);
  if (numbers3) List1.Click = [this] { List1_Click(); };

  Timer1.SetInterval(100);
  Timer1.SetEnabled(false);  // the menu starts it once the window is placed
  Timer1.Tick = [this] { Timer1_Timer(); };
}

Form6::Form6(Windows& windows) : DigitCountWindow(windows, kForm6Twin), Text14(this, "Text14") {
  Text14.SetText(kTimesCaption);
  Text14.Move(4900, 720, 300, 255);
  Text14.SetBorder(false);
  Text14.SetBackColor(kForm6Twin.back);
}

Form12::Form12(Windows& windows) : DigitCountWindow(windows, kForm12Twin), Label5(this, "Label5") {
  Label5.SetCaption(kTimesCaption);
  Label5.Move(6000, 720, 300, 255);
  Label5.SetBackColor(kForm12Twin.back);
}

forms::OptionButton& DigitCountWindow::Option(int k) {
  forms::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
  return *options[k - 1];
}

int DigitCountWindow::SelectedOption() {
  for (int k = 1; k <= 6; ++k) {
    if (Option(k).Value()) return k;
  }
  return 0;
}

void DigitCountWindow::Open() {
  const std::string code = Mid(s_.Settings[RangeOptionLine(twin_.game)], 3, 1);
  const int k = std::max(1, RangeOptionOf(code, 6));
  DigitCountRange(s_, twin_.game) = RangeOptionOf(code, 6) > 0 ? code : DecimalText(k);
  opening_ = true;
  Option(k).SetValue(true);
  opening_ = false;
  const int start = DigitCountRangeStart(k, Count(s_, twin_.game));
  s_.StatsRangeStart = start;
  Text11.SetText(DecimalText(start) + kUntilEnd);
  Show();
  ShowDigitCountTable(start);
}

void DigitCountWindow::RangeButton(int k) {
  if (opening_) return;
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (!numbers3 || k != 3) App().Beep();
  Option(k).SetValue(true);
  // A range longer than the history has no smaller one to fall back to: it
  // counts from draw 1.
  const int start = DigitCountRangeStart(k, Count(s_, twin_.game));
  if (k >= 5) App().SetGlobalPointer(forms::MousePointer::kHourglass);
  Text11.SetText(DecimalText(start) + kUntilEnd);
  s_.Settings[DigitCountStateLine(twin_.game)] = kFlagPressed;
  Recount();
  Show();
}

void DigitCountWindow::Recount() {
  // The press has just set the flag line to "NO", so the recount always
  // runs here.
  s_.Settings[DigitCountStateLine(twin_.game)] = kFlagCounted;
  if (twin_.game == GameKind::Numbers3) {
    App().Beep();
  } else {
    List1.Clear();
  }
  const int k = SelectedOption();
  const int start = DigitCountRangeStart(k, Count(s_, twin_.game));
  DigitCountRange(s_, twin_.game) = DigitCountStoredCode(k);
  StoreRangeOptions(s_, twin_.game);
  s_.StatsRangeStart = start;
  ShowDigitCountTable(start);
  App().SetGlobalPointer(forms::MousePointer::kDefault);
}

void DigitCountWindow::ShowDigitCountTable(int start) {
  columns_ = BuildLeadingDigitColumns(Numbers(s_, twin_.game), start, Count(s_, twin_.game),
                                      Digits(twin_.game));
  const int most = *std::max_element(columns_.count.begin(), columns_.count.end());
  List1.SetWidth(most > 13 ? twin_.wide_list : twin_.narrow_list);
  // One change for the view: "END" fills hundreds of lines.
  List1.SetItems(CountTableLines(columns_));
  Picture3.Cls();
  Picture3.Print(CountLine(columns_));
}

void DigitCountWindow::List1_Click() { App().Beep(); }

void DigitCountWindow::Timer1_Timer() {
  StorePlace(s_, twin_.game, LayoutSlot::kDigitCount, Top(), Left());
}

DigitCountWindow* FindDigitCountWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<DigitCountWindow, Form6, Form12>(game);
}

void ToggleDigitCountTable(GameMenu& menu) {
  menu.App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const Companions companions = CompanionsOf(game);
  if (DigitCountWindow* shown = FindDigitCountWindow(windows, game);
      shown != nullptr && shown->Visible()) {
    shown->Timer1.SetEnabled(false);
    for (const char* name : {companions.payout_list, companions.prediction, shown->Twin().form_name,
                             companions.search}) {
      windows.Unload(name);
    }
    return;
  }

  for (const char* name : {companions.payout_list, companions.prediction, companions.search}) {
    windows.Unload(name);
  }
  // The Numbers3 winning-check window stays when it was stored low enough
  // not to be covered.
  if (game == GameKind::Numbers4 || PlaceTop(s, GameKind::Numbers3, LayoutSlot::kCheck3) <= 3900) {
    windows.Unload(companions.winning_check);
  }
  DigitCountWindow& window = windows.LoadTwin<DigitCountWindow, Form6, Form12>(game);
  const MainWindow* main = windows.Find<MainWindow>();
  window.Move(main != nullptr ? main->Left() : 0,
              s.MainTop + (main != nullptr ? main->Height() : 0) + 150);
  window.Timer1.SetEnabled(true);
  window.Open();
  menu.App().SetGlobalPointer(forms::MousePointer::kDefault);
  menu.FocusPayoutButton();
}

}  // namespace kav34
