/*
 * Builds and runs the winning-check window shared by the Numbers3 and Numbers4 twins, taking every
 * size, caption and stored control name from a CheckTwin. The constructor lays out the controls
 * and wires their events, and ShowAt then places the window and starts its place timer. Pressing
 * Enter on a valid draw in the draw box shows that draw's winning number and reveals the check
 * button. Digits typed into the bought boxes move box by box in reading order. The check button
 * reads every box into rows and passes them, with the selected bet type, to CheckRows; results are
 * shown row by row until the first empty row.
 */
#include "windows/check_window.h"

#include <cstdio>
#include <vector>

#include "core/text.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

// Numbers3's twin: three digits a row, four bet options, and "00#" as the draw pattern after a
// check.
const CheckTwin kForm19Twin = {
    GameKind::Numbers3,
    window_name::kCheck3,
    4125,
    0xC0FFC0,
    3855,
    0xFFFFC0,
    "Ｎｕｍｂｅｒｓ３当選確認",
    840,
    "Label2",
    " 抽番入力　　　当選番号",
    "Text1",
    "Label4",
    "? ? ?",
    1080,
    1095,
    "Label17",
    2400,
    2640,
    "Label16",
    " 購入個数      百       十       一        当選表示",
    5,
    2,
    10,
    2400,
    {240, 1200, 2160, 3000},
    "00#",
    840,
    2280,
    735,
    "Label15",
    "当選番号の確認は販売店で再度確認して下さい",
    LayoutSlot::kCheck3,
    window_name::kPayoutList3,
};

// Numbers4's twin: four digits a row and only three bet options, because the 0 in option_lefts
// ends the option loop after the third.
const CheckTwin kForm16Twin = {
    GameKind::Numbers4,
    window_name::kCheck4,
    4605,
    0xFFFFC0,
    4335,
    0xC0FFC0,
    "Ｎｕｍｂｅｒｓ４当選確認",
    1080,
    "Label7",
    " 抽番入力　　　　　当選番号",
    "Text23",
    "Label8",
    "? ? ? ?",
    1200,
    1335,
    "Label16",
    2880,
    3120,
    "Label15",
    " 購入個数      千       百       十       一        当選表示",
    2,
    1,
    9,
    2880,
    {480, 1680, 2880, 0},
    "000#",
    960,
    2520,
    855,
    "Label14",
    "当選番号の確認は販売店で再度確認してください",
    LayoutSlot::kCheck4,
    window_name::kPayoutList4,
};

namespace {

constexpr forms::Colour kDarkBlue = 0xC00000;
constexpr forms::Colour kLightYellow = 0xC0FFFF;
// Row r of the numbers, boxes and results stands at kRowTops[r], 360 apart, so all three columns
// line up.
constexpr int kRowTops[kCheckRows] = {1560, 1920, 2280, 2640, 3000};
constexpr int kFirstBoxLeft = 960;
constexpr int kBoxStep = 480;
constexpr const char* kOptionCaptions[] = {"ストレ-ト", "ボックス", "セット", "ミニ"};

const forms::Font kBoxFont{"", 12, true};

// Builds a stored control name, e.g. ("Text", 2) gives "Text2".
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The date as the Japanese short date form, 2026/08/22.
std::string ShortDate(const DateTime& t) {
  // "YYYY/MM/DD" is ten characters, so sixteen bytes hold it and its terminator for any four-digit
  // year.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", t.year, t.month, t.day);
  return buffer;
}

}  // namespace

// ui_ is built from the twin argument, not twin_, because twin_ is declared after ui_ and is still
// unbound when the control table is made.
CheckWindow::CheckWindow(Windows& windows, const CheckTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      windows_(windows),
      s_(windows.State()),
      ui_{this, twin},
      twin_(twin) {
  // d is 3 for Numbers3 and 4 for Numbers4; the box loops below and bought_box's index depend on
  // it.
  const int d = Digits();
  SetCaption("当選確認");
  Resize(twin.width, 5760);
  SetBackColor(twin.back);

  ui_.title_label.SetCaption(twin.title);
  ui_.title_label.Move(twin.title_left, 120, 3000, 375);
  ui_.title_label.SetBackColor(twin.back);
  ui_.title_label.SetForeColor(forms::kBlue);
  ui_.title_label.SetFont(forms::Font{"", 12, true, true});

  forms::Frame& frame = ui_.ticket_frame;
  frame.SetCaption("購入番号");
  frame.Move(120, 600, twin.frame_width, 4695);
  frame.SetBackColor(twin.frame_back);

  ui_.draw_heading.SetCaption(twin.heading);
  ui_.draw_heading.Move(120, 360, twin.date_left - 240, 240);
  ui_.draw_heading.SetBackColor(twin.frame_back);
  ui_.date_label.SetCaption(kDateLabelDesign);
  ui_.date_label.Move(twin.date_left, 240, 1335, 255);
  ui_.date_label.SetAlignment(Align::kCenter);
  ui_.date_label.SetForeColor(forms::kRed);
  ui_.date_label.SetBackColor(twin.frame_back);

  ui_.draw_box.Move(120, 600, 855, 375);
  ui_.draw_box.SetAlignment(Align::kCenter);
  ui_.draw_box.SetMaxLength(4);
  ui_.draw_box.SetToolTip("抽選番号");
  ui_.draw_box.SetAccessibleName("抽選回");
  ui_.draw_box.SetForeColor(forms::kWhite);
  ui_.draw_box.SetBackColor(kDarkBlue);
  ui_.draw_box.SetFont(kBoxFont);
  ui_.draw_box.SetBorder(true);
  ui_.winning_label.SetCaption(twin.winning_design);
  ui_.winning_label.Move(twin.winning_left, 600, twin.winning_width, 375);
  ui_.winning_label.SetAlignment(Align::kCenter);
  ui_.winning_label.SetForeColor(forms::kWhite);
  ui_.winning_label.SetBackColor(kDarkBlue);
  ui_.winning_label.SetBorder(true);
  ui_.winning_label.SetFont(kBoxFont);
  ui_.check_button.Move(twin.check_left, 600, 855, 375);
  ui_.check_button.SetPicture("確認");
  ui_.check_button.SetAccessibleName("確認");

  ui_.column_heading.SetCaption(twin.column_heading);
  ui_.column_heading.Move(120, 1320, twin.frame_width - 240, 240);
  ui_.column_heading.SetBackColor(twin.frame_back);

  // Row labels are named from first_row_label on: Form19 gets Label5 to Label9 and Form16 gets
  // Label2 to Label6.
  for (int r = 0; r < kCheckRows; ++r) {
    forms::Label& number =
        ui_.row_numbers.emplace_back(this, Numbered("Label", twin.first_row_label + r), &frame);
    number.SetCaption(std::to_string(r + 1));
    number.Move(240, kRowTops[r], 375, 375);
    number.SetAlignment(Align::kCenter);
    number.SetBackColor(twin.frame_back);
    number.SetFont(kBoxFont);
  }
  // Box i sits in row i / d and column i % d. For example, with d = 3, box 4 is row 2, column 2,
  // at left 960 + 480 = 1440 and top 1920.
  for (int i = 0; i < kCheckRows * d; ++i) {
    forms::TextBox& box =
        ui_.bought_boxes.emplace_back(this, Numbered("Text", twin.first_digit_box + i), &frame);
    box.Move(kFirstBoxLeft + (i % d) * kBoxStep, kRowTops[i / d], 375, 375);
    // Called by its row and its place, as the heading above the boxes says.
    static constexpr const char* kPlaces[] = {"千", "百", "十", "一"};
    // The places are taken from the right of kPlaces. With d = 3, column 0 reads kPlaces[1], "百",
    // which matches the Numbers3 column heading.
    box.SetAccessibleName("購入番号 " + std::to_string(i / d + 1) + "行目 " +
                          kPlaces[4 - d + i % d] + "の位");
    box.SetAlignment(Align::kCenter);
    box.SetMaxLength(1);
    box.SetForeColor(forms::kBlue);
    box.SetBackColor(kLightYellow);
    box.SetFont(kBoxFont);
    box.SetBorder(true);
    // Each handler captures its own box index, so the key and mouse handlers know which box fired
    // without searching.
    box.MouseDown = [this, i](int) { OnBoughtBoxMouseDown(i); };
    box.KeyPress = [this, i](int& key) { OnBoughtBoxKeyPress(i, key); };
  }
  for (int r = 0; r < kCheckRows; ++r) {
    forms::Label& result = ui_.result_labels.emplace_back(
        this, Numbered("Label", twin.first_result_label + r), &frame);
    result.Move(twin.result_left, kRowTops[r], 1335, 375);
    result.SetForeColor(forms::kRed);
    result.SetBackColor(kLightYellow);
    result.SetBorder(true);
    result.SetFont(forms::Font{"", 11, true});
  }
  // Options are made left to right until a zero left or the fourth. Their order matches kBetOrder,
  // so SelectedBet can map index to bet.
  for (int k = 0; k < 4 && twin.option_lefts[k] > 0; ++k) {
    forms::OptionButton& option =
        ui_.bet_options.emplace_back(this, Numbered("Option", k + 1), &frame);
    // An option reaches to the next option's left edge, or to 120 before the frame's right edge
    // for the last option, less a 60 gap. For example, Form16's third option spans 4335 - 120 -
    // 2880 - 60 = 1275.
    const int next = k + 1 < 4 && twin.option_lefts[k + 1] > 0 ? twin.option_lefts[k + 1]
                                                               : twin.frame_width - 120;
    option.SetCaption(kOptionCaptions[k]);
    option.Move(twin.option_lefts[k], 3480, next - twin.option_lefts[k] - 60, 375);
    option.SetForeColor(forms::kRed);
    option.SetBackColor(twin.frame_back);
    option.Click = [this] { OnBetClicked(); };
  }
  // Straight, the first option, starts selected. At least one option always exists because both
  // twins have a nonzero first left.
  ui_.bet_options.front().InitValue(true);

  ui_.clear_button.Move(twin.clear_left, 4080, twin.close_width, 375);
  ui_.clear_button.SetPicture("クリア");
  ui_.clear_button.SetAccessibleName("クリア");
  ui_.close_button.Move(twin.close_left, 4080, twin.close_width, 375);
  ui_.close_button.SetPicture("CLS");
  ui_.close_button.SetAccessibleName("閉じる (CLS)");

  ui_.note_label.SetCaption(twin.note);
  ui_.note_label.Move(240, 5520, twin.width - 360, 240);
  ui_.note_label.SetBackColor(twin.back);

  // Every 500 ms the running timer saves the window's top and left through OnPlaceTimer.
  ui_.place_timer.SetInterval(500);
  ui_.place_timer.SetEnabled(false);  // the payout list starts it after placing the window

  ui_.draw_box.KeyPress = [this](int& key) { OnDrawBoxKeyPress(key); };
  ui_.draw_box.MouseDown = [this](int) { OnDrawBoxMouseDown(); };
  ui_.check_button.Click = [this] { OnCheckClicked(); };
  ui_.clear_button.Click = [this] { OnClearClicked(); };
  ui_.close_button.Click = [this] { OnCloseClicked(); };
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

// Form19's extra caption is a label. It is made after the shared controls because it is a member
// of the derived class.
Form19::Form19(Windows& w) : CheckWindow(w, kForm19Twin) {
  bought_caption_.SetCaption("　購入番号");
  bought_caption_.Move(1200, 1080, 1455, 240);
  bought_caption_.SetBackColor(Twin().frame_back);
}

// Form16's caption is a borderless TextBox, so it gets its own accessible name.
Form16::Form16(Windows& w) : CheckWindow(w, kForm16Twin) {
  bought_caption_.SetText("　購入番号");
  bought_caption_.SetAccessibleName("購入番号");
  bought_caption_.Move(1200, 1080, 1455, 240);
  bought_caption_.SetBorder(false);
  bought_caption_.SetBackColor(Twin().frame_back);
}

// Resolves the game to Form19 or Form16 through the window registry. The result is null when that
// twin is not loaded.
CheckWindow* FindCheckWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<CheckWindow, Form19, Form16>(game);
}

int CheckWindow::Digits() const { return kav34::Digits(twin_.game); }

// The draw must lie in 1..Count. For example, with Count 6000, "6001" or "0" gives 0, and so does
// any text NumericValue does not read as such a number.
int CheckWindow::ValidDraw() const {
  const int v = NumericValue(ui_.draw_box.GetText());
  if (v < 1 || v > s_.Game(twin_.game).Count) return 0;
  // A skipped draw has no winning number to check against: every row would
  // read as a loss even when the ticket won.
  const std::string_view number = s_.Game(twin_.game).Numbers.at(v);
  // The stored number must have exactly Digits() ASCII digits. For Numbers4, "123" or "12a4" is
  // rejected.
  if (Len(number) != Digits() || !IsAsciiDigits(number)) return 0;
  return v;
}

BetType CheckWindow::SelectedBet() const {
  for (size_t k = 0; k < ui_.bet_options.size(); ++k) {
    // The first option found with a true value wins. Straight is the fallback if none is set.
    if (ui_.bet_options[k].Value()) return kBetOrder[k];
  }
  return BetType::Straight;
}

void CheckWindow::SetResults(const std::string& text) {
  for (forms::Label& result : ui_.result_labels) result.SetCaption(text);
}

void CheckWindow::FocusCommand() {
  // Nothing can be typed into a hidden button; the clear button stays reachable.
  if (ui_.check_button.Visible()) {
    ui_.check_button.SetFocus();
  } else {
    ui_.clear_button.SetFocus();
  }
}

// Each showing resets the bet to straight and puts the cursor in the draw box. Only then does the
// timer start saving the place.
void CheckWindow::ShowAt(int left, int top) {
  Move(left, top);
  Show();
  ui_.bet_option(BetType::Straight).SetValue(true);
  ui_.draw_box.SetFocus();
  ui_.place_timer.SetEnabled(true);
}

// Fills the draw box and winning label without validating the draw, and leaves the check button's
// visibility as it is.
void CheckWindow::TakeDraw(int draw) {
  ui_.draw_box.SetText(FormatPattern(draw, "000#"));
  ui_.winning_label.SetCaption(std::string(s_.Game(twin_.game).Numbers.at(draw)));
  ui_.bought_box(1, 1).SetFocus();
}

void CheckWindow::OnDrawBoxKeyPress(int& key) {
  // Only Enter (13) acts; other keys pass through unchanged.
  if (key != 13) return;
  const int v = ValidDraw();
  if (v == 0) {
    ui_.draw_box.SetText("");
    ui_.draw_box.SetFocus();
    return;
  }
  // Rewrites the draw in the "000#" pattern, whatever the twin's after-check pattern is.
  ui_.draw_box.SetText(FormatPattern(v, "000#"));
  std::string spaced;
  // Each digit gets a leading space: "123" becomes " 1 2 3", in the same form as the "? ? ?"
  // design caption.
  for (char32_t digit : CodePoints(s_.Game(twin_.game).Numbers[v])) spaced += " " + Utf8(digit);
  ui_.winning_label.SetCaption(spaced);
  ui_.bought_box(1, 1).SetFocus();
  ui_.date_label.SetCaption(ShortDate(App().GetClock().Now()));
  // The check button appears only after a draw has been accepted here. A click in the draw box
  // hides it again.
  ui_.check_button.SetVisible(true);
}

// A click in the draw box starts a new check: it empties the boxes, draw and winning number,
// resets the bet to straight and hides the check button.
void CheckWindow::OnDrawBoxMouseDown() {
  for (forms::TextBox& box : ui_.bought_boxes) box.SetText("");
  ui_.draw_box.SetText("");
  ui_.winning_label.SetCaption("");
  // The results are reset to a single space, while a bet change sets them to empty text.
  SetResults(" ");
  ui_.bet_options.front().SetValue(true);
  ui_.draw_box.SetFocus();
  ui_.check_button.SetVisible(false);
}

void CheckWindow::OnBoughtBoxMouseDown(int index) { ui_.bought_boxes[index].SetText(""); }

// Enter accepts a box only if NumericValue reads 0..9; anything else empties the box and keeps the
// cursor there.
void CheckWindow::OnBoughtBoxKeyPress(int index, int& key) {
  if (key != 13) return;
  forms::TextBox& box = ui_.bought_boxes[index];
  const int v = NumericValue(box.GetText());
  if (v < 0 || v > 9) {
    box.SetText("");
    box.SetFocus();
    return;
  }
  // The last box, the final digit of row 5, has no next box, so focus moves to the check or clear
  // button.
  if (index + 1 < static_cast<int>(ui_.bought_boxes.size())) {
    forms::TextBox& next = ui_.bought_boxes[index + 1];
    next.SetText("");
    next.SetFocus();
  } else {
    FocusCommand();
  }
}

// A change of bet type makes any shown results stale, so they are cleared.
void CheckWindow::OnBetClicked() {
  App().Beep();
  SetResults("");
  FocusCommand();
}

void CheckWindow::OnCheckClicked() {
  App().Beep();
  // The draw is validated again because its text may have changed since Enter was pressed.
  const int v = ValidDraw();
  if (v == 0) {
    ui_.draw_box.SetText("");
    ui_.draw_box.SetFocus();
    return;
  }
  ui_.draw_box.SetText(FormatPattern(v, twin_.after_check_pattern));
  const std::string_view winning = s_.Game(twin_.game).Numbers[v];
  const int d = Digits();
  std::vector<BoughtRow> rows(kCheckRows, BoughtRow(d));
  // Box i goes to row i / d and column i % d, the same reading order the constructor used to lay
  // the boxes out.
  for (int i = 0; i < kCheckRows * d; ++i) rows[i / d][i % d] = ui_.bought_boxes[i].GetText();
  const std::vector<CheckOutcome> outcomes = CheckRows(twin_.game, SelectedBet(), winning, rows);
  for (size_t r = 0; r < outcomes.size(); ++r) {
    // Results stop at the first empty row, and the cursor goes to that row's first box. Later
    // rows' labels keep their previous captions.
    if (outcomes[r].IsEmptyRow()) {
      ui_.bought_box(static_cast<int>(r) + 1, 1).SetFocus();
      return;
    }
    ui_.result_labels[r].SetCaption(outcomes[r].Text());
  }
}

// Clears only the bought numbers, results and bet. The draw, winning number and check button stay
// for another ticket.
void CheckWindow::OnClearClicked() {
  App().Beep();
  for (forms::TextBox& box : ui_.bought_boxes) box.SetText("");
  SetResults(" ");
  ui_.bet_options.front().SetValue(true);
  ui_.bought_box(1, 1).SetFocus();
}

// Shared by the close button and the window manager's close.
void CheckWindow::OnCloseClicked() {
  App().Beep();
  windows_.Unload(Name());
  // The next saved place is beside the payout list, where the list's
  // winning-check button opens the window again.
  if (forms::Form* list = windows_.FindByName(twin_.payout_list_name)) {
    // The saved place is the one placement::CheckAfterClose derives from the payout list. It is
    // saved only while that list is loaded.
    const Place place = placement::CheckAfterClose(*list);
    StorePlace(s_, twin_.game, twin_.layout_slot, place.top, place.left);
  }
}

// Saves the window's current place on every tick, so a moved window reopens where it was left.
void CheckWindow::OnPlaceTimer() { StorePlace(s_, twin_.game, twin_.layout_slot, Top(), Left()); }

void CheckWindow::Form_CloseRequested() { OnCloseClicked(); }

}  // namespace kav34
