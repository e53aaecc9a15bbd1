#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/test_support.h"
#include "ui/forms/runtime.h"

namespace kav34::forms {
namespace {

// A small window with one of each control the runtime's semantics matter for.
class TestForm : public Form {
 public:
  explicit TestForm(Application& app)
      : Form(app, "TestForm"),
        box(this, "Text1"),
        frame(this, "Frame1"),
        a(this, "Option1", &frame),
        b(this, "Option2", &frame),
        outside(this, "Option3"),
        check(this, "Check1", &frame),
        bar(this, "VScroll1", true),
        list(this, "List1"),
        picture(this, "Picture1"),
        fast(this, "Timer1"),
        slow(this, "Timer2"),
        table(this, "Table1") {
    box.SetMaxLength(3);
    box.Change = [this] { log += "change(" + box.GetText() + ")"; };
    box.KeyPress = [this](int& key) {
      log += "key(" + std::to_string(key) + ")";
      if (key == 'x') key = 0;
    };
    a.Click = [this] { log += "a"; };
    b.Click = [this] { log += "b"; };
    outside.Click = [this] { log += "o"; };
    check.MouseDown = [this](int) { log += "down "; };
    check.Click = [this] { log += check.Value() ? "on " : "off "; };
    bar.Change = [this] { log += "bar(" + std::to_string(bar.Value()) + ")"; };
    list.Click = [this] { log += "list"; };
    list.MouseDown = [this](int) { log += "down(" + list.Text() + ")"; };
    fast.Tick = [this] { log += "f"; };
    slow.Tick = [this] { log += "s"; };
  }
  TextBox box;
  Frame frame;
  OptionButton a, b, outside;
  CheckBox check;
  ScrollBar bar;
  ListBox list;
  PictureBox picture;
  Timer fast, slow;
  Table table;
  std::string log;
};

class FormsTest : public ::testing::Test {
 protected:
  FormsTest() : app(beeper, clock, random, launcher), form(app) {
    app.Loaded(form);
    form.Show();
  }
  ~FormsTest() override { app.Unloading(form); }
  std::string TakeLog() {
    std::string l = form.log;
    form.log.clear();
    return l;
  }

  CountingBeeper beeper;
  FixedClock clock;
  LcgRandom random;
  kav34::testing::FakeLauncher launcher;
  Application app;
  TestForm form;
};

TEST_F(FormsTest, SettingTextRaisesChangeOnlyWhenItDiffers) {
  form.box.SetText("12");
  form.box.SetText("12");
  form.box.SetText("");
  EXPECT_EQ(TakeLog(), "change(12)change()");
}

TEST_F(FormsTest, TypingGoesThroughKeyPressAndHonoursTheMaximumLength) {
  form.box.UserType("1x23４");
  // x is swallowed; the fourth character does not fit but its KeyPress runs.
  EXPECT_EQ(TakeLog(), "key(49)change(1)key(120)key(50)change(12)key(51)change(123)key(65300)");
  EXPECT_EQ(form.box.GetText(), "123");
  form.box.UserKey(8);
  EXPECT_EQ(form.box.GetText(), "12");
  form.box.UserKey(13);  // Enter edits nothing
  EXPECT_EQ(form.box.GetText(), "12");
  form.box.UserReplaceAll("９");
  EXPECT_EQ(form.box.GetText(), "９");
  EXPECT_EQ(form.box.SelStart(), 1);
}

TEST_F(FormsTest, TypingInsertsAtTheCaret) {
  form.box.SetText("13");
  form.box.UserSelect(1, 0);
  form.box.UserType("2");
  EXPECT_EQ(form.box.GetText(), "123");
  EXPECT_EQ(form.box.SelStart(), 2);
}

TEST_F(FormsTest, TypingOverASelectionReplacesItEvenWhenTheTextStaysTheSame) {
  struct Case {
    const char* text;
    int sel_start, sel_length;
    const char* typed;
    const char* expected;
    int caret;
    const char* log;
  };
  const Case cases[] = {
      // The same character over its selected self: no change, caret after it.
      {"1", 0, 1, "101", "101", 3, "change(10)change(101)"},
      {"12", 1, 1, "2", "12", 2, ""},
      {"12", 0, 1, "13", "132", 2, "change(132)"},
      {"123", 1, 1, "2", "123", 2, ""},  // a full box: the key still fits
      // A different character over the selection.
      {"12", 0, 2, "3", "3", 1, "change(3)"},
  };
  form.box.KeyPress = {};
  for (const Case& c : cases) {
    form.box.SetText(c.text);
    form.box.UserSelect(c.sel_start, c.sel_length);
    TakeLog();
    for (const char* k = c.typed; *k != '\0'; ++k) form.box.UserKey(static_cast<char32_t>(*k));
    const std::string what = std::string(c.text) + " + " + c.typed;
    EXPECT_EQ(form.box.GetText(), c.expected) << what;
    EXPECT_EQ(form.box.SelStart(), c.caret) << what;
    EXPECT_EQ(form.box.SelLength(), 0) << what;
    EXPECT_EQ(TakeLog(), c.log) << what;
  }
}

TEST_F(FormsTest, OptionClickOnlyOnAChangeOfSelection) {
  form.a.SetValue(true);
  form.a.SetValue(true);
  form.b.SetValue(true);
  EXPECT_EQ(TakeLog(), "ab");
  EXPECT_FALSE(form.a.Value());
  // Options in another container form their own group.
  form.outside.SetValue(true);
  EXPECT_TRUE(form.b.Value());
  form.b.UserClick();  // already selected: no Click
  EXPECT_EQ(TakeLog(), "o");
}

TEST_F(FormsTest, ScrollBarChangeAndReversedRange) {
  form.bar.SetMin(7054);  // minimum above the maximum: reversed direction
  form.bar.SetMax(10);
  form.bar.SetValue(30);
  form.bar.SetValue(30);
  form.bar.SetValue(99999);
  EXPECT_EQ(form.bar.Value(), 7054);
  EXPECT_EQ(TakeLog(), "bar(7054)bar(30)bar(7054)");
}

TEST_F(FormsTest, ListPressSelectsTheLineBeforeMouseDown) {
  form.list.AddItem("0001");
  form.list.AddItem("0002");
  form.list.UserPressLine(1);
  EXPECT_EQ(TakeLog(), "down(0002)list");
  form.list.SetListIndex(0);
  form.list.SetListIndex(0);
  EXPECT_EQ(TakeLog(), "list");
  form.list.Clear();
  EXPECT_EQ(form.list.ListIndex(), -1);
}

TEST_F(FormsTest, PictureBoxIsACharacterGrid) {
  form.picture.SetCurrentX(4);
  form.picture.Print("12");
  form.picture.SetForeColor(kRed);
  form.picture.Print("当");
  form.picture.SetCurrentY(0);
  form.picture.SetCurrentX(1);
  form.picture.Print("x");
  EXPECT_EQ(form.picture.Rows(), (std::vector<std::string>{" x  12", "当"}));
  EXPECT_EQ(form.picture.Grid()[1][0].fore, kRed);
  form.picture.Cls();
  EXPECT_TRUE(form.picture.Rows().empty());
  EXPECT_EQ(form.picture.CurrentY(), 0);
}

TEST_F(FormsTest, TimersTickInTimeOrderOnVirtualTime) {
  form.fast.SetInterval(100);
  form.slow.SetInterval(250);
  form.fast.SetEnabled(true);
  form.slow.SetEnabled(true);
  app.Timers().Advance(99);
  EXPECT_EQ(TakeLog(), "");
  app.Timers().Advance(401);
  EXPECT_EQ(TakeLog(), "ffsfffs");  // at 500 both are due: the older timer first
  form.fast.SetEnabled(false);
  app.Timers().Advance(1000);
  EXPECT_EQ(TakeLog(), "ssss");
  EXPECT_EQ(app.Timers().UntilNextTick(), 250);
}

TEST_F(FormsTest, HiddenOrDisabledControlsIgnoreTheUser) {
  form.box.SetEnabled(false);
  form.box.UserType("1");
  form.frame.SetVisible(false);
  form.a.UserClick();
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(form.box.GetText(), "");
  EXPECT_FALSE(form.a.Value());
}

// A caption names its control until a name is set; a box's or list's
// contents and a caption hidden under a picture never do.
TEST_F(FormsTest, AccessibleNameIsTheNameSetElseTheCaptionShown) {
  EXPECT_EQ(form.a.AccessibleName(), "");
  form.a.SetCaption("毎回予想");
  EXPECT_EQ(form.a.AccessibleName(), "毎回予想");
  form.frame.SetCaption("予想方法");
  EXPECT_EQ(form.frame.AccessibleName(), "予想方法");
  form.a.SetPicture("predict.go");
  EXPECT_EQ(form.a.AccessibleName(), "") << "the picture hides the caption";
  form.a.SetAccessibleName("予想");
  EXPECT_EQ(form.a.AccessibleName(), "予想");

  form.box.UserType("123");
  EXPECT_EQ(form.box.AccessibleName(), "") << "what was typed is no name";
  form.list.AddItem("line");
  form.list.SetListIndex(0);
  EXPECT_EQ(form.list.AccessibleName(), "");
  form.box.SetAccessibleName("抽選回");
  EXPECT_EQ(form.box.AccessibleName(), "抽選回");

  form.check.SetCaption("起動時に結果を確認");
  EXPECT_EQ(form.check.AccessibleName(), "起動時に結果を確認");
  form.check.SetValue(true);
  EXPECT_EQ(form.check.AccessibleName(), "起動時に結果を確認") << "its state is no part of it";
  form.check.SetAccessibleName("結果の確認");
  EXPECT_EQ(form.check.AccessibleName(), "結果の確認");
}

TEST_F(FormsTest, MoveKeepsTheFramedWindowInTheAvailableArea) {
  // A 100 × 50 px inside with a 20 px title bar and 1 px borders: 102 × 71
  // px outside, on a screen whose available area leaves out a 30 px panel at
  // the top and a 40 px dock on the left.
  constexpr int kPx = Screen::kTwipsPerPixel;
  form.Resize(100 * kPx, 50 * kPx);
  struct Case {
    const char* what;
    int left, top;            // asked, px
    int want_left, want_top;  // got, px
  };
  const Case cases[] = {
      {"inside stays", 300, 200, 300, 200},
      {"past the right edge", 790, 200, 800 - 102, 200},
      {"past the bottom", 300, 590, 300, 600 - 71},
      {"past both", 5000, 5000, 800 - 102, 600 - 71},
      {"under the panel", 300, 0, 300, 30},
      {"under the dock", 0, 200, 40, 200},
      {"left of the screen", -500, -500, 40, 30},
  };
  app.GetScreen().available = Area{40 * kPx, 30 * kPx, 760 * kPx, 570 * kPx};
  app.GetScreen().frame = FrameExtents{kPx, 20 * kPx, kPx, kPx};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.Move(c.left * kPx, c.top * kPx);
    EXPECT_EQ(form.Left(), c.want_left * kPx);
    EXPECT_EQ(form.Top(), c.want_top * kPx);
    EXPECT_EQ(form.OuterWidth(), 102 * kPx);
    EXPECT_EQ(form.OuterHeight(), 71 * kPx);
  }

  // Larger than the area: the top-left corner stays on the screen.
  form.Resize(2000 * kPx, 1000 * kPx);
  EXPECT_EQ(form.Left(), 40 * kPx);
  EXPECT_EQ(form.Top(), 30 * kPx);
  form.Move(900 * kPx, 900 * kPx);
  EXPECT_EQ(form.Left(), 40 * kPx);
  EXPECT_EQ(form.Top(), 30 * kPx);

  // A window that grows past the edge moves back in.
  form.Resize(100 * kPx, 50 * kPx);
  form.Move(650 * kPx, 100 * kPx);
  form.Resize(200 * kPx, 50 * kPx);
  EXPECT_EQ(form.Left(), (800 - 202) * kPx);
  EXPECT_EQ(form.Top(), 100 * kPx);
}

// Writes down what the view is told, as "Name:what" notes.
class NoteView : public View {
 public:
  void FormLoaded(Form&) override {}
  void FormUnloading(Form&) override {}
  void Changed(Form&, Control* control, Prop prop) override {
    const char* what = prop == Prop::kValue   ? "value"
                       : prop == Prop::kRange ? "range"
                       : prop == Prop::kText  ? "text"
                                              : "other";
    notes += (control != nullptr ? control->Name() : "form") + ":" + what + " ";
  }
  void FocusChanged(Control*) override {}
  void GlobalPointerChanged(MousePointer) override {}
  std::string Take() { return std::exchange(notes, {}); }
  std::string notes;
};

// A download's bar: 0..100 to start with; the value stays in the range the
// window sets, and the view hears of every real change (range before value,
// so that it never shows a value outside the range it knows).
TEST_F(FormsTest, ProgressBarKeepsItsValueInItsRangeAndTellsTheViewOfChanges) {
  ProgressBar bar(&form, "Progress1");
  NoteView view;
  app.SetView(&view);
  struct Step {
    const char* what;
    std::function<void(ProgressBar&)> act;
    int min, max, value;
    bool known;
    const char* notes;
  };
  const Step steps[] = {
      {"a value in the range", [](ProgressBar& b) { b.SetValue(40); }, 0, 100, 40, true,
       "Progress1:value "},
      {"the same value again", [](ProgressBar& b) { b.SetValue(40); }, 0, 100, 40, true, ""},
      {"past the end", [](ProgressBar& b) { b.SetValue(150); }, 0, 100, 100, true,
       "Progress1:value "},
      {"below the start", [](ProgressBar& b) { b.SetValue(-5); }, 0, 100, 0, true,
       "Progress1:value "},
      {"a total in kilobytes", [](ProgressBar& b) { b.SetRange(0, 2048); }, 0, 2048, 0, true,
       "Progress1:range "},
      {"part of it", [](ProgressBar& b) { b.SetValue(1536); }, 0, 2048, 1536, true,
       "Progress1:value "},
      {"a smaller total takes the value with it", [](ProgressBar& b) { b.SetMax(1024); }, 0, 1024,
       1024, true, "Progress1:range Progress1:value "},
      {"total unknown", [](ProgressBar& b) { b.SetMax(0); }, 0, 0, 0, false,
       "Progress1:range Progress1:value "},
      {"no value without a total", [](ProgressBar& b) { b.SetValue(300); }, 0, 0, 0, false, ""},
      {"a start above the end: the start", [](ProgressBar& b) { b.SetRange(50, 10); }, 50, 10, 50,
       false, "Progress1:range Progress1:value "},
      {"a raised start",
       [](ProgressBar& b) {
         b.SetRange(0, 100);
         b.SetMin(20);
       },
       20, 100, 50, true, "Progress1:range Progress1:range "},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(bar);
    EXPECT_EQ(bar.Min(), s.min);
    EXPECT_EQ(bar.Max(), s.max);
    EXPECT_EQ(bar.Value(), s.value);
    EXPECT_EQ(bar.TotalKnown(), s.known);
    EXPECT_EQ(view.Take(), s.notes);
  }

  // A press on the bar reaches the window but leaves the focus where it was.
  int downs = 0;
  bar.MouseDown = [&](int) { ++downs; };
  form.box.SetFocus();
  bar.UserClick();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(app.Focused(), &form.box);
  app.SetView(nullptr);
}

// A setting such as 起動時に結果を確認: every change of its value raises
// one Click, from code or from the user (a click or Space); the same value
// again, the design state and keys other than Space raise nothing. The
// view hears of every change, the design state's too.
TEST_F(FormsTest, CheckBoxRaisesClickOnEveryChangeOfItsValueAndOnlyThen) {
  NoteView view;
  app.SetView(&view);
  struct Step {
    const char* what;
    std::function<void(CheckBox&)> act;
    bool value;
    const char* log;
    const char* notes;
  };
  const Step steps[] = {
      {"the design state", [](CheckBox& c) { c.InitValue(true); }, true, "", "Check1:value "},
      {"the same design state", [](CheckBox& c) { c.InitValue(true); }, true, "", ""},
      {"code clears it", [](CheckBox& c) { c.SetValue(false); }, false, "off ", "Check1:value "},
      {"code sets the same value", [](CheckBox& c) { c.SetValue(false); }, false, "", ""},
      {"code sets it", [](CheckBox& c) { c.SetValue(true); }, true, "on ", "Check1:value "},
      {"the user's click", [](CheckBox& c) { c.UserClick(); }, false, "down off ", "Check1:value "},
      {"Space", [](CheckBox& c) { c.UserKey(U' '); }, true, "down on ", "Check1:value "},
      {"Space again", [](CheckBox& c) { c.UserKey(U' '); }, false, "down off ", "Check1:value "},
      {"Enter is no key of a check box", [](CheckBox& c) { c.UserKey(13); }, false, "", ""},
      {"nor is a letter", [](CheckBox& c) { c.UserKey(U'x'); }, false, "", ""},
      {"nor Esc, without a cancel button", [](CheckBox& c) { c.UserKey(27); }, false, "", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(form.check);
    EXPECT_EQ(form.check.Value(), s.value);
    EXPECT_EQ(TakeLog(), s.log);
    EXPECT_EQ(view.Take(), s.notes);
  }
  EXPECT_EQ(app.Focused(), &form.check) << "the user's click and Space leave the focus on it";
  app.SetView(nullptr);
}

// The user cannot turn a box that is hidden or disabled, or sits in a
// frame that is, or in a hidden window; code still can, and its change
// raises Click as ever.
TEST_F(FormsTest, ACheckBoxTheUserCannotReachKeepsItsValueUntilCodeChangesIt) {
  struct Case {
    const char* what;
    std::function<void(TestForm&)> arrange;
  };
  const Case cases[] = {
      {"disabled", [](TestForm& f) { f.check.SetEnabled(false); }},
      {"hidden", [](TestForm& f) { f.check.SetVisible(false); }},
      {"its frame disabled", [](TestForm& f) { f.frame.SetEnabled(false); }},
      {"its frame hidden", [](TestForm& f) { f.frame.SetVisible(false); }},
      {"the window hidden", [](TestForm& f) { f.Hide(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.box.SetFocus();
    c.arrange(form);
    form.check.UserClick();
    form.check.UserKey(U' ');
    EXPECT_FALSE(form.check.Value());
    EXPECT_EQ(TakeLog(), "");
    EXPECT_NE(app.Focused(), &form.check);
    form.check.SetValue(true);
    EXPECT_EQ(TakeLog(), "on ");
    form.check.InitValue(false);
    for (Control* control : std::initializer_list<Control*>{&form.check, &form.frame}) {
      control->SetEnabled(true);
      control->SetVisible(true);
    }
    form.Show();
  }
}

// A message given lines of its own is read whole: wrapping wins over
// leaving out the middle. The view lays the caption out anew on a change
// of either, even when the caption stays the same.
TEST_F(FormsTest, AWrappedLabelNeverLeavesOutItsMiddle) {
  Label message(&form, "Label1");
  NoteView view;
  app.SetView(&view);
  message.SetElidesMiddle(true);
  message.SetElidesMiddle(true);
  EXPECT_TRUE(message.ElidesMiddle());
  EXPECT_EQ(view.Take(), "Label1:text ");
  message.SetWordWrap(true);
  message.SetWordWrap(true);
  EXPECT_TRUE(message.WordWrap());
  EXPECT_FALSE(message.ElidesMiddle());
  EXPECT_EQ(view.Take(), "Label1:text ");
  message.SetWordWrap(false);
  EXPECT_TRUE(message.ElidesMiddle());
  app.SetView(nullptr);
}

TEST_F(FormsTest, WithoutTheScreenFactsEveryPlaceIsKeptAsAsked) {
  form.Resize(1500, 750);
  form.Move(-3000, 900000);
  EXPECT_EQ(form.Left(), -3000);
  EXPECT_EQ(form.Top(), 900000);
  EXPECT_EQ(form.OuterWidth(), 1500);
  EXPECT_EQ(form.OuterHeight(), 750);
}

}  // namespace
}  // namespace kav34::forms

namespace kav34::forms {
namespace {

std::vector<std::string> Column(const Table& table, int column) {
  std::vector<std::string> cells;
  for (const auto& row : table.Rows()) cells.push_back(row[static_cast<size_t>(column)]);
  return cells;
}

TEST_F(FormsTest, TableTitleClicksSortByNumberOrTextAndKeepEqualRowsInOrder) {
  Table& t = form.table;
  t.SetColumns({{"番号", false}, {"最終", true}, {"空白", true}});
  // As given: the order of the computation (here: longest blank first).
  t.SetRows({{"512", "1,383", "5,671"},
             {"894", "なし", "7,054"},
             {"056", "111", "6,943"},
             {"100", "-5", "12.5 %"},
             {"057", "1,383", "12.25"}});
  ASSERT_EQ(t.SortColumn(), -1);

  t.UserClickTitle(1);  // numbers, thousands commas, a sign; "なし" first
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"894", "100", "056", "512", "057"}));
  EXPECT_TRUE(t.SortAscending());
  t.UserClickTitle(1);  // again: the other way round, equal rows still in order
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"512", "057", "056", "100", "894"}));
  EXPECT_FALSE(t.SortAscending());
  t.UserClickTitle(2);  // decimals compare as numbers, not as text
  EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"12.25", "12.5 %", "5,671", "6,943", "7,054"}));
  t.UserClickTitle(0);  // text
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"056", "057", "100", "512", "894"}));

  // A first click on a title whose column already stands in ascending
  // order (as given) sorts it the other way, so that the click shows something.
  t.SortBy(-1, true);
  t.SetRows({{"1", "3", "c"}, {"2", "2", "b"}, {"3", "1", "a"}});
  t.UserClickTitle(0);
  EXPECT_FALSE(t.SortAscending());
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"3", "2", "1"}));
  t.UserClickTitle(1);  // "1 2 3" now: ascending already, so descending
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"3", "2", "1"}));
  t.UserClickTitle(1);
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"1", "2", "3"}));
  t.UserClickTitle(0);

  // New rows arrive sorted as the table is; the selection goes with them.
  t.UserPressRow(2);
  EXPECT_EQ(t.SelectedRow(), 2);
  t.SetRows({{"999", "1", "1"}, {"000", "2", "2"}});
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"000", "999"}));
  EXPECT_EQ(t.SelectedRow(), -1);

  // A hidden table takes no clicks.
  t.SetVisible(false);
  t.UserClickTitle(0);
  EXPECT_TRUE(t.SortAscending());
}

}  // namespace
}  // namespace kav34::forms
