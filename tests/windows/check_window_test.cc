// The winning-check window driven like a user: the draw box, the chain of
// digit boxes, the bet types, the check, clear and close buttons.
#include <gtest/gtest.h>

#include "list_check_fixture.h"

namespace kav34 {
namespace {

using testing::ListCheckTest;
using testing::NumberOf;

// Every test runs once for each game; D is the digit count, and Hit is the straight-win caption,
// whose spelling differs between the games.
class CheckWindowTest : public ListCheckTest, public ::testing::WithParamInterface<GameKind> {
 protected:
  GameKind Game() const { return GetParam(); }
  int D() const { return Digits(GetParam()); }
  std::string Hit() const { return Game() == GameKind::Numbers3 ? " ストレ-ト" : " ストレート"; }
  // Focus is compared as "owner.control" names, so a failure prints which box had the cursor.
  std::string FocusOf(const forms::Control& c) const { return c.Owner().Name() + "." + c.Name(); }

  // Types the digits of `number` into row `row`, one box each.
  static void FillRow(CheckWindow& check, int row, const std::string& number) {
    // Rows and columns are 1-based; a number shorter than D leaves the row's last boxes as they
    // were.
    for (int k = 0; k < static_cast<int>(number.size()); ++k) {
      forms::TextBox& box = Ui(check).bought_box(row, k + 1);
      box.UserReplaceAll(number.substr(k, 1));
    }
  }
  static void EmptyRow(CheckWindow& check, int row, int digits) {
    // A mouse press on a digit box empties it, so pressing every box in a row clears that row.
    for (int k = 1; k <= digits; ++k) Ui(check).bought_box(row, k).UserMouseDown();
  }
  void EnterDraw(CheckWindow& check, const std::string& text) {
    Ui(check).draw_box.UserReplaceAll(text);
    // Key 13 is Enter, which submits the draw number.
    Ui(check).draw_box.UserKey(13);
  }
  // Another bought number of D digits that does not win.
  std::string Miss() const { return D() == 3 ? "111" : "1111"; }
};

TEST_P(CheckWindowTest, DrawEnterShowsTheWinningNumberAndTheCheckFormatsTheDrawAgain) {
  CheckWindow& check = OpenCheck(Game());
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).draw_box));
  EXPECT_EQ(Ui(check).date_label.Caption(), "有効期限確認");
  EnterDraw(check, "7");
  // Enter pads the draw to four digits for both games, while a check rewrites it at the game's own
  // width, e.g. "007" for Numbers3.
  EXPECT_EQ(Ui(check).draw_box.GetText(), "0007");
  std::string spaced;
  for (char digit : NumberOf(Game(), 7)) spaced += std::string(" ") + digit;
  EXPECT_EQ(Ui(check).winning_label.Caption(), spaced);  // " 4 3 3" / " 5 4 3 3"
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(1, 1)));
  EXPECT_EQ(Ui(check).date_label.Caption(), "2026/08/22");
  EXPECT_TRUE(Ui(check).check_button.Visible());
  EXPECT_EQ(Ui(check).result_label(1).Caption(), "");

  Ui(check).check_button.UserClick();
  EXPECT_EQ(Ui(check).draw_box.GetText(), Game() == GameKind::Numbers3 ? "007" : "0007");
  EXPECT_EQ(Ui(check).winning_label.Caption(), spaced);
}

TEST_P(CheckWindowTest, DrawNumbersThatNameNoStoredDrawEmptyTheBox) {
  CheckWindow& check = OpenCheck(Game());
  // A skipped draw has no winning number to judge against.
  State().Game(Game()).Numbers.Set(12, "");
  // The texts are out of range, zero, non-numeric, negative, too large, and the blanked draw; each
  // one empties the box and restores the design caption and the date label.
  for (const char* text : {"701", "0", "abc", "-3", "9999", "12"}) {
    EnterDraw(check, text);
    EXPECT_EQ(Ui(check).draw_box.GetText(), "") << text;
    EXPECT_EQ(program->Focus(), FocusOf(Ui(check).draw_box)) << text;
    EXPECT_EQ(Ui(check).winning_label.Caption(), check.Twin().winning_design) << text;
    EXPECT_EQ(Ui(check).date_label.Caption(), "有効期限確認") << text;

    Ui(check).draw_box.UserReplaceAll(text);
    FillRow(check, 1, NumberOf(Game(), 7));
    // After a refused draw, check beeps once, empties the draw box and judges no row, even with a
    // winning number bought.
    program->Beeps();
    Ui(check).check_button.UserClick();
    EXPECT_EQ(program->Beeps(), 1) << text;
    EXPECT_EQ(Ui(check).draw_box.GetText(), "") << text;
    EXPECT_EQ(program->Focus(), FocusOf(Ui(check).draw_box)) << text;
    EXPECT_EQ(Ui(check).result_label(1).Caption(), "") << text;
  }
}

TEST_P(CheckWindowTest, CheckJudgesTheRowsUpToTheFirstEmptyOne) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  const std::string winning = NumberOf(Game(), 7);

  // Nothing bought: nothing judged, the cursor goes to row 1.
  Ui(check).bought_box(2, 1).SetFocus();
  Ui(check).check_button.UserClick();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Ui(check).result_label(r).Caption(), "") << r;
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(1, 1)));

  FillRow(check, 1, winning);
  FillRow(check, 2, Miss());
  FillRow(check, 3, winning);
  FillRow(check, 4, winning);
  Ui(check).check_button.UserClick();
  EXPECT_EQ(Ui(check).result_label(1).Caption(), Hit());
  EXPECT_EQ(Ui(check).result_label(2).Caption(), " * * * * *");
  EXPECT_EQ(Ui(check).result_label(3).Caption(), Hit());
  EXPECT_EQ(Ui(check).result_label(4).Caption(), Hit());
  EXPECT_EQ(Ui(check).result_label(5).Caption(), "");
  // Judging stops at the first empty row, and the cursor goes to that row's first box.
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(5, 1)));

  // Row 3 emptied: rows 1 and 2 are judged again, row 4 is not.
  FillRow(check, 1, Miss());
  FillRow(check, 2, winning);
  EmptyRow(check, 3, D());
  FillRow(check, 4, Miss());
  Ui(check).check_button.UserClick();
  EXPECT_EQ(Ui(check).result_label(1).Caption(), " * * * * *");
  EXPECT_EQ(Ui(check).result_label(2).Caption(), Hit());
  // Rows 3 and 4 still show the captions of the earlier check, because judging stopped at the
  // emptied row 3 and did not reach them.
  EXPECT_EQ(Ui(check).result_label(3).Caption(), Hit());
  EXPECT_EQ(Ui(check).result_label(4).Caption(), Hit());
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(3, 1)));

  // All five rows bought: the cursor stays on the button that was clicked.
  for (int r = 1; r <= 5; ++r) FillRow(check, r, winning);
  Ui(check).check_button.UserClick();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Ui(check).result_label(r).Caption(), Hit()) << r;
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).check_button));
}

TEST_P(CheckWindowTest, EachBetTypeOptionJudgesByItsOwnRuleAndEmptiesTheResults) {
  struct Case {
    BetType bet;
    const char* bought;
    const char* result;
  };
  // Draw 7 is 433 (Numbers3) and 5433 (Numbers4).
  const std::vector<Case> cases =
      Game() == GameKind::Numbers3 ? std::vector<Case>{{BetType::Box, "343", " ボックス"},
                                                       {BetType::Set, "433", " セットＳ"},
                                                       {BetType::Mini, "933", " ミニ"},
                                                       {BetType::Box, "432", " * * *"},
                                                       {BetType::Straight, "433", " ストレ-ト"}}
                                   : std::vector<Case>{{BetType::Box, "3345", " ボックス"},
                                                       {BetType::Set, "3543", " セットＢ"},
                                                       {BetType::Box, "5433", " ボックスＳ"},
                                                       {BetType::Straight, "5433", " ストレート"}};
  CheckWindow& check = OpenCheck(Game());
  // Numbers3 offers four bet types and Numbers4 three; straight is selected when the window opens.
  EXPECT_EQ(static_cast<int>(Ui(check).bet_options.size()), Game() == GameKind::Numbers3 ? 4 : 3);
  EXPECT_TRUE(Ui(check).bet_option(BetType::Straight).Value());
  EnterDraw(check, "7");
  for (const Case& c : cases) {
    FillRow(check, 1, c.bought);
    FillRow(check, 2, c.bought);
    Ui(check).check_button.UserClick();
    // Makes sure the earlier check wrote a caption, so the blank results that follow come from the
    // option click.
    ASSERT_NE(Ui(check).result_label(1).Caption(), "");
    // Each case picks another option than the one before.
    Ui(check).bet_option(c.bet).UserClick();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Ui(check).result_label(r).Caption(), "") << c.bought;
    // After a bet type is picked, the cursor waits on the check button.
    EXPECT_EQ(program->Focus(), FocusOf(Ui(check).check_button));
    Ui(check).check_button.UserClick();
    EXPECT_EQ(Ui(check).result_label(1).Caption(), c.result) << c.bought;
    EXPECT_EQ(Ui(check).result_label(2).Caption(), c.result) << c.bought;
  }
}

TEST_P(CheckWindowTest, PressOnTheDrawBoxEmptiesEverythingAndHidesTheCheckButton) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  // Every box gets "5", so the press on the draw box that follows must empty all of them.
  for (forms::TextBox& box : Ui(check).bought_boxes) box.UserReplaceAll("5");
  Ui(check).check_button.UserClick();
  Ui(check).bet_option(BetType::Box).UserClick();
  Ui(check).draw_box.UserMouseDown();
  EXPECT_EQ(static_cast<int>(Ui(check).bought_boxes.size()), 5 * D());
  for (forms::TextBox& box : Ui(check).bought_boxes) EXPECT_EQ(box.GetText(), "") << box.Name();
  EXPECT_EQ(Ui(check).draw_box.GetText(), "");
  EXPECT_EQ(Ui(check).winning_label.Caption(), "");
  EXPECT_TRUE(Ui(check).bet_option(BetType::Straight).Value());
  // The date label keeps the draw's date although the draw box and the winning label are emptied.
  EXPECT_EQ(Ui(check).date_label.Caption(), "2026/08/22");
  EXPECT_FALSE(Ui(check).check_button.Visible());
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).draw_box));

  // With straight selected already the results read a single blank.
  Ui(check).check_button.SetVisible(true);
  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  Ui(check).check_button.UserClick();
  Ui(check).draw_box.UserMouseDown();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Ui(check).result_label(r).Caption(), " ") << r;

  // Enter in the last box with the check button hidden: the clear button.
  Ui(check).bought_boxes.back().SetFocus();
  Ui(check).bought_boxes.back().UserKey(13);
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).clear_button));
  // A bet type chosen now also lands on the clear button.
  Ui(check).bet_option(BetType::Set).UserClick();
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).clear_button));
  // A valid draw brings the check button back.
  EnterDraw(check, "7");
  EXPECT_TRUE(Ui(check).check_button.Visible());
}

TEST_P(CheckWindowTest, EnterMovesThroughTheDigitBoxesInReadingOrder) {
  CheckWindow& check = OpenCheck(Game());
  // Every box starts filled, so each Enter shows whether the next box was emptied.
  for (forms::TextBox& box : Ui(check).bought_boxes) box.UserReplaceAll("9");
  const int n = static_cast<int>(Ui(check).bought_boxes.size());
  for (int i = 0; i < n; ++i) {
    forms::TextBox& box = Ui(check).bought_boxes[i];
    box.SetFocus();
    box.UserKey(13);
    // Enter empties and focuses only the next box in reading order and leaves the one after it
    // filled; Enter in the last box goes to the check button.
    if (i + 1 < n) {
      EXPECT_EQ(Ui(check).bought_boxes[i + 1].GetText(), "") << box.Name();
      EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_boxes[i + 1])) << box.Name();
      if (i + 2 < n) {
        EXPECT_EQ(Ui(check).bought_boxes[i + 2].GetText(), "9") << box.Name();
      }
    }
  }
  // The first box is never the "next" box of any Enter, so it keeps its "9".
  EXPECT_EQ(Ui(check).bought_boxes[0].GetText(), "9");
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).check_button));
  // Row 2 starts right after the last box of row 1.
  EXPECT_EQ(&Ui(check).bought_boxes[D()], &Ui(check).bought_box(2, 1));
  // A letter is typed and passed like a digit; it simply never matches.
  Ui(check).bought_box(1, 1).UserReplaceAll("x");
  Ui(check).bought_box(1, 1).UserKey(13);
  EXPECT_EQ(Ui(check).bought_box(1, 1).GetText(), "x");
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(1, 2)));
  // Each box holds one character, and a key typed over it takes its place;
  // a press empties it.
  Ui(check).bought_box(1, 2).UserType("12");
  // Typing "1" then "2" leaves "2", because each key replaces the single character.
  EXPECT_EQ(Ui(check).bought_box(1, 2).GetText(), "2");
  Ui(check).bought_box(1, 2).UserMouseDown();
  EXPECT_EQ(Ui(check).bought_box(1, 2).GetText(), "");
}

TEST_P(CheckWindowTest, ClearEmptiesTheRowsButKeepsTheDraw) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  Ui(check).bet_option(BetType::Box).UserClick();
  Ui(check).check_button.UserClick();
  program->Beeps();
  Ui(check).clear_button.UserClick();
  for (forms::TextBox& box : Ui(check).bought_boxes) EXPECT_EQ(box.GetText(), "") << box.Name();
  EXPECT_TRUE(Ui(check).bet_option(BetType::Straight).Value());
  EXPECT_EQ(program->Focus(), FocusOf(Ui(check).bought_box(1, 1)));
  // Clear keeps the draw, shown at the game's width as a check left it.
  EXPECT_EQ(Ui(check).draw_box.GetText(), D() == 3 ? "007" : "0007");
  EXPECT_NE(Ui(check).winning_label.Caption(), "");
  EXPECT_EQ(Ui(check).date_label.Caption(), "2026/08/22");
  // At least one beep is expected, not an exact count.
  EXPECT_GE(program->Beeps(), 1);
}

TEST_P(CheckWindowTest, CloseLeavesTheNextPlaceBesideTheListAndReopensEmpty) {
  CheckWindow& check = OpenCheck(Game());
  const LayoutSlot slot = check.Twin().layout_slot;
  check.Move(9000, 3000);
  // A moved window stores its place only once the timer runs.
  program->app.Timers().Advance(500);
  EXPECT_EQ(PlaceTop(State(), Game(), slot), 3000);
  EXPECT_EQ(PlaceLeft(State(), Game(), slot), 9000);

  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  Ui(check).bet_option(BetType::Set).UserClick();
  Ui(check).close_button.UserClick();
  Settle();
  EXPECT_EQ(FindCheckWindow(program->windows, Game()), nullptr);
  PayoutList& list = *FindPayoutList(program->windows, Game());
  EXPECT_EQ(PlaceTop(State(), Game(), slot), list.Top());
  // Closing stores the next place: level with the payout list's top and 150 to the right of its
  // right edge.
  EXPECT_EQ(PlaceLeft(State(), Game(), slot), list.Left() + list.Width() + 150);
  program->app.Timers().Advance(2000);
  // A later timer tick does not overwrite that place with the closed window's own place.
  EXPECT_EQ(PlaceTop(State(), Game(), slot), list.Top());

  Ui(list).check_button.UserClick();
  Settle();
  CheckWindow& again = *FindCheckWindow(program->windows, Game());
  EXPECT_EQ(Ui(again).draw_box.GetText(), "");
  // Reopening from the payout list's check button gives a fresh window: no draw, the design
  // caption, empty boxes, straight selected and the check button visible.
  EXPECT_EQ(Ui(again).winning_label.Caption(), again.Twin().winning_design);
  EXPECT_EQ(Ui(again).bought_box(1, 1).GetText(), "");
  EXPECT_TRUE(Ui(again).bet_option(BetType::Straight).Value());
  EXPECT_TRUE(Ui(again).check_button.Visible());
}

INSTANTIATE_TEST_SUITE_P(BothGames, CheckWindowTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) { return std::string(GameName(info.param)); });

}  // namespace
}  // namespace kav34
