// The winning-check window driven like a user: the draw box, the chain of
// digit boxes, the bet types, the check, clear and close buttons.
#include <gtest/gtest.h>

#include "list_check_fixture.h"

namespace kav34 {
namespace {

using testing::GameName;
using testing::ListCheckTest;
using testing::NumberOf;

class CheckWindowTest : public ListCheckTest, public ::testing::WithParamInterface<GameKind> {
 protected:
  GameKind Game() const { return GetParam(); }
  int D() const { return Digits(GetParam()); }
  std::string Hit() const { return Game() == GameKind::Numbers3 ? " ストレ-ト" : " ストレート"; }
  std::string FocusOf(const forms::Control& c) const { return c.Owner().Name() + "." + c.Name(); }

  // Types the digits of `number` into row `row`, one box each.
  static void FillRow(CheckWindow& check, int row, const std::string& number) {
    for (int k = 0; k < static_cast<int>(number.size()); ++k) {
      forms::TextBox& box = check.Box(row, k + 1);
      box.UserReplaceAll(number.substr(k, 1));
    }
  }
  static void EmptyRow(CheckWindow& check, int row, int digits) {
    for (int k = 1; k <= digits; ++k) check.Box(row, k).UserMouseDown();
  }
  void EnterDraw(CheckWindow& check, const std::string& text) {
    check.DrawBox.UserReplaceAll(text);
    check.DrawBox.UserKey(13);
  }
  // Another bought number of D digits that does not win.
  std::string Miss() const { return D() == 3 ? "111" : "1111"; }
};

TEST_P(CheckWindowTest, DrawEnterShowsTheWinningNumberAndTheCheckFormatsTheDrawAgain) {
  CheckWindow& check = OpenCheck(Game());
  EXPECT_EQ(program->Focus(), FocusOf(check.DrawBox));
  EXPECT_EQ(check.DateLabel.Caption(), "有効期限確認");
  EnterDraw(check, "7");
  EXPECT_EQ(check.DrawBox.GetText(), "0007");
  std::string spaced;
  for (char digit : NumberOf(Game(), 7)) spaced += std::string(" ") + digit;
  EXPECT_EQ(check.WinningNumber.Caption(), spaced);  // " 4 3 3" / " 5 4 3 3"
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(1, 1)));
  EXPECT_EQ(check.DateLabel.Caption(), "2026/08/22");
  EXPECT_TRUE(check.Command1.Visible());
  EXPECT_EQ(check.Result(1).Caption(), "");

  check.Command1.UserClick();
  EXPECT_EQ(check.DrawBox.GetText(), Game() == GameKind::Numbers3 ? "007" : "0007");
  EXPECT_EQ(check.WinningNumber.Caption(), spaced);
}

TEST_P(CheckWindowTest, DrawNumbersThatNameNoStoredDrawEmptyTheBox) {
  CheckWindow& check = OpenCheck(Game());
  // A skipped draw has no winning number to judge against.
  Numbers(State(), Game())[12] = "";
  for (const char* text : {"701", "0", "abc", "-3", "9999", "12"}) {
    EnterDraw(check, text);
    EXPECT_EQ(check.DrawBox.GetText(), "") << text;
    EXPECT_EQ(program->Focus(), FocusOf(check.DrawBox)) << text;
    EXPECT_EQ(check.WinningNumber.Caption(), check.Twin().winning_design) << text;
    EXPECT_EQ(check.DateLabel.Caption(), "有効期限確認") << text;

    check.DrawBox.UserReplaceAll(text);
    FillRow(check, 1, NumberOf(Game(), 7));
    program->Beeps();
    check.Command1.UserClick();
    EXPECT_EQ(program->Beeps(), 1) << text;
    EXPECT_EQ(check.DrawBox.GetText(), "") << text;
    EXPECT_EQ(program->Focus(), FocusOf(check.DrawBox)) << text;
    EXPECT_EQ(check.Result(1).Caption(), "") << text;
  }
}

TEST_P(CheckWindowTest, CheckJudgesTheRowsUpToTheFirstEmptyOne) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  const std::string winning = NumberOf(Game(), 7);

  // Nothing bought: nothing judged, the cursor goes to row 1.
  check.Box(2, 1).SetFocus();
  check.Command1.UserClick();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(check.Result(r).Caption(), "") << r;
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(1, 1)));

  FillRow(check, 1, winning);
  FillRow(check, 2, Miss());
  FillRow(check, 3, winning);
  FillRow(check, 4, winning);
  check.Command1.UserClick();
  EXPECT_EQ(check.Result(1).Caption(), Hit());
  EXPECT_EQ(check.Result(2).Caption(), " * * * * *");
  EXPECT_EQ(check.Result(3).Caption(), Hit());
  EXPECT_EQ(check.Result(4).Caption(), Hit());
  EXPECT_EQ(check.Result(5).Caption(), "");
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(5, 1)));

  // Row 3 emptied: rows 1 and 2 are judged again, row 4 is not.
  FillRow(check, 1, Miss());
  FillRow(check, 2, winning);
  EmptyRow(check, 3, D());
  FillRow(check, 4, Miss());
  check.Command1.UserClick();
  EXPECT_EQ(check.Result(1).Caption(), " * * * * *");
  EXPECT_EQ(check.Result(2).Caption(), Hit());
  EXPECT_EQ(check.Result(3).Caption(), Hit());
  EXPECT_EQ(check.Result(4).Caption(), Hit());
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(3, 1)));

  // All five rows bought: the cursor stays on the button that was clicked.
  for (int r = 1; r <= 5; ++r) FillRow(check, r, winning);
  check.Command1.UserClick();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(check.Result(r).Caption(), Hit()) << r;
  EXPECT_EQ(program->Focus(), FocusOf(check.Command1));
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
  EXPECT_EQ(static_cast<int>(check.Options.size()), Game() == GameKind::Numbers3 ? 4 : 3);
  EXPECT_TRUE(check.Option(BetType::Straight).Value());
  EnterDraw(check, "7");
  for (const Case& c : cases) {
    FillRow(check, 1, c.bought);
    FillRow(check, 2, c.bought);
    check.Command1.UserClick();
    ASSERT_NE(check.Result(1).Caption(), "");
    // Each case picks another option than the one before.
    check.Option(c.bet).UserClick();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(check.Result(r).Caption(), "") << c.bought;
    EXPECT_EQ(program->Focus(), FocusOf(check.Command1));
    check.Command1.UserClick();
    EXPECT_EQ(check.Result(1).Caption(), c.result) << c.bought;
    EXPECT_EQ(check.Result(2).Caption(), c.result) << c.bought;
  }
}

TEST_P(CheckWindowTest, PressOnTheDrawBoxEmptiesEverythingAndHidesTheCheckButton) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  for (forms::TextBox& box : check.Boxes) box.UserReplaceAll("5");
  check.Command1.UserClick();
  check.Option(BetType::Box).UserClick();
  check.DrawBox.UserMouseDown();
  EXPECT_EQ(static_cast<int>(check.Boxes.size()), 5 * D());
  for (forms::TextBox& box : check.Boxes) EXPECT_EQ(box.GetText(), "") << box.Name();
  EXPECT_EQ(check.DrawBox.GetText(), "");
  EXPECT_EQ(check.WinningNumber.Caption(), "");
  EXPECT_TRUE(check.Option(BetType::Straight).Value());
  EXPECT_EQ(check.DateLabel.Caption(), "2026/08/22");
  EXPECT_FALSE(check.Command1.Visible());
  EXPECT_EQ(program->Focus(), FocusOf(check.DrawBox));

  // With straight selected already the results read a single blank.
  check.Command1.SetVisible(true);
  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  check.Command1.UserClick();
  check.DrawBox.UserMouseDown();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(check.Result(r).Caption(), " ") << r;

  // Enter in the last box with the check button hidden: the clear button.
  check.Boxes.back().SetFocus();
  check.Boxes.back().UserKey(13);
  EXPECT_EQ(program->Focus(), FocusOf(check.Command3));
  // A bet type chosen now also lands on the clear button.
  check.Option(BetType::Set).UserClick();
  EXPECT_EQ(program->Focus(), FocusOf(check.Command3));
  // A valid draw brings the check button back.
  EnterDraw(check, "7");
  EXPECT_TRUE(check.Command1.Visible());
}

TEST_P(CheckWindowTest, EnterMovesThroughTheDigitBoxesInReadingOrder) {
  CheckWindow& check = OpenCheck(Game());
  for (forms::TextBox& box : check.Boxes) box.UserReplaceAll("9");
  const int n = static_cast<int>(check.Boxes.size());
  for (int i = 0; i < n; ++i) {
    forms::TextBox& box = check.Boxes[i];
    box.SetFocus();
    box.UserKey(13);
    if (i + 1 < n) {
      EXPECT_EQ(check.Boxes[i + 1].GetText(), "") << box.Name();
      EXPECT_EQ(program->Focus(), FocusOf(check.Boxes[i + 1])) << box.Name();
      if (i + 2 < n) {
        EXPECT_EQ(check.Boxes[i + 2].GetText(), "9") << box.Name();
      }
    }
  }
  EXPECT_EQ(check.Boxes[0].GetText(), "9");
  EXPECT_EQ(program->Focus(), FocusOf(check.Command1));
  // Row 2 starts right after the last box of row 1.
  EXPECT_EQ(&check.Boxes[D()], &check.Box(2, 1));
  // A letter is typed and passed like a digit; it simply never matches.
  check.Box(1, 1).UserReplaceAll("x");
  check.Box(1, 1).UserKey(13);
  EXPECT_EQ(check.Box(1, 1).GetText(), "x");
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(1, 2)));
  // Each box takes one character; a press empties it.
  check.Box(1, 2).UserType("12");
  EXPECT_EQ(check.Box(1, 2).GetText(), "1");
  check.Box(1, 2).UserMouseDown();
  EXPECT_EQ(check.Box(1, 2).GetText(), "");
}

TEST_P(CheckWindowTest, ClearEmptiesTheRowsButKeepsTheDraw) {
  CheckWindow& check = OpenCheck(Game());
  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  check.Option(BetType::Box).UserClick();
  check.Command1.UserClick();
  program->Beeps();
  check.Command3.UserClick();
  for (forms::TextBox& box : check.Boxes) EXPECT_EQ(box.GetText(), "") << box.Name();
  EXPECT_TRUE(check.Option(BetType::Straight).Value());
  EXPECT_EQ(program->Focus(), FocusOf(check.Box(1, 1)));
  EXPECT_EQ(check.DrawBox.GetText(), D() == 3 ? "007" : "0007");
  EXPECT_NE(check.WinningNumber.Caption(), "");
  EXPECT_EQ(check.DateLabel.Caption(), "2026/08/22");
  EXPECT_GE(program->Beeps(), 1);
}

TEST_P(CheckWindowTest, CloseLeavesTheNextPlaceBesideTheListAndReopensEmpty) {
  CheckWindow& check = OpenCheck(Game());
  const LayoutSlot slot = check.Twin().layout_slot;
  check.Move(9000, 3000);
  program->app.Timers().Advance(500);
  EXPECT_EQ(PlaceTop(State(), Game(), slot), 3000);
  EXPECT_EQ(PlaceLeft(State(), Game(), slot), 9000);

  EnterDraw(check, "7");
  FillRow(check, 1, NumberOf(Game(), 7));
  check.Option(BetType::Set).UserClick();
  check.Command2.UserClick();
  Settle();
  EXPECT_EQ(FindCheckWindow(program->windows, Game()), nullptr);
  PayoutList& list = *FindPayoutList(program->windows, Game());
  EXPECT_EQ(PlaceTop(State(), Game(), slot), list.Top());
  EXPECT_EQ(PlaceLeft(State(), Game(), slot), list.Left() + list.Width() + 150);
  program->app.Timers().Advance(2000);
  EXPECT_EQ(PlaceTop(State(), Game(), slot), list.Top());

  Ui(list).check_button.UserClick();
  Settle();
  CheckWindow& again = *FindCheckWindow(program->windows, Game());
  EXPECT_EQ(again.DrawBox.GetText(), "");
  EXPECT_EQ(again.WinningNumber.Caption(), again.Twin().winning_design);
  EXPECT_EQ(again.Box(1, 1).GetText(), "");
  EXPECT_TRUE(again.Option(BetType::Straight).Value());
  EXPECT_TRUE(again.Command1.Visible());
}

INSTANTIATE_TEST_SUITE_P(BothGames, CheckWindowTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) { return std::string(GameName(info.param)); });

}  // namespace
}  // namespace kav34
