// The payout list driven like a user: opening and closing from the menu,
// corrections started and ended by pressing a line, the hand-over to the
// winning-check window, the search box and the buttons, and what the menu
// and the main window hand to it.
#include <gtest/gtest.h>

#include "core/text.h"
#include "entry/entry.h"
#include "list_check_fixture.h"
#include "stats/payout_lines.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::ListCheckTest;
using testing::NumberOf;
using testing::StandIn;
using testing::WriteBytes;

// Background the entry frame's three boxes return to once a correction ends; during a correction
// they are white instead.
constexpr forms::Colour kBoxBack = 0xFFFFC0;
// Entry stamp written into the settings, so that the status captions can be checked: they end with
// this text.
constexpr char kStamp[] = "08-01-2026 / 10:00:00";

// Runs every test once for Numbers3 and once for Numbers4, and GetParam() picks the game each
// time.
class PayoutListTest : public ListCheckTest, public ::testing::WithParamInterface<GameKind> {
 protected:
  GameKind Game() const { return GetParam(); }
  bool N3() const { return GetParam() == GameKind::Numbers3; }
  const char* DigitCountName() const { return N3() ? "Form6" : "Form12"; }
  // The expected list text for `draw`, built from the program state. The result is dereferenced
  // unchecked, so pass only draws that produce a line.
  std::string Line(int draw) const { return *PayoutListLine(program->state.Game(Game()), draw); }
  // Builds the "owner.control" form that program->Focus() reports, so focus checks compare like
  // with like.
  std::string FocusOf(const forms::Control& c) const { return c.Owner().Name() + "." + c.Name(); }
  // Presses the line of `draw` (every draw has a line in the usual folder).
  void Press(PayoutList& list, int draw) {
    // Line index is draw less one only because the usual folder has one line per draw with none
    // skipped. The gaps fixture further down breaks this.
    Ui(list).payout_lines.UserPressLine(draw - 1);
    // Lets the work a press queues run before the test looks at the windows.
    Settle();
  }
};

TEST_P(PayoutListTest, MenuButtonOpensTheFilledListBelowTheMainWindowAndClosesIt) {
  Ui(OpenMenu(Game())).payout_button.UserClick();
  Settle();
  EXPECT_EQ(program->Beeps(), 2);
  PayoutList& list = *FindPayoutList(program->windows, Game());
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(Ui(list).payout_lines.ListCount(), kCount);
  // Index 0 holds draw 1: a four-digit draw, the winning number and the payout with a thousands
  // separator, spaced differently per game.
  EXPECT_EQ(Ui(list).payout_lines.Item(0), N3() ? "0001  919  100,100" : "0001  7919    100,100");
  // Opening selects the newest draw, and the search box shows it padded, "0700".
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1);
  EXPECT_EQ(Ui(list).search_box.GetText(), "0700");
  MainWindow& main = program->Main();
  // The list opens 150 below the main window's bottom edge and lines up with the stored MainLeft.
  EXPECT_EQ(list.Top(), main.Top() + main.Height() + 150);
  EXPECT_EQ(list.Left(), State().MainLeft);
  if (!N3()) {
    EXPECT_EQ(program->Focus(), "Form10.Command2");
  }

  // A second press closes it with the prediction and the same-number search.
  using Prediction3 = StandIn<"Form5">;
  using Prediction4 = StandIn<"Form11">;
  using Search3 = StandIn<"Form17">;
  using Search4 = StandIn<"Form18">;
  if (N3()) {
    ShowStandIn<Prediction3>(0, 0, 100, 100);
    ShowStandIn<Search3>(0, 0, 100, 100);
  } else {
    ShowStandIn<Prediction4>(0, 0, 100, 100);
    ShowStandIn<Search4>(0, 0, 100, 100);
  }
  // Read only to clear the beep count, so the next check counts just the closing press.
  program->Beeps();
  Ui(Menu(Game())).payout_button.UserClick();
  Settle();
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(FindPayoutList(program->windows, Game()), nullptr);
  // All four names are checked in both games, so neither game's pair of windows survives the
  // close.
  for (const char* name : {"Form5", "Form11", "Form17", "Form18"}) {
    EXPECT_EQ(program->windows.FindByName(name), nullptr) << name;
  }
  EXPECT_EQ(Menu(Game()).Pointer(), forms::MousePointer::kDefault);

  // Beside a shown digit count window, measured from MainLeft.
  State().MainLeft = 300;
  if (N3()) {
    ShowStandIn<StandIn<"Form6">>(0, 4000, 6000, 5000);
  } else {
    ShowStandIn<StandIn<"Form12">>(0, 4000, 6000, 5000);
  }
  Ui(Menu(Game())).payout_button.UserClick();
  Settle();
  PayoutList& again = *FindPayoutList(program->windows, Game());
  EXPECT_EQ(again.Top(), 4000);
  EXPECT_EQ(again.Left(), 300 + 6000 + 150);
}

TEST_P(PayoutListTest, PressingALineTwiceStartsAndEndsACorrection) {
  PayoutList& list = OpenList(Game());
  GameMenu& menu = Menu(Game());
  // The stamp only shows up once the correction ends, in the closing caption checked further down.
  State().Settings.Game(Game()).EntryStamp = kStamp;
  Press(list, 100);
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "0100");
  EXPECT_EQ(Ui(menu).number_box.GetText(), NumberOf(Game(), 100));
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "1100");  // 110000 yen in hundreds
  // While a line is loaded, all three entry boxes show red text on white.
  for (forms::TextBox* box : {&Ui(menu).draw_box, &Ui(menu).number_box, &Ui(menu).payout_box}) {
    EXPECT_EQ(box->BackColor(), forms::kWhite) << box->Name();
    EXPECT_EQ(box->ForeColor(), forms::kRed) << box->Name();
  }
  EXPECT_EQ(Ui(menu).entry_status.Caption(),
            N3() ? "   訂正後 Enter(CR)で登録" : "訂正後 Enter(CR)で登録");
  EXPECT_EQ(Ui(menu).entry_status.ForeColor(), forms::kRed);
  EXPECT_EQ(Ui(list).search_box.GetText(), "0100");
  EXPECT_EQ(program->Focus(), FocusOf(Ui(menu).payout_box));
  // Caret after the fourth character, i.e. at the end of "1100", ready for the payout to be
  // retyped.
  EXPECT_EQ(Ui(menu).payout_box.SelStart(), 4);
  // The end-entry button stays visible during a correction only in Numbers3.
  EXPECT_EQ(Ui(menu).end_entry_button.Visible(), N3());

  // A second press on the same line ends the correction. The draw box falls back to the next draw,
  // unpadded "701", and the boxes return to blue on kBoxBack.
  Press(list, 100);
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "701");
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_EQ(Ui(menu).payout_box.GetText(), "");
  for (forms::TextBox* box : {&Ui(menu).draw_box, &Ui(menu).number_box, &Ui(menu).payout_box}) {
    EXPECT_EQ(box->BackColor(), kBoxBack) << box->Name();
    EXPECT_EQ(box->ForeColor(), forms::kBlue) << box->Name();
  }
  EXPECT_EQ(Ui(menu).entry_status.Caption(),
            std::string(N3() ? "最終当選記録日 " : "最終当選録 ") + kStamp);
  EXPECT_EQ(Ui(menu).entry_status.ForeColor(), forms::kBlue);
  EXPECT_FALSE(Ui(menu).end_entry_button.Visible());

  // Another line while one is loaded moves the correction to that draw.
  Press(list, 5);
  Press(list, 6);
  // After pressing 5 then 6, draw 6 is loaded. The padded draw and its number replace draw 5's.
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "0006");
  EXPECT_EQ(Ui(menu).number_box.GetText(), NumberOf(Game(), 6));
}

TEST_P(PayoutListTest, CorrectionFromTheListIsStoredWhileTheListKeepsTheOldLine) {
  PayoutList& list = OpenList(Game());
  GameMenu& menu = Menu(Game());
  const std::string old_line = Ui(list).payout_lines.Item(99);
  Press(list, 100);
  // Payout is typed in hundreds: "1250" followed by Enter (key 13) stores 125000.
  Ui(menu).payout_box.UserReplaceAll("1250");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(State().Game(Game()).Payouts[100], "125000");
  // The count does not change because a correction overwrites draw 100 rather than appending a
  // draw.
  EXPECT_EQ(State().Game(Game()).Count, kCount);
  EXPECT_EQ(Ui(list).payout_lines.Item(99), old_line);
  EXPECT_EQ(Ui(list).payout_lines.ListCount(), kCount);
}

TEST_P(PayoutListTest, LinePressOnlyHandsTheDrawToAnOpenCheckWindow) {
  CheckWindow& check = OpenCheck(Game());
  // OpenCheck also leaves the payout list open, so the list can be found here.
  PayoutList& list = *FindPayoutList(program->windows, Game());
  GameMenu& menu = Menu(Game());
  const std::string entry_draw = Ui(menu).draw_box.GetText();
  // Hidden first so the check below shows that the press makes it visible again.
  Ui(menu).payout_suffix.SetVisible(false);
  Press(list, 7);
  EXPECT_EQ(Ui(check).draw_box.GetText(), "0007");
  EXPECT_EQ(Ui(check).winning_label.Caption(), NumberOf(Game(), 7));  // all digits, no blanks
  // Focus goes to the first box of the first bought row, ready for typing.
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(1, 1)));
  // With the check window open, the menu's draw box keeps the entry draw and no correction starts.
  EXPECT_EQ(Ui(menu).draw_box.GetText(), entry_draw);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  EXPECT_TRUE(Ui(menu).payout_suffix.Visible());

  // The bought number of the straight hit, then the check.
  const std::string number = NumberOf(Game(), 7);
  // One digit per box of row 1, which copies the winning number exactly; the check should then
  // report a straight hit.
  for (int k = 0; k < Digits(Game()); ++k)
    Ui(check).bought_box(1, k + 1).UserType(number.substr(k, 1));
  Ui(check).check_button.UserClick();
  EXPECT_EQ(Ui(check).result_label(1).Caption(), N3() ? " ストレ-ト" : " ストレート");
}

TEST_P(PayoutListTest, SearchBoxSelectsADrawByItsNumber) {
  struct Case {
    const char* typed;
    const char* shown;
    // A draw of 0 expects ListIndex -1, meaning nothing is selected.
    int draw;  // 0: no line selected
  } const cases[] = {
      {"12", "0012", 12},   {" 7", "0007", 7},
      {"700", "0700", 700}, {"9999", "9999", kCount},  // above the last draw: the last line
      {"0", "000", 0},                                 // zero has no digits for the "#"
      {"abc", "abc", 0},    {"-5", "-0005", 0},
  };
  PayoutList& list = OpenList(Game());
  for (const Case& c : cases) {
    // A mouse-down on the box clears it before each typed value.
    Ui(list).search_box.UserMouseDown();
    EXPECT_EQ(Ui(list).search_box.GetText(), "") << c.typed;
    Ui(list).search_box.UserType(c.typed);
    program->Beeps();
    Ui(list).search_box.UserKey(13);
    // Every Enter in the box beeps once, whether or not a draw is found.
    EXPECT_EQ(program->Beeps(), 1) << c.typed;
    EXPECT_EQ(Ui(list).search_box.GetText(), c.shown) << c.typed;
    EXPECT_EQ(Ui(list).payout_lines.ListIndex(), c.draw - 1) << c.typed;
    if (c.draw > 0) {
      // The selected line starts with the draw formatted "000#", e.g. 12 → "0012".
      EXPECT_EQ(Left(Ui(list).payout_lines.Text(), 4), FormatPattern(c.draw, "000#")) << c.typed;
    }
    // After the search, focus moves to the cancel button, and the list stays visible.
    EXPECT_EQ(program->Focus(), FocusOf(Ui(list).cancel_button)) << c.typed;
    EXPECT_TRUE(Ui(list).payout_lines.Visible());
  }
  if (!N3()) {
    // Six characters fit the Numbers4 box.
    Ui(list).search_box.UserMouseDown();
    // In Numbers4 a six-digit value is kept as typed and, being above the last draw, selects the
    // last line.
    Ui(list).search_box.UserType("123456");
    Ui(list).search_box.UserKey(13);
    EXPECT_EQ(Ui(list).search_box.GetText(), "123456");
    EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1);
  }

  // Enter on an empty box only resets the entry frame.
  GameMenu& menu = Menu(Game());
  // The selection is set to 41 and the number box is given text, so the empty Enter can be shown
  // to leave the first alone and reset the second.
  Ui(list).payout_lines.SetListIndex(41);
  Ui(menu).number_box.UserReplaceAll("12");
  Ui(list).search_box.UserMouseDown();
  Ui(list).search_box.UserKey(13);
  EXPECT_EQ(Ui(list).search_box.GetText(), "");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), 41);
  EXPECT_EQ(Ui(menu).number_box.GetText(), "");
  // The entry frame resets to the padded next draw, and focus stays in the search box.
  EXPECT_EQ(Ui(menu).draw_box.GetText(), "0701");
  EXPECT_EQ(program->Focus(), FocusOf(Ui(list).search_box));
}

TEST_P(PayoutListTest, FirstLastAndCancelButtonsMoveTheSelection) {
  PayoutList& list = OpenList(Game());
  // First and last buttons move both the selection and the box: index 0 with "0001", then index
  // kCount-1 with "0700".
  Ui(list).first_button.UserClick();
  EXPECT_EQ(Ui(list).search_box.GetText(), "0001");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), 0);
  Ui(list).last_button.UserClick();
  EXPECT_EQ(Ui(list).search_box.GetText(), "0700");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1);
  Ui(list).first_button.UserClick();
  Ui(list).search_box.UserMouseDown();
  // Cancel on a box the mouse-down left empty keeps the selection and the empty box.
  Ui(list).cancel_button.UserClick();
  EXPECT_EQ(Ui(list).search_box.GetText(), "");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), 0);
  Ui(list).search_box.UserType("5");
  // With "5" typed but not entered, cancel goes back to the last line instead.
  Ui(list).cancel_button.UserClick();
  EXPECT_EQ(Ui(list).search_box.GetText(), "0700");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1);
}

// What each way out of a correction leaves in the entry frame.
TEST_P(PayoutListTest, EachButtonResetsTheEntryFrameItsOwnWay) {
  struct Case {
    const char* what;
    std::function<void(PayoutList&)> act;
    const char* draw_box;
    forms::Colour draw_colour;
    forms::Colour number_colour;
    const char* status;  // nullptr: the correction hint stays
    // When true, the caption uses the game's closing prefix instead of `status`.
    bool closing_status;
    bool end_button;  // 入力終 visible afterwards (Numbers3 keeps it during a correction)
  };
  // Three-character "701" marks a return to the idle look; four-character "0701" marks a fresh
  // padded draw. The colour fields record which boxes stay red.
  const std::vector<Case> cases = {
      {"first", [](PayoutList& l) { Ui(l).first_button.UserClick(); }, "701", forms::kBlue,
       forms::kBlue, "当選記録日 ", false, false},
      {"last", [](PayoutList& l) { Ui(l).last_button.UserClick(); }, "701", forms::kBlue,
       forms::kBlue, "当選記録日 ", false, false},
      {"cancel", [](PayoutList& l) { Ui(l).cancel_button.UserClick(); }, "0701", forms::kBlue,
       forms::kRed, "当選記録日 ", false, true},
      {"search",
       [](PayoutList& l) {
         Ui(l).search_box.UserReplaceAll("3");
         Ui(l).search_box.UserKey(13);
       },
       "0701", forms::kRed, forms::kRed, nullptr, false, true},
      {"check", [](PayoutList& l) { Ui(l).check_button.UserClick(); }, "0701", forms::kBlue,
       forms::kRed, nullptr, false, true},
      {"close", [](PayoutList& l) { Ui(l).close_button.UserClick(); }, "701", forms::kBlue,
       forms::kBlue, "", true, false},
  };
  for (const Case& c : cases) {
    // A fresh program for each case, so no case inherits the previous one's windows or state.
    program.reset();
    Start();
    State().Settings.Game(Game()).EntryStamp = kStamp;
    PayoutList& list = OpenList(Game());
    GameMenu& menu = Menu(Game());
    Press(list, 100);
    // The suffix and payout box are hidden so that each action is seen to show them again, or not.
    Ui(menu).payout_suffix.SetVisible(false);
    Ui(menu).payout_box.SetVisible(false);
    c.act(list);
    Settle();
    EXPECT_EQ(Ui(menu).draw_box.GetText(), c.draw_box) << c.what;
    EXPECT_EQ(Ui(menu).number_box.GetText(), "") << c.what;
    EXPECT_EQ(Ui(menu).payout_box.GetText(), "") << c.what;
    EXPECT_EQ(Ui(menu).draw_box.ForeColor(), c.draw_colour) << c.what;
    EXPECT_EQ(Ui(menu).number_box.ForeColor(), c.number_colour) << c.what;
    for (forms::TextBox* box : {&Ui(menu).draw_box, &Ui(menu).number_box, &Ui(menu).payout_box}) {
      EXPECT_EQ(box->BackColor(), kBoxBack) << c.what;
    }
    // Only the cases that leave a four-character draw such as "0701" bring back the payout box and
    // its suffix.
    const bool new_draw_look = std::string(c.draw_box).size() == 4;
    EXPECT_EQ(Ui(menu).payout_box.Visible(), new_draw_look) << c.what;
    EXPECT_EQ(Ui(menu).payout_suffix.Visible(), new_draw_look) << c.what;
    if (c.status == nullptr) {
      EXPECT_EQ(Ui(menu).entry_status.ForeColor(), forms::kRed) << c.what;
    } else {
      const std::string prefix =
          c.closing_status ? (N3() ? "最終当選記録日 " : "最終当選録 ") : c.status;
      EXPECT_EQ(Ui(menu).entry_status.Caption(), prefix + kStamp) << c.what;
      EXPECT_EQ(Ui(menu).entry_status.ForeColor(), forms::kBlue) << c.what;
    }
    // The end button can only be visible in Numbers3, and then only for cases that keep it.
    EXPECT_EQ(Ui(menu).end_entry_button.Visible(), c.end_button && N3()) << c.what;
  }
}

TEST_P(PayoutListTest, NewDrawRefillsAnOpenListAndCancelHandsItTheCount) {
  PayoutList& list = OpenList(Game());
  GameMenu& menu = Menu(Game());
  // The first button ends any correction, leaving the entry frame on the next draw, 701.
  Ui(list).first_button.UserClick();
  const std::string number = N3() ? "045" : "0457";
  Ui(menu).number_box.UserType(number);
  Ui(menu).payout_box.UserType("12345");
  Ui(menu).payout_box.UserKey(13);
  // ASSERT rather than EXPECT: the list checks below only make sense once a draw was appended.
  ASSERT_EQ(State().Game(Game()).Count, kCount + 1);
  EXPECT_EQ(Ui(list).payout_lines.ListCount(), kCount + 1);
  // New draw 701 goes to index kCount, the end of the open list, and is selected. The box shows it
  // unpadded.
  EXPECT_EQ(Ui(list).payout_lines.Item(kCount), Line(kCount + 1));
  EXPECT_EQ(Left(Ui(list).payout_lines.Item(kCount), 10), N3() ? "0701  045 " : "0701  0457");
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount);
  EXPECT_EQ(Ui(list).search_box.GetText(), "701");

  // 取 消 in the menu puts the count into the list's box, whatever the game.
  Ui(list).search_box.UserMouseDown();
  // Menu cancel writes the padded count into the list's box, even after a mouse-down cleared it.
  Ui(menu).cancel_button.UserClick();
  EXPECT_EQ(Ui(list).search_box.GetText(), "0701");

  // A closed list is left alone.
  Ui(list).close_button.UserClick();
  Settle();
  Ui(menu).number_box.UserType(number);
  Ui(menu).payout_box.UserType("12345");
  Ui(menu).payout_box.UserKey(13);
  Ui(menu).cancel_button.UserClick();
  EXPECT_EQ(FindPayoutList(program->windows, Game()), nullptr);
}

TEST_P(PayoutListTest, CheckButtonPlacesTheCheckWindowAndClosesItAgain) {
  using Pairs3 = StandIn<"Form7">;
  using Pairs4 = StandIn<"Form13">;
  // Check window's layout slot per game: 18 for Numbers3, 19 for Numbers4.
  const int slot = N3() ? 18 : 19;
  struct Case {
    const char* what;
    bool pairs_shown;
    int stored_top;
    bool beside_pairs;
  } const cases[] = {
      {"no two-digit window", false, 9000, false},
      {"two-digit window, stored place high up", true, 5580, false},
      {"two-digit window, stored place low down", true, 5581, true},
  };
  for (const Case& c : cases) {
    program.reset();
    PayoutList& list = OpenList(Game());
    // The list is moved to left 2000, top 1000, so a check window placed beside the list has known
    // coordinates.
    list.Move(2000, 1000);
    LayoutTable& tops = State().Game(Game()).LayoutTop;
    LayoutTable& lefts = State().Game(Game()).LayoutLeft;
    tops[slot] = c.stored_top;
    // Slot 7 gets marker values so the test can see whether opening beside the pair window
    // rewrites it.
    tops[7] = 111;
    lefts[7] = 222;
    if (c.pairs_shown) {
      if (N3()) {
        ShowStandIn<Pairs3>(6000, 7000, 5000, 4000);
      } else {
        ShowStandIn<Pairs4>(6000, 7000, 5000, 4000);
      }
    }
    const char* prediction = N3() ? "Form5" : "Form11";
    const char* search = N3() ? "Form17" : "Form18";
    if (N3()) {
      ShowStandIn<StandIn<"Form5">>(0, 0, 10, 10);
      ShowStandIn<StandIn<"Form17">>(0, 0, 10, 10);
    } else {
      ShowStandIn<StandIn<"Form11">>(0, 0, 10, 10);
      ShowStandIn<StandIn<"Form18">>(0, 0, 10, 10);
    }
    // The last button, then index 3: clicking check must put the selection back on the last line.
    Ui(list).last_button.UserClick();
    Ui(list).payout_lines.SetListIndex(3);
    Ui(list).check_button.UserClick();
    Settle();
    CheckWindow* check = FindCheckWindow(program->windows, Game());
    ASSERT_NE(check, nullptr) << c.what;
    EXPECT_TRUE(check->Visible()) << c.what;
    EXPECT_EQ(program->Focus(), FocusOf(Ui(*check).draw_box)) << c.what;
    EXPECT_TRUE(Ui(*check).bet_option(BetType::Straight).Value()) << c.what;
    if (c.beside_pairs) {
      EXPECT_EQ(check->Top(), 111) << c.what;
      EXPECT_EQ(check->Left(), 6000 + 5000 + 150) << c.what;
      EXPECT_EQ(tops[7], 7000) << c.what;
      EXPECT_EQ(lefts[7], 6000) << c.what;
      EXPECT_NE(program->windows.FindByName(prediction), nullptr) << c.what;
    } else {
      EXPECT_EQ(check->Top(), 1000) << c.what;
      EXPECT_EQ(check->Left(), 2000 + list.Width() + 150) << c.what;
      EXPECT_EQ(tops[7], 111) << c.what;
      EXPECT_EQ(program->windows.FindByName(prediction), nullptr) << c.what;
      EXPECT_EQ(program->windows.FindByName(search), nullptr) << c.what;
    }
    EXPECT_EQ(Ui(list).search_box.GetText(), "0700") << c.what;
    EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1) << c.what;
    // Its position timer runs from the opening on.
    check->Move(4321, 1234);
    program->app.Timers().Advance(500);
    EXPECT_EQ(tops[slot], 1234) << c.what;
    EXPECT_EQ(lefts[slot], 4321) << c.what;

    // A second check click closes the window and again puts the selection on the last line.
    Ui(list).payout_lines.SetListIndex(3);
    Ui(list).check_button.UserClick();
    Settle();
    EXPECT_EQ(FindCheckWindow(program->windows, Game()), nullptr) << c.what;
    EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1) << c.what;
  }
}

TEST_P(PayoutListTest, PositionTimerStoresThePlaceAndCloseEndsIt) {
  PayoutList& list = OpenList(Game());
  list.Move(1500, 2500);
  // Advances by 500 for Numbers3 and 1000 for Numbers4, enough for a store in each game. The place
  // lands in slot 4.
  program->app.Timers().Advance(N3() ? 500 : 1000);
  EXPECT_EQ(State().Game(Game()).LayoutTop[4], 2500);
  EXPECT_EQ(State().Game(Game()).LayoutLeft[4], 1500);
  Ui(list).close_button.UserClick();
  Settle();
  EXPECT_EQ(FindPayoutList(program->windows, Game()), nullptr);
  // Once the list is closed, no further store happens however long the timers run.
  program->app.Timers().Advance(5000);
  EXPECT_EQ(State().Game(Game()).LayoutTop[4], 2500);
}

INSTANTIATE_TEST_SUITE_P(BothGames, PayoutListTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) { return std::string(GameName(info.param)); });

// Draw 5 has a payout of a length that gets no line and draw 8 was skipped,
// so from draw 6 on a line's position is no longer its draw number less one.
class PayoutListWithGapsTest : public ListCheckTest {
 protected:
  // Twenty Numbers3 draws. Draw 5 gets a seven-character payout and draw 8 an empty record, so the
  // list holds 18 lines.
  PayoutListWithGapsTest() {
    std::string history;
    for (int k = 1; k <= 20; ++k) {
      const std::string number = NumberOf(GameKind::Numbers3, k);
      const char* payout = k == 5 ? "1234567" : "123400";
      history +=
          k == 8 ? std::string("\"\",\"\"\r\n") : "\"" + number + "\",\"" + payout + "\"\r\n";
    }
    // A 20-draw folder is made first, then its Numbers3 history is overwritten with the gapped
    // one.
    testing::MakeDataFolder(root.DataDir(), 20, 20);
    WriteBytes(root.DataDir() + "WKAVD3.DAT", history);
  }
};

TEST_F(PayoutListWithGapsTest, DrawsAreFoundByTheirNumberNotByTheirPosition) {
  PayoutList& list = OpenList(GameKind::Numbers3);
  ASSERT_EQ(Ui(list).payout_lines.ListCount(), 18);
  EXPECT_EQ(Left(Ui(list).payout_lines.Text(), 4), "0020");
  struct Case {
    const char* typed;
    const char* line;  // the first four characters of the selected line
  } const cases[] = {
      {"4", "0004"},   {"6", "0006"}, {"20", "0020"}, {"8", "0007"},  // skipped: the line before it
      {"5", "0004"},                                                  // no line of its own either
      {"999", "0020"},                                                // above the last draw
  };
  for (const Case& c : cases) {
    Ui(list).search_box.UserReplaceAll(c.typed);
    Ui(list).search_box.UserKey(13);
    EXPECT_EQ(Left(Ui(list).payout_lines.Text(), 4), c.line) << c.typed;
  }
  Ui(list).last_button.UserClick();
  EXPECT_EQ(Left(Ui(list).payout_lines.Text(), 4), "0020");

  // A press on a line after the gap loads that line's draw.
  Ui(list).payout_lines.UserPressLine(4);
  Settle();
  EXPECT_EQ(Left(Ui(list).payout_lines.Text(), 4), "0006");
  EXPECT_EQ(Ui(Menu(GameKind::Numbers3)).draw_box.GetText(), "0006");
  EXPECT_EQ(Ui(Menu(GameKind::Numbers3)).number_box.GetText(), NumberOf(GameKind::Numbers3, 6));
}

// The game button closes only the menu; the list and the check window stay
// open without an entry frame to hand anything to.
TEST_F(ListCheckTest, ListAndCheckWindowWorkOnAfterTheirMenuIsClosed) {
  CheckWindow& check = OpenCheck(GameKind::Numbers3);
  PayoutList& list = *FindPayoutList(program->windows, GameKind::Numbers3);
  // The game button on the main window closes the menu; the list and check window stay open.
  Ui(program->Main()).numbers3_button.UserClick();
  Settle();
  ASSERT_EQ(program->Menu3(), nullptr);
  // Index 6 is draw 7 in the usual folder, and it goes to the check window even with no menu.
  Ui(list).payout_lines.UserPressLine(6);
  EXPECT_EQ(Ui(check).draw_box.GetText(), "0007");
  // After first, last and cancel in turn, the selection ends on the last line.
  for (forms::CommandButton* button :
       {&Ui(list).first_button, &Ui(list).last_button, &Ui(list).cancel_button}) {
    button->UserClick();
  }
  EXPECT_EQ(Ui(list).payout_lines.ListIndex(), kCount - 1);
  Ui(list).check_button.UserClick();  // closes the check window
  Settle();
  EXPECT_EQ(FindCheckWindow(program->windows, GameKind::Numbers3), nullptr);
  // A line press with no menu does not reopen one.
  Ui(list).payout_lines.UserPressLine(9);
  EXPECT_EQ(program->Menu3(), nullptr);

  // A check window closed after its list keeps the place its timer stored.
  Ui(list).check_button.UserClick();
  Settle();
  CheckWindow& again = *FindCheckWindow(program->windows, GameKind::Numbers3);
  // The move is stored by the timer; closing the list and then the check window leaves slot 18 at
  // that place.
  again.Move(7000, 2000);
  program->app.Timers().Advance(500);
  Ui(list).close_button.UserClick();
  Settle();
  Ui(again).close_button.UserClick();
  Settle();
  EXPECT_EQ(FindCheckWindow(program->windows, GameKind::Numbers3), nullptr);
  EXPECT_EQ(State().Game(GameKind::Numbers3).LayoutTop[18], 2000);
  EXPECT_EQ(State().Game(GameKind::Numbers3).LayoutLeft[18], 7000);
}

TEST_F(ListCheckTest, HiddenNumbers4ButtonOpensTheListAtItsStoredPlace) {
  GameMenu& menu = OpenMenu(GameKind::Numbers4);
  State().Game(GameKind::Numbers4).LayoutTop[4] = 4100;
  State().Game(GameKind::Numbers4).LayoutLeft[4] = 900;
  // The hidden button exists only on the Numbers4 menu, reached through its Form8 type.
  OwnUi(static_cast<Form8&>(menu)).stored_payout_button.UserClick();
  Settle();
  EXPECT_EQ(program->Beeps(), 1);
  PayoutList* list = FindPayoutList(program->windows, GameKind::Numbers4);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Visible());
  // The list opens at slot 4's stored place. It is empty here, with no lines filled.
  EXPECT_EQ(list->Top(), 4100);
  EXPECT_EQ(list->Left(), 900);
  EXPECT_EQ(Ui(*list).payout_lines.ListCount(), 0);
  list->Move(1000, 4200);
  // A 1000 ms advance stores the moved place back into slot 4.
  program->app.Timers().Advance(1000);
  EXPECT_EQ(State().Game(GameKind::Numbers4).LayoutTop[4], 4200);
}

TEST_F(ListCheckTest, Numbers4GameButtonSetsThePlaceOfTheListWhileItIsNotShown) {
  Start();
  State().MainLeft = 300;
  MainWindow& main = program->Main();
  OpenMenu(GameKind::Numbers4);
  // Place the list will use when it next opens, read while it is not shown.
  const auto hidden_place = [&] { return program->windows.HiddenPayoutListPlace(); };
  // Opening the Numbers4 menu sets it 150 below the main window, at MainLeft 300.
  EXPECT_EQ(hidden_place().top, main.Top() + main.Height() + 150);
  EXPECT_EQ(hidden_place().left, 300);

  // Beside a shown Numbers4 digit count window.
  ShowStandIn<StandIn<"Form12">>(0, 4000, 6000, 5000);
  Ui(main).numbers4_button.UserClick();  // closes the menu
  Settle();
  ASSERT_EQ(program->Menu4(), nullptr);
  OpenMenu(GameKind::Numbers4);
  EXPECT_EQ(hidden_place().top, 4000);
  EXPECT_EQ(hidden_place().left, 300 + 6000 + 150);

  // The Numbers3 button leaves it alone.
  program->windows.SetHiddenPayoutListPlace({2, 1});
  OpenMenu(GameKind::Numbers3);
  EXPECT_EQ(hidden_place().top, 1);
  EXPECT_EQ(hidden_place().left, 2);
}

}  // namespace
}  // namespace kav34
