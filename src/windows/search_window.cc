#include "windows/search_window.h"

#include "core/datafiles.h"
#include "core/text.h"
#include "windows/menu_actions.h"
#include "windows/menu_window.h"
#include "windows/windows.h"

namespace kav34 {

using forms::Align;

const SearchTwin kForm17Twin = {GameKind::Numbers3,
                                "Form17",
                                0xC0FFC0,
                                "Numbers3",
                                "Label14",
                                "Label15",
                                "Frame1",
                                16,
                                "Label26",
                                "Label27",
                                /*index, draw, value*/ 480,
                                840,
                                2160,
                                /*yen*/ 2600,
                                810,
                                /*display*/ 1510,
                                615,
                                /*list*/ 240,
                                2535,
                                /*count*/ 310,
                                /*pattern*/ 1510,
                                615,
                                /*button*/ 2160,
                                /*range*/ 1360,
                                /*range end*/ 2040,
                                /*large change*/ 100,
                                /*timer*/ true,
                                "???",
                                {" 検索例", " 1** - １文字", " 12* - ２文字", " 123 - 当選番",
                                 "-------------", "   * - 無入力"}};

const SearchTwin kForm18Twin = {GameKind::Numbers4,
                                "Form18",
                                0xFFFFC0,
                                "Numbers4",
                                "Label15",
                                "Label16",
                                "Frame2",
                                27,
                                "Label18",
                                "Label19",
                                /*index, draw, value*/ 360,
                                720,
                                2280,
                                /*yen*/ 2640,
                                780,
                                /*display*/ 1450,
                                780,
                                /*list*/ 120,
                                2775,
                                /*count*/ 160,
                                /*pattern*/ 1440,
                                780,
                                /*button*/ 2280,
                                /*range*/ 1340,
                                /*range end*/ 2100,
                                /*large change*/ 1,
                                /*timer*/ false,
                                "????",
                                {"検索例", " 1*** - 1文字", " 12** - ２文字", " 123* - ３文字",
                                 " 1234 - 当選番", "-------------", "     *  - 無入力"}};

namespace {

constexpr forms::Colour kBoxBack = 0xC0FFFF;
constexpr char kWrongPattern[] = " 間違";
const forms::Font kListFont{"", 10, false, false, true};

std::string Trimmed(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The number formed by the digits at the start of the text, leading blanks
// skipped; 0 when it does not start with a digit.
int LeadingDigits(const std::string& text) {
  std::string t = Trimmed(text);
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
      Label1(this, "Label1"),
      Label2(this, "Label2"),
      Label6(this, "Label6"),
      Label5(this, "Label5"),
      Label7(this, "Label7"),
      Label4(this, "Label4"),
      YenCaption(this, twin.yen_caption),
      List1(this, "List1"),
      CountLabel(this, twin.count_label),
      Label3(this, "Label3"),
      Text1(this, "Text1"),
      Command1(this, "Command1"),
      DigitPad(this, twin.digit_pad),
      Text2(this, "Text2"),
      RangeEnd(this, twin.range_end),
      HScroll1(this, "HScroll1", false),
      RangeCaption(this, twin.range_caption),
      Timer1(this, "Timer1"),
      windows_(windows),
      s_(windows.State()),
      twin_(twin) {
  const bool numbers3 = twin.game == GameKind::Numbers3;
  SetCaption("同番確認");
  Resize(3030, 4335);
  SetBackColor(twin.back);

  PlaceLabel(Label1, twin.game_name, 120, 0, 1200, twin.back);
  PlaceLabel(Label2, "同番確認", 1080, 240, 1200, twin.back);
  Label2.SetFont(forms::Font{"", 12, true});
  Label2.SetForeColor(forms::kBlue);
  PlaceLabel(Label6, "回", twin.index_left, 765, 300, twin.back);
  Label6.SetVisible(false);
  PlaceLabel(Label5, "抽選回", twin.draw_left, 765, 720, twin.back);
  PlaceLabel(Label4, "検番", twin.value_left, 780, 360, twin.back);
  PlaceLabel(YenCaption, "円", twin.yen_left, twin.yen_top, 300, twin.back);
  YenCaption.SetVisible(false);

  Label7.Move(twin.display_left, 675, twin.display_width, 270);
  Label7.SetForeColor(forms::kRed);
  Label7.SetBackColor(kBoxBack);
  Label7.SetBorder(true);
  Label7.SetAlignment(Align::kCenter);

  List1.Move(twin.list_left, 960, twin.list_width, 2010);
  List1.SetVisible(false);
  List1.SetForeColor(forms::kBlue);
  List1.SetBackColor(kBoxBack);
  List1.SetFont(kListFont);
  if (!numbers3) List1.MouseDown = [this](int) { App().Beep(); };

  for (size_t i = 0; i < twin.examples.size(); ++i) {
    auto label = std::make_unique<forms::Label>(this, "Label" + std::to_string(8 + i));
    int left = numbers3 ? 720 : (i == 0 ? 600 : 840);
    int top = i == 0 ? 1320 : 1680 + 240 * static_cast<int>(i - 1);
    label->Move(left, top, 1800, 240);
    label->SetBackColor(twin.back);
    Examples.push_back(std::move(label));
  }

  CountLabel.Move(twin.count_left, 3000, 1200, 255);
  CountLabel.SetBackColor(twin.back);
  PlaceLabel(Label3, "検番", 1080, 3195, 400, twin.back);

  Text1.Move(twin.pattern_left, 3120, twin.pattern_width, 285);
  Text1.SetAlignment(Align::kCenter);
  Text1.SetMaxLength(Digits(twin.game));
  Text1.SetToolTip("検索番号");
  Text1.SetBorder(true);
  Command1.Move(twin.button_left, 3080, 615, 375);
  Command1.SetPicture("search.go");

  DigitPad.Move(120, 3600, 1215, 615);
  DigitPad.SetCaption(numbers3 ? "検索番号" : "");
  DigitPad.SetBackColor(twin.back);
  for (int digit = 0; digit <= 9; ++digit) {
    auto label = std::make_unique<forms::Label>(
        this, "Label" + std::to_string(twin.first_digit_label + digit), &DigitPad);
    label->SetCaption(std::to_string(digit));
    label->Move(240 * (digit % 5), digit < 5 ? 120 : 360, 255, 255);
    label->SetForeColor(forms::kBlue);
    label->SetBackColor(kBoxBack);
    label->SetAlignment(Align::kCenter);
    label->Click = [this, digit] { DigitLabel_Click(digit); };
    DigitLabels.push_back(std::move(label));
  }

  Text2.Move(twin.range_left, 3670, 735, 285);
  Text2.SetAlignment(Align::kCenter);
  Text2.SetBorder(true);
  Text2.SetText("1");
  RangeEnd.Move(twin.range_end_left, 3720, 900, 255);
  RangeEnd.SetBackColor(twin.back);
  HScroll1.Move(twin.range_left, 3960, 735, 255);
  HScroll1.SetMin(1);
  HScroll1.SetValue(1);
  HScroll1.SetSmallChange(100);
  HScroll1.SetLargeChange(twin.large_change);
  PlaceLabel(RangeCaption, "検索範囲", 2160, 4005, 800, twin.back);

  Timer1.SetInterval(100);
  Timer1.SetEnabled(twin.timer_at_design);

  Text1.KeyPress = [this](int& key) {
    if (key == 13) EnterSearch();
  };
  Text1.MouseDown = [this](int) { Text1_MouseDown(); };
  Command1.MouseDown = [this](int) { Command1_MouseDown(); };
  Command1.MouseMove = [this] { Text1.SetFocus(); };
  Text2.MouseDown = [this](int) { Text2_MouseDown(); };
  HScroll1.Change = [this] { HScroll1_Change(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
}

SameNumberSearch* FindSearch(const Windows& windows, GameKind game) {
  return windows.FindTwin<SameNumberSearch, Form17, Form18>(game);
}

void SameNumberSearch::Form_Load() {
  for (size_t i = 0; i < Examples.size(); ++i) Examples[i]->SetCaption(twin_.examples[i]);
  Text2.SetText(Trimmed(s_.Settings[SearchStartLine(twin_.game)]));
  RangeEnd.SetCaption("→" + DecimalText(Count(s_, twin_.game)));
}

void SameNumberSearch::ResetDigitLabels() {
  for (auto& label : DigitLabels) label->SetForeColor(forms::kBlue);
}

void SameNumberSearch::HideExamples(size_t from) {
  for (size_t i = from; i < Examples.size(); ++i) Examples[i]->SetVisible(false);
}

void SameNumberSearch::ShowMatches(SearchKind kind, int pattern_length,
                                   const std::vector<Match>& matches) {
  MatchListView view = BuildMatchList(twin_.game, kind, pattern_length, matches);
  CountLabel.SetCaption(view.count_label);
  List1.Clear();
  for (const std::string& line : view.lines) List1.AddItem(line);
  if (view.shows_payouts) {
    Label6.SetVisible(true);
    YenCaption.SetVisible(true);
    YenCaption.SetCaption("円");
  } else {
    YenCaption.SetCaption("");
  }
}

void SameNumberSearch::EnterSearch() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (numbers3) App().Beep();
  const std::string p = Text1.GetText();
  const int l = Len(p);
  const std::string shown = kav34::Left(Label7.Caption(), l);
  if (p.empty() || p == shown) {
    App().Beep();
  } else {
    if (!numbers3) App().Beep();
    HideExamples(0);
    if (!IsValidPattern(p)) {
      Label7.SetCaption(kWrongPattern);
      Text1.SetFocus();
    } else {
      Label7.SetCaption(DisplayPattern(p, D()));
      Text1.SetText("");
      Text1.SetFocus();
      ShowMatches(SearchKind::Enter, l, MatchDraws(s_, twin_.game, p, 1, MatchOrder::OldestFirst));
    }
  }
  ResetDigitLabels();
  List1.SetVisible(true);
  Text1.SetText("");
  Text1.SetFocus();
}

void SameNumberSearch::Command1_MouseDown() {
  const bool numbers3 = twin_.game == GameKind::Numbers3;
  if (!numbers3) App().Beep();
  List1.SetVisible(false);
  const SettingsLine text_line = SearchStartTextLine(twin_.game);
  const SettingsLine number_line = SearchStartLine(twin_.game);
  s_.Settings[text_line] = Text2.GetText();
  const std::string p = Trimmed(Text1.GetText());
  Label7.SetCaption(p);
  if (p.empty()) {
    App().Beep();
  } else {
    if (numbers3) {
      App().Beep();
      HideExamples(1);
      YenCaption.SetVisible(false);
    } else {
      HideExamples(0);
    }
    if (!IsValidPattern(p)) {
      Label7.SetCaption(kWrongPattern);
      Text1.SetFocus();
    } else {
      if (!numbers3) Text1.SetText("");
      Label7.SetCaption(DisplayPattern(p, D()));
      Text1.SetFocus();
      const int first = LeadingDigits(Text2.GetText());
      s_.Settings[number_line] = CountForm(first);
      ShowMatches(SearchKind::Button, Len(p),
                  MatchDraws(s_, twin_.game, p, first, MatchOrder::NewestFirst));
    }
  }
  Status saved = SaveSettings(s_);
  if (!saved.ok()) {
    CountLabel.SetForeColor(forms::kRed);
    CountLabel.SetCaption(saved.message());
  }
  if (!numbers3) s_.Settings[number_line] = Text2.GetText();
  Label6.SetVisible(true);
  ResetDigitLabels();
  List1.SetVisible(true);
  Text1.SetText("");
  Text1.SetFocus();
}

void SameNumberSearch::DigitLabel_Click(int digit) {
  DigitLabels[static_cast<size_t>(digit)]->SetForeColor(forms::kRed);
  if (Len(Text1.GetText()) < D()) Text1.SetText(Text1.GetText() + std::to_string(digit));
  Text1.SetSelStart(Len(Text1.GetText()));
  Text1.SetFocus();
  App().Beep();
}

void SameNumberSearch::Text1_MouseDown() {
  ResetDigitLabels();
  if (twin_.game == GameKind::Numbers3) List1.SetVisible(true);
  Text1.SetText("");
  Text1.SetFocus();
}

void SameNumberSearch::Text2_MouseDown() {
  if (twin_.game == GameKind::Numbers3) {
    Text2.SetText("1");
  } else {
    HScroll1.SetFocus();
  }
}

void SameNumberSearch::HScroll1_Change() {
  App().Beep();
  Text2.SetText(DecimalText(std::max(1, HScroll1.Value())));
}

void SameNumberSearch::Timer1_Timer() {
  StorePlace(s_, twin_.game, LayoutSlot::kSearch, Top(), Left());
}

namespace {

const char* Name3or4(GameKind game, const char* n3, const char* n4) {
  return game == GameKind::Numbers3 ? n3 : n4;
}

}  // namespace

void ToggleSameNumberSearch(GameMenu& menu) {
  Windows& windows = menu.Registry();
  SharedState& s = menu.State();
  const GameKind game = menu.Game();
  forms::Application& app = menu.App();
  const char* search_name = Name3or4(game, "Form17", "Form18");
  const char* prediction_name = Name3or4(game, "Form5", "Form11");
  app.Beep();
  if (windows.Shown(search_name)) {
    windows.FindByName(search_name)->FindControl("Timer1")->SetEnabled(false);
    windows.Unload(prediction_name);
    windows.Unload(search_name);
    app.Beep();
    app.SetGlobalPointer(forms::MousePointer::kDefault);
    return;
  }
  windows.Unload(prediction_name);
  windows.Unload(search_name);
  windows.Unload(Name3or4(game, "Form19", "Form16"));

  int top = 0, left = s.MainLeft;
  const forms::Form* payouts = windows.FindByName(Name3or4(game, "Form4", "Form10"));
  const forms::Form* digit_count = windows.FindByName(Name3or4(game, "Form6", "Form12"));
  if (payouts != nullptr && payouts->Visible()) {
    top = payouts->Top();
    left = payouts->Left() + payouts->Width() + 150;
  } else if (digit_count != nullptr && digit_count->Visible()) {
    top = digit_count->Top();
    left = (game == GameKind::Numbers3 ? digit_count->Left() : s.MainLeft) + digit_count->Width() +
           150;
  } else if (game == GameKind::Numbers3) {
    top = PlaceTop(s, GameKind::Numbers3, LayoutSlot::kPrediction);
  } else {
    top = payouts != nullptr ? payouts->Top() : s.N4PayoutListTop;
  }

  SameNumberSearch& search = windows.LoadTwin<SameNumberSearch, Form17, Form18>(game);
  search.Move(left, top);
  search.Text2.SetText(s.Settings[SearchStartTextLine(game)]);
  search.Show();
  search.Timer1.SetEnabled(true);
  search.Label7.SetCaption(game == GameKind::Numbers3 ? "???" : "????");
  search.HScroll1.SetMin(1);
  search.HScroll1.SetMax(std::max(1, Count(s, game)));
  search.HScroll1.SetValue(1);
  app.SetGlobalPointer(forms::MousePointer::kDefault);
}

}  // namespace kav34
