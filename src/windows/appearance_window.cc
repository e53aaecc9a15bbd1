#include "windows/appearance_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/main_window.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

int RangeOptionOf(const std::string& code, int options) {
  if (code.size() != 1 || code[0] < '1' || code[0] > '0' + options) return 0;
  return code[0] - '0';
}

void StoreRangeOptions(SharedState& s, GameKind game) {
  std::string line;
  for (const std::string* code :
       {&AppearanceRange(s, game), &PairRange(s, game), &DigitCountRange(s, game)}) {
    line += Len(*code) == 1 ? *code : "1";
  }
  s.Settings[RangeOptionLine(game)] = line + "000";
}

const AppearanceTwin kForm3Twin = {
    GameKind::Numbers3,      "Form3", 0xC0FFC0, 3750, 500,  "Label8", {"百", "十", "一", "計"},
    {600, 1080, 1560, 2160}, 2640,    2520,     2175, 2415, 150};
const AppearanceTwin kForm9Twin = {
    GameKind::Numbers4,      "Form9", 0xFFFFC0, 4275, 100,  "Label9", {"千", "百", "十", "一"},
    {600, 1080, 1560, 2040}, 3120,    2535,     2655, 2430, 350};

namespace {

constexpr forms::Colour kTableBack = 0xC0FFFF;
constexpr char kTitle[] = "出目表";
constexpr char kDigitHeading[] = "番";
constexpr char kTotalHeading[] = "計";
constexpr char kFrameCaption[] = " 検範囲";
constexpr const char* kOptionCaptions[] = {"10", "50", "100", "500", "1000"};

// The picture boxes print on a grid of 120 × 240 twips per character: the
// fixed-pitch face at 12 points is 8 × 16 pixels, which is that grid.
const forms::Font kGridFont{"", 11, false, false, true};
const forms::Font kDigitFont{"", 11, true, false, true};

void StyleHeading(forms::Label& label, const char* caption, int left, forms::Colour back) {
  label.SetCaption(caption);
  label.Move(left, 480, 240, 240);
  label.SetAlignment(forms::Align::kCenter);
  label.SetBackColor(back);
}

// Prints `text` so that its last character stands just left of column
// `end`. Characters that would fall left of the box are cut off, as the
// toolkit clips them.
void PrintEndingAt(forms::PictureBox& box, int end, int row, const std::string& text) {
  int column = end - Len(text);
  std::string shown = text;
  if (column < 0) {
    shown = Mid(text, 1 - column);
    column = 0;
  }
  box.SetCurrentX(column);
  box.SetCurrentY(row);
  box.Print(shown);
}

}  // namespace

AppearanceWindow::AppearanceWindow(Windows& windows, const AppearanceTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      Label2(this, "Label2"),
      GameLabel(this, twin.game_label_name),
      Label1(this, "Label1"),
      Label4(this, "Label4"),
      Label5(this, "Label5"),
      Label6(this, "Label6"),
      Label7(this, "Label7"),
      Frame1(this, "Frame1"),
      Option1(this, "Option1", &Frame1),
      Option2(this, "Option2", &Frame1),
      Option3(this, "Option3", &Frame1),
      Option4(this, "Option4", &Frame1),
      Option5(this, "Option5", &Frame1),
      Picture1(this, "Picture1"),
      Picture2(this, "Picture2"),
      Timer1(this, "Timer1"),
      s_(windows.State()),
      twin_(twin) {
  const bool numbers3 = twin.game == GameKind::Numbers3;
  SetCaption(kTitle);
  Resize(twin.width, 3255);
  SetBackColor(twin.back);

  StyleTitle(Label2, kTitle, numbers3 ? 1320 : 1560, 60, 1095, 360, twin.back);
  StyleGameName(GameLabel, twin.game, 120, 120, 1215, twin.back);

  Label1.SetCaption(kDigitHeading);
  Label1.Move(0, 480, 255, 240);
  Label1.SetAlignment(forms::Align::kCenter);
  Label1.SetBackColor(twin.back);
  forms::Label* headings[] = {&Label4, &Label5, &Label6, &Label7};
  for (int i = 0; i < 4; ++i) {
    StyleHeading(*headings[i], twin.headings[i], twin.heading_lefts[i], twin.back);
  }

  Frame1.SetCaption(kFrameCaption);
  Frame1.Move(twin.frame_left, 720, 975, 2175);
  Frame1.SetBackColor(twin.back);
  for (int k = 1; k <= 5; ++k) {
    forms::OptionButton& option = Option(k);
    option.SetCaption(kOptionCaptions[k - 1]);
    option.Move(120, 360 * k, 780, 300);
    option.SetBackColor(twin.back);
    option.Click = [this, k] { Option_Click(k); };
  }

  Picture1.Move(0, 720, 255, twin.digit_column_height);
  Picture1.SetBackColor(twin.back);
  Picture1.SetForeColor(forms::kRed);
  Picture1.SetFont(kDigitFont);
  Picture2.Move(360, 720, twin.table_width, twin.table_height);
  Picture2.SetBackColor(kTableBack);
  Picture2.SetForeColor(forms::kBlue);
  Picture2.SetFont(kGridFont);

  Timer1.SetInterval(twin.timer_ms);
  Timer1.SetEnabled(false);  // the menu starts it once the window is placed
  Timer1.Tick = [this] { Timer1_Timer(); };
}

Form3::Form3(Windows& windows) : AppearanceWindow(windows, kForm3Twin), Label3(this, "Label3") {
  Label3.Move(2520, 480, 1215, 255);
  Label3.SetAlignment(forms::Align::kCenter);
  Label3.SetBackColor(kForm3Twin.back);
}

Form9::Form9(Windows& windows)
    : AppearanceWindow(windows, kForm9Twin), Label8(this, "Label8"), Text1(this, "Text1") {
  StyleHeading(Label8, kTotalHeading, 2640, kForm9Twin.back);
  // Wider than designed, to the left up to the "計" heading: the range text
  // takes more room in this font than the box had.
  Text1.Move(2895, 480, 1320, 180);
  Text1.SetAlignment(forms::Align::kRight);
  Text1.SetBorder(false);
  Text1.SetBackColor(kForm9Twin.back);
}

forms::OptionButton& AppearanceWindow::Option(int k) {
  forms::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
  return *options[k - 1];
}

void AppearanceWindow::Open(const std::string& code) {
  const int k = std::max(1, RangeOptionOf(code, 5));
  // Selecting an option that is selected already raises no Click, yet the
  // history may have grown since the window was hidden: count in any case.
  if (Option(k).Value()) {
    Option_Click(k);
  } else {
    Option(k).SetValue(true);
  }
  DrawDigitColumn();
}

void AppearanceWindow::Option_Click(int k) {
  if (selecting_) return;
  selecting_ = true;
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (!numbers3) App().Beep();
  const int count = Count(s_, twin_.game);
  // With fewer draws than the smallest range nothing qualifies: the first
  // option stands and every draw held is counted.
  const int range = EffectiveRange(kAppearanceRanges[static_cast<size_t>(k - 1)], count);
  int option = 1;
  for (int i = 1; i <= 5; ++i) {
    if (kAppearanceRanges[static_cast<size_t>(i - 1)] == range) option = i;
  }
  if (option != k) Option(option).SetValue(true);
  const int start = range > 0 ? count - range + 1 : 1;
  AppearanceRange(s_, twin_.game) = DecimalText(option);
  s_.StatsRangeStart = start;
  StoreRangeOptions(s_, twin_.game);
  ShowRange(" " + DecimalText(start) + " - " + DecimalText(count));
  if (numbers3) App().Beep();
  table_ = CountDigitAppearances(Numbers(s_, twin_.game), start, count, Digits(twin_.game));
  DrawTable();
  selecting_ = false;
}

void AppearanceWindow::DrawTable() {
  const int d_count = Digits(twin_.game);
  // Four columns per position: each count's last digit stands just left of
  // column 4p, the totals' just left of column 4D + 5 (17 for Numbers3, 21
  // for Numbers4). The blank before a count only keeps it apart from its
  // left neighbour, which the empty cells do anyway; it is not printed, so a
  // four-digit count (one digit in all of 1000 draws) cannot blank out the
  // last digit of the count beside it.
  const int total_end = 4 * d_count + 5;
  Picture2.Cls();
  for (int d = 0; d < 10; ++d) {
    for (int p = 1; p <= d_count; ++p) {
      PrintEndingAt(Picture2, 4 * p, d, DecimalText(table_.count[static_cast<size_t>(p - 1)][d]));
    }
    PrintEndingAt(Picture2, total_end, d, FormatPattern(table_.total[d], "###0"));
  }
}

void AppearanceWindow::DrawDigitColumn() {
  Picture1.Cls();
  for (int d = 0; d < 10; ++d) PrintEndingAt(Picture1, 2, d, " " + DecimalText(d));
}

void AppearanceWindow::Timer1_Timer() {
  StorePlace(s_, twin_.game, LayoutSlot::kAppearance, Top(), Left());
}

AppearanceWindow* FindAppearanceWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<AppearanceWindow, Form3, Form9>(game);
}

void ToggleAppearanceTable(GameMenu& menu) {
  menu.App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const bool numbers3 = game == GameKind::Numbers3;
  if (AppearanceWindow* shown = FindAppearanceWindow(windows, game);
      shown != nullptr && shown->Visible()) {
    // The Numbers3 window only steps aside; the Numbers4 one is closed.
    if (numbers3) {
      shown->Hide();
    } else {
      windows.Unload(shown->Name());
    }
    return;
  }

  AppearanceWindow& window = windows.LoadTwin<AppearanceWindow, Form3, Form9>(game);
  const MainWindow* main = windows.Find<MainWindow>();
  const int main_width = main != nullptr ? main->Width() : 0;
  s.MainTop = main != nullptr ? main->Top() : 0;
  s.MainLeft = main != nullptr ? main->Left() : 0;
  const int beside = s.MainLeft + main_width + menu.Width();
  const int need = beside + window.Width() + 300;
  // On a narrow screen the window overlaps the menu instead of leaving the screen.
  const int left =
      menu.App().GetScreen().width >= need ? beside + 300 : beside - window.Twin().overlap;
  window.Move(left, s.MainTop);
  window.Timer1.SetEnabled(true);
  window.Open(numbers3 ? s.N3AppearanceRange : Left(s.Settings[RangeOptionLine(game)], 1));
  window.Show();
}

}  // namespace kav34
