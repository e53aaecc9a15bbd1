#include "windows/prediction_window.h"

#include <algorithm>

#include "core/text.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/search_window.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

const PredictionTwin kForm5Twin = {GameKind::Numbers3,
                                   "Form5",
                                   3240,
                                   0xC0FFC0,
                                   0xC0FFFF,
                                   "Label1",
                                   "Label2",
                                   {"Label3", "Label4", "Label6", "Label7", "Label8"},
                                   9,
                                   "Label5",
                                   "Label24",
                                   "Label25",
                                   "Label26",
                                   "Label27",
                                   "Label28",
                                   /*title*/ 1560,
                                   /*captions*/ 240,
                                   {1200, 1800, 2400, 0},
                                   /*large change*/ 10,
                                   /*every-draw count*/ 0x0000C0,
                                   /*timer1*/ true};

const PredictionTwin kForm11Twin = {GameKind::Numbers4,
                                    "Form11",
                                    3285,
                                    0xFFFFC0,
                                    0xC0E0FF,
                                    "Label5",
                                    "Label1",
                                    {"Label2", "Label3", "Label4", "Label29", "Label30"},
                                    7,
                                    "Label6",
                                    "Label27",
                                    "Label28",
                                    "Label32",
                                    "Label31",
                                    "Label33",
                                    /*title*/ 1440,
                                    /*captions*/ 120,
                                    {840, 1440, 2040, 2640},
                                    /*large change*/ 1,
                                    /*every-draw count*/ forms::kRed,
                                    /*timer1*/ false};

namespace {

constexpr forms::Colour kDigitText = 0xC00000;
constexpr forms::Colour kHighlight = 0xFFC0FF;
constexpr forms::Colour kStatusText = 0x0080FF;
constexpr const char* kRowCaptions[] = {"第　一", "第　二", "第　三", "第　四", "第　五"};
constexpr const char* kAnalysing[] = {"解", "析", "中", "？"};
constexpr int kBlinks = 30;
constexpr int kMaxSearchCount = 1000;

const forms::Font kBoxFont{"", 15.75, true};

}  // namespace

PredictionWindow::PredictionWindow(Windows& windows, const PredictionTwin& twin)
    : forms::Form(windows.App(), twin.form_name),
      GameName(this, twin.game_name_label),
      Title(this, twin.title_label),
      Frame1(this, "Frame1"),
      Option1(this, "Option1", &Frame1),
      Option2(this, "Option2", &Frame1),
      SearchCaption(this, twin.search_caption, &Frame1),
      Text1(this, "Text1", &Frame1),
      VScroll1(this, "VScroll1", true, &Frame1),
      FirstDraw(this, twin.first_draw_label, &Frame1),
      LastDrawLabel(this, twin.last_draw_label, &Frame1),
      Command1(this, "Command1"),
      Command2(this, "Command2"),
      RecordCaption(this, twin.record_caption),
      RecordCount(this, twin.record_count),
      RecordStatus(this, twin.record_status),
      Timer1(this, "Timer1"),
      Timer2(this, "Timer2"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  SetCaption("番号予想");
  Resize(twin.width, 4335);
  SetBackColor(twin.back);
  GameName.SetCaption(twin.game == GameKind::Numbers3 ? "Numbers3" : "Numbers4");
  GameName.Move(120, 0, 1200, 255);
  GameName.SetBackColor(twin.back);
  Title.SetCaption("番号予想");
  Title.Move(twin.title_left, 240, 1200, 300);
  Title.SetBackColor(twin.back);
  Title.SetForeColor(forms::kBlue);
  Title.SetFont(forms::Font{"", 12, true});

  for (int row = 0; row < 5; ++row) {
    auto caption = std::make_unique<forms::Label>(this, twin.row_captions[row]);
    caption->SetCaption(kRowCaptions[row]);
    caption->Move(twin.caption_left, 720 + 360 * row, 720, 255);
    caption->SetBackColor(twin.back);
    RowCaptions.push_back(std::move(caption));
    for (int position = 0; position < Digits(twin.game); ++position) {
      const int number = twin.first_box_label + row * Digits(twin.game) + position;
      auto box = std::make_unique<forms::Label>(this, "Label" + std::to_string(number));
      box->Move(twin.box_lefts[position], 600 + 360 * row, 495, 375);
      box->SetBackColor(twin.box_back);
      box->SetForeColor(kDigitText);
      box->SetFont(kBoxFont);
      box->SetAlignment(Align::kCenter);
      box->SetBorder(true);
      if (position == 0) {
        box->SetToolTip("転送");
        box->Click = [this, row] { Transfer(row); };
        box->MouseMove = [this, row] { Highlight(row); };
      }
      boxes_.push_back(std::move(box));
    }
  }

  Frame1.SetCaption("予想選択");
  Frame1.Move(120, 2520, 3015, 1095);
  Frame1.SetBackColor(twin.back);
  Option1.SetCaption("毎回予想");
  Option1.Move(120, 240, 1215, 300);
  Option1.SetBackColor(twin.back);
  Option1.InitValue(true);
  Option2.SetCaption("十回予想");
  Option2.Move(120, 600, 1215, 300);
  Option2.SetBackColor(twin.back);
  SearchCaption.SetCaption("サーチ数");
  SearchCaption.Move(1560, 0, 900, 240);
  SearchCaption.SetBackColor(twin.back);
  Text1.Move(1800, 240, 600, 330);
  Text1.SetAlignment(Align::kCenter);
  Text1.SetBorder(true);
  VScroll1.Move(2400, 240, 255, 375);
  VScroll1.SetMax(10);
  VScroll1.SetSmallChange(10);
  VScroll1.SetLargeChange(twin.large_change);
  FirstDraw.Move(1440, 720, 615, 255);
  FirstDraw.SetBackColor(twin.back);
  LastDrawLabel.Move(2160, 720, 615, 255);
  LastDrawLabel.SetBackColor(twin.back);

  Command1.Move(2400, 3720, 735, 495);
  Command1.SetPicture("predict.go");
  Command2.Move(1200, 3720, 735, 495);
  Command2.SetPicture("predict.record");
  RecordCaption.SetCaption("記録番号");
  RecordCaption.Move(120, 3720, 1000, 240);
  RecordCaption.SetBackColor(twin.back);
  RecordCount.Move(120, 3960, 360, 255);
  RecordCount.SetBackColor(twin.back);
  RecordStatus.Move(480, 3960, 720, 255);
  RecordStatus.SetForeColor(kStatusText);
  RecordStatus.SetBackColor(twin.back);
  RecordStatus.SetTransparent(true);

  Timer1.SetInterval(500);
  Timer1.SetEnabled(twin.timer1_at_design);
  Timer2.SetInterval(90);
  Timer2.SetEnabled(false);

  Option1.Click = [this] { SelectMode(PredictMode::EveryDraw); };
  Option2.Click = [this] { SelectMode(PredictMode::TenDraw); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  // The search count is set with the scroll bar, not typed.
  Text1.MouseDown = [this](int) { VScroll1.SetFocus(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.Tick = [this] { Timer2_Timer(); };
  MouseMove = [this] { Highlight(-1); };
}

PredictionWindow* FindPrediction(const Windows& windows, GameKind game) {
  return windows.FindTwin<PredictionWindow, Form5, Form11>(game);
}

int PredictionWindow::LastDraw() const {
  return Mode() == PredictMode::EveryDraw ? Count(s_, twin_.game) : TenBaseOf(s_, twin_.game);
}

void PredictionWindow::ReadList(PredictMode mode) {
  RecordList& list = lists_[static_cast<size_t>(mode)];
  Status read = ReadRecordList(s_, twin_.game, mode, &list);
  if (!read.ok()) {
    RecordStatus.SetCaption("読込失敗");
    RecordStatus.SetToolTip(read.message());
  }
}

void PredictionWindow::ShowRecordCount(PredictMode mode, forms::Colour colour) {
  RecordCount.SetForeColor(colour);
  RecordCount.SetCaption(
      FormatPattern(static_cast<long long>(lists_[static_cast<size_t>(mode)].size()), "0#"));
}

void PredictionWindow::Form_Load() {
  ReadList(PredictMode::EveryDraw);
  ShowRecordCount(PredictMode::EveryDraw, forms::kRed);
}

void PredictionWindow::ClearBoxes() {
  for (auto& box : boxes_) box->SetCaption("");
}

void PredictionWindow::VScroll1_Change() {
  const int value = VScroll1.Value();
  if (value > kMaxSearchCount) {
    VScroll1.SetValue(kMaxSearchCount);
    return;
  }
  Text1.SetText(FormatPattern(static_cast<long long>(value), "0#"));
  // Never before draw 1, however few draws the mode's range holds.
  PredictFrom(s_, twin_.game) = std::max(1, LastDraw() - value + 1);
  FirstDraw.SetCaption(FormatPattern(static_cast<long long>(PredictFrom(s_, twin_.game)), "000#"));
}

void PredictionWindow::SelectMode(PredictMode mode) {
  if (twin_.game == GameKind::Numbers3) App().Beep();
  RecordStatus.SetCaption("");
  ReadList(mode);
  ShowRecordCount(mode, mode == PredictMode::EveryDraw ? forms::kRed : forms::kBlue);
  const int last = LastDraw();
  VScroll1.SetMin(last);
  LastDrawLabel.SetCaption(FormatPattern(static_cast<long long>(last), "000#"));
  // The bar keeps the count within 10 ... the last draw of the mode.
  VScroll1.SetValue(NumericValue(Text1.GetText()));
  VScroll1_Change();
  if (mode == PredictMode::EveryDraw && PredictFrom(s_, twin_.game) < 10) {
    VScroll1.SetValue(Count(s_, twin_.game));
    VScroll1_Change();
  }
  SearchCount(s_, twin_.game) = VScroll1.Value();
  ClearBoxes();
  SearchCountText(s_, twin_.game) = Text1.GetText();
  Command1.SetFocus();
}

void PredictionWindow::Command1_Click() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  App().Beep();
  if (numbers3) RecordStatus.SetCaption("");
  ClearBoxes();
  Timer1.SetEnabled(true);
  for (int position = 0; position < D(); ++position) {
    Box(2, position).SetForeColor(forms::kRed);
    Box(2, position).SetCaption(kAnalysing[position]);
  }
  if (numbers3) SetPointer(forms::MousePointer::kHourglass);
  SearchCountText(s_, twin_.game) = Text1.GetText();
  RandomSource& random = App().Random();
  random.Reseed(ClockSeed(App().GetClock().Now()));
  rows_ = ComputePrediction(s_, twin_.game, PredictFrom(s_, twin_.game), LastDraw(), random);
  Timer2.SetEnabled(true);
}

bool PredictionWindow::OuterBoxesVisible() const { return boxes_.front()->Visible(); }

void PredictionWindow::SetOuterBoxesVisible(bool visible) {
  for (int row : {0, 1, 3, 4}) {
    for (int position = 0; position < D(); ++position) Box(row, position).SetVisible(visible);
  }
}

void PredictionWindow::Timer2_Timer() {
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
  Timer2.SetEnabled(false);
  for (int position = 0; position < D(); ++position) {
    Box(2, position).SetCaption("");
    Box(2, position).SetForeColor(kDigitText);
  }
  blink_counter_ = 0;
  for (int row = 0; row < 5; ++row) {
    const std::string& digits = rows_.rows[static_cast<size_t>(row)];
    for (int position = 0; position < D(); ++position) {
      Box(row, position).SetCaption(position < Len(digits) ? Mid(digits, position + 1, 1) : "");
    }
  }
  SetPointer(forms::MousePointer::kDefault);
  App().Beep();
}

void PredictionWindow::Command2_Click() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  const forms::Label& first_test = numbers3 ? Box(0, 1) : Box(2, D() - 1);
  if (first_test.Caption().empty()) return;
  if (numbers3) App().Beep();
  if (Box(0, 0).Caption().empty()) return;
  std::string prediction;
  for (const auto& box : boxes_) prediction += box->Caption();
  if (Len(prediction) != 5 * D()) return;
  const PredictMode mode = Mode();
  RecordList& list = lists_[static_cast<size_t>(mode)];
  RecordOutcome outcome;
  Status stored =
      AppendRecord(s_, twin_.game, mode, prediction, App().GetClock().Now(), &list, &outcome);
  switch (outcome) {
    case RecordOutcome::kDuplicate:
      RecordStatus.SetCaption("同番");
      break;
    case RecordOutcome::kFull:
      (numbers3 && mode == PredictMode::TenDraw ? RecordCount : RecordStatus).SetCaption("100");
      break;
    case RecordOutcome::kStored:
      RecordStatus.SetCaption("OK");
      ShowRecordCount(
          mode, mode == PredictMode::EveryDraw ? twin_.every_draw_count_colour : forms::kBlue);
      break;
    case RecordOutcome::kNotWritten:
      RecordStatus.SetCaption("書込失敗");
      RecordStatus.SetToolTip(stored.message());
      break;
    case RecordOutcome::kIncomplete:
      break;
  }
}

void PredictionWindow::Transfer(int row) {
  if (Box(row, 0).Caption().empty()) return;
  App().Beep();
  std::string text;
  for (int position = 0; position < D(); ++position) text += Box(row, position).Caption();
  // Only an open search window keeps the number: a closed one is built
  // afresh when its button opens it.
  if (SameNumberSearch* search = FindSearch(windows_, twin_.game)) {
    search->Text1.SetText("");
    search->Text1.SetText(text);
  }
}

void PredictionWindow::Highlight(int row) {
  for (int r = 0; r < 5; ++r) Box(r, 0).SetBackColor(r == row ? kHighlight : twin_.box_back);
  if (row < 0) RecordStatus.SetCaption("");
}

void PredictionWindow::Timer1_Timer() {
  StorePlace(s_, twin_.game, LayoutSlot::kPrediction, Top(), Left());
}

void TogglePrediction(GameMenu& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  forms::Application& app = menu.App();
  const bool numbers3 = game == GameKind::Numbers3;
  app.Beep();
  app.SetGlobalPointer(forms::MousePointer::kHourglass);
  if (PredictionWindow* shown = FindPrediction(windows, game); shown && shown->Visible()) {
    app.Beep();
    shown->Timer1.SetEnabled(false);
    windows.Unload(shown->Name());
    app.SetGlobalPointer(forms::MousePointer::kDefault);
    return;
  }
  windows.Unload(numbers3 ? "Form19" : "Form16");

  const forms::Form* search = windows.FindByName(numbers3 ? "Form17" : "Form18");
  const forms::Form* payouts = windows.FindByName(numbers3 ? "Form4" : "Form10");
  const forms::Form* digit_count = windows.FindByName(numbers3 ? "Form6" : "Form12");
  const forms::Form* main = windows.FindByName("Form1");
  int top = 0, left = 0;
  if (search != nullptr && search->Visible()) {
    top = search->Top();
    left = search->Left() + search->Width() + 150;
  } else if (payouts != nullptr && payouts->Visible()) {
    top = payouts->Top();
    left = payouts->Left() + payouts->Width() + 150;
  } else if (digit_count != nullptr && digit_count->Visible()) {
    top = digit_count->Top();
    left = s.MainLeft + digit_count->Width() + 150;
  } else {
    top = s.MainTop + (main != nullptr ? main->Height() : 0) + 150;
    left = s.MainLeft;
  }

  PredictionWindow& window = windows.LoadTwin<PredictionWindow, Form5, Form11>(game);
  window.Move(left, top);
  window.Show();
  window.Timer1.SetEnabled(true);

  std::string& count_text = SearchCountText(s, game);
  int search_count = NumericValue(count_text);
  if (search_count == 0) {
    count_text = "10";
    search_count = 10;
  }
  SearchCount(s, game) = search_count;
  const int count = Count(s, game);
  PredictFrom(s, game) = std::max(1, count - search_count + 1);
  window.VScroll1.SetMax(10);
  window.VScroll1.SetMin(count);  // the arrow that raises the value goes up
  window.VScroll1.SetValue(search_count);
  window.Option1.SetValue(true);
  window.Text1.SetText(FormatPattern(count_text, "0#"));
  window.FirstDraw.SetCaption(FormatPattern(static_cast<long long>(PredictFrom(s, game)), "000#"));
  window.LastDrawLabel.SetCaption(FormatPattern(static_cast<long long>(count), "000#"));
  app.SetGlobalPointer(forms::MousePointer::kDefault);
}

}  // namespace kav34
