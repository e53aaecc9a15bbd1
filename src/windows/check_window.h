// The winning-check window: the user enters a draw, types up to five bought
// numbers one digit per box, picks the bet type and presses the check
// button; each row up to the first empty one shows its result text. Form19
// (Numbers3) and Form16 (Numbers4) share this implementation; CheckTwin
// holds what differs between them.
#pragma once

#include <deque>
#include <string>

#include "check/rules.h"
#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

struct CheckTwin {
  GameKind game;
  const char* form_name;
  int width;
  forms::Colour back;
  int frame_width;
  forms::Colour frame_back;
  const char* title;
  int title_left;
  // The twins name most controls differently; the members are named by role.
  const char* heading_name;
  const char* heading;
  const char* draw_box_name;
  const char* winning_name;
  const char* winning_design;
  int winning_left;
  int winning_width;
  const char* date_name;
  int date_left;
  int check_left;
  const char* column_heading_name;
  const char* column_heading;
  int first_row_label;     // LabelN of row 1's number
  int first_digit_box;     // TextN of row 1's first box
  int first_result_label;  // LabelN of row 1's result
  int result_left;
  int option_lefts[4];  // 0: the twin has no such option
  const char* after_check_pattern;
  int clear_left;
  int close_left;
  int close_width;
  const char* note_name;
  const char* note;
  LayoutSlot layout_slot;
  const char* payout_list_name;
};

extern const CheckTwin kForm19Twin;
extern const CheckTwin kForm16Twin;

// What the window shows in its date label before a draw is entered.
inline constexpr char kDateLabelDesign[] = "有効期限確認";

class CheckWindow : public forms::Form {
 public:
  CheckWindow(Windows& windows, const CheckTwin& twin);

  GameKind Game() const { return twin_.game; }
  const CheckTwin& Twin() const { return twin_; }

  // Box `column` (1 = leftmost digit) of bought row `row` (1-5).
  forms::TextBox& Box(int row, int column);
  forms::Label& Result(int row);
  forms::OptionButton& Option(BetType bet);

  // What a press on a payout list line hands over while this window is
  // open: the draw into the draw box, its stored number into the
  // winning-number label, the cursor into row 1.
  void TakeDraw(int draw);

  // Handlers.
  void DrawBox_KeyPress(int& key);
  void DrawBox_MouseDown();
  void DigitBox_MouseDown(int index);
  void DigitBox_KeyPress(int index, int& key);
  void Option_Click(int index);
  void Command1_Click();  // check
  void Command3_Click();  // clear
  void Command2_Click();  // close
  void Timer1_Timer();

  forms::Label Label1;  // title
  forms::Frame Frame1;
  forms::Label Heading;
  forms::Label DateLabel;
  forms::TextBox DrawBox;
  forms::Label WinningNumber;
  forms::CommandButton Command1;
  forms::Label ColumnHeading;
  // Row numbers, digit boxes in reading order, result labels, bet types.
  std::deque<forms::Label> RowNumbers;
  std::deque<forms::TextBox> Boxes;
  std::deque<forms::Label> Results;
  std::deque<forms::OptionButton> Options;
  forms::CommandButton Command3;
  forms::CommandButton Command2;
  forms::Label Note;
  forms::Timer Timer1;

 protected:
  Windows& windows_;
  SharedState& s_;

 private:
  int Digits() const;
  // The draw number in the draw box when it names a stored draw, else 0.
  int ValidDraw() const;
  BetType SelectedBet() const;
  void SetResults(const std::string& text);
  // The check button, or the clear button while the check button is hidden.
  void FocusCommand();

  const CheckTwin& twin_;
};

class Form19 : public CheckWindow {
 public:
  static constexpr char kName[] = "Form19";
  explicit Form19(Windows& w);
  forms::Label Label3;  // "　購入番号"
};

class Form16 : public CheckWindow {
 public:
  static constexpr char kName[] = "Form16";
  explicit Form16(Windows& w);
  forms::TextBox Text21;  // "　購入番号" in a borderless box with no handlers
};

// The game's winning-check window when it is loaded.
CheckWindow* FindCheckWindow(const Windows& windows, GameKind game);

// The bet types in the order of the option buttons.
inline constexpr BetType kBetOrder[] = {BetType::Straight, BetType::Box, BetType::Set,
                                        BetType::Mini};

}  // namespace kav34
