/*
 * Builds the digit count table shared by the Numbers3 and Numbers4 twins and keeps it in step with
 * the shared state. ToggleDigitCountTable, the menu's action, either closes this window with its
 * sibling windows or loads it, places it, starts its place timer and calls Open. Open restores the
 * saved range option without touching settings. A press on a range button marks the game's flag
 * line "NO", then Recount marks it "OK", saves the range code and redraws. Every redraw goes
 * through ShowDigitCountTable, which rebuilds the leading-digit columns from the chosen start draw
 * to the last one and refills the list and count line.
 */
#include "windows/digit_count_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/draw_follower.h"
#include "windows/menu_actions.h"
#include "windows/range_options.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

// Form6's layout: option 3 is selected in the design, option 3 recounts without a beep, and option
// 6 recounts on its click.
const DigitCountTwin kForm6Twin = {GameKind::Numbers3,
                                   window_name::kDigitCount3,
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
                                   3,
                                   3,
                                   6,
                                   window_name::kPayoutList3,
                                   window_name::kPrediction3,
                                   window_name::kSearch3,
                                   window_name::kCheck3};
// Form12's layout: zeros select no option in the design and make every option beep and recount on
// its press.
const DigitCountTwin kForm12Twin = {GameKind::Numbers4,
                                    window_name::kDigitCount4,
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
                                    0,
                                    0,
                                    0,
                                    window_name::kPayoutList4,
                                    window_name::kPrediction4,
                                    window_name::kSearch4,
                                    window_name::kCheck4};

namespace {

constexpr forms::Colour kListBack = 0xC0FFFF;
constexpr char kTitle[] = "桁回数表";
constexpr char kCountsCaption[] = "回数";
constexpr char kTimesCaption[] = "回";
constexpr char kDigitCaption[] = "桁";
constexpr char kRangeCaption[] = "検索範囲";
constexpr char kUntilEnd[] = " - END";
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

}  // namespace

// ui_ is initialised before range_ because range_ binds to its frame and options, so the member
// order in the class must stay as declared.
DigitCountWindow::DigitCountWindow(Windows& windows, const DigitCountTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      ui_{this, twin},
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption(kTitle);
  Resize(twin.width, 4335);
  SetBackColor(twin.back);

  StyleTitle(ui_.title_label, kTitle, twin.title_left, 240, 1695, 375, twin.back);
  StyleGameName(ui_.game_label, twin.game, 160, 300, 1335, twin.back);

  ui_.counts_caption.SetCaption(kCountsCaption);
  ui_.counts_caption.Move(160, 720, 495, 255);
  ui_.counts_caption.SetBackColor(twin.back);
  ui_.count_line.Move(twin.count_line_left, 720, twin.count_line_width, 255);
  ui_.count_line.SetBackColor(twin.back);
  ui_.count_line.SetForeColor(forms::kBlue);
  ui_.count_line.SetFont(kCellFont);
  ui_.count_line.SetAccessibleName("先頭の数字別の回数");

  ui_.count_list.Move(120, 960, twin.list_width, 2760);
  ui_.count_list.SetBackColor(kListBack);
  ui_.count_list.SetForeColor(forms::kBlue);
  ui_.count_list.SetFont(kCellFont);
  ui_.count_list.SetAccessibleName("先頭の数字別の当選番号");
  ui_.column_digits.SetCaption(twin.column_labels);
  ui_.column_digits.Move(twin.count_line_left, 3840, twin.count_line_width, 255);
  ui_.column_digits.SetBackColor(twin.back);
  ui_.column_digits.SetFont(kCellFont);
  ui_.digit_caption.SetCaption(kDigitCaption);
  ui_.digit_caption.Move(twin.digit_label_left, 3840, 375, 255);
  ui_.digit_caption.SetBackColor(twin.back);

  ui_.range_caption.SetCaption(kRangeCaption);
  ui_.range_caption.Move(twin.range_label_left, 720, 975, 255);
  ui_.range_caption.SetBackColor(twin.back);
  ui_.range_box.Move(twin.range_text_left, 960, 1215, twin.range_text_height);
  ui_.range_box.SetAlignment(forms::Align::kCenter);
  ui_.range_box.SetBorder(false);
  ui_.range_box.SetBackColor(twin.back);
  ui_.range_box.SetAccessibleName(kRangeCaption);

  ui_.range_frame.Move(twin.frame_left, 1200, twin.frame_width, twin.frame_height);
  // The options one under the other, as wide as the frame allows.
  range_.Lay({kSixRangesCaption, kSixRangeCaptions, 120, 240, 0, 360, twin.frame_width - 240, 300},
             twin.back);
  range_.OnPress([this](int k) { OnRangePressed(k); }, twin.clicked_option);
  // A design_option of 3 sets Option3, index 2. A zero leaves every option unset until Open
  // selects one.
  if (twin.design_option > 0) {
    ui_.range_options[static_cast<size_t>(twin.design_option - 1)].InitValue(true);
  }
  // Only Numbers3's list reacts to a click, and then only with a beep.
  if (twin.game == GameKind::Numbers3) ui_.count_list.Click = [this] { OnListClicked(); };

  // Once started, the timer saves the window's place every 100 ms.
  ui_.place_timer.SetInterval(100);
  ui_.place_timer.SetEnabled(false);  // the menu starts it once the window is placed
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

// Form6's "回" is a borderless TextBox, so it gets its own accessible name.
Form6::Form6(Windows& windows) : DigitCountWindow(windows, kForm6Twin), own_ui_{this} {
  own_ui_.times_caption.SetText(kTimesCaption);
  own_ui_.times_caption.Move(4900, 720, 300, 255);
  own_ui_.times_caption.SetBorder(false);
  own_ui_.times_caption.SetBackColor(kForm6Twin.back);
  own_ui_.times_caption.SetAccessibleName(kTimesCaption);
}

// Form12's "回" is a plain Label.
Form12::Form12(Windows& windows) : DigitCountWindow(windows, kForm12Twin), own_ui_{this} {
  own_ui_.times_caption.SetCaption(kTimesCaption);
  own_ui_.times_caption.Move(6000, 720, 300, 255);
  own_ui_.times_caption.SetBackColor(kForm12Twin.back);
}

// Resolves the game to Form6 or Form12 through the window registry. The result is null when that
// twin is not loaded.
DigitCountWindow* FindDigitCountWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<DigitCountWindow, Form6, Form12>(game);
}

void DigitCountWindow::Open() {
  // The saved code is the third character of the game's RangeOptions. A code RangeOptionOf does
  // not map to a button gives 0 or less, and k then falls back to 1.
  const std::string code = Mid(s_.Settings.Game(twin_.game).RangeOptions, 3, 1);
  const int saved = RangeOptionOf(code, range_.Count());
  const int k = std::max(1, saved);
  // A valid code is kept as it stands. An invalid one is replaced by "1", the first button.
  s_.Game(twin_.game).DigitCountRange = saved > 0 ? code : DecimalText(k);
  // Selecting "END" from code raises its Click, which must not recount with
  // beeps and flag writes.
  range_.Select(k);
  const int start = DigitCountRangeStart(k, s_.Game(twin_.game).Count);
  // StatsRangeStart is shared state: the window records here which draw its count starts from.
  s_.StatsRangeStart = start;
  ui_.range_box.SetText(DecimalText(start) + kUntilEnd);
  Show();
  ShowDigitCountTable(start);
}

void DigitCountWindow::OnRangePressed(int k) {
  // The twin's quiet option skips the beep: option 3 in Form6, none in Form12.
  if (k != twin_.quiet_option) App().Beep();
  range_.Select(k);
  // A range longer than the history has no smaller one to fall back to: it
  // counts from draw 1.
  const int start = DigitCountRangeStart(k, s_.Game(twin_.game).Count);
  // The two largest ranges, 3000 draws and all draws, show the hourglass. Recount sets the pointer
  // back to default when it finishes.
  if (k >= 5) App().SetGlobalPointer(forms::MousePointer::kHourglass);
  ui_.range_box.SetText(DecimalText(start) + kUntilEnd);
  s_.Settings.Game(twin_.game).DigitCountState = kFlagPressed;
  Recount();
  // The window is shown again after the recount, whichever button was pressed.
  Show();
}

// Writes the flag line "OK" and the range code through StoreRangeOptions. Open and DrawStored
// leave both untouched.
void DigitCountWindow::Recount() {
  // The press has just set the flag line to "NO", so the recount always
  // runs here.
  s_.Settings.Game(twin_.game).DigitCountState = kFlagCounted;
  // Numbers3 beeps here, while Numbers4 empties the list before counting.
  if (twin_.game == GameKind::Numbers3) {
    App().Beep();
  } else {
    ui_.count_list.Clear();
  }
  const int k = range_.Selected();
  const int start = DigitCountRangeStart(k, s_.Game(twin_.game).Count);
  // The three largest ranges are kept as "500", so a long count is not
  // repeated at every opening.
  s_.Game(twin_.game).DigitCountRange = RangeCodeOf(k, 3);
  // The range code is saved to settings before the table is redrawn.
  StoreRangeOptions(s_, twin_.game);
  s_.StatsRangeStart = start;
  ShowDigitCountTable(start);
  App().SetGlobalPointer(forms::MousePointer::kDefault);
}

void DigitCountWindow::ShowDigitCountTable(int start) {
  // The columns are rebuilt from draws start to Count. Columns() exposes the same data afterwards.
  columns_ = BuildLeadingDigitColumns(s_.Game(twin_.game).Numbers, start, s_.Game(twin_.game).Count,
                                      Digits(twin_.game));
  const int most = *std::max_element(columns_.count.begin(), columns_.count.end());
  // The tallest column decides the list width: over 13 numbers gives the wider list. For Form6, 14
  // gives 4990 and 13 gives 4760.
  ui_.count_list.SetWidth(most > 13 ? twin_.wide_list : twin_.narrow_list);
  // One change for the view: "END" fills hundreds of lines.
  ui_.count_list.SetItems(CountTableLines(columns_));
  // The count line is cleared before printing, so old counts never show under new ones.
  ui_.count_line.Cls();
  ui_.count_line.Print(CountLine(columns_));
}

// Only draws of this window's game matter, and only while it is visible with a range selected. The
// saved code and flag stay as they are.
void DigitCountWindow::DrawStored(const StoredDraws& stored) {
  if (stored.game != twin_.game || !Visible() || range_.Selected() < 1) return;
  // Each new draw moves the start of a fixed-size range forward, so both the range text and the
  // table are redone.
  const int start = DigitCountRangeStart(range_.Selected(), s_.Game(twin_.game).Count);
  ui_.range_box.SetText(DecimalText(start) + kUntilEnd);
  ShowDigitCountTable(start);
}

void DigitCountWindow::OnListClicked() { App().Beep(); }

void DigitCountWindow::OnPlaceTimer() {
  StorePlace(s_, twin_.game, LayoutSlot::kDigitCount, Top(), Left());
}

// The menu's button toggles the table. If it is already on screen, the table closes along with its
// game's payout list, prediction and search windows.
void ToggleDigitCountTable(MenuButtons& menu) {
  menu.Window().App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const DigitCountTwin& twin = game == GameKind::Numbers3 ? kForm6Twin : kForm12Twin;
  if (DigitCountWindow* shown = FindDigitCountWindow(windows, game);
      shown != nullptr && shown->OnScreen()) {
    // The timer stops before unloading, so no tick can save a place for a window that is going
    // away.
    shown->StopPlaceTimer();
    for (const char* name :
         {twin.payout_list_name, twin.prediction_name, twin.form_name, twin.search_name}) {
      windows.Unload(name);
    }
    return;
  }

  // Opening clears the same sibling windows first so they do not overlap the table.
  for (const char* name : {twin.payout_list_name, twin.prediction_name, twin.search_name}) {
    windows.Unload(name);
  }
  // The Numbers3 winning-check window stays when it was stored low enough
  // not to be covered.
  if (game == GameKind::Numbers4 || PlaceTop(s, GameKind::Numbers3, LayoutSlot::kCheck3) <= 3900) {
    windows.Unload(twin.check_name);
  }
  DigitCountWindow& window = windows.LoadTwin<DigitCountWindow, Form6, Form12>(game);
  // The timer starts only after the move, so the first saved place is the one set here.
  MoveTo(window, placement::DigitCount(windows, s));
  window.StartPlaceTimer();
  // Open runs after placing, and it shows the window and draws the table.
  window.Open();
  menu.Window().App().SetGlobalPointer(forms::MousePointer::kDefault);
  menu.FocusPayoutButton();
}

// Closing from the title bar goes through the same toggle as the menu button.
void DigitCountWindow::Form_CloseRequested() {
  CloseAsMenuButton(windows_, *this, twin_.game, ToggleDigitCountTable);
}

}  // namespace kav34
