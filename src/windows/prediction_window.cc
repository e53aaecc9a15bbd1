/*
 * Runs the number prediction window of one game; Form5 and Form11 share this code and differ only
 * by the PredictionTwin they pass. The constructor builds five rows of digit boxes and a mode
 * frame. ShowAt, the scroll bar and SelectMode keep the game's SearchCount, SearchCountText and
 * PredictFrom in the shared state in step with the bar. The predict button computes rows_ at once,
 * then reveals them only when the blink timer has run out. The record button appends all five
 * shown rows to the current mode's record list. A press on a row's first box hands that row to the
 * same-number search. TogglePrediction opens and closes the window from the menu button.
 */
#include "windows/prediction_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/draw_follower.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

// The Numbers3 twin; each twin gives its controls their own stored names, and first_box_label is
// the number of its first digit box, so this twin's first box is "Label9".
const PredictionTwin kForm5Twin = {
    .game = GameKind::Numbers3,
    .form_name = window_name::kPrediction3,
    .width = 3240,
    .back = 0xC0FFC0,
    .box_back = 0xC0FFFF,
    .game_name = "Numbers3",
    .game_name_label = "Label1",
    .title_label = "Label2",
    .row_captions = {"Label3", "Label4", "Label6", "Label7", "Label8"},
    .first_box_label = 9,
    .search_caption = "Label5",
    .first_draw_label = "Label24",
    .last_draw_label = "Label25",
    .record_caption = "Label26",
    .record_count = "Label27",
    .record_status = "Label28",
    .title_left = 1560,
    .caption_left = 240,
    .box_lefts = {1200, 1800, 2400, 0},
    .large_change = 10,
    .every_draw_count_colour = 0x0000C0,
    .place_timer_at_design = true,
    .check_window = window_name::kCheck3,
};

// The Numbers4 twin; its place timer stays off until ShowAt starts it, while the Numbers3 twin's
// runs from construction.
const PredictionTwin kForm11Twin = {
    .game = GameKind::Numbers4,
    .form_name = window_name::kPrediction4,
    .width = 3285,
    .back = 0xFFFFC0,
    .box_back = 0xC0E0FF,
    .game_name = "Numbers4",
    .game_name_label = "Label5",
    .title_label = "Label1",
    .row_captions = {"Label2", "Label3", "Label4", "Label29", "Label30"},
    .first_box_label = 7,
    .search_caption = "Label6",
    .first_draw_label = "Label27",
    .last_draw_label = "Label28",
    .record_caption = "Label32",
    .record_count = "Label31",
    .record_status = "Label33",
    .title_left = 1440,
    .caption_left = 120,
    .box_lefts = {840, 1440, 2040, 2640},
    .large_change = 1,
    .every_draw_count_colour = forms::kRed,
    .place_timer_at_design = false,
    .check_window = window_name::kCheck4,
};

namespace {

// Digit boxes show their digits in this colour, and row 3 gets it back after the red analysing
// text.
constexpr forms::Colour kDigitText = 0xC00000;
constexpr forms::Colour kHighlight = 0xFFC0FF;
constexpr forms::Colour kStatusText = 0x0080FF;
constexpr const char* kRowCaptions[] = {"第　一", "第　二", "第　三", "第　四", "第　五"};
// One character per box position of row 3, shown in red while a prediction is being made.
constexpr const char* kAnalysing[] = {"解", "析", "中", "？"};
// Blinking ends on the first show after blink_counter_ has reached this; starting from 0, that is
// 31 hide-and-show cycles, 62 ticks, or about 5.6 s at the 90 ms interval.
constexpr int kBlinks = 30;
// Scroll values above this are pulled back to it.
constexpr int kMaxSearchCount = 1000;

const forms::Font kBoxFont{"", 15.75, true};

}  // namespace

// Boxes are pushed row by row, position by position, into ui_.digit_boxes; OuterBoxesVisible and
// the record button rely on that order, since front() is row 0's first box and joining all
// captions gives the rows in order.
PredictionWindow::PredictionWindow(Windows& windows, const PredictionTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      ui_{this, twin},
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption("番号予想");
  Resize(twin.width, 4335);
  SetBackColor(twin.back);
  ui_.game_label.SetCaption(twin.game_name);
  ui_.game_label.Move(120, 0, 1200, 255);
  ui_.game_label.SetBackColor(twin.back);
  ui_.title_label.SetCaption("番号予想");
  ui_.title_label.Move(twin.title_left, 240, 1200, 300);
  ui_.title_label.SetBackColor(twin.back);
  ui_.title_label.SetForeColor(forms::kBlue);
  ui_.title_label.SetFont(forms::Font{"", 12, true});

  for (int row = 0; row < 5; ++row) {
    auto caption = std::make_unique<forms::Label>(this, twin.row_captions[row]);
    caption->SetCaption(kRowCaptions[row]);
    caption->Move(twin.caption_left, 720 + 360 * row, 720, 255);
    caption->SetBackColor(twin.back);
    ui_.row_captions.push_back(std::move(caption));
    for (int position = 0; position < Digits(twin.game); ++position) {
      // For example, row 0, position 0 is "Label9" on Numbers3 and "Label7" on Numbers4; later
      // boxes count on from there.
      const int number = twin.first_box_label + row * Digits(twin.game) + position;
      auto box = std::make_unique<forms::Label>(this, "Label" + std::to_string(number));
      box->Move(twin.box_lefts[position], 600 + 360 * row, 495, 375);
      box->SetBackColor(twin.box_back);
      box->SetForeColor(kDigitText);
      box->SetFont(kBoxFont);
      box->SetAlignment(Align::kCenter);
      box->SetBorder(true);
      // Only the first box of each row takes a press (transfer to the search) and a hover
      // (highlight).
      if (position == 0) {
        box->SetToolTip("転送");
        box->Click = [this, row] { Transfer(row); };
        box->MouseMove = [this, row] { Highlight(row); };
      }
      ui_.digit_boxes.push_back(std::move(box));
    }
  }

  ui_.mode_frame.SetCaption("予想選択");
  ui_.mode_frame.Move(120, 2520, 3015, 1095);
  ui_.mode_frame.SetBackColor(twin.back);
  ui_.every_draw_option.SetCaption("毎回予想");
  ui_.every_draw_option.Move(120, 240, 1215, 300);
  ui_.every_draw_option.SetBackColor(twin.back);
  ui_.every_draw_option.InitValue(true);
  ui_.ten_draw_option.SetCaption("十回予想");
  ui_.ten_draw_option.Move(120, 600, 1215, 300);
  ui_.ten_draw_option.SetBackColor(twin.back);
  ui_.search_count_caption.SetCaption("サーチ数");
  ui_.search_count_caption.Move(1560, 0, 900, 240);
  ui_.search_count_caption.SetBackColor(twin.back);
  ui_.search_count_box.Move(1800, 240, 600, 330);
  ui_.search_count_box.SetAlignment(Align::kCenter);
  ui_.search_count_box.SetBorder(true);
  ui_.search_count_box.SetAccessibleName(ui_.search_count_caption.Caption());
  ui_.search_count_scroll.Move(2400, 240, 255, 375);
  // Max stays 10 while ShowAt and SelectMode set Min to the last draw, so the range runs downward.
  ui_.search_count_scroll.SetMax(10);
  ui_.search_count_scroll.SetSmallChange(10);
  ui_.search_count_scroll.SetLargeChange(twin.large_change);
  ui_.search_count_scroll.SetAccessibleName(ui_.search_count_caption.Caption());
  ui_.first_draw_label.Move(1440, 720, 615, 255);
  ui_.first_draw_label.SetBackColor(twin.back);
  ui_.last_draw_label.Move(2160, 720, 615, 255);
  ui_.last_draw_label.SetBackColor(twin.back);

  ui_.predict_button.Move(2400, 3720, 735, 495);
  ui_.predict_button.SetPicture("predict.go");
  ui_.predict_button.SetAccessibleName("予想");
  ui_.record_button.Move(1200, 3720, 735, 495);
  ui_.record_button.SetPicture("predict.record");
  ui_.record_button.SetAccessibleName("記録");
  ui_.record_caption.SetCaption("記録番号");
  ui_.record_caption.Move(120, 3720, 1000, 240);
  ui_.record_caption.SetBackColor(twin.back);
  ui_.record_count_label.Move(120, 3960, 360, 255);
  ui_.record_count_label.SetBackColor(twin.back);
  ui_.record_status_label.Move(480, 3960, 720, 255);
  ui_.record_status_label.SetForeColor(kStatusText);
  ui_.record_status_label.SetBackColor(twin.back);
  ui_.record_status_label.SetTransparent(true);

  ui_.place_timer.SetInterval(500);
  // Numbers3 stores its place from the start; Numbers4 only once ShowAt turns the timer on.
  ui_.place_timer.SetEnabled(twin.place_timer_at_design);
  ui_.blink_timer.SetInterval(90);
  ui_.blink_timer.SetEnabled(false);

  ui_.every_draw_option.Click = [this] { SelectMode(PredictMode::EveryDraw); };
  ui_.ten_draw_option.Click = [this] { SelectMode(PredictMode::TenDraw); };
  ui_.search_count_scroll.Change = [this] { OnSearchCountScroll(); };
  // The search count is set with the scroll bar, not typed.
  ui_.search_count_box.MouseDown = [this](int) { ui_.search_count_scroll.SetFocus(); };
  ui_.predict_button.Click = [this] { OnPredictClicked(); };
  ui_.record_button.Click = [this] { OnRecordClicked(); };
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
  ui_.blink_timer.Tick = [this] { OnBlinkTimer(); };
  // Moving over the bare form clears any row highlight and the record status.
  MouseMove = [this] { Highlight(-1); };
}

PredictionWindow* FindPrediction(const Windows& windows, GameKind game) {
  return windows.FindTwin<PredictionWindow, Form5, Form11>(game);
}

// The end of the searched range: the game's draw count in every-draw mode, TenBase in ten-draw
// mode.
int PredictionWindow::LastDraw() const {
  return Mode() == PredictMode::EveryDraw ? s_.Game(twin_.game).Count : s_.Game(twin_.game).TenBase;
}

// Fills lists_ at the mode's index; a failed read is shown as 読込失敗 with the error message as the
// label's tooltip.
void PredictionWindow::ReadList(PredictMode mode) {
  RecordList& list = lists_[static_cast<size_t>(mode)];
  Status read = ReadRecordList(s_, twin_.game, mode, &list);
  if (!read.ok()) {
    ui_.record_status_label.SetCaption("読込失敗");
    ui_.record_status_label.SetToolTip(read.message());
  }
}

// The count is padded by "0#", so 7 entries show as "07".
void PredictionWindow::ShowRecordCount(PredictMode mode, forms::Colour colour) {
  ui_.record_count_label.SetForeColor(colour);
  ui_.record_count_label.SetCaption(
      FormatPattern(static_cast<long long>(lists_[static_cast<size_t>(mode)].size()), "0#"));
}

// Every-draw is the starting mode, so its list and count are shown first.
void PredictionWindow::Form_Load() {
  ReadList(PredictMode::EveryDraw);
  ShowRecordCount(PredictMode::EveryDraw, forms::kRed);
}

// Every-draw mode is forced here whatever was chosen before; the range is derived from the game's
// stored search count text.
void PredictionWindow::ShowAt(int left, int top) {
  const GameKind game = twin_.game;
  Move(left, top);
  Show();
  ui_.place_timer.SetEnabled(true);

  std::string& count_text = s_.Game(game).SearchCountText;
  int search_count = NumericValue(count_text);
  // A search count text that reads as 0 is reset to 10, both here and in the shared state.
  if (search_count == 0) {
    count_text = "10";
    search_count = 10;
  }
  s_.Game(game).SearchCount = search_count;
  const int count = s_.Game(game).Count;
  // For example, 5000 draws with a count of 10 start at 4991; with only 4 draws the start is
  // clamped to 1.
  s_.Game(game).PredictFrom = std::max(1, count - search_count + 1);
  ui_.search_count_scroll.SetMax(10);
  ui_.search_count_scroll.SetMin(count);  // the arrow that raises the value goes up
  ui_.search_count_scroll.SetValue(search_count);
  ui_.every_draw_option.SetValue(true);
  ui_.search_count_box.SetText(FormatPattern(count_text, "0#"));
  ui_.first_draw_label.SetCaption(
      FormatPattern(static_cast<long long>(s_.Game(game).PredictFrom), "000#"));
  ui_.last_draw_label.SetCaption(FormatPattern(static_cast<long long>(count), "000#"));
}

void PredictionWindow::ClearBoxes() {
  for (auto& box : ui_.digit_boxes) box->SetCaption("");
}

// The start moves with the bar: with a last draw of 5000 and a value of 30, PredictFrom becomes
// 4971 and shows as "4971".
void PredictionWindow::OnSearchCountScroll() {
  const int value = ui_.search_count_scroll.Value();
  if (value > kMaxSearchCount) {
    ui_.search_count_scroll.SetValue(kMaxSearchCount);
    return;
  }
  ui_.search_count_box.SetText(FormatPattern(static_cast<long long>(value), "0#"));
  // Never before draw 1, however few draws the mode's range holds.
  s_.Game(twin_.game).PredictFrom = std::max(1, LastDraw() - value + 1);
  ui_.first_draw_label.SetCaption(
      FormatPattern(static_cast<long long>(s_.Game(twin_.game).PredictFrom), "000#"));
}

// Switching mode reloads that mode's records and recolours their count (red for every-draw, blue
// for ten-draw), then refits the search range to the new last draw.
void PredictionWindow::SelectMode(PredictMode mode) {
  if (twin_.game == GameKind::Numbers3) App().Beep();
  ui_.record_status_label.SetCaption("");
  ReadList(mode);
  ShowRecordCount(mode, mode == PredictMode::EveryDraw ? forms::kRed : forms::kBlue);
  const int last = LastDraw();
  ui_.search_count_scroll.SetMin(last);
  ui_.last_draw_label.SetCaption(FormatPattern(static_cast<long long>(last), "000#"));
  // The bar keeps the count within 10 ... the last draw of the mode.
  ui_.search_count_scroll.SetValue(NumericValue(ui_.search_count_box.GetText()));
  OnSearchCountScroll();
  // When the every-draw start falls below 10, the whole history is taken: the value becomes Count
  // and PredictFrom becomes 1, so 15 draws with a count of 10 (start 6) become 15 draws from draw
  // 1.
  if (mode == PredictMode::EveryDraw && s_.Game(twin_.game).PredictFrom < 10) {
    ui_.search_count_scroll.SetValue(s_.Game(twin_.game).Count);
    OnSearchCountScroll();
  }
  s_.Game(twin_.game).SearchCount = ui_.search_count_scroll.Value();
  // Rows on show belonged to the old range, so they are cleared.
  ClearBoxes();
  s_.Game(twin_.game).SearchCountText = ui_.search_count_box.GetText();
  ui_.predict_button.SetFocus();
}

// The prediction is computed at once into rows_, but it is only shown by OnBlinkTimer when
// blinking ends; until then row 3 reads 解析中？.
void PredictionWindow::OnPredictClicked() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  App().Beep();
  if (numbers3) ui_.record_status_label.SetCaption("");
  ClearBoxes();
  ui_.place_timer.SetEnabled(true);
  for (int position = 0; position < D(); ++position) {
    Box(2, position).SetForeColor(forms::kRed);
    Box(2, position).SetCaption(kAnalysing[position]);
  }
  if (numbers3) SetPointer(forms::MousePointer::kHourglass);
  s_.Game(twin_.game).SearchCountText = ui_.search_count_box.GetText();
  RandomSource& random = App().Random();
  // Reseeding from the clock on each press gives a different draw of the random source every time.
  random.Reseed(ClockSeed(App().GetClock().Now()));
  rows_ =
      ComputePrediction(s_.Game(twin_.game), s_.Game(twin_.game).PredictFrom, LastDraw(), random);
  ui_.blink_timer.SetEnabled(true);
}

// Row 0's first box is one of the blinking rows, so its visibility stands for all four.
bool PredictionWindow::OuterBoxesVisible() const { return ui_.digit_boxes.front()->Visible(); }

void PredictionWindow::SetOuterBoxesVisible(bool visible) {
  for (int row : {0, 1, 3, 4}) {
    for (int position = 0; position < D(); ++position) Box(row, position).SetVisible(visible);
  }
}

void PredictionWindow::OnBlinkTimer() {
  // Rows 1, 2, 4 and 5 blink; row 3 says what is going on.
  if (OuterBoxesVisible()) {
    SetOuterBoxesVisible(false);
    return;
  }
  SetOuterBoxesVisible(true);
  if (blink_counter_ < kBlinks) {
    ++blink_counter_;
    return;
  }
  // The last tick clears the analysing text and restores the digit colour before the rows are
  // written into the boxes.
  ui_.blink_timer.SetEnabled(false);
  for (int position = 0; position < D(); ++position) {
    Box(2, position).SetCaption("");
    Box(2, position).SetForeColor(kDigitText);
  }
  blink_counter_ = 0;
  ShowRows();
  SetPointer(forms::MousePointer::kDefault);
  App().Beep();
}

// Each row string is spread one character per box (Mid is 1-based); a shorter string leaves its
// trailing boxes empty.
void PredictionWindow::ShowRows() {
  for (int row = 0; row < 5; ++row) {
    const std::string& digits = rows_.rows[static_cast<size_t>(row)];
    for (int position = 0; position < D(); ++position) {
      Box(row, position).SetCaption(position < Len(digits) ? Mid(digits, position + 1, 1) : "");
    }
  }
}

// A new draw only matters in every-draw mode: it raises the last draw, and the same count
// recomputes PredictFrom for the wider range.
void PredictionWindow::DrawStored(const StoredDraws& stored) {
  if (stored.game != twin_.game || !Visible() || Mode() != PredictMode::EveryDraw) return;
  const int last = LastDraw();
  ui_.search_count_scroll.SetMin(last);
  ui_.last_draw_label.SetCaption(FormatPattern(static_cast<long long>(last), "000#"));
  OnSearchCountScroll();
  s_.Game(twin_.game).SearchCount = ui_.search_count_scroll.Value();
  // Only a prediction on show, its blinking over, is made again.
  if (ui_.blink_timer.Enabled() || Box(0, 0).Caption().empty()) return;
  RandomSource& random = App().Random();
  random.Reseed(ClockSeed(App().GetClock().Now()));
  rows_ = ComputePrediction(s_.Game(twin_.game), s_.Game(twin_.game).PredictFrom, last, random);
  ShowRows();
}

void PredictionWindow::OnRecordClicked() {
  // The twins test different boxes for a prediction on show, beep at
  // different steps and report a full ten-draw list in different labels.
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  const forms::Label& first_test = numbers3 ? Box(0, 1) : Box(2, D() - 1);
  if (first_test.Caption().empty()) return;
  if (numbers3) App().Beep();
  if (Box(0, 0).Caption().empty()) return;
  std::string prediction;
  for (const auto& box : ui_.digit_boxes) prediction += box->Caption();
  // Every box must hold one character; any empty box makes the text shorter, and then nothing is
  // stored.
  if (Len(prediction) != 5 * D()) return;
  const PredictMode mode = Mode();
  RecordList& list = lists_[static_cast<size_t>(mode)];
  RecordOutcome outcome;
  Status stored =
      AppendRecord(s_, twin_.game, mode, prediction, App().GetClock().Now(), &list, &outcome);
  // Each outcome is shown in the status label, except that a full ten-draw list on Numbers3 writes
  // "100" over the count itself; an incomplete record shows nothing.
  switch (outcome) {
    case RecordOutcome::kDuplicate:
      ui_.record_status_label.SetCaption("同番");
      break;
    // Whichever label receives it, the "100" stays until another caption replaces it.
    case RecordOutcome::kFull:
      (numbers3 && mode == PredictMode::TenDraw ? ui_.record_count_label : ui_.record_status_label)
          .SetCaption("100");
      break;
    case RecordOutcome::kStored:
      ui_.record_status_label.SetCaption("OK");
      ShowRecordCount(
          mode, mode == PredictMode::EveryDraw ? twin_.every_draw_count_colour : forms::kBlue);
      break;
    case RecordOutcome::kNotWritten:
      ui_.record_status_label.SetCaption("書込失敗");
      ui_.record_status_label.SetToolTip(stored.message());
      break;
    case RecordOutcome::kIncomplete:
      break;
  }
}

// Empty first box means no prediction in that row, so nothing is handed over.
void PredictionWindow::Transfer(int row) {
  if (Box(row, 0).Caption().empty()) return;
  App().Beep();
  std::string text;
  for (int position = 0; position < D(); ++position) text += Box(row, position).Caption();
  // Only an open search window keeps the number: a closed one is built
  // afresh when its button opens it.
  HandNumberToSearch(windows_, twin_.game, text);
}

void PredictionWindow::Highlight(int row) {
  // Only first boxes change colour; -1 unhighlights every row and also clears the record status.
  for (int r = 0; r < 5; ++r) Box(r, 0).SetBackColor(r == row ? kHighlight : twin_.box_back);
  if (row < 0) ui_.record_status_label.SetCaption("");
}

// Called every 500 ms while the timer runs, so a moved window's place is kept in the prediction
// slot.
void PredictionWindow::OnPlaceTimer() {
  StorePlace(s_, twin_.game, LayoutSlot::kPrediction, Top(), Left());
}

// The menu button toggles: a window already on screen is closed, otherwise one is opened; the
// hourglass pointer is reset on both paths.
void TogglePrediction(MenuButtons& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const PredictionTwin& twin = game == GameKind::Numbers3 ? kForm5Twin : kForm11Twin;
  forms::Application& app = menu.Window().App();
  app.Beep();
  app.SetGlobalPointer(forms::MousePointer::kHourglass);
  if (PredictionWindow* shown = FindPrediction(windows, game); shown && shown->OnScreen()) {
    app.Beep();
    // The place timer is stopped before unloading, so no further place is stored for this window
    // while it closes.
    shown->StopPlaceTimer();
    windows.Unload(shown->Name());
    app.SetGlobalPointer(forms::MousePointer::kDefault);
    return;
  }
  // Opening the prediction closes this game's winning-check window first.
  windows.Unload(twin.check_window);

  // The place is right of the search window, else the payout list, else the digit count table,
  // else under the main window.
  const Place place = placement::Prediction(windows, s, game);
  windows.LoadTwin<PredictionWindow, Form5, Form11>(game).ShowAt(place.left, place.top);
  app.SetGlobalPointer(forms::MousePointer::kDefault);
}

// The window manager's close goes through TogglePrediction, the same path as the menu button.
void PredictionWindow::Form_CloseRequested() {
  CloseAsMenuButton(windows_, *this, twin_.game, TogglePrediction);
}

}  // namespace kav34
