/*
 * Builds and drives the two-digit appearance window that Form7 and Form13 share, laying out 40
 * picture-box columns in two frames, six range options, a close button and two timers from a
 * PairTwin. Choosing a range option, directly or through Open from the menu toggle, fixes the
 * start draw, counts the upper and lower pairs, prints each frame as ten label and count column
 * pairs, then hides the frames until the reveal timer shows them. DrawStored recounts quietly when
 * draws of the game are stored, and pointer moves fill the read-out from upper_, lower_ or middle_
 * according to mode_. Form13 adds "中" and "下", which redraw only the lower frame, with
 * shown_start_marker_ recording what was last counted there.
 */
#include "windows/pair_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/draw_follower.h"
#include "windows/menu_actions.h"
#include "windows/range_options.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

namespace {

constexpr char kTitle[] = "２桁出現回数";
constexpr char kSumCaption[] = "合計";
constexpr char kColumnTotal[] = "縦合計";
constexpr char kRangePrefix[] = "検索範囲 ";
constexpr char kRangeTo[] = " ～ ";
constexpr char kUpperCaption[] = "上２桁";
constexpr char kLowerCaption[] = "下２桁";
constexpr char kMiddleCaption[] = "中２桁";
constexpr char kMiddleButton[] = "中";
constexpr char kLowerButton[] = "下";
// The options side by side, wide enough for "1000" and "3000" beside the
// option's mark.
constexpr RangeOptionsLook kRangeLook = {
    kSixRangesCaption, kSixRangeCaptions, 120, 120, 760, 0, 745, 375};
constexpr forms::Colour kMiddleButtonBack = 0xFF8080;
// A middle recount leaves this in ShownStartMarker: "中" stays without
// effect until "下" has put a start draw there again.
constexpr char kMiddleShown[] = "0";

const forms::Font kLabelFont{"", 9, false, false, true};
const forms::Font kCountFont{"", 9, true, false, true};

// Strips only spaces from both ends, so all-blank or empty text gives "".
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // The length runs from the first to the last non-space character: for "  ab " first is 2, last
  // is 3, so two characters, "ab".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Numbers3's values in PairTwin's field order: no design read-out caption, a borderless range
// text, and the option frame at 2880 rather than Form13's 2760.
const PairTwin kForm7Twin = {GameKind::Numbers3,
                             window_name::kPairs3,
                             0xC0FFC0,
                             "Label7",
                             "Label6",
                             "",
                             6240,
                             2295,
                             false,
                             "Frame2",
                             "Frame1",
                             2880};
const PairTwin kForm13Twin = {GameKind::Numbers4,
                              window_name::kPairs4,
                              0xFFFFC0,
                              "Label6",
                              "Label7",
                              kColumnTotal,
                              6120,
                              2415,
                              true,
                              "Frame1",
                              "Frame2",
                              2760};

// ui_ is given the twin parameter, not twin_, because twin_ is declared after ui_ and range_ and
// is not yet bound here; range_ follows ui_ so the controls it refers to exist first.
PairWindow::PairWindow(Windows& windows, const PairTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      windows_(windows),
      s_(windows.State()),
      ui_{this, twin},
      twin_(twin) {
  SetCaption(kTitle);
  Resize(8760, 5760);
  SetBackColor(twin.back);

  StyleTitle(ui_.title_label, kTitle, 3720, 120, 2295, 375, twin.back);
  StyleGameName(ui_.game_label, twin.game, 120, 0, 1335, twin.back);
  ui_.sum_caption.SetCaption(kSumCaption);
  ui_.sum_caption.Move(1480, 280, 435, 255);
  ui_.sum_caption.SetBackColor(twin.back);
  ui_.readout_label.SetCaption(twin.design_readout);
  ui_.readout_label.Move(1920, 240, 1215, 255);
  ui_.readout_label.SetBorder(true);
  ui_.readout_label.SetAlignment(forms::Align::kCenter);
  ui_.readout_label.SetBackColor(twin.back);
  ui_.range_box.SetText(ui_.range_box.Name());  // the design text is the box's name
  // Taller than designed and raised to keep clear of the frame below: the
  // range text needs more height in this font than the box had.
  ui_.range_box.Move(twin.range_text_left, 150, twin.range_text_width, 285);
  ui_.range_box.SetAlignment(forms::Align::kRight);
  ui_.range_box.SetBorder(twin.range_text_border);
  ui_.range_box.SetBackColor(twin.back);
  ui_.range_box.SetAccessibleName("検索範囲");

  ui_.upper_frame.SetCaption(kUpperCaption);
  ui_.upper_frame.Move(120, 480, 8535, 2295);
  ui_.lower_frame.SetCaption(kLowerCaption);
  ui_.lower_frame.Move(120, 3360, 8535, 2295);
  // The frames pass their mouse moves to the background handler, so the read-out returns to "縦合計"
  // once the pointer leaves a column.
  for (forms::Frame* frame : {&ui_.upper_frame, &ui_.lower_frame}) {
    frame->SetBackColor(twin.back);
    frame->MouseMove = [this] { OnPointerOverBackground(); };
  }
  // For column n, j = ((n - 1) % 20) / 2 is its place among the ten column pairs of its frame; odd
  // n are labels, even n counts. Example n = 24: (23 % 20) / 2 = 1, a count column at 480 + 840 =
  // 1320 in the lower frame, pairs 10-19.
  for (int n = 1; n <= 40; ++n) {
    const int j = ((n - 1) % 20) / 2;
    const bool counts = n % 2 == 0;
    forms::PictureBox& box = ui_.Column(n);
    box.Move((counts ? 480 : 120) + 840 * j, 240, 375, 1935);
    if (counts) {
      box.SetBackColor(n <= 20 ? kUpperCountBack : kLowerCountBack);
      box.SetForeColor(forms::kRed);
      box.SetFont(kCountFont);
      box.SetPointer(forms::MousePointer::kIBeam);
    } else {
      box.SetBackColor(twin.back);
      box.SetForeColor(forms::kBlue);
      box.SetFont(kLabelFont);
    }
    // Each column's handler captures its own n, which OnPointerOverColumn maps back to the column
    // and its counts.
    box.MouseMove = [this, n] { OnPointerOverColumn(n); };
    // The frame says upper or lower; the column says which ten pairs.
    const std::string pairs = std::to_string(j) + "0～" + std::to_string(j) + "9";
    box.SetAccessibleName(pairs + (counts ? " の回数" : " の番号"));
  }

  ui_.range_frame.Move(840, twin.option_frame_top, 4800, 495);
  range_.Lay(kRangeLook, twin.back);
  range_.OnClick([this](int k) { OnRangeChosen(k); });
  ui_.range_frame.MouseMove = [this] { OnPointerOverBackground(); };
  MouseMove = [this] { OnPointerOverBackground(); };
  ui_.close_button.Move(7680, 2880, 735, 375);
  ui_.close_button.SetPicture("pairs.close");
  ui_.close_button.SetAccessibleName("閉じる");
  ui_.close_button.Click = [this] { OnCloseClicked(); };

  // The place timer stays off until Form_Load; the reveal timer is a one-shot that OnRevealTimer
  // turns off after showing the frames.
  ui_.place_timer.SetInterval(1500);
  ui_.place_timer.SetEnabled(false);
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
  ui_.reveal_timer.SetInterval(40);
  ui_.reveal_timer.SetEnabled(false);
  ui_.reveal_timer.Tick = [this] { OnRevealTimer(); };
}

Form7::Form7(Windows& windows) : PairWindow(windows, kForm7Twin) {}

Form13::Form13(Windows& windows) : PairWindow(windows, kForm13Twin), own_ui_{this} {
  own_ui_.middle_button.SetCaption(kMiddleButton);
  own_ui_.middle_button.Move(6000, 2880, 495, 375);
  own_ui_.middle_button.SetBackColor(kMiddleButtonBack);
  own_ui_.middle_button.Click = [this] { OnMiddleClicked(); };
  own_ui_.lower_button.SetCaption(kLowerButton);
  own_ui_.lower_button.Move(6720, 2880, 495, 375);
  own_ui_.lower_button.Click = [this] { OnLowerClicked(); };
}

PairWindow* FindPairWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<PairWindow, Form7, Form13>(game);
}

// Place recording starts only once the form is loaded, and the read-out drops its design caption
// for "縦合計".
void PairWindow::Form_Load() {
  ui_.place_timer.SetEnabled(true);
  ui_.readout_label.SetCaption(kColumnTotal);
}

// Any code RangeOptionOf maps below 1 becomes option 1; choosing an option runs OnRangeChosen
// through the OnClick handler, which does the counting and drawing.
void PairWindow::Open(const std::string& code) {
  range_.Choose(std::max(1, RangeOptionOf(code, range_.Count())));
}

// Unloading by name removes the window, so a later toggle loads a fresh one.
void PairWindow::Close() {
  // Form7 shows its close button again first.
  if (twin_.game == GameKind::Numbers3) ui_.close_button.SetVisible(true);
  ui_.close_button.SetFocus();
  windows_.Unload(Name());
}

// The full recount: clear the counts, hide Numbers4's frames and mode buttons, beep, store the
// range setting and start, count both pairs, draw, then show everything again.
void PairWindow::OnRangeChosen(int k) {
  const bool numbers4 = twin_.game == GameKind::Numbers4;
  const int count = s_.Game(twin_.game).Count;
  // With fewer draws than the range the selection falls back to the largest
  // range the history fills; with fewer than 100 "100" stays and counts from
  // draw 1.
  const int option = PairRangeFallback(k, count);
  // Only when the fallback differs does the selection move, so the marked option always matches
  // the range counted.
  if (option != k) range_.Select(option);
  const int start = PairRangeStart(option, count);
  ui_.range_box.SetText(kRangePrefix + DecimalText(start) + kRangeTo + DecimalText(count));
  // Even columns hold the counts; clearing them keeps stale numbers out of view while the recount
  // runs.
  for (int n = 2; n <= 40; n += 2) ui_.Column(n).Cls();
  if (numbers4) {
    ui_.upper_frame.SetCaption(kUpperCaption);
    ui_.lower_frame.SetCaption(kLowerCaption);
    ShowModeButtons(false);
  }

  App().Beep();
  if (numbers4) {
    ui_.upper_frame.SetVisible(false);
    ui_.lower_frame.SetVisible(false);
  }
  // Stored as the option's decimal text, the same code TogglePairCounts and Open read back through
  // RangeOptionOf.
  s_.Game(twin_.game).PairRange = DecimalText(option);
  StoreRangeOptions(s_, twin_.game);
  s_.StatsRangeStart = start;
  upper_ = Count(PairKind::Upper, start, count);
  lower_ = Count(PairKind::Lower, start, count);
  // The upper counts go into columns 1-20, the lower into 21-40.
  DrawFrame(1, upper_);
  // A middle recount may have coloured the lower columns as its own.
  if (numbers4) ClearCountColumns(21, kLowerCountBack);
  DrawFrame(21, lower_);
  if (numbers4) {
    // The lower pairs are what was just drawn, so the pointer read-out must take lower_ rather
    // than middle_.
    mode_ = LowerFrameMode::Lower;
    ui_.upper_frame.SetVisible(true);
    ui_.lower_frame.SetVisible(true);
    ShowModeButtons(true);
  }

  // The frames stay hidden for one 40 ms tick of the reveal timer after drawing.
  HideUntilDrawn();
  Show();
  // RangeFocus is virtual: Form7 focuses the close button, Form13 "下".
  RangeFocus().SetFocus();
}

// Ignored for another game, a hidden window, or no selected option; no fallback is applied, the
// current option is recounted as it stands.
void PairWindow::DrawStored(const StoredDraws& stored) {
  if (stored.game != twin_.game || !Visible() || range_.Selected() < 1) return;
  const int count = s_.Game(twin_.game).Count;
  const int start = PairRangeStart(range_.Selected(), count);
  ui_.range_box.SetText(kRangePrefix + DecimalText(start) + kRangeTo + DecimalText(count));
  upper_ = Count(PairKind::Upper, start, count);
  lower_ = Count(PairKind::Lower, start, count);
  DrawFrame(1, upper_);
  // The middle pairs are recounted only while they are shown; otherwise middle_ keeps its older
  // counts until "中" counts again.
  if (mode_ == LowerFrameMode::Middle) {
    middle_ = Count(PairKind::Middle, start, count);
    DrawFrame(21, middle_);
  } else {
    DrawFrame(21, lower_);
  }
}

// PairFirstCharacter picks where the pair starts in each draw's number from the pair kind and the
// game's digit count.
PairCounts PairWindow::Count(PairKind kind, int start, int count) const {
  return CountPairs(s_.Game(twin_.game).Numbers, start, count,
                    PairFirstCharacter(kind, Digits(twin_.game)));
}

// Column pair j prints ten lines, k = 0-9: the label of value 10j + k followed by "-", and
// counts.count[10j + k]. Example j = 3, k = 7 labels 37 and prints count[37].
void PairWindow::DrawFrame(int first_column, const PairCounts& counts) {
  for (int j = 0; j < 10; ++j) {
    forms::PictureBox& labels = ui_.Column(first_column + 2 * j);
    forms::PictureBox& cells = ui_.Column(first_column + 2 * j + 1);
    labels.Cls();
    cells.Cls();
    for (int k = 0; k < 10; ++k) {
      labels.Print(FormatPattern(10 * j + k, "00") + "-");
      cells.Print(FormatPattern(counts.count[static_cast<size_t>(10 * j + k)], "0#"));
    }
  }
}

// Only the count column of each pair (first_column + 2j + 1) is cleared and recoloured; the label
// columns keep their back colour.
void PairWindow::ClearCountColumns(int first_column, forms::Colour back) {
  for (int j = 0; j < 10; ++j) {
    forms::PictureBox& cells = ui_.Column(first_column + 2 * j + 1);
    cells.Cls();
    cells.SetBackColor(back);
  }
}

void PairWindow::HideUntilDrawn() {
  ui_.upper_frame.SetVisible(false);
  ui_.lower_frame.SetVisible(false);
  ui_.reveal_timer.SetEnabled(true);
}

// Only the lower frame is hidden; the reveal timer's tick shows both frames, and the upper one is
// already visible.
void PairWindow::RedrawLowerFrame(const char* caption, forms::Colour back,
                                  const PairCounts& counts) {
  ui_.lower_frame.SetCaption(caption);
  ClearCountColumns(21, back);
  DrawFrame(21, counts);
  ui_.lower_frame.SetVisible(false);
  ui_.reveal_timer.SetEnabled(true);
  Show();
}

void PairWindow::OnPointerOverBackground() {
  ui_.readout_label.SetBackColor(twin_.back);
  ui_.readout_label.SetCaption(kColumnTotal);
}

// Label columns (odd n) blank the read-out; count columns show "jx - total" for their ten pairs.
// Example n = 6: j = (5 % 20) / 2 = 2, so "2x - " and upper_.total[2].
void PairWindow::OnPointerOverColumn(int n) {
  forms::PictureBox& box = ui_.Column(n);
  // The read-out takes the colour of the column pointed at.
  ui_.readout_label.SetBackColor(box.BackColor());
  if (n % 2 == 1) {
    ui_.readout_label.SetCaption("");
    return;
  }
  const int j = ((n - 1) % 20) / 2;
  // Columns above 20 read the lower frame's counts, middle_ or lower_ as mode_ says.
  const PairCounts& counts = n <= 20 ? upper_ : mode_ == LowerFrameMode::Middle ? middle_ : lower_;
  ui_.readout_label.SetCaption(DecimalText(j) + "x - " +
                               DecimalText(counts.total[static_cast<size_t>(j)]));
}

void PairWindow::OnCloseClicked() {
  App().Beep();
  windows_.Unload(Name());
}

// Stores the window's current top and left into the game's pairs layout slot on each tick.
void PairWindow::OnPlaceTimer() { StorePlace(s_, twin_.game, LayoutSlot::kPairs, Top(), Left()); }

void PairWindow::OnRevealTimer() {
  ui_.upper_frame.SetVisible(true);
  ui_.lower_frame.SetVisible(true);
  ui_.reveal_timer.SetEnabled(false);
}

void Form13::ShowModeButtons(bool visible) {
  own_ui_.middle_button.SetVisible(visible);
  own_ui_.lower_button.SetVisible(visible);
}

// While the marker is "0" the middle pairs are already on show, so only the beep happens; any
// other marker recounts the middle pairs for the selected option.
void Form13::OnMiddleClicked() {
  App().Beep();
  if (shown_start_marker_ != kMiddleShown) {
    mode_ = LowerFrameMode::Middle;
    const int count = s_.Game(Game()).Count;
    const int start = PairRangeStart(SelectedOption(), count);
    middle_ = Count(PairKind::Middle, start, count);
    RedrawLowerFrame(kMiddleCaption, kMiddleCountBack, middle_);
  }
  shown_start_marker_ = kMiddleShown;
}

void Form13::OnLowerClicked() {
  App().Beep();
  // The range text's start draw (its four characters after "検索範囲 ")
  // against the start of the last lower recount: the same start needs no
  // second count.
  const std::string shown_start = Mid(TrimBlanks(RangeText()), 6, 4);
  // An unchanged start means the lower pairs already shown are current, so nothing is counted;
  // after a middle recount the marker is "0" and the lower pairs are counted again.
  if (shown_start == TrimBlanks(shown_start_marker_)) return;
  mode_ = LowerFrameMode::Lower;
  App().Beep();
  const int count = s_.Game(Game()).Count;
  const int start = PairRangeStart(SelectedOption(), count);
  // Stored with a leading space, which TrimBlanks removes before the comparison: start 101 gives "
  // 101".
  shown_start_marker_ = " " + DecimalText(start);
  lower_ = Count(PairKind::Lower, start, count);
  RedrawLowerFrame(kLowerCaption, kLowerCountBack, lower_);
  own_ui_.lower_button.SetFocus();
}

// From the menu: a window of the game that is on screen is closed; otherwise one is loaded,
// placed, shown and opened on the saved range.
void TogglePairCounts(MenuButtons& menu) {
  menu.Window().App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const bool numbers3 = game == GameKind::Numbers3;
  if (PairWindow* shown = FindPairWindow(windows, game); shown != nullptr && shown->OnScreen()) {
    shown->Close();
    return;
  }

  PairWindow& window = windows.LoadTwin<PairWindow, Form7, Form13>(game);
  MoveTo(window, placement::Pairs(windows, s, game));
  window.Show();

  const std::string& line = s.Settings.Game(game).RangeOptions;
  // The pair code is the second character of the saved options line; Numbers4 also takes the first
  // and third for its appearance and digit-count ranges.
  s.Game(game).PairRange = Mid(line, 2, 1);
  if (!numbers3) {
    s.Game(game).AppearanceRange = Mid(line, 1, 1);
    s.Game(game).DigitCountRange = Mid(line, 3, 1);
  }
  // The same fallback to option 1 as Open; OnRangeChosen sets StatsRangeStart again from the
  // option it actually counts.
  const int option = std::max(1, RangeOptionOf(s.Game(game).PairRange, 6));
  s.StatsRangeStart = PairRangeStart(option, s.Game(game).Count);
  window.Open(s.Game(game).PairRange);
  menu.Window().App().SetGlobalPointer(forms::MousePointer::kDefault);
}

// The window manager's close runs the close button's path, beep included.
void PairWindow::Form_CloseRequested() { OnCloseClicked(); }

}  // namespace kav34
