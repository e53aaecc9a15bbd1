#include "windows/appearance_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/menu_actions.h"
#include "windows/range_options.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

const AppearanceTwin kForm3Twin = {GameKind::Numbers3,
                                   window_name::kAppearance3,
                                   0xC0FFC0,
                                   3750,
                                   500,
                                   "Label8",
                                   {"百", "十", "一", "計"},
                                   {600, 1080, 1560, 2160},
                                   2640,
                                   2520,
                                   2175,
                                   2415,
                                   1320};
const AppearanceTwin kForm9Twin = {GameKind::Numbers4,
                                   window_name::kAppearance4,
                                   0xFFFFC0,
                                   4275,
                                   100,
                                   "Label9",
                                   {"千", "百", "十", "一"},
                                   {600, 1080, 1560, 2040},
                                   3120,
                                   2535,
                                   2655,
                                   2430,
                                   1560};

namespace {

constexpr forms::Colour kTableBack = 0xC0FFFF;
constexpr char kTitle[] = "出目表";
constexpr char kDigitHeading[] = "番";
constexpr char kTotalHeading[] = "計";
constexpr std::array<const char*, 5> kRangeCaptions = {"10", "50", "100", "500", "1000"};
// The options one under the other in the frame.
constexpr RangeOptionsLook kRangeLook = {" 検範囲", kRangeCaptions, 120, 360, 0, 360, 780, 300};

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
      ui_{this, twin},
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption(kTitle);
  Resize(twin.width, 3255);
  SetBackColor(twin.back);

  StyleTitle(ui_.title_label, kTitle, twin.title_left, 60, 1095, 360, twin.back);
  StyleGameName(ui_.game_label, twin.game, 120, 120, 1215, twin.back);

  ui_.digit_heading.SetCaption(kDigitHeading);
  ui_.digit_heading.Move(0, 480, 255, 240);
  ui_.digit_heading.SetAlignment(forms::Align::kCenter);
  ui_.digit_heading.SetBackColor(twin.back);
  for (size_t i = 0; i < ui_.column_headings.size(); ++i) {
    StyleHeading(ui_.column_headings[i], twin.headings[i], twin.heading_lefts[i], twin.back);
  }

  ui_.range_frame.Move(twin.frame_left, 720, 975, 2175);
  range_.Lay(kRangeLook, twin.back);
  range_.OnClick([this](int k) { OnRangeChosen(k); });

  ui_.digit_column.Move(0, 720, 255, twin.digit_column_height);
  ui_.digit_column.SetBackColor(twin.back);
  ui_.digit_column.SetForeColor(forms::kRed);
  ui_.digit_column.SetFont(kDigitFont);
  ui_.digit_column.SetAccessibleName("数字 0～9");
  ui_.table.Move(360, 720, twin.table_width, twin.table_height);
  ui_.table.SetBackColor(kTableBack);
  ui_.table.SetForeColor(forms::kBlue);
  ui_.table.SetFont(kGridFont);
  ui_.table.SetAccessibleName("桁ごとの数字の出現回数");

  ui_.place_timer.SetInterval(twin.timer_ms);
  ui_.place_timer.SetEnabled(false);  // the menu starts it once the window is placed
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

Form3::Form3(Windows& windows) : AppearanceWindow(windows, kForm3Twin), own_ui_{this} {
  own_ui_.range_label.Move(2520, 480, 1215, 255);
  own_ui_.range_label.SetAlignment(forms::Align::kCenter);
  own_ui_.range_label.SetBackColor(kForm3Twin.back);
}

Form9::Form9(Windows& windows) : AppearanceWindow(windows, kForm9Twin), own_ui_{this} {
  StyleHeading(own_ui_.total_heading, kTotalHeading, 2640, kForm9Twin.back);
  // Wider than designed, to the left up to the "計" heading: the range text
  // takes more room in this font than the box had.
  own_ui_.range_box.Move(2895, 480, 1320, 180);
  own_ui_.range_box.SetAlignment(forms::Align::kRight);
  own_ui_.range_box.SetBorder(false);
  own_ui_.range_box.SetAccessibleName("検索範囲");
  own_ui_.range_box.SetBackColor(kForm9Twin.back);
}

AppearanceWindow* FindAppearanceWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<AppearanceWindow, Form3, Form9>(game);
}

void AppearanceWindow::OpenBeside(const MenuButtons& menu) {
  const forms::Form* main = menu.Registry().MainForm();
  s_.MainTop = main != nullptr ? main->Top() : 0;
  s_.MainLeft = main != nullptr ? main->Left() : 0;
  MoveTo(*this, placement::Appearance(menu.Registry(), menu.Window(), twin_.game, OuterWidth()));
  ui_.place_timer.SetEnabled(true);
  const GameKind game = twin_.game;
  Open(game == GameKind::Numbers3 ? s_.Game(GameKind::Numbers3).AppearanceRange
                                  : kav34::Left(s_.Settings.Game(game).RangeOptions, 1));
  Show();
}

void AppearanceWindow::Open(const std::string& code) {
  // Selecting an option that is selected already raises no Click, yet the
  // history may have grown since the window was hidden: count in any case.
  range_.Choose(std::max(1, RangeOptionOf(code, range_.Count())));
  DrawDigitColumn();
}

void AppearanceWindow::OnRangeChosen(int k) {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (!numbers3) App().Beep();
  const int start = CountRange(k);
  s_.Game(twin_.game).AppearanceRange = DecimalText(range_.Selected());
  s_.StatsRangeStart = start;
  StoreRangeOptions(s_, twin_.game);
  if (numbers3) App().Beep();
}

int AppearanceWindow::CountRange(int k) {
  const int count = s_.Game(twin_.game).Count;
  // With fewer draws than the smallest range nothing qualifies: the first
  // option stands and every draw held is counted.
  const int range = EffectiveRange(kAppearanceRanges[static_cast<size_t>(k - 1)], count);
  int option = 1;
  for (int i = 1; i <= range_.Count(); ++i) {
    if (kAppearanceRanges[static_cast<size_t>(i - 1)] == range) option = i;
  }
  if (option != k) range_.Select(option);
  const int start = range > 0 ? count - range + 1 : 1;
  ShowRange(" " + DecimalText(start) + " - " + DecimalText(count));
  table_ = CountDigitAppearances(s_.Game(twin_.game).Numbers, start, count, Digits(twin_.game));
  DrawTable();
  return start;
}

void AppearanceWindow::DrawStored(const StoredDraws& stored) {
  // A hidden window counts afresh when it is shown again (Open).
  if (stored.game != twin_.game || !Visible() || range_.Selected() < 1) return;
  CountRange(range_.Selected());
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
  ui_.table.Cls();
  for (int d = 0; d < 10; ++d) {
    for (int p = 1; p <= d_count; ++p) {
      PrintEndingAt(ui_.table, 4 * p, d, DecimalText(table_.count[static_cast<size_t>(p - 1)][d]));
    }
    PrintEndingAt(ui_.table, total_end, d, FormatPattern(table_.total[d], "###0"));
  }
}

void AppearanceWindow::DrawDigitColumn() {
  ui_.digit_column.Cls();
  for (int d = 0; d < 10; ++d) PrintEndingAt(ui_.digit_column, 2, d, " " + DecimalText(d));
}

void AppearanceWindow::OnPlaceTimer() {
  StorePlace(s_, twin_.game, LayoutSlot::kAppearance, Top(), Left());
}

void ToggleAppearanceTable(MenuButtons& menu) {
  menu.Window().App().Beep();
  Windows& windows = menu.Registry();
  const GameKind game = menu.Game();
  AppearanceWindow* shown = FindAppearanceWindow(windows, game);
  if (shown == nullptr || !shown->OnScreen()) {
    windows.LoadTwin<AppearanceWindow, Form3, Form9>(game).OpenBeside(menu);
  } else if (game == GameKind::Numbers3) {
    shown->Hide();  // the Numbers3 window only steps aside
  } else {
    windows.Unload(shown->Name());  // the Numbers4 one is closed
  }
}

void AppearanceWindow::Form_CloseRequested() {
  CloseAsMenuButton(windows_, *this, twin_.game, ToggleAppearanceTable);
}

}  // namespace kav34
