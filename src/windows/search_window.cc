/*
 * Builds the same-number search window for either game from a SearchTwin table and runs its
 * searches. The constructor lays out every control from the twin's places and wires their events
 * to the On handlers. Form_Load fills the example captions and the range end, and ShowAt, called
 * after loading, puts the window on screen. Enter in the pattern box searches every draw oldest
 * first, while the search button searches from the start box's draw newest first. Both searches
 * pass MatchDraws' result to ShowMatches, and ToggleSameNumberSearch opens or closes the window
 * for the menu.
 */
#include "windows/search_window.h"

#include "core/datafiles.h"
#include "core/text.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

// Numbers3's table: no beep on a list press, a large change of 100, and the place timer running
// from construction.
const SearchTwin kForm17Twin = {
    .game = GameKind::Numbers3,
    .form_name = window_name::kSearch3,
    .back = 0xC0FFC0,
    .game_name = "Numbers3",
    .yen_caption = "Label14",
    .count_label = "Label15",
    .digit_pad = "Frame1",
    .first_digit_label = 16,
    .range_end = "Label26",
    .range_caption = "Label27",
    .index_left = 480,
    .draw_left = 840,
    .value_left = 2160,
    .yen_left = 2600,
    .yen_top = 810,
    .display_left = 1510,
    .display_width = 615,
    .list_left = 240,
    .list_width = 2535,
    .example_heading_left = 720,
    .example_left = 720,
    .count_left = 310,
    .pattern_left = 1510,
    .pattern_width = 615,
    .button_left = 2160,
    .range_left = 1360,
    .range_end_left = 2040,
    .digit_pad_caption = "検索番号",
    .list_press_beeps = false,
    .large_change = 100,
    .timer_at_design = true,
    .unknown_display = "???",
    .examples = {" 検索例", " 1** - １文字", " 12* - ２文字", " 123 - 当選番", "-------------",
                 "   * - 無入力"},
    .prediction_window = window_name::kPrediction3,
    .check_window = window_name::kCheck3,
};

// Numbers4's table: an empty digit-pad caption, a beep on each list press, a large change of 1,
// and a place timer that waits for ShowAt.
const SearchTwin kForm18Twin = {
    .game = GameKind::Numbers4,
    .form_name = window_name::kSearch4,
    .back = 0xFFFFC0,
    .game_name = "Numbers4",
    .yen_caption = "Label15",
    .count_label = "Label16",
    .digit_pad = "Frame2",
    .first_digit_label = 27,
    .range_end = "Label18",
    .range_caption = "Label19",
    .index_left = 360,
    .draw_left = 720,
    .value_left = 2280,
    .yen_left = 2640,
    .yen_top = 780,
    .display_left = 1450,
    .display_width = 780,
    .list_left = 120,
    .list_width = 2775,
    .example_heading_left = 600,
    .example_left = 840,
    .count_left = 160,
    .pattern_left = 1440,
    .pattern_width = 780,
    .button_left = 2280,
    .range_left = 1340,
    .range_end_left = 2100,
    .digit_pad_caption = "",
    .list_press_beeps = true,
    .large_change = 1,
    .timer_at_design = false,
    .unknown_display = "????",
    .examples = {"検索例", " 1*** - 1文字", " 12** - ２文字", " 123* - ３文字", " 1234 - 当選番",
                 "-------------", "     *  - 無入力"},
    .prediction_window = window_name::kPrediction4,
    .check_window = window_name::kCheck4,
};

namespace {

constexpr forms::Colour kBoxBack = 0xC0FFFF;
// Shown in the pattern display in place of the pattern whenever IsValidPattern refuses it.
constexpr char kWrongPattern[] = " 間違";
const forms::Font kListFont{"", 10, false, false, true};

// Strips spaces only, from both ends, and text of nothing but spaces gives an empty string. For "
// 12 ", b is 2 and the last non-space is at 3, so substr(2, 2) gives "12".
std::string Trimmed(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The number formed by the digits at the start of the text, leading blanks
// skipped; 0 when it does not start with a digit.
int LeadingDigits(const std::string& text) {
  std::string t = Trimmed(text);
  // For " 25" the trimmed "25" goes to NumericValue; for "" or "x5" the result is 0 and
  // NumericValue is not called.
  return !t.empty() && t[0] >= '0' && t[0] <= '9' ? NumericValue(t) : 0;
}

void PlaceLabel(forms::Label& label, const char* caption, int left, int top, int width,
                forms::Colour back) {
  label.SetCaption(caption);
  label.Move(left, top, width, 255);
  label.SetBackColor(back);
}

}  // namespace

SameNumberSearch::SameNumberSearch(Windows& windows, const SearchTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      ui_{this, twin},
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption("同番確認");
  Resize(3030, 4335);
  SetBackColor(twin.back);

  PlaceLabel(ui_.game_label, twin.game_name, 120, 0, 1200, twin.back);
  PlaceLabel(ui_.title_label, "同番確認", 1080, 240, 1200, twin.back);
  ui_.title_label.SetFont(forms::Font{"", 12, true});
  ui_.title_label.SetForeColor(forms::kBlue);
  PlaceLabel(ui_.index_caption, "回", twin.index_left, 765, 300, twin.back);
  // Hidden until a search: ShowMatches with payouts or OnSearchPressed makes it visible.
  ui_.index_caption.SetVisible(false);
  PlaceLabel(ui_.draw_caption, "抽選回", twin.draw_left, 765, 720, twin.back);
  PlaceLabel(ui_.value_caption, "検番", twin.value_left, 780, 360, twin.back);
  PlaceLabel(ui_.yen_caption, "円", twin.yen_left, twin.yen_top, 300, twin.back);
  ui_.yen_caption.SetVisible(false);

  ui_.pattern_display.Move(twin.display_left, 675, twin.display_width, 270);
  ui_.pattern_display.SetForeColor(forms::kRed);
  ui_.pattern_display.SetBackColor(kBoxBack);
  ui_.pattern_display.SetBorder(true);
  ui_.pattern_display.SetAlignment(Align::kCenter);

  ui_.result_list.Move(twin.list_left, 960, twin.list_width, 2010);
  // Stays hidden until a search, or for Numbers3 a press in the pattern box, shows it.
  ui_.result_list.SetVisible(false);
  ui_.result_list.SetAccessibleName("同じ番号の出た抽選回");
  ui_.result_list.SetForeColor(forms::kBlue);
  ui_.result_list.SetBackColor(kBoxBack);
  ui_.result_list.SetFont(kListFont);
  if (twin.list_press_beeps) ui_.result_list.MouseDown = [this](int) { App().Beep(); };

  for (size_t i = 0; i < twin.examples.size(); ++i) {
    auto label = std::make_unique<forms::Label>(this, "Label" + std::to_string(8 + i));
    int left = i == 0 ? twin.example_heading_left : twin.example_left;
    // The heading sits at top 1320, then a row every 240 from 1680, so the third line (i = 2) sits
    // at 1920. Control names run Label8, Label9 and on.
    int top = i == 0 ? 1320 : 1680 + 240 * static_cast<int>(i - 1);
    label->Move(left, top, 1800, 240);
    label->SetBackColor(twin.back);
    ui_.example_labels.push_back(std::move(label));
  }

  ui_.count_label.Move(twin.count_left, 3000, 1200, 255);
  ui_.count_label.SetBackColor(twin.back);
  PlaceLabel(ui_.pattern_caption, "検番", 1080, 3195, 400, twin.back);

  ui_.pattern_box.Move(twin.pattern_left, 3120, twin.pattern_width, 285);
  ui_.pattern_box.SetAlignment(Align::kCenter);
  // Limits typing to the game's digit count; OnDigitClicked keeps the same limit for pad clicks.
  ui_.pattern_box.SetMaxLength(Digits(twin.game));
  ui_.pattern_box.SetToolTip("検索番号");
  ui_.pattern_box.SetAccessibleName("検索番号");
  ui_.pattern_box.SetBorder(true);
  ui_.search_button.Move(twin.button_left, 3080, 615, 375);
  ui_.search_button.SetPicture("search.go");
  ui_.search_button.SetAccessibleName("検索");

  ui_.digit_pad.Move(120, 3600, 1215, 615);
  ui_.digit_pad.SetCaption(twin.digit_pad_caption);
  ui_.digit_pad.SetBackColor(twin.back);
  for (int digit = 0; digit <= 9; ++digit) {
    auto label = std::make_unique<forms::Label>(
        this, "Label" + std::to_string(twin.first_digit_label + digit), &ui_.digit_pad);
    label->SetCaption(std::to_string(digit));
    // Five digits per row, 240 apart: digit 7 lands at left 480 in the second row, top 360. Its
    // control name is first_digit_label + 7, which is Label23 for Numbers3.
    label->Move(240 * (digit % 5), digit < 5 ? 120 : 360, 255, 255);
    label->SetForeColor(forms::kBlue);
    label->SetBackColor(kBoxBack);
    label->SetAlignment(Align::kCenter);
    label->Click = [this, digit] { OnDigitClicked(digit); };
    ui_.digit_labels.push_back(std::move(label));
  }

  ui_.start_box.Move(twin.range_left, 3670, 735, 285);
  ui_.start_box.SetAlignment(Align::kCenter);
  ui_.start_box.SetBorder(true);
  ui_.start_box.SetText("1");
  ui_.range_end.Move(twin.range_end_left, 3720, 900, 255);
  ui_.range_end.SetBackColor(twin.back);
  ui_.start_scroll.Move(twin.range_left, 3960, 735, 255);
  ui_.start_scroll.SetMin(1);
  ui_.start_scroll.SetValue(1);
  ui_.start_scroll.SetSmallChange(100);
  ui_.start_scroll.SetLargeChange(twin.large_change);
  PlaceLabel(ui_.range_caption, "検索範囲", 2160, 4005, 800, twin.back);
  ui_.start_box.SetAccessibleName("検索範囲の開始回");
  ui_.start_scroll.SetAccessibleName("検索範囲の開始回");

  ui_.place_timer.SetInterval(100);
  // Numbers3 runs the timer from construction; both games run it once ShowAt is called.
  ui_.place_timer.SetEnabled(twin.timer_at_design);

  ui_.pattern_box.KeyPress = [this](int& key) {
    // Key 13 is Enter, which runs the search over every draw.
    if (key == 13) OnPatternEntered();
  };
  ui_.pattern_box.MouseDown = [this](int) { OnPatternBoxMouseDown(); };
  // The search runs on mouse down, not on a click, and moving over the button puts the focus back
  // in the pattern box.
  ui_.search_button.MouseDown = [this](int) { OnSearchPressed(); };
  ui_.search_button.MouseMove = [this] { ui_.pattern_box.SetFocus(); };
  ui_.start_box.MouseDown = [this](int) { OnStartBoxMouseDown(); };
  ui_.start_scroll.Change = [this] { OnStartScroll(); };
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

SameNumberSearch* FindSearch(const Windows& windows, GameKind game) {
  return windows.FindTwin<SameNumberSearch, Form17, Form18>(game);
}

void SameNumberSearch::Form_Load() {
  for (size_t i = 0; i < ui_.example_labels.size(); ++i) {
    ui_.example_labels[i]->SetCaption(twin_.examples[i]);
  }
  // ShowAt, which follows loading, replaces this with SearchStartText, so this trimmed SearchStart
  // is seen only between the two calls.
  ui_.start_box.SetText(Trimmed(s_.Settings.Game(twin_.game).SearchStart));
  ui_.range_end.SetCaption("→" + DecimalText(s_.Game(twin_.game).Count));
}

void SameNumberSearch::ShowAt(int left, int top) {
  Move(left, top);
  ui_.start_box.SetText(s_.Settings.Game(twin_.game).SearchStartText);
  Show();
  ui_.place_timer.SetEnabled(true);
  ui_.pattern_display.SetCaption(twin_.unknown_display);
  ui_.start_scroll.SetMin(1);
  ui_.start_scroll.SetMax(std::max(1, s_.Game(twin_.game).Count));
  ui_.start_scroll.SetValue(1);
}

void SameNumberSearch::TakeNumber(const std::string& number) {
  ui_.pattern_box.SetText("");
  ui_.pattern_box.SetText(number);
}

void SameNumberSearch::ResetDigitLabels() {
  for (auto& label : ui_.digit_labels) label->SetForeColor(forms::kBlue);
}

void SameNumberSearch::HideExamples(size_t from) {
  for (size_t i = from; i < ui_.example_labels.size(); ++i) {
    ui_.example_labels[i]->SetVisible(false);
  }
}

void SameNumberSearch::ShowMatches(SearchKind kind, int pattern_length,
                                   const std::vector<Match>& matches) {
  // BuildMatchList turns the matches into the count caption, the list lines and whether payouts
  // are shown.
  MatchListView view = BuildMatchList(twin_.game, kind, pattern_length, matches);
  ui_.count_label.SetCaption(view.count_label);
  ui_.result_list.SetItems(std::move(view.lines));  // one change for the view
  if (view.shows_payouts) {
    ui_.index_caption.SetVisible(true);
    ui_.yen_caption.SetVisible(true);
    ui_.yen_caption.SetCaption("円");
  } else {
    // Without payouts only the caption is emptied; the yen label's visibility is left as it was.
    ui_.yen_caption.SetCaption("");
  }
}

void SameNumberSearch::OnPatternEntered() {
  // Numbers3 beeps for the key and again for a refused pattern; Numbers4 once either way.
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (numbers3) App().Beep();
  const std::string p = ui_.pattern_box.GetText();
  const int l = Len(p);
  // These are the first l characters of what the display shows now. A pattern equal to them is
  // refused with a beep and no search, as is an empty box.
  const std::string shown = kav34::Left(ui_.pattern_display.Caption(), l);
  if (p.empty() || p == shown) {
    App().Beep();
  } else {
    if (!numbers3) App().Beep();
    HideExamples(0);
    if (!IsValidPattern(p)) {
      ui_.pattern_display.SetCaption(kWrongPattern);
      ui_.pattern_box.SetFocus();
    } else {
      // Searches from draw 1, oldest first, and gives ShowMatches the pattern's typed length.
      ui_.pattern_display.SetCaption(DisplayPattern(p, D()));
      ui_.pattern_box.SetText("");
      ui_.pattern_box.SetFocus();
      ShowMatches(SearchKind::Enter, l,
                  MatchDraws(s_.Game(twin_.game), p, 1, MatchOrder::OldestFirst));
    }
  }
  // Whichever branch ran, the pad colours reset and the list is shown, keeping its earlier lines
  // when nothing was searched. The box is then cleared for the next pattern.
  ResetDigitLabels();
  ui_.result_list.SetVisible(true);
  ui_.pattern_box.SetText("");
  ui_.pattern_box.SetFocus();
}

void SameNumberSearch::OnSearchPressed() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (!numbers3) App().Beep();
  ui_.result_list.SetVisible(false);
  // A reference into the shared settings, so every write below changes the game's settings
  // directly.
  GameSettings& saved_start = s_.Settings.Game(twin_.game);
  // The raw start text is kept before any check; ShowAt puts it back into the start box next time.
  saved_start.SearchStartText = ui_.start_box.GetText();
  const std::string p = Trimmed(ui_.pattern_box.GetText());
  ui_.pattern_display.SetCaption(p);
  if (p.empty()) {
    App().Beep();
  } else {
    if (numbers3) {
      App().Beep();
      HideExamples(1);
      ui_.yen_caption.SetVisible(false);
    } else {
      HideExamples(0);
    }
    if (!IsValidPattern(p)) {
      ui_.pattern_display.SetCaption(kWrongPattern);
      ui_.pattern_box.SetFocus();
    } else {
      if (!numbers3) ui_.pattern_box.SetText("");
      ui_.pattern_display.SetCaption(DisplayPattern(p, D()));
      ui_.pattern_box.SetFocus();
      // Start-box text that does not begin with a digit gives 0 here, and that 0 goes to
      // MatchDraws and CountForm as it is.
      const int first = LeadingDigits(ui_.start_box.GetText());
      saved_start.SearchStart = CountForm(first);
      ShowMatches(SearchKind::Button, Len(p),
                  MatchDraws(s_.Game(twin_.game), p, first, MatchOrder::NewestFirst));
    }
  }
  // Saved whether or not a search ran; a failure replaces the count caption with the status
  // message in red.
  Status saved = SaveSettings(s_);
  if (!saved.ok()) {
    ui_.count_label.SetForeColor(forms::kRed);
    ui_.count_label.SetCaption(saved.message());
  }
  // Runs after SaveSettings, so that call saw the CountForm value, or the earlier one when no
  // search ran. Afterwards Numbers4 holds the raw start text in SearchStart.
  if (!numbers3) saved_start.SearchStart = ui_.start_box.GetText();
  ui_.index_caption.SetVisible(true);
  ResetDigitLabels();
  ui_.result_list.SetVisible(true);
  ui_.pattern_box.SetText("");
  ui_.pattern_box.SetFocus();
}

void SameNumberSearch::OnDigitClicked(int digit) {
  forms::TextBox& box = ui_.pattern_box;
  // The clicked digit turns red until the next ResetDigitLabels. A digit is appended only while
  // the box is shorter than the game's digit count: for Numbers3, "12" becomes "127", but "127"
  // stays as it is.
  ui_.digit_labels[static_cast<size_t>(digit)]->SetForeColor(forms::kRed);
  if (Len(box.GetText()) < D()) box.SetText(box.GetText() + std::to_string(digit));
  box.SetSelStart(Len(box.GetText()));
  box.SetFocus();
  App().Beep();
}

void SameNumberSearch::OnPatternBoxMouseDown() {
  ResetDigitLabels();
  // Numbers3 brings back the list that OnSearchPressed hid; both games clear the box for a new
  // pattern.
  if (twin_.game == GameKind::Numbers3) ui_.result_list.SetVisible(true);
  ui_.pattern_box.SetText("");
  ui_.pattern_box.SetFocus();
}

void SameNumberSearch::OnStartBoxMouseDown() {
  // Numbers3 starts over at draw 1; Numbers4 hands the start to the scroll bar.
  if (twin_.game == GameKind::Numbers3) {
    ui_.start_box.SetText("1");
  } else {
    ui_.start_scroll.SetFocus();
  }
}

void SameNumberSearch::OnStartScroll() {
  App().Beep();
  ui_.start_box.SetText(DecimalText(std::max(1, ui_.start_scroll.Value())));
}

void SameNumberSearch::OnPlaceTimer() {
  // Each tick stores the current top and left in the game's search layout slot, until
  // StopPlaceTimer or Unload disables the timer.
  StorePlace(s_, twin_.game, LayoutSlot::kSearch, Top(), Left());
}

void ToggleSameNumberSearch(MenuButtons& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const SearchTwin& twin = game == GameKind::Numbers3 ? kForm17Twin : kForm18Twin;
  forms::Application& app = menu.Window().App();
  app.Beep();
  // If the window is open and on screen, the press closes it together with the prediction window.
  // A loaded window that is not on screen falls through and is opened afresh.
  if (SameNumberSearch* shown = FindSearch(windows, game); shown && shown->OnScreen()) {
    shown->StopPlaceTimer();
    windows.Unload(twin.prediction_window);
    windows.Unload(twin.form_name);
    app.Beep();
    app.SetGlobalPointer(forms::MousePointer::kDefault);
    return;
  }
  // Unloading first makes the load below build a new window in its design state, and the
  // prediction and check windows close with it.
  windows.Unload(twin.prediction_window);
  windows.Unload(twin.form_name);
  windows.Unload(twin.check_window);

  const Place place = placement::Search(windows, s, game);
  windows.LoadTwin<SameNumberSearch, Form17, Form18>(game).ShowAt(place.left, place.top);
  app.SetGlobalPointer(forms::MousePointer::kDefault);
}

void SameNumberSearch::Form_CloseRequested() {
  CloseAsMenuButton(windows_, *this, twin_.game, ToggleSameNumberSearch);
}

void HandNumberToSearch(Windows& windows, GameKind game, const std::string& number) {
  if (SameNumberSearch* search = FindSearch(windows, game)) search->TakeNumber(number);
}

}  // namespace kav34
