#include "windows/check_window.h"

#include <cstdio>
#include <vector>

#include "core/text.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

const CheckTwin kForm19Twin = {
    GameKind::Numbers3,
    "Form19",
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
    "Form4",
};

const CheckTwin kForm16Twin = {
    GameKind::Numbers4,
    "Form16",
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
    "Form10",
};

namespace {

constexpr forms::Colour kDarkBlue = 0xC00000;
constexpr forms::Colour kLightYellow = 0xC0FFFF;
constexpr int kRowTops[kCheckRows] = {1560, 1920, 2280, 2640, 3000};
constexpr int kFirstBoxLeft = 960;
constexpr int kBoxStep = 480;
constexpr const char* kOptionCaptions[] = {"ストレ-ト", "ボックス", "セット", "ミニ"};

const forms::Font kBoxFont{"", 12, true};

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The date as the Japanese short date form, 2026/08/22.
std::string ShortDate(const DateTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", t.year, t.month, t.day);
  return buffer;
}

}  // namespace

CheckWindow::CheckWindow(Windows& windows, const CheckTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      Label1(this, "Label1"),
      Frame1(this, "Frame1"),
      Heading(this, twin.heading_name, &Frame1),
      DateLabel(this, twin.date_name, &Frame1),
      DrawBox(this, twin.draw_box_name, &Frame1),
      WinningNumber(this, twin.winning_name, &Frame1),
      Command1(this, "Command1", &Frame1),
      ColumnHeading(this, twin.column_heading_name, &Frame1),
      Command3(this, "Command3", &Frame1),
      Command2(this, "Command2", &Frame1),
      Note(this, twin.note_name),
      Timer1(this, "Timer1"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  const int d = Digits();
  SetCaption("当選確認");
  Resize(twin.width, 5760);
  SetBackColor(twin.back);

  Label1.SetCaption(twin.title);
  Label1.Move(twin.title_left, 120, 3000, 375);
  Label1.SetBackColor(twin.back);
  Label1.SetForeColor(forms::kBlue);
  Label1.SetFont(forms::Font{"", 12, true, true});

  Frame1.SetCaption("購入番号");
  Frame1.Move(120, 600, twin.frame_width, 4695);
  Frame1.SetBackColor(twin.frame_back);

  Heading.SetCaption(twin.heading);
  Heading.Move(120, 360, twin.date_left - 240, 240);
  Heading.SetBackColor(twin.frame_back);
  DateLabel.SetCaption(kDateLabelDesign);
  DateLabel.Move(twin.date_left, 240, 1335, 255);
  DateLabel.SetAlignment(Align::kCenter);
  DateLabel.SetForeColor(forms::kRed);
  DateLabel.SetBackColor(twin.frame_back);

  DrawBox.Move(120, 600, 855, 375);
  DrawBox.SetAlignment(Align::kCenter);
  DrawBox.SetMaxLength(4);
  DrawBox.SetToolTip("抽選番号");
  DrawBox.SetForeColor(forms::kWhite);
  DrawBox.SetBackColor(kDarkBlue);
  DrawBox.SetFont(kBoxFont);
  DrawBox.SetBorder(true);
  WinningNumber.SetCaption(twin.winning_design);
  WinningNumber.Move(twin.winning_left, 600, twin.winning_width, 375);
  WinningNumber.SetAlignment(Align::kCenter);
  WinningNumber.SetForeColor(forms::kWhite);
  WinningNumber.SetBackColor(kDarkBlue);
  WinningNumber.SetBorder(true);
  WinningNumber.SetFont(kBoxFont);
  Command1.Move(twin.check_left, 600, 855, 375);
  Command1.SetPicture("確認");

  ColumnHeading.SetCaption(twin.column_heading);
  ColumnHeading.Move(120, 1320, twin.frame_width - 240, 240);
  ColumnHeading.SetBackColor(twin.frame_back);

  for (int r = 0; r < kCheckRows; ++r) {
    forms::Label& number =
        RowNumbers.emplace_back(this, Numbered("Label", twin.first_row_label + r), &Frame1);
    number.SetCaption(std::to_string(r + 1));
    number.Move(240, kRowTops[r], 375, 375);
    number.SetAlignment(Align::kCenter);
    number.SetBackColor(twin.frame_back);
    number.SetFont(kBoxFont);
  }
  for (int i = 0; i < kCheckRows * d; ++i) {
    forms::TextBox& box =
        Boxes.emplace_back(this, Numbered("Text", twin.first_digit_box + i), &Frame1);
    box.Move(kFirstBoxLeft + (i % d) * kBoxStep, kRowTops[i / d], 375, 375);
    box.SetAlignment(Align::kCenter);
    box.SetMaxLength(1);
    box.SetForeColor(forms::kBlue);
    box.SetBackColor(kLightYellow);
    box.SetFont(kBoxFont);
    box.SetBorder(true);
    box.MouseDown = [this, i](int) { DigitBox_MouseDown(i); };
    box.KeyPress = [this, i](int& key) { DigitBox_KeyPress(i, key); };
  }
  for (int r = 0; r < kCheckRows; ++r) {
    forms::Label& result =
        Results.emplace_back(this, Numbered("Label", twin.first_result_label + r), &Frame1);
    result.Move(twin.result_left, kRowTops[r], 1335, 375);
    result.SetForeColor(forms::kRed);
    result.SetBackColor(kLightYellow);
    result.SetBorder(true);
    result.SetFont(forms::Font{"", 11, true});
  }
  for (int k = 0; k < 4 && twin.option_lefts[k] > 0; ++k) {
    forms::OptionButton& option = Options.emplace_back(this, Numbered("Option", k + 1), &Frame1);
    const int next = k + 1 < 4 && twin.option_lefts[k + 1] > 0 ? twin.option_lefts[k + 1]
                                                               : twin.frame_width - 120;
    option.SetCaption(kOptionCaptions[k]);
    option.Move(twin.option_lefts[k], 3480, next - twin.option_lefts[k] - 60, 375);
    option.SetForeColor(forms::kRed);
    option.SetBackColor(twin.frame_back);
    option.Click = [this, k] { Option_Click(k); };
  }
  Options.front().InitValue(true);

  Command3.Move(twin.clear_left, 4080, twin.close_width, 375);
  Command3.SetPicture("クリア");
  Command2.Move(twin.close_left, 4080, twin.close_width, 375);
  Command2.SetPicture("CLS");

  Note.SetCaption(twin.note);
  Note.Move(240, 5520, twin.width - 360, 240);
  Note.SetBackColor(twin.back);

  Timer1.SetInterval(500);
  Timer1.SetEnabled(false);  // the payout list starts it after placing the window

  DrawBox.KeyPress = [this](int& key) { DrawBox_KeyPress(key); };
  DrawBox.MouseDown = [this](int) { DrawBox_MouseDown(); };
  Command1.Click = [this] { Command1_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
}

Form19::Form19(Windows& w) : CheckWindow(w, kForm19Twin), Label3(this, "Label3", &Frame1) {
  Label3.SetCaption("　購入番号");
  Label3.Move(1200, 1080, 1455, 240);
  Label3.SetBackColor(Twin().frame_back);
}

Form16::Form16(Windows& w) : CheckWindow(w, kForm16Twin), Text21(this, "Text21", &Frame1) {
  Text21.SetText("　購入番号");
  Text21.Move(1200, 1080, 1455, 240);
  Text21.SetBorder(false);
  Text21.SetBackColor(Twin().frame_back);
}

CheckWindow* FindCheckWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<CheckWindow, Form19, Form16>(game);
}

int CheckWindow::Digits() const { return kav34::Digits(twin_.game); }

forms::TextBox& CheckWindow::Box(int row, int column) {
  return Boxes.at((row - 1) * Digits() + column - 1);
}

forms::Label& CheckWindow::Result(int row) { return Results.at(row - 1); }

forms::OptionButton& CheckWindow::Option(BetType bet) {
  return Options.at(static_cast<size_t>(bet));
}

int CheckWindow::ValidDraw() const {
  const int v = NumericValue(DrawBox.GetText());
  if (v < 1 || v > Count(s_, twin_.game)) return 0;
  // A skipped draw has no winning number to check against: every row would
  // read as a loss even when the ticket won.
  const std::string& number = Numbers(s_, twin_.game).at(v);
  if (Len(number) != Digits() || !IsAsciiDigits(number)) return 0;
  return v;
}

BetType CheckWindow::SelectedBet() const {
  for (size_t k = 0; k < Options.size(); ++k) {
    if (Options[k].Value()) return kBetOrder[k];
  }
  return BetType::Straight;
}

void CheckWindow::SetResults(const std::string& text) {
  for (forms::Label& result : Results) result.SetCaption(text);
}

void CheckWindow::FocusCommand() {
  // Nothing can be typed into a hidden button; the clear button stays reachable.
  if (Command1.Visible()) {
    Command1.SetFocus();
  } else {
    Command3.SetFocus();
  }
}

void CheckWindow::TakeDraw(int draw) {
  DrawBox.SetText(FormatPattern(draw, "000#"));
  WinningNumber.SetCaption(Numbers(s_, twin_.game).at(draw));
  Box(1, 1).SetFocus();
}

void CheckWindow::DrawBox_KeyPress(int& key) {
  if (key != 13) return;
  const int v = ValidDraw();
  if (v == 0) {
    DrawBox.SetText("");
    DrawBox.SetFocus();
    return;
  }
  DrawBox.SetText(FormatPattern(v, "000#"));
  std::string spaced;
  for (char32_t digit : CodePoints(Numbers(s_, twin_.game)[v])) spaced += " " + Utf8(digit);
  WinningNumber.SetCaption(spaced);
  Box(1, 1).SetFocus();
  DateLabel.SetCaption(ShortDate(App().GetClock().Now()));
  Command1.SetVisible(true);
}

void CheckWindow::DrawBox_MouseDown() {
  for (forms::TextBox& box : Boxes) box.SetText("");
  DrawBox.SetText("");
  WinningNumber.SetCaption("");
  SetResults(" ");
  Options.front().SetValue(true);
  DrawBox.SetFocus();
  Command1.SetVisible(false);
}

void CheckWindow::DigitBox_MouseDown(int index) { Boxes[index].SetText(""); }

void CheckWindow::DigitBox_KeyPress(int index, int& key) {
  if (key != 13) return;
  forms::TextBox& box = Boxes[index];
  const int v = NumericValue(box.GetText());
  if (v < 0 || v > 9) {
    box.SetText("");
    box.SetFocus();
    return;
  }
  if (index + 1 < static_cast<int>(Boxes.size())) {
    forms::TextBox& next = Boxes[index + 1];
    next.SetText("");
    next.SetFocus();
  } else {
    FocusCommand();
  }
}

void CheckWindow::Option_Click(int) {
  App().Beep();
  SetResults("");
  FocusCommand();
}

void CheckWindow::Command1_Click() {
  App().Beep();
  const int v = ValidDraw();
  if (v == 0) {
    DrawBox.SetText("");
    DrawBox.SetFocus();
    return;
  }
  DrawBox.SetText(FormatPattern(v, twin_.after_check_pattern));
  const std::string& winning = Numbers(s_, twin_.game)[v];
  const int d = Digits();
  std::vector<BoughtRow> rows(kCheckRows, BoughtRow(d));
  for (int i = 0; i < kCheckRows * d; ++i) rows[i / d][i % d] = Boxes[i].GetText();
  const std::vector<CheckOutcome> outcomes = CheckRows(twin_.game, SelectedBet(), winning, rows);
  for (size_t r = 0; r < outcomes.size(); ++r) {
    if (outcomes[r].IsEmptyRow()) {
      Box(static_cast<int>(r) + 1, 1).SetFocus();
      return;
    }
    Results[r].SetCaption(outcomes[r].Text());
  }
}

void CheckWindow::Command3_Click() {
  App().Beep();
  for (forms::TextBox& box : Boxes) box.SetText("");
  SetResults(" ");
  Options.front().SetValue(true);
  Box(1, 1).SetFocus();
}

void CheckWindow::Command2_Click() {
  App().Beep();
  windows_.Unload(Name());
  // The next saved place is beside the payout list, where the list's
  // winning-check button opens the window again.
  if (forms::Form* list = windows_.FindByName(twin_.payout_list_name)) {
    StorePlace(s_, twin_.game, twin_.layout_slot, list->Top(), list->Left() + list->Width() + 150);
  }
}

void CheckWindow::Timer1_Timer() { StorePlace(s_, twin_.game, twin_.layout_slot, Top(), Left()); }

}  // namespace kav34
