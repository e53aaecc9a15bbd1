/*
 * Builds and drives the payout list of Numbers3 (Form4) and Numbers4 (Form10): one line per draw
 * that PayoutListLine formats, a search box for a draw number, buttons jumping to the first and
 * last draw, and a button toggling the winning-check window. FillPayoutList rebuilds the lines
 * together with line_draws_, the draw behind each line in ascending order, which SelectDraw and
 * DrawOfLine use to map between draws and list indexes. Clicking a line hands its draw to an open
 * check window or to the game's entry frame for correction, while the other buttons mostly move
 * the entry frame out of correction before selecting a line. TogglePayoutList and
 * OpenStoredPayoutList open the list from the menu.
 */
#include "windows/payout_window.h"

#include <algorithm>

#include "core/text.h"
#include "entry/entry.h"
#include "stats/payout_lines.h"
#include "windows/check_window.h"
#include "windows/entry_frame.h"
#include "windows/menu_actions.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

// Numbers3: a search box of up to 4 characters and a place timer every 500 ms.
const PayoutTwin kForm4Twin = {
    .game = GameKind::Numbers3,
    .form_name = window_name::kPayoutList3,
    .game_caption = "Numbers3",
    .width = 2850,
    .back = 0xC0FFC0,
    .title_left = 1320,
    .header_left = 180,
    .header = "抽選回 当選番　配当金(円）",
    .list_width = 2555,
    .list_tooltip = "訂正(ON/OFF)",
    .search_max_length = 4,
    .jump_left = 840,
    .check_left = 1680,
    .cancel_top = 3470,
    .timer_ms = 500,
    .check_window = window_name::kCheck3,
    .pair_window = window_name::kPairs3,
    .prediction_window = window_name::kPrediction3,
    .search_window = window_name::kSearch3,
    .digit_count_window = window_name::kDigitCount3,
};

// Numbers4: a wider window and list, up to 6 search characters and a place timer every 1000 ms.
const PayoutTwin kForm10Twin = {
    .game = GameKind::Numbers4,
    .form_name = window_name::kPayoutList4,
    .game_caption = "Numbers4",
    .width = 3165,
    .back = 0xFFFFC0,
    .title_left = 1200,
    .header_left = 165,
    .header = "抽選回 当選番    配当金(円)　",
    .list_width = 2895,
    .list_tooltip = "訂正(NO/OFF)当選確認",
    .search_max_length = 6,
    .jump_left = 960,
    .check_left = 1920,
    .cancel_top = 3480,
    .timer_ms = 1000,
    .check_window = window_name::kCheck4,
    .pair_window = window_name::kPairs4,
    .prediction_window = window_name::kPrediction4,
    .search_window = window_name::kSearch4,
    .digit_count_window = window_name::kDigitCount4,
};

namespace {

constexpr forms::Colour kListBack = 0xC0FFFF;
// The list's own place in the game's window layout.
// The winning-check window goes beside the two-digit window only when its
// own stored place is this far down the screen.

const PayoutTwin& TwinOf(GameKind game) {
  // Any game other than Numbers3 gets Form10's twin.
  return game == GameKind::Numbers3 ? kForm4Twin : kForm10Twin;
}

}  // namespace

PayoutList::PayoutList(Windows& windows, const PayoutTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      ui_{this},
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption("配当金");
  Resize(twin.width, 4335);
  SetBackColor(twin.back);

  ui_.game_label.SetCaption(twin.game_caption);
  ui_.game_label.Move(120, 0, 1200, 255);
  ui_.game_label.SetForeColor(forms::kBlue);
  ui_.game_label.SetBackColor(twin.back);
  ui_.game_label.SetFont(forms::Font{"", 9, true});
  ui_.title_label.SetCaption("配当金");
  ui_.title_label.Move(twin.title_left, 240, 1200, 375);
  ui_.title_label.SetForeColor(forms::kRed);
  ui_.title_label.SetBackColor(twin.back);
  ui_.title_label.SetFont(forms::Font{"", 14, true});
  ui_.column_header.SetCaption(twin.header);
  ui_.column_header.Move(twin.header_left, 765, twin.list_width, 195);
  ui_.column_header.SetBackColor(twin.back);

  ui_.payout_lines.Move(120, 960, twin.list_width, 2010);
  ui_.payout_lines.SetBackColor(kListBack);
  ui_.payout_lines.SetForeColor(forms::kBlue);
  ui_.payout_lines.SetFont(forms::Font{"", 10, false, false, true});
  ui_.payout_lines.SetToolTip(twin.list_tooltip);
  ui_.payout_lines.SetAccessibleName("抽選回ごとの当選番号と配当金");

  ui_.search_box.Move(120, 3000, 615, 375);
  ui_.search_box.SetAlignment(Align::kCenter);
  ui_.search_box.SetMaxLength(twin.search_max_length);
  ui_.search_box.SetToolTip("検索番号");
  ui_.search_box.SetAccessibleName("検索番号");
  ui_.search_box.SetBackColor(forms::kWhite);
  ui_.search_box.SetBorder(true);
  ui_.search_box.SetFont(forms::Font{"", 11, true});

  // The check and close buttons fill from check_left to 120 short of the right edge: Form4 2850 -
  // 1680 - 120 = 1050, Form10 3165 - 1920 - 120 = 1125.
  const int right_width = twin.width - twin.check_left - 120;
  // The jump buttons end 105 short of the check buttons: Form4 is 1680 - 840 - 105 = 735 wide.
  ui_.first_button.Move(twin.jump_left, 3120, twin.check_left - twin.jump_left - 105, 555);
  ui_.first_button.SetPicture("上↑");
  ui_.first_button.SetAccessibleName("上↑ (最初の抽選回)");
  ui_.last_button.Move(twin.jump_left, 3720, twin.check_left - twin.jump_left - 105, 555);
  ui_.last_button.SetPicture("下↓");
  ui_.last_button.SetAccessibleName("下↓ (最後の抽選回)");
  ui_.cancel_button.SetCaption("取消");
  ui_.cancel_button.Move(120, twin.cancel_top, 615, 375);
  ui_.check_button.Move(twin.check_left, 3120, right_width, 555);
  ui_.check_button.SetPicture("当選確認");
  ui_.check_button.SetAccessibleName("当選確認");
  ui_.check_button.SetToolTip("ON/OFF");
  ui_.close_button.Move(twin.check_left, 3720, right_width, 555);
  ui_.close_button.SetPicture("CLS");
  ui_.close_button.SetAccessibleName("閉じる (CLS)");

  // Unlike the pair window, the place timer runs from construction on; only the close button stops
  // it.
  ui_.place_timer.SetInterval(twin.timer_ms);
  ui_.place_timer.SetEnabled(true);

  ui_.payout_lines.MouseDown = [this](int) { OnLineMouseDown(); };
  ui_.search_box.MouseDown = [this](int) { OnSearchBoxMouseDown(); };
  ui_.search_box.KeyPress = [this](int& key) { OnSearchBoxKeyPress(key); };
  ui_.close_button.Click = [this] { OnCloseClicked(); };
  ui_.first_button.Click = [this] { OnFirstClicked(); };
  ui_.last_button.Click = [this] { OnLastClicked(); };
  ui_.cancel_button.Click = [this] { OnCancelClicked(); };
  ui_.check_button.Click = [this] { OnCheckClicked(); };
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

Form4::Form4(Windows& w) : PayoutList(w, kForm4Twin) {}

Form10::Form10(Windows& w) : PayoutList(w, kForm10Twin) {}

PayoutList* FindPayoutList(const Windows& windows, GameKind game) {
  return windows.FindTwin<PayoutList, Form4, Form10>(game);
}

int PayoutList::Count() const { return s_.Game(twin_.game).Count; }

// Null when the game's menu is closed; every caller checks before use.
EntryFrame* PayoutList::Menu() const { return FindEntryFrame(windows_, twin_.game); }

// Draws for which PayoutListLine gives no line are skipped, so a list index and a draw number can
// differ and line_draws_ keeps the mapping, ascending because draws are visited in order.
void PayoutList::FillPayoutList() {
  // All lines at once: a view redraws the list once, not once per draw.
  std::vector<std::string> lines;
  // A negative count is clamped to 0 before the unsigned cast.
  lines.reserve(static_cast<size_t>(std::max(Count(), 0)));
  line_draws_.clear();
  line_draws_.reserve(lines.capacity());
  for (int draw = 1; draw <= Count(); ++draw) {
    if (std::optional<std::string> line = PayoutListLine(s_.Game(twin_.game), draw)) {
      lines.push_back(std::move(*line));
      line_draws_.push_back(draw);
    }
  }
  ui_.payout_lines.SetItems(std::move(lines));
}

// Only draws that were added, for this game, while the list is visible refresh it; the latest draw
// is then selected.
void PayoutList::DrawStored(const StoredDraws& stored) {
  if (stored.game != twin_.game || !stored.Added() || !Visible()) return;
  FillPayoutList();
  SelectDraw(Count());
  ShowSearchDraw(DecimalText(Count()));
}

// upper_bound finds the first line whose draw is above the one asked for, and one before it is the
// answer. Example line_draws_ {1, 2, 4, 5}: draw 3 gives index 2 - 1 = 1 (draw 2); draw 0 gives
// -1, no line; a draw above all gives the last line.
void PayoutList::SelectDraw(int draw) {
  // The last line whose draw is not above the one asked for.
  auto after = std::upper_bound(line_draws_.begin(), line_draws_.end(), draw);
  ui_.payout_lines.SetListIndex(static_cast<int>(after - line_draws_.begin()) - 1);
}

// at() throws std::out_of_range for an index with no line.
int PayoutList::DrawOfLine(int index) const { return line_draws_.at(index); }

void PayoutList::ShowWithLastDraw() {
  FillPayoutList();
  SelectDraw(Count());
  Show();
  ui_.search_box.SetText(FormatPattern(Count(), "000#"));
  if (twin_.game == GameKind::Numbers4) ui_.first_button.SetFocus();
}

// A click off the lines (index -1) does nothing. An open check window takes the draw first;
// otherwise clicking the draw already in the entry frame's draw box leaves correction, and any
// other loads that draw for correction.
void PayoutList::OnLineMouseDown() {
  App().Beep();
  const int index = ui_.payout_lines.ListIndex();
  if (index < 0) return;
  // The first four characters of the line are its draw number, compared as text with the entry
  // frame's draw box.
  const std::string draw_text = kav34::Left(ui_.payout_lines.Text(), 4);
  const int draw = DrawOfLine(index);
  EntryFrame* menu = Menu();
  if (menu != nullptr) menu->ShowPayoutSuffix();
  if (CheckWindow* check = FindCheckWindow(windows_, twin_.game)) {
    check->TakeDraw(draw);
    return;
  }
  // The list outlives a menu closed by its game button; without a menu
  // there is no entry frame to load the draw into.
  if (menu == nullptr) return;
  if (menu->DrawBoxText() == draw_text) {
    menu->LeaveCorrection(EntryStatus::kClosingStamp);
  } else {
    menu->LoadDrawForCorrection(draw);
    ui_.search_box.SetText(FormatPattern(draw, "000#"));
  }
}

// Clicking the search box empties it for a new number.
void PayoutList::OnSearchBoxMouseDown() { ui_.search_box.SetText(""); }

// Only Enter (key 13) acts; other keys reach the box unchanged.
void PayoutList::OnSearchBoxKeyPress(int& key) {
  if (key != 13) return;
  App().Beep();
  if (EntryFrame* menu = Menu()) {
    menu->ShowNextDrawToEnter(/*blue_draw_box=*/false, EntryStatus::kKeep);
  }
  // The entry frame is updated even for empty text, but an empty search selects nothing.
  if (ui_.search_box.GetText().empty()) return;
  ui_.search_box.SetText(FormatPattern(ui_.search_box.GetText(), "000#"));
  const int draw = NumericValue(ui_.search_box.GetText());
  const bool numbers4 = twin_.game == GameKind::Numbers4;
  if (numbers4) ui_.payout_lines.SetVisible(false);
  // Draws below 1 become 0, which SelectDraw turns into index -1 because every stored draw is at
  // least 1.
  SelectDraw(draw < 1 ? 0 : draw);
  if (numbers4) ui_.payout_lines.SetVisible(true);
  ui_.cancel_button.SetFocus();
}

// The timer is stopped before the unload so no place is stored for a window going away.
void PayoutList::OnCloseClicked() {
  App().Beep();
  if (EntryFrame* menu = Menu()) menu->LeaveCorrection(EntryStatus::kClosingStamp);
  ui_.place_timer.SetEnabled(false);
  windows_.Unload(Name());
}

void PayoutList::OnFirstClicked() {
  App().Beep();
  if (EntryFrame* menu = Menu()) menu->LeaveCorrection(EntryStatus::kRecordStamp);
  ui_.search_box.SetText(FormatPattern(1, "000#"));
  // Index 0 is the first line, or -1 when the list is empty; the search box shows 1 either way.
  ui_.payout_lines.SetListIndex(ui_.payout_lines.ListCount() > 0 ? 0 : -1);
}

void PayoutList::OnLastClicked() {
  App().Beep();
  if (EntryFrame* menu = Menu()) menu->LeaveCorrection(EntryStatus::kRecordStamp);
  ui_.search_box.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

// With an empty search box the selection stays where it is; otherwise it returns to the last draw.
void PayoutList::OnCancelClicked() {
  App().Beep();
  if (EntryFrame* menu = Menu()) {
    menu->ShowNextDrawToEnter(/*blue_draw_box=*/true, EntryStatus::kRecordStamp);
  }
  if (ui_.search_box.GetText().empty()) return;
  ui_.search_box.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

// A second press unloads an open check window; either way the list returns to the last draw.
void PayoutList::OnCheckClicked() {
  App().Beep();
  if (FindCheckWindow(windows_, twin_.game) != nullptr) {
    windows_.Unload(twin_.check_window);
  } else {
    if (EntryFrame* menu = Menu()) {
      menu->ShowNextDrawToEnter(/*blue_draw_box=*/true, EntryStatus::kKeep);
    }
    OpenCheckWindow();
  }
  ui_.search_box.SetText(FormatPattern(Count(), "000#"));
  SelectDraw(Count());
}

// placement::Check decides: beside the pair window, whose current place is stored first, or
// elsewhere, after unloading the prediction and search windows.
void PayoutList::OpenCheckWindow() {
  const GameKind game = twin_.game;
  const placement::CheckPlace check = placement::Check(windows_, s_, game, *this);
  if (check.beside_pairs) {
    // The pair counts keep their place where they stand now.
    const forms::Form* pairs = windows_.FindByName(twin_.pair_window);
    StorePlace(s_, game, LayoutSlot::kPairs, pairs->Top(), pairs->Left());
  } else {
    windows_.Unload(twin_.prediction_window);
    windows_.Unload(twin_.search_window);
  }
  windows_.LoadTwin<CheckWindow, Form19, Form16>(game).ShowAt(check.place.left, check.place.top);
}

void PayoutList::OnPlaceTimer() {
  StorePlace(s_, twin_.game, LayoutSlot::kPayoutList, Top(), Left());
}

// An open list is unloaded with the game's prediction and search windows; a closed one beeps
// again, clears those two windows and opens at its stored place on the last draw. The hourglass
// pointer covers both paths.
void TogglePayoutList(MenuButtons& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const PayoutTwin& twin = TwinOf(game);
  // Like every button, it beeps first; opening the list beeps once more.
  menu.Window().App().Beep();
  menu.Window().SetPointer(forms::MousePointer::kHourglass);
  if (windows.Shown(twin.form_name)) {
    for (const char* name : {twin.form_name, twin.prediction_window, twin.search_window}) {
      windows.Unload(name);
    }
  } else {
    menu.Window().App().Beep();
    windows.Unload(twin.prediction_window);
    windows.Unload(twin.search_window);
    const Place place = placement::PayoutList(windows, s, game);
    PayoutList& list = windows.LoadTwin<PayoutList, Form4, Form10>(game);
    list.Move(place.left, place.top);
    list.ShowWithLastDraw();
  }
  menu.Window().SetPointer(forms::MousePointer::kDefault);
}

// Always Form10, the Numbers4 list, placed at the stored list's own place with its place timer
// started.
void OpenStoredPayoutList(MenuButtons& menu) {
  menu.Window().App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  PayoutList& list = windows.Load<Form10>();
  MoveTo(list, placement::StoredPayoutList(s));
  list.StartPlaceTimer();
  list.Show();
}

// The window manager's close runs the close button's path, leaving correction and stopping the
// timer.
void PayoutList::Form_CloseRequested() { OnCloseClicked(); }

}  // namespace kav34
