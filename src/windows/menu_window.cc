/*
 * The game menu of either game: the constructor lays out the buttons and the entry frame from a
 * MenuTwin and wires every handler, and all data lives in the shared state `s_`, read and written
 * per `twin_.game`. Clicking "入 力" starts entry mode: other windows are unloaded, and the disabled
 * enter button is the flag that InEntryMode reads. Enter in the payout box then stores each typed
 * draw through StoreDraw, and "入力終" writes the history file. DrawStored follows draws stored by
 * anything else and shows what the purchase ledger's check of them found.
 */
#include "windows/menu_window.h"

#include "core/datafiles.h"
#include "core/paths.h"
#include "core/text.h"
#include "entry/entry.h"
#include "windows/ledger_book.h"
#include "windows/menu_actions.h"
#include "windows/payout_window.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;
using forms::MousePointer;

// The Numbers3 menu, in MenuTwin's field order; the last six names go to the appearance, digit
// count, payout, search, prediction and pair buttons in that order.
const MenuTwin kForm2Twin = {
    GameKind::Numbers3,
    window_name::kMenu3,
    0xC0FFC0,
    5625,
    "Numbers3",
    "Ｎumbers３メニュー",
    500,
    "３桁当選番号入力",
    " ",
    "当選録 ",
    "   訂正後 Enter(CR)で登録",
    "最終当選記録日 ",
    "Command1",
    "Command4",
    "Command2",
    "Command9",
    "Command3",
    "Command5",
};
// The Numbers4 menu: the same layout with a wider window, a shorter timer interval and its own
// stored button names.
const MenuTwin kForm8Twin = {
    GameKind::Numbers4,
    window_name::kMenu4,
    0xFFFFC0,
    5850,
    "Numbers4",
    "Ｎumbers４メニュー",
    100,
    "４桁当選番号入力",
    "",
    "当選録日 ",
    "訂正後 Enter(CR)で登録",
    "最終当選録 ",
    "Command1",
    "Command5",
    "Command10",
    "Command9",
    "Command4",
    "Command2",
};

namespace {

// The plain background of the entry boxes; ResetBoxColours, LeaveCorrection and
// ShowNextDrawToEnter restore it after a correction has painted the boxes white.
constexpr forms::Colour kBoxBack = 0xFFFFC0;
constexpr forms::Colour kSuffixBack = 0xC0FFFF;
constexpr forms::Colour kLastDrawBack = 0xC0FFC0;

// Shared by the three entry boxes, the "00" suffix and the yen label, so they read as one line.
const forms::Font kBoxFont{"", 12, true};

// Why an entry is refused, shown beside its box.
constexpr char kDrawRule[] = "抽選回は 1 から 9999 までの数字で入力して下さい";
// The payout box holds hundreds of yen: CommitEntry stores the typed text with "00" appended.
constexpr char kPayoutRule[] = "配当金は百円単位の数字で入力して下さい (末尾の 00 は入力済み)";

// Storing draw `draw` after `count` draws leaves the draws between empty.
std::string GapQuestion(int count, int draw) {
  // Asked by ConfirmGap with the current Count(), only when CheckEntry reports a gap.
  return "第" + std::to_string(draw) + "回を登録すると、" + EmptyDrawsText(count, draw) +
         "が空のまま残ります。登録しますか?";
}
const forms::Font kTitleFont{"", 12, true};

constexpr char kLedgerLead[] = "購入記録: ";

// What the ledger's check of a batch of draws found: a hit on one draw
// with its first hit (and how many more), hits on several draws with every
// such draw and the sum; or how many purchases missed. A hit goes without
// the lead: its "当選" says enough, and the notice's strip is narrow.
std::string LedgerCheckText(const Ledger& ledger, const StoredDraws& stored,
                            const LedgerCheck& check) {
  // Formats a draw number as it appears in the notice, e.g. 120 gives 第120回.
  const auto at = [](int draw) { return "第" + std::to_string(draw) + "回"; };
  // With no hits, the text names the batch's only draw or its first and last draw, then how many
  // purchases were checked; draws {120,121,122} with 5 checked give "購入記録: 第120回-第122回 はずれ (5 件)".
  if (check.hits.empty()) {
    const std::string draws = stored.draws.size() == 1
                                  ? at(stored.draws.front())
                                  : at(stored.draws.front()) + "-" + at(stored.draws.back());
    return kLedgerLead + draws + " はずれ (" + std::to_string(check.checked) + " 件)";
  }
  const LedgerHit& first = check.hits.front();
  // The hits come in draw order.
  std::string draws;
  // Because the hits arrive in draw order, comparing each hit with the previous draw is enough to
  // list each draw once; several hits on one draw add one name.
  int last_draw = 0;
  // The sum is taken over every hit, whichever draw it falls on.
  long long sum = 0;
  bool theoretical = false;
  for (const LedgerHit& hit : check.hits) {
    if (hit.result.draw != last_draw) {
      draws += (draws.empty() ? "" : "・") + at(hit.result.draw);
      last_draw = hit.result.draw;
    }
    sum += hit.result.yen;
    theoretical = theoretical || hit.result.theoretical;
  }
  const std::string mark = theoretical ? "(理論値を含む)" : "";
  // The list differs from the first hit's draw only when the hits span more than one draw; hits on
  // 120 and 122 give "第120回・第122回 当選 計 …円 (n 件)".
  if (draws != at(first.result.draw)) {
    return draws + " 当選 計 " + FormatPattern(sum, "#,##0") + "円" + mark + " (" +
           std::to_string(check.hits.size()) + " 件)";
  }
  // All hits fall on one draw: the first hit's purchased number is found by its id; with no
  // matching purchase the number is left out, and with several the last one wins.
  std::string number;
  for (const Purchase& p : ledger.purchases) {
    if (p.id == first.id) number = p.number + " ";
  }
  std::string text = at(first.result.draw) + " " + number + HitKindName(first.result.kind) +
                     " 当選 " + FormatPattern(first.result.yen, "#,##0") + "円" +
                     (first.result.theoretical ? "(理論値)" : "");
  // The rest of the hits on the same draw are only counted.
  if (check.hits.size() > 1) text += " ほか " + std::to_string(check.hits.size() - 1) + " 件";
  return text;
}

// Every entry box sits on the same row of the frame, 600 down and 375 high.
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

// The row below the boxes repeats the last stored draw, its number and its payout.
void StyleLastDraw(forms::Label& label, int left, int width) {
  label.Move(left, 1080, width, 330);
  label.SetBorder(true);
  label.SetAlignment(Align::kCenter);
  label.SetForeColor(forms::kBlue);
  label.SetBackColor(kLastDrawBack);
  label.SetFont(forms::Font{"", 11, true});
}

// The caption row above the boxes, at the same left and width as the box below each caption.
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
      windows_(windows),
      s_(windows.State()),
      ui_{this, twin},
      twin_(twin) {
  // The game's digit count: it sets the number box's length and the payout box's size.
  const int d = Digits(twin.game);
  SetCaption(twin.caption);
  Resize(twin.width, 3255);
  SetBackColor(twin.back);

  ui_.title_label.SetCaption(twin.title);
  ui_.title_label.Move(1680, 60, 2400, 330);
  ui_.title_label.SetForeColor(forms::kRed);
  ui_.title_label.SetBackColor(twin.back);
  ui_.title_label.SetFont(kTitleFont);

  // Each button shows a picture; its name is the word the picture says.
  struct {
    forms::CommandButton* button;
    const char* picture;
    const char* name;
    void (*toggle)(MenuButtons&);
  } const buttons[] = {
      {&ui_.appearance_button, "menu.appearance", "出現表", ToggleAppearanceTable},
      {&ui_.digit_count_button, "menu.digitcount", "数字別", ToggleDigitCountTable},
      {&ui_.payout_button, "menu.payouts", "配当一覧", TogglePayoutList},
      {&ui_.search_button, "menu.search", "同番検索", ToggleSameNumberSearch},
      {&ui_.prediction_button, "menu.predict", "予想", TogglePrediction},
      {&ui_.pair_button, "menu.pairs", "２桁表", TogglePairCounts}};
  // Six buttons 480 apart from 240: the last one starts at 2640 and ends at 3045, inside the
  // 3255-high window.
  int top = 240;
  for (const auto& b : buttons) {
    b.button->Move(120, top, 1335, 405);
    b.button->SetPicture(b.picture);
    b.button->SetAccessibleName(b.name);
    // Each click captures its own toggle, so the entry-mode check in OnAnalysisButtonClicked
    // guards all six buttons.
    b.button->Click = [this, toggle = b.toggle] { OnAnalysisButtonClicked(toggle); };
    top += 480;
  }

  // The frame starts at 1680 and ends 120 short of the window's right edge; Numbers3 gives 5625 -
  // 1800 = 3825 wide.
  const int frame_width = twin.width - 1800;
  ui_.draw_range.Move(twin.width - 1800, 90, 1680, 300);
  ui_.draw_range.SetAlignment(Align::kRight);
  ui_.draw_range.SetBackColor(twin.back);
  ui_.draw_range.SetBorder(false);
  ui_.draw_range.SetAccessibleName("登録済みの抽選回");

  ui_.entry_frame.SetCaption(twin.frame_caption);
  ui_.entry_frame.Move(1680, 420, frame_width, 2700);
  ui_.entry_frame.SetBackColor(twin.back);

  StyleCaption(ui_.draw_caption, "抽選回", 120, 855, twin.back);
  StyleCaption(ui_.number_caption, "当番号", 1080, 855, twin.back);
  StyleCaption(ui_.payout_caption, "配当金", 2040, 1200, twin.back);
  // Room for one character more than the digits: 1095 for Numbers3 (d = 3) and 1335 for Numbers4,
  // matching the box's maximum length of d + 1.
  const int payout_width = 240 * (d + 1) + 135;
  StyleBox(ui_.draw_box, 120, 855, 4, Align::kCenter, " 抽番訂正 ");
  StyleBox(ui_.number_box, 1080, 855, d, Align::kCenter, "当選番号");
  StyleBox(ui_.payout_box, 2040, payout_width, d + 1, Align::kRight, "");
  // Each box is called by the caption above it.
  ui_.draw_box.SetAccessibleName(ui_.draw_caption.Caption());
  ui_.number_box.SetAccessibleName(ui_.number_caption.Caption());
  ui_.payout_box.SetAccessibleName(ui_.payout_caption.Caption() + " (百円単位)");
  ui_.payout_suffix.SetCaption("00");
  // The suffix follows the payout box directly, and the yen label follows the 330-wide suffix with
  // a 30 gap.
  ui_.payout_suffix.Move(2040 + payout_width, 600, 330, 375);
  ui_.payout_suffix.SetBackColor(kSuffixBack);
  ui_.payout_suffix.SetFont(kBoxFont);
  ui_.payout_suffix.SetAlignment(Align::kCenter);
  ui_.yen_label.SetCaption("円");
  ui_.yen_label.Move(2040 + payout_width + 360, 660, 300, 300);
  ui_.yen_label.SetBackColor(twin.back);
  ui_.yen_label.SetFont(kBoxFont);

  StyleLastDraw(ui_.last_draw, 120, 855);
  StyleLastDraw(ui_.last_number, 1080, 855);
  // The last payout spans both the box and the suffix, since it shows the whole amount in yen.
  StyleLastDraw(ui_.last_payout, 2040, payout_width + 330);
  // A placeholder: PrepareEntryFrame and EnterEntryMode replace it with a stamp line.
  ui_.entry_status.SetCaption("Label11");
  ui_.entry_status.Move(120, 1500, frame_width - 240, 300);
  ui_.entry_status.SetForeColor(forms::kBlue);
  ui_.entry_status.SetBackColor(twin.back);
  // In the frame's caption row, right of the caption: the only free strip
  // of the frame tall enough for a line of text.
  ui_.unsaved_mark.SetCaption(kUnsavedMark);
  ui_.unsaved_mark.Move(1560, 15, frame_width - 1680, 255);
  ui_.unsaved_mark.SetAlignment(Align::kRight);
  ui_.unsaved_mark.SetForeColor(forms::kRed);
  ui_.unsaved_mark.SetBackColor(twin.back);
  ui_.unsaved_mark.SetFont(forms::Font{"", 9, true});
  // Hidden until ShowSaveState finds the game unsaved.
  ui_.unsaved_mark.SetVisible(false);

  ui_.enter_button.SetCaption("入 力");
  ui_.enter_button.Move(120, 1980, 1095, 495);
  ui_.end_entry_button.SetCaption("入力終");
  ui_.end_entry_button.SetToolTip("DATA保存/END");
  ui_.end_entry_button.Move(1335, 1980, 1095, 495);
  ui_.cancel_button.SetCaption("取 消");
  ui_.cancel_button.Move(2550, 1980, 1095, 495);
  // The free band between the buttons and the frame's bottom edge.
  ui_.ledger_notice.Move(120, 2490, frame_width - 240, 195);
  ui_.ledger_notice.SetBackColor(twin.back);
  ui_.ledger_notice.SetFont(forms::Font{"", 9, true});
  // Shown only when DrawStored has text for it.
  ui_.ledger_notice.SetVisible(false);

  // The timer runs while the menu is at its stored place; EnterEntryMode stops it and EndEntry
  // restarts it.
  ui_.place_timer.SetInterval(twin.timer_ms);
  ui_.place_timer.SetEnabled(true);

  // Key 13 is Enter: in the draw box it loads that draw for correction, in the number box it
  // checks the number, and in the payout box it stores the entry.
  ui_.draw_box.KeyPress = [this](int& key) {
    if (key == 13) LoadCorrection();
  };
  ui_.draw_box.MouseDown = [this](int) { OnDrawBoxMouseDown(); };
  // Runs on every edit but acts only once the text reaches the game's digit count.
  ui_.number_box.Change = [this] { CheckWinningNumber(); };
  ui_.number_box.KeyPress = [this](int& key) {
    if (key == 13) WinningNumberEnter();
  };
  ui_.number_box.MouseDown = [this](int) { OnNumberBoxMouseDown(); };
  ui_.payout_box.KeyPress = [this](int& key) {
    if (key == 13) CommitEntry();
  };
  ui_.enter_button.Click = [this] { EnterEntryMode(); };
  ui_.end_entry_button.Click = [this] { EndEntry(); };
  ui_.cancel_button.Click = [this] { CancelEntry(); };
  ui_.ledger_notice.Click = [this] { OpenLedgerView(*this); };
  ui_.place_timer.Tick = [this] { OnPlaceTimer(); };
}

// Placed at 3400, below the 3255-high window, so only the keyboard reaches it.
Form8::Form8(Windows& w) : GameMenu(w, kForm8Twin), own_ui_{this} {
  own_ui_.stored_payout_button.SetCaption("配 当 金");
  own_ui_.stored_payout_button.Move(120, 3400, 1335, 405);  // below the visible area
  own_ui_.stored_payout_button.Click = [this] { OpenStoredPayoutList(*this); };
}

// Returns whichever of the two menus belongs to `game`; CloseAsMenuButton checks the result for
// null.
GameMenu* FindMenu(const Windows& windows, GameKind game) {
  return windows.FindTwin<GameMenu, Form2, Form8>(game);
}

void GameMenu::Form_Load() { ChooseDataFolder(s_); }

int GameMenu::Count() const { return s_.Game(twin_.game).Count; }

// A reference into the settings, so EndEntry's assignment changes the stored stamp itself.
std::string& GameMenu::StampLine() { return s_.Settings.Game(twin_.game).EntryStamp; }

// Set by a valid number and by each stored entry; EnterEntryMode clears it, and EndEntry saves
// when it or Unsaved is set.
void GameMenu::SetDirty() { s_.Game(twin_.game).Dirty = true; }

void GameMenu::ResetBoxColours() {
  ui_.payout_box.SetVisible(true);
  ui_.payout_suffix.SetVisible(true);
  ui_.payout_suffix.SetBackColor(kSuffixBack);
  for (forms::TextBox* box : EntryBoxes()) box->SetBackColor(kBoxBack);
}

// Shown in red on the status line and logged as well, so the message outlives the next status
// change.
void GameMenu::ShowFailure(const std::string& message) {
  ui_.entry_status.SetForeColor(forms::kRed);
  ui_.entry_status.SetCaption(message);
  windows_.LogFault(message);
}

void GameMenu::Refuse(forms::TextBox& box, const std::string& why) { App().ShowBalloon(box, why); }

// AskYesNo is modal, which is why the menu may already be hidden when it returns.
bool GameMenu::ConfirmGap(int draw) {
  const bool yes = App().AskYesNo(*this, GapQuestion(Count(), draw));
  // The program may have closed the menu meanwhile (the session ended):
  // nothing is stored after its save.
  return yes && Visible();
}

std::string GameMenu::NumberRule() const {
  return "当選番号は" + std::to_string(Digits(twin_.game)) + "桁の数字で入力して下さい";
}

void GameMenu::ShowStatus(EntryStatus status) {
  switch (status) {
    // Leaves whatever the status line already shows.
    case EntryStatus::kKeep:
      return;
    case EntryStatus::kRecordStamp:
      ui_.entry_status.SetForeColor(forms::kBlue);
      ui_.entry_status.SetCaption(kEntryRecordPrefix + StampLine());
      return;
    case EntryStatus::kClosingStamp:
      ui_.entry_status.SetForeColor(forms::kBlue);
      ui_.entry_status.SetCaption(twin_.closing_status + StampLine());
      return;
  }
}

// The payout list loads a stored draw: white boxes with red text mark the correction, and the
// payout shows in hundreds, so a stored "20000" appears as "200".
void GameMenu::LoadDrawForCorrection(int draw) {
  ui_.entry_status.SetCaption(twin_.correction_status);
  ui_.entry_status.SetForeColor(forms::kRed);
  for (forms::TextBox* box : EntryBoxes()) {
    box->SetBackColor(forms::kWhite);
    box->SetForeColor(forms::kRed);
  }
  ui_.draw_box.SetText(FormatPattern(draw, "000#"));
  ui_.number_box.SetText(std::string(s_.Game(twin_.game).Numbers.at(draw)));
  // The box takes hundreds of yen, as the user types a payout.
  const std::string_view payout = s_.Game(twin_.game).Payouts.at(draw);
  ui_.payout_box.SetText(kav34::Left(payout, Len(payout) - 2));
  ui_.payout_box.SetSelStart(Len(ui_.payout_box.GetText()));
  ui_.payout_box.SetFocus();
  // On Numbers4 the save button is hidden while a correction is loaded.
  if (twin_.game == GameKind::Numbers4) ui_.end_entry_button.SetVisible(false);
}

// Clears the boxes back to blue text and proposes the next draw, Count() + 1, without zero
// padding.
void GameMenu::LeaveCorrection(EntryStatus status) {
  for (forms::TextBox* box : EntryBoxes()) {
    box->SetText("");
    box->SetBackColor(kBoxBack);
    box->SetForeColor(forms::kBlue);
  }
  ui_.draw_box.SetText(DecimalText(Count() + 1));
  ShowStatus(status);
  ui_.end_entry_button.SetVisible(false);
}

void GameMenu::ShowNextDrawToEnter(bool blue_draw_box, EntryStatus status) {
  for (forms::TextBox* box : EntryBoxes()) {
    box->SetText("");
    box->SetBackColor(kBoxBack);
  }
  ui_.payout_box.SetVisible(true);
  // Unlike LeaveCorrection, this proposes the next draw zero-padded by the "000#" pattern.
  ui_.draw_box.SetText(FormatPattern(Count() + 1, "000#"));
  ui_.payout_suffix.SetVisible(true);
  ui_.payout_suffix.SetBackColor(kSuffixBack);
  if (blue_draw_box) ui_.draw_box.SetForeColor(forms::kBlue);
  ShowStatus(status);
}

void GameMenu::OnAnalysisButtonClicked(void (*toggle)(MenuButtons&)) {
  // In entry mode the analysis windows stay closed.
  if (InEntryMode()) {
    App().Beep();
    return;
  }
  toggle(*this);
}

// The proposal moves on only if the box is empty or still holds the old default count_before + 1:
// with count_before 100 and "101" in the box, a rise to 103 draws shows "104", while a typed "50"
// is kept.
void GameMenu::FollowAddedDraws(int count_before) {
  const std::string proposed = ui_.draw_box.GetText();
  if (proposed.empty() || (IsAsciiDigits(proposed) && NumericValue(proposed) == count_before + 1)) {
    ui_.draw_box.SetText(DecimalText(Count() + 1));
  }
  for (forms::Label* label : LastDrawLabels()) label->SetCaption("");
  ShowLastDraw();
  ShowDrawRange();
}

void GameMenu::ShowDrawRange() {
  ui_.draw_range.SetText(std::string(twin_.draw_range_lead) + "1" + " -" + CountForm(Count()) +
                         " 回");
}

void GameMenu::DrawStored(const StoredDraws& stored) {
  // Every menu hears every store; only its own game's draws concern it.
  if (stored.game != twin_.game) return;
  // first_added - 1 is the count before the batch. While storing_ is set, CommitEntry lays out the
  // frame itself and this follow is skipped.
  if (stored.Added() && !storing_) FollowAddedDraws(stored.first_added - 1);
  LedgerBook& book = windows_.Book();
  const LedgerCheck& check = book.LastCheck();
  forms::Label& notice = ui_.ledger_notice;
  std::string text;
  const bool fault = !book.Error().empty();
  if (fault) {
    text = std::string(kLedgerLead) + "照合しません: " + book.Error();
  } else if (check.checked > 0) {
    text = LedgerCheckText(book.Get(), stored, check);
  }
  // A hit shows whole (in a smaller face when it must, whole as the
  // tooltip); a fault may name a long path and keeps its start and end.
  notice.SetElidesMiddle(fault);
  notice.SetWordWrap(!fault);
  // Red for a fault or any hit, blue for a batch that missed.
  notice.SetForeColor(fault || !check.hits.empty() ? forms::kRed : forms::kBlue);
  notice.SetToolTip(text);
  notice.SetCaption(text);
  notice.SetVisible(!text.empty());
  if (fault) windows_.LogFault(text);
}

void GameMenu::ShowLastDraw() {
  const int count = Count();
  ui_.last_draw.SetCaption(DecimalText(count));
  ui_.last_number.SetCaption(std::string(s_.Game(twin_.game).Numbers.at(count)));
  std::string payout = FormatPayout(twin_.game, s_.Game(twin_.game).Payouts.at(count));
  // If FormatPayout gives nothing, the label keeps its previous caption.
  if (!payout.empty()) ui_.last_payout.SetCaption(payout);
}

void GameMenu::ShowSaveState() { ui_.unsaved_mark.SetVisible(s_.Game(twin_.game).Unsaved); }

void GameMenu::PrepareEntryFrame() {
  // Proposes the next draw and puts the cursor in the number box, the first field a user types.
  ui_.draw_box.SetText(DecimalText(Count() + 1));
  ui_.number_box.SetText("");
  ui_.payout_box.SetText("");
  ShowLastDraw();
  ui_.entry_status.SetCaption(kLastEntryPrefix + StampLine());
  ShowSaveState();
  ShowDrawRange();
  ui_.number_box.SetFocus();
}

void GameMenu::CheckWinningNumber() {
  const int d = Digits(twin_.game);
  // Example for Numbers4: "12a4" is refused and cleared at its fourth character, while "1234"
  // moves the cursor to the end of the payout box.
  if (Len(ui_.number_box.GetText()) != d) return;
  App().Beep();
  if (IsDigitText(ui_.number_box.GetText(), d)) {
    SetDirty();
    ui_.payout_box.SetSelStart(Len(ui_.payout_box.GetText()));
    ui_.payout_box.SetFocus();
  } else {
    ui_.number_box.SetText("");
    Refuse(ui_.number_box, NumberRule());
  }
}

void GameMenu::WinningNumberEnter() {
  // Enter checks the number at any length, so a short number is refused here too.
  App().Beep();
  if (IsDigitText(ui_.number_box.GetText(), Digits(twin_.game))) {
    SetDirty();
    ui_.payout_box.SetSelStart(Len(ui_.payout_box.GetText()));
    ui_.payout_box.SetFocus();
  } else {
    ui_.number_box.SetText("");
    ui_.number_box.SetFocus();
    Refuse(ui_.number_box, NumberRule());
  }
}

void GameMenu::LoadCorrection() {
  App().Beep();
  // Here d is the typed draw number, not the digit count.
  const int d = NumericValue(ui_.draw_box.GetText());
  // No draw 0, none beyond what the draw box can hold.
  if (!IsDrawNumber(d)) {
    ui_.draw_box.SetText("");
    ui_.draw_box.SetFocus();
    Refuse(ui_.draw_box, kDrawRule);
    return;
  }
  for (forms::TextBox* box : EntryBoxes()) box->SetForeColor(forms::kRed);
  // Grows the stored arrays up to draw d before the unchecked [] reads below.
  EnsureDrawCapacity(s_, twin_.game, d);
  ui_.number_box.SetText(std::string(s_.Game(twin_.game).Numbers[d]));
  const std::string_view payout = s_.Game(twin_.game).Payouts[d];
  // The stored payout without its last two characters, the hundreds the box takes.
  ui_.payout_box.SetText(kav34::Left(payout, Len(payout) - 2));
  ui_.payout_box.SetSelStart(Len(ui_.payout_box.GetText()));
  ui_.payout_box.SetFocus();
}

void GameMenu::CommitEntry() {
  App().Beep();
  SetPointer(MousePointer::kHourglass);
  const std::string t1 = ui_.draw_box.GetText(), t2 = ui_.number_box.GetText(),
                    t3 = ui_.payout_box.GetText();
  const int n = NumericValue(t1);
  // Every check runs first; the chain below reports only the first problem, in the order empty
  // draw, empty number, payout, draw range, number, gap.
  const EntryProblems problems = CheckEntry(s_.Game(twin_.game), n, t2, t3);
  if (t1.empty()) {
    ui_.draw_box.SetFocus();
    Refuse(ui_.draw_box, kDrawRule);
  } else if (t2.empty()) {
    // An empty number also restores the proposed draw.
    ui_.draw_box.SetText(DecimalText(Count() + 1));
    ui_.number_box.SetFocus();
    Refuse(ui_.number_box, NumberRule());
  } else if (problems.payout) {
    // Only digits make a payout: anything else could not be stored safely.
    ui_.payout_box.SetText("");
    ui_.payout_box.SetFocus();
    Refuse(ui_.payout_box, kPayoutRule);
  } else if (problems.draw_range) {
    ui_.draw_box.SetText("");
    ui_.draw_box.SetFocus();
    Refuse(ui_.draw_box, kDrawRule);
  } else if (problems.number) {
    // A short number can reach here by a mouse move into the payout box.
    ui_.number_box.SetText("");
    ui_.number_box.SetFocus();
    Refuse(ui_.number_box, NumberRule());
  } else if (problems.gap && !ConfirmGap(n)) {
    // A mistyped draw number would leave draws empty that no window can
    // remove: stored only when the user says so.
    ui_.draw_box.SetFocus();
    ui_.draw_box.SetSelStart(0);
    ui_.draw_box.SetSelLength(Len(t1));
  } else if (n <= Count()) {
    SetDirty();
    // A failed write leaves the corrected draw in memory only.
    storing_ = true;
    const Status saved = StoreDraw(s_, twin_.game, n, t2, t3, App().GetClock().Now(), false);
    storing_ = false;
    ResetBoxColours();
    if (twin_.game == GameKind::Numbers3) {
      ui_.draw_box.SetForeColor(forms::kBlue);
    } else {
      for (forms::TextBox* box : EntryBoxes()) box->SetForeColor(forms::kBlack);
    }
    for (forms::TextBox* box : EntryBoxes()) box->SetText("");
    ui_.last_draw.SetCaption(t1);
    ui_.last_number.SetCaption(t2);
    std::string payout = FormatPayout(twin_.game, t3 + "00");
    // Falls back to the raw amount when FormatPayout returns nothing.
    ui_.last_payout.SetCaption(payout.empty() ? t3 + "00" : payout);
    ui_.draw_box.SetText(DecimalText(Count() + 1));
    if (!saved.ok()) ShowFailure(saved.message());
    ui_.number_box.SetFocus();
  } else {
    SetDirty();
    // Kept in memory (and marked unsaved) until 入力終.
    storing_ = true;
    (void)StoreDraw(s_, twin_.game, n, t2, t3, App().GetClock().Now(), false);
    storing_ = false;
    for (forms::TextBox* box : EntryBoxes()) box->SetText("");
    for (forms::Label* label : LastDrawLabels()) label->SetCaption("");
    ui_.last_draw.SetCaption(t1);
    ui_.last_number.SetCaption(t2);
    ui_.draw_box.SetText(DecimalText(Count() + 1));
    ui_.last_payout.SetCaption(FormatPayout(twin_.game, t3 + "00"));
    // The status line starts with the twin's new-draw prefix, which is why the unsaved mark is
    // needed.
    ui_.entry_status.SetCaption(twin_.new_draw_prefix + StampLine());
    ui_.number_box.SetFocus();
  }
  ShowSaveState();
  SetPointer(MousePointer::kDefault);
}

void GameMenu::EnterEntryMode() {
  App().Beep();
  // Only the main window and this menu stay loaded, which keeps the analysis windows closed during
  // entry.
  windows_.UnloadAllExcept({window_name::kMain, Name()});
  // Dirty starts afresh, so EndEntry also checks Unsaved for draws entered before this.
  s_.Game(twin_.game).Dirty = false;
  if (forms::Form* main = windows_.FindByName(window_name::kMain)) {
    MoveTo(*this, placement::MenuInEntryMode(*main));
    if (twin_.game == GameKind::Numbers3) SetWidth(main->Width());
  }
  ui_.place_timer.SetEnabled(false);
  ResetBoxColours();
  for (forms::TextBox* box : EntryBoxes()) {
    box->SetForeColor(forms::kBlack);
    box->SetText("");
  }
  for (forms::Label* label : LastDrawLabels()) label->SetCaption("");
  ShowLastDraw();
  ui_.draw_box.SetText(DecimalText(Count() + 1));
  ui_.entry_status.SetCaption(kEntryRecordPrefix + StampLine());
  // A disabled enter button is exactly what InEntryMode reports.
  ui_.enter_button.SetEnabled(false);
  ui_.end_entry_button.SetVisible(true);
  Show();
  ui_.number_box.SetFocus();
  App().SetGlobalPointer(MousePointer::kDefault);
}

void GameMenu::EndEntry() {
  App().Beep();
  // Ending entry is refused while a number is half typed; the beep is the only sign.
  if (!ui_.number_box.GetText().empty()) return;
  MoveTo(*this, placement::StoredMenu(s_, twin_.game));
  Show();
  ui_.place_timer.SetEnabled(true);
  for (forms::Label* label : LastDrawLabels()) label->SetCaption("");
  ShowLastDraw();
  ShowStatus(EntryStatus::kRecordStamp);
  StampLine() = EntryStamp(App().GetClock().Now());
  for (forms::TextBox* box : EntryBoxes()) box->SetText("");
  ui_.draw_box.SetText(DecimalText(Count() + 1));
  ui_.enter_button.SetEnabled(true);
  ui_.number_box.SetFocus();
  // Reopening the menu clears the dirty flag; draws entered before that
  // are still to be written.
  if (s_.Game(twin_.game).Dirty || s_.Game(twin_.game).Unsaved) {
    Status saved = SaveHistoryAndSettings(s_, twin_.game);
    // Unsaved stays set only when the write failed, so a later EndEntry tries again.
    s_.Game(twin_.game).Unsaved = !saved.ok();
    if (!saved.ok()) ShowFailure(saved.message());
  }
  ShowSaveState();
}

void GameMenu::CancelEntry() {
  App().Beep();
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  // Numbers3 always resets the frame; Numbers4 resets it only when a number was typed.
  if (numbers3 || !ui_.number_box.GetText().empty()) {
    for (forms::TextBox* box : EntryBoxes()) box->SetText("");
    ResetBoxColours();
    if (numbers3) App().SetGlobalPointer(MousePointer::kDefault);
    for (forms::Label* label : LastDrawLabels()) label->SetCaption("");
    const int count = Count();
    ui_.last_draw.SetCaption(DecimalText(count));
    ui_.last_number.SetCaption(std::string(s_.Game(twin_.game).Numbers.at(count)));
    ui_.last_payout.SetCaption(
        FormatPayout(twin_.game, DecimalText(NumericValue(s_.Game(twin_.game).Payouts.at(count)))));
    ui_.draw_box.SetForeColor(forms::kBlack);
    ui_.draw_box.SetText(FormatPattern(count + 1, "000#"));
    ShowStatus(EntryStatus::kRecordStamp);
  }
  // An open payout list is pointed back at the last stored draw.
  if (PayoutList* list = FindPayoutList(windows_, twin_.game)) {
    list->ShowSearchDraw(FormatPattern(Count(), "000#"));
  }
  ui_.number_box.SetFocus();
}

void GameMenu::OnDrawBoxMouseDown() {
  if (twin_.game == GameKind::Numbers4) App().Beep();
  // A click in the draw box empties all three boxes for a new draw number.
  for (forms::TextBox* box : EntryBoxes()) box->SetText("");
  ui_.draw_box.SetFocus();
}

void GameMenu::OnNumberBoxMouseDown() {
  // On Numbers3 an emptied draw box gets the next draw back when the number box is clicked.
  if (twin_.game == GameKind::Numbers3 && ui_.draw_box.GetText().empty()) {
    ui_.draw_box.SetText(DecimalText(Count() + 1));
  }
}

// Stores the menu's top and left in its layout slot on each tick while it is at its stored place.
void GameMenu::OnPlaceTimer() { StorePlace(s_, twin_.game, LayoutSlot::kMenu, Top(), Left()); }

// The window manager's close acts as the game button on the main window.
void GameMenu::Form_CloseRequested() { OpenGameMenuOfMain(windows_, twin_.game); }

void CloseAsMenuButton(Windows& windows, forms::Form& window, GameKind game,
                       void (*toggle)(MenuButtons&)) {
  // A loaded menu outside entry mode closes the window through its own toggle; otherwise the
  // window is unloaded by name.
  if (GameMenu* menu = FindMenu(windows, game); menu != nullptr && !menu->InEntryMode()) {
    toggle(*menu);
  } else {
    windows.Unload(window.Name());
  }
}

}  // namespace kav34
