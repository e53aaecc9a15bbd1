#include "windows/pair_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/appearance_window.h"
#include "windows/digit_count_window.h"
#include "windows/main_window.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/window_style.h"
#include "windows/windows.h"

namespace kav34 {

const PairTwin kForm7Twin = {GameKind::Numbers3, "Form7",  0xC0FFC0, "Label7",
                             "Label6",           6240,     2295,     false,
                             "Frame2",           "Frame1", 2880};
const PairTwin kForm13Twin = {GameKind::Numbers4, "Form13", 0xFFFFC0, "Label6",
                              "Label7",           6120,     2415,     true,
                              "Frame1",           "Frame2", 2760};

namespace {

constexpr char kTitle[] = "２桁出現回数";
constexpr char kSumCaption[] = "合計";
constexpr char kColumnTotal[] = "縦合計";
constexpr char kRangePrefix[] = "検索範囲 ";
constexpr char kRangeTo[] = " ～ ";
constexpr char kOptionFrameCaption[] = "検索数";
constexpr char kUpperCaption[] = "上２桁";
constexpr char kLowerCaption[] = "下２桁";
constexpr char kMiddleCaption[] = "中２桁";
constexpr char kMiddleButton[] = "中";
constexpr char kLowerButton[] = "下";
constexpr const char* kOptionCaptions[] = {"100", "300", "500", "1000", "3000", "END"};
constexpr forms::Colour kMiddleButtonBack = 0xFF8080;
// A middle recount leaves this in ShownStartMarker: "中" stays without
// effect until "下" has put a start draw there again.
constexpr char kMiddleShown[] = "0";
// Slot of the window's place in the game's layout.

const forms::Font kLabelFont{"", 9, false, false, true};
const forms::Font kCountFont{"", 9, true, false, true};

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

PairWindow::PairWindow(Windows& windows, const PairTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      Label3(this, "Label3"),
      Label4(this, "Label4"),
      SumLabel(this, twin.sum_label_name),
      ReadoutLabel(this, twin.readout_label_name),
      Text1(this, "Text1"),
      UpperFrame(this, twin.upper_frame_name),
      Frame3(this, "Frame3"),
      OptionFrame(this, twin.option_frame_name),
      Option1(this, "Option1", &OptionFrame),
      Option2(this, "Option2", &OptionFrame),
      Option3(this, "Option3", &OptionFrame),
      Option4(this, "Option4", &OptionFrame),
      Option5(this, "Option5", &OptionFrame),
      Option6(this, "Option6", &OptionFrame),
      Command1(this, "Command1"),
      Timer1(this, "Timer1"),
      Timer2(this, "Timer2"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  const bool numbers3 = twin.game == GameKind::Numbers3;
  SetCaption(kTitle);
  Resize(8760, 5760);
  SetBackColor(twin.back);

  StyleTitle(Label3, kTitle, 3720, 120, 2295, 375, twin.back);
  StyleGameName(Label4, twin.game, 120, 0, 1335, twin.back);
  SumLabel.SetCaption(kSumCaption);
  SumLabel.Move(1480, 280, 435, 255);
  SumLabel.SetBackColor(twin.back);
  ReadoutLabel.SetCaption(numbers3 ? "" : kColumnTotal);
  ReadoutLabel.Move(1920, 240, 1215, 255);
  ReadoutLabel.SetBorder(true);
  ReadoutLabel.SetAlignment(forms::Align::kCenter);
  ReadoutLabel.SetBackColor(twin.back);
  Text1.SetText("Text1");
  // Taller than designed and raised to keep clear of the frame below: the
  // range text needs more height in this font than the box had.
  Text1.Move(twin.range_text_left, 150, twin.range_text_width, 285);
  Text1.SetAlignment(forms::Align::kRight);
  Text1.SetBorder(twin.range_text_border);
  Text1.SetBackColor(twin.back);

  UpperFrame.SetCaption(kUpperCaption);
  UpperFrame.Move(120, 480, 8535, 2295);
  Frame3.SetCaption(kLowerCaption);
  Frame3.Move(120, 3360, 8535, 2295);
  for (forms::Frame* frame : {&UpperFrame, &Frame3}) {
    frame->SetBackColor(twin.back);
    frame->MouseMove = [this] { Form_MouseMove(); };
  }
  for (int n = 1; n <= 40; ++n) {
    forms::Frame* frame = n <= 20 ? &UpperFrame : &Frame3;
    const int j = ((n - 1) % 20) / 2;
    const bool counts = n % 2 == 0;
    auto box = std::make_unique<forms::PictureBox>(this, "Picture" + DecimalText(n), frame);
    box->Move((counts ? 480 : 120) + 840 * j, 240, 375, 1935);
    if (counts) {
      box->SetBackColor(n <= 20 ? kUpperCountBack : kLowerCountBack);
      box->SetForeColor(forms::kRed);
      box->SetFont(kCountFont);
      box->SetPointer(forms::MousePointer::kIBeam);
    } else {
      box->SetBackColor(twin.back);
      box->SetForeColor(forms::kBlue);
      box->SetFont(kLabelFont);
    }
    box->MouseMove = [this, n] { Picture_MouseMove(n); };
    pictures_.push_back(std::move(box));
  }

  OptionFrame.SetCaption(kOptionFrameCaption);
  OptionFrame.Move(840, twin.option_frame_top, 4800, 495);
  OptionFrame.SetBackColor(twin.back);
  OptionFrame.MouseMove = [this] { Form_MouseMove(); };
  MouseMove = [this] { Form_MouseMove(); };
  for (int k = 1; k <= 6; ++k) {
    forms::OptionButton& option = Option(k);
    option.SetCaption(kOptionCaptions[k - 1]);
    // Wide enough for "1000" and "3000" beside the option's mark.
    option.Move(120 + 760 * (k - 1), 120, 745, 375);
    option.SetBackColor(twin.back);
    option.Click = [this, k] { Option_Click(k); };
  }
  Command1.Move(7680, 2880, 735, 375);
  Command1.SetPicture("pairs.close");
  Command1.Click = [this] { Command1_Click(); };

  Timer1.SetInterval(1500);
  Timer1.SetEnabled(false);
  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.SetInterval(40);
  Timer2.SetEnabled(false);
  Timer2.Tick = [this] { Timer2_Timer(); };
}

Form7::Form7(Windows& windows) : PairWindow(windows, kForm7Twin) {}

Form13::Form13(Windows& windows)
    : PairWindow(windows, kForm13Twin), Command2(this, "Command2"), Command3(this, "Command3") {
  Command2.SetCaption(kMiddleButton);
  Command2.Move(6000, 2880, 495, 375);
  Command2.SetBackColor(kMiddleButtonBack);
  Command2.Click = [this] { Command2_Click(); };
  Command3.SetCaption(kLowerButton);
  Command3.Move(6720, 2880, 495, 375);
  Command3.Click = [this] { Command3_Click(); };
}

void PairWindow::Form_Load() {
  Timer1.SetEnabled(true);
  ReadoutLabel.SetCaption(kColumnTotal);
}

forms::OptionButton& PairWindow::Option(int k) {
  forms::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
  return *options[k - 1];
}

int PairWindow::SelectedOption() {
  for (int k = 1; k <= 6; ++k) {
    if (Option(k).Value()) return k;
  }
  return 0;
}

void PairWindow::Open(const std::string& code) {
  const int k = std::max(1, RangeOptionOf(code, 6));
  if (Option(k).Value()) {
    Option_Click(k);
  } else {
    Option(k).SetValue(true);
  }
}

void PairWindow::Option_Click(int k) {
  if (selecting_) return;
  selecting_ = true;
  const bool numbers4 = twin_.game == GameKind::Numbers4;
  const int count = Count(s_, twin_.game);
  // With fewer draws than the range the selection falls back to the largest
  // range the history fills; with fewer than 100 "100" stays and counts from
  // draw 1.
  const int option = PairRangeFallback(k, count);
  if (option != k) Option(option).SetValue(true);
  const int start = PairRangeStart(option, count);
  Text1.SetText(kRangePrefix + DecimalText(start) + kRangeTo + DecimalText(count));
  for (int n = 2; n <= 40; n += 2) Picture(n).Cls();
  if (numbers4) {
    UpperFrame.SetCaption(kUpperCaption);
    Frame3.SetCaption(kLowerCaption);
    ShowModeButtons(false);
  }

  App().Beep();
  if (numbers4) {
    UpperFrame.SetVisible(false);
    Frame3.SetVisible(false);
  }
  PairRange(s_, twin_.game) = DecimalText(option);
  StoreRangeOptions(s_, twin_.game);
  s_.StatsRangeStart = start;
  const std::vector<std::string>& numbers = Numbers(s_, twin_.game);
  const int digits = Digits(twin_.game);
  upper_ = CountPairs(numbers, start, count, PairFirstCharacter(PairKind::Upper, digits));
  lower_ = CountPairs(numbers, start, count, PairFirstCharacter(PairKind::Lower, digits));
  DrawFrame(1, upper_);
  // A middle recount may have coloured the lower columns as its own.
  if (numbers4) ClearCountColumns(21, kLowerCountBack);
  DrawFrame(21, lower_);
  if (numbers4) {
    mode_ = LowerFrameMode::Lower;
    UpperFrame.SetVisible(true);
    Frame3.SetVisible(true);
    ShowModeButtons(true);
  }

  HideUntilDrawn();
  Show();
  RangeFocus().SetFocus();
  selecting_ = false;
}

void PairWindow::DrawFrame(int first_picture, const PairCounts& counts) {
  for (int j = 0; j < 10; ++j) {
    forms::PictureBox& labels = Picture(first_picture + 2 * j);
    forms::PictureBox& cells = Picture(first_picture + 2 * j + 1);
    labels.Cls();
    cells.Cls();
    for (int k = 0; k < 10; ++k) {
      labels.Print(FormatPattern(10 * j + k, "00") + "-");
      cells.Print(FormatPattern(counts.count[static_cast<size_t>(10 * j + k)], "0#"));
    }
  }
}

void PairWindow::ClearCountColumns(int first_picture, forms::Colour back) {
  for (int j = 0; j < 10; ++j) {
    forms::PictureBox& cells = Picture(first_picture + 2 * j + 1);
    cells.Cls();
    cells.SetBackColor(back);
  }
}

void PairWindow::HideUntilDrawn() {
  UpperFrame.SetVisible(false);
  Frame3.SetVisible(false);
  Timer2.SetEnabled(true);
}

void PairWindow::Form_MouseMove() {
  ReadoutLabel.SetBackColor(twin_.back);
  ReadoutLabel.SetCaption(kColumnTotal);
}

void PairWindow::Picture_MouseMove(int n) {
  forms::PictureBox& box = Picture(n);
  // The read-out takes the colour of the column pointed at.
  ReadoutLabel.SetBackColor(box.BackColor());
  if (n % 2 == 1) {
    ReadoutLabel.SetCaption("");
    return;
  }
  const int j = ((n - 1) % 20) / 2;
  const PairCounts& counts = n <= 20 ? upper_ : mode_ == LowerFrameMode::Middle ? middle_ : lower_;
  ReadoutLabel.SetCaption(DecimalText(j) + "x - " +
                          DecimalText(counts.total[static_cast<size_t>(j)]));
}

void PairWindow::Command1_Click() {
  App().Beep();
  windows_.Unload(Name());
}

void PairWindow::Timer1_Timer() { StorePlace(s_, twin_.game, LayoutSlot::kPairs, Top(), Left()); }

void PairWindow::Timer2_Timer() {
  UpperFrame.SetVisible(true);
  Frame3.SetVisible(true);
  Timer2.SetEnabled(false);
}

void Form13::ShowModeButtons(bool visible) {
  Command2.SetVisible(visible);
  Command3.SetVisible(visible);
}

void Form13::Command2_Click() {
  App().Beep();
  if (shown_start_marker_ != kMiddleShown) {
    mode_ = LowerFrameMode::Middle;
    const int count = Count(s_, Game());
    const int start = PairRangeStart(SelectedOption(), count);
    middle_ = CountPairs(Numbers(s_, Game()), start, count,
                         PairFirstCharacter(PairKind::Middle, Digits(Game())));
    Frame3.SetCaption(kMiddleCaption);
    ClearCountColumns(21, kMiddleCountBack);
    DrawFrame(21, middle_);
    Frame3.SetVisible(false);
    Timer2.SetEnabled(true);
    Show();
  }
  shown_start_marker_ = kMiddleShown;
}

void Form13::Command3_Click() {
  App().Beep();
  // The range text's start draw (its four characters after "検索範囲 ")
  // against the start of the last lower recount: the same start needs no
  // second count.
  const std::string shown_start = Mid(TrimBlanks(Text1.GetText()), 6, 4);
  if (shown_start == TrimBlanks(shown_start_marker_)) return;
  mode_ = LowerFrameMode::Lower;
  App().Beep();
  const int count = Count(s_, Game());
  const int start = PairRangeStart(SelectedOption(), count);
  shown_start_marker_ = " " + DecimalText(start);
  lower_ = CountPairs(Numbers(s_, Game()), start, count,
                      PairFirstCharacter(PairKind::Lower, Digits(Game())));
  Frame3.SetCaption(kLowerCaption);
  ClearCountColumns(21, kLowerCountBack);
  DrawFrame(21, lower_);
  Frame3.SetVisible(false);
  Timer2.SetEnabled(true);
  Show();
  Command3.SetFocus();
}

PairWindow* FindPairWindow(const Windows& windows, GameKind game) {
  return windows.FindTwin<PairWindow, Form7, Form13>(game);
}

void TogglePairCounts(GameMenu& menu) {
  menu.App().Beep();
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  const bool numbers3 = game == GameKind::Numbers3;
  if (PairWindow* shown = FindPairWindow(windows, game); shown != nullptr && shown->Visible()) {
    if (numbers3) shown->Command1.SetVisible(true);
    shown->Command1.SetFocus();
    windows.Unload(shown->Name());
    return;
  }

  PairWindow& window = windows.LoadTwin<PairWindow, Form7, Form13>(game);
  const forms::Screen& screen = menu.App().GetScreen();
  if (const DigitCountWindow* digit_count = FindDigitCountWindow(windows, game);
      digit_count != nullptr && digit_count->Visible()) {
    const MainWindow* main = windows.Find<MainWindow>();
    // Under the digit count window on a tall screen; on a lower one as far
    // down as the window still fits.
    const int top = screen.height > 15004 ? s.MainTop + (main != nullptr ? main->Height() : 0) +
                                                digit_count->Height() + 300
                                          : screen.height - 6195;
    window.Move(digit_count->Left(), top);
  } else {
    window.Move(PlaceLeft(s, game, LayoutSlot::kPairs), PlaceTop(s, game, LayoutSlot::kPairs));
  }
  window.Show();

  const std::string& line = s.Settings[RangeOptionLine(game)];
  PairRange(s, game) = Mid(line, 2, 1);
  if (!numbers3) {
    AppearanceRange(s, game) = Mid(line, 1, 1);
    DigitCountRange(s, game) = Mid(line, 3, 1);
  }
  const int option = std::max(1, RangeOptionOf(PairRange(s, game), 6));
  s.StatsRangeStart = PairRangeStart(option, Count(s, game));
  window.Open(PairRange(s, game));
  menu.App().SetGlobalPointer(forms::MousePointer::kDefault);
}

}  // namespace kav34
