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
#include "windows/window_names.h"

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
  // The window manager's close (× or Alt+F4): as the close button.
  void Form_CloseRequested() override;

  // Shows the window at a place, ready for a draw: straight chosen, the
  // cursor in the draw box, the place timer running.
  void ShowAt(int left, int top);
  // What a press on a payout list line hands over while this window is
  // open: the draw into the draw box, its stored number into the
  // winning-number label, the cursor into row 1.
  void TakeDraw(int draw);

 protected:
  // The frame everything below the title stands in; each twin adds its
  // own caption over the bought numbers.
  forms::Frame& TicketFrame() { return ui_.ticket_frame; }

  Windows& windows_;
  SharedState& s_;

 private:
  // The controls: role name, stored name (Numbers3 / Numbers4 where they
  // differ), what it is for.
  struct ControlTable {
    forms::Form* form;
    const CheckTwin& twin;
    forms::Label title_label{form, "Label1"};  // "Ｎｕｍｂｅｒｓ３当選確認" / "…４…"
    forms::Frame ticket_frame{form, "Frame1"};  // "購入番号": the draw and the bought numbers
    // Label2 / Label7: " 抽番入力　　　当選番号"
    forms::Label draw_heading{form, twin.heading_name, &ticket_frame};
    // Label17 / Label16: "有効期限確認", then the day of the check
    forms::Label date_label{form, twin.date_name, &ticket_frame};
    // Text1 / Text23: the draw to check against
    forms::TextBox draw_box{form, twin.draw_box_name, &ticket_frame};
    // Label4 / Label8: the draw's winning number
    forms::Label winning_label{form, twin.winning_name, &ticket_frame};
    forms::CommandButton check_button{form, "Command1", &ticket_frame};  // "確認": judges the rows
    // Label16 / Label15: " 購入個数      百       十       一        当選表示"
    forms::Label column_heading{form, twin.column_heading_name, &ticket_frame};
    // Made by the constructor one by one (a control is never copied or
    // moved, and the twins have different numbers of boxes):
    // row numbers "1" ... "5": Label5 ... Label9 / Label2 ... Label6;
    std::deque<forms::Label> row_numbers{};
    // the bought numbers, one digit a box in reading order: Text2 ...
    // Text16 / Text1 ... Text20;
    std::deque<forms::TextBox> bought_boxes{};
    // each row's result: Label10 ... Label14 / Label9 ... Label13;
    std::deque<forms::Label> result_labels{};
    // the bet types in kBetOrder: Option1 ... Option4 / Option1 ... Option3.
    std::deque<forms::OptionButton> bet_options{};
    // "クリア": empties the bought numbers and the results
    forms::CommandButton clear_button{form, "Command3", &ticket_frame};
    forms::CommandButton close_button{form, "Command2", &ticket_frame};  // "CLS": closes the window
    forms::Label note_label{form, twin.note_name};  // Label15 / Label14: check again at the shop
    forms::Timer place_timer{form, "Timer1"};       // stores the place in its layout slot

    // Box `column` (1 = leftmost digit) of bought row `row` (1-5).
    forms::TextBox& bought_box(int row, int column) {
      return bought_boxes.at(
          static_cast<size_t>((row - 1) * kav34::Digits(twin.game) + column - 1));
    }
    forms::Label& result_label(int row) { return result_labels.at(static_cast<size_t>(row - 1)); }
    forms::OptionButton& bet_option(BetType bet) {
      return bet_options.at(static_cast<size_t>(bet));
    }
  };
  friend struct ControlsAccess;

  int Digits() const;
  // The draw number in the draw box when it names a stored draw, else 0.
  int ValidDraw() const;
  BetType SelectedBet() const;
  void SetResults(const std::string& text);
  // The check button, or the clear button while the check button is hidden.
  void FocusCommand();

  void OnDrawBoxKeyPress(int& key);
  void OnDrawBoxMouseDown();
  void OnBoughtBoxMouseDown(int index);
  void OnBoughtBoxKeyPress(int index, int& key);
  void OnBetClicked();
  void OnCheckClicked();
  void OnClearClicked();
  void OnCloseClicked();
  void OnPlaceTimer();

  ControlTable ui_;
  const CheckTwin& twin_;
};

class Form19 : public CheckWindow {
 public:
  static constexpr const char* kName = window_name::kCheck3;
  explicit Form19(Windows& w);

 private:
  // Made after the shared controls: "　購入番号" over the bought numbers.
  forms::Label bought_caption_{this, "Label3", &TicketFrame()};
};

class Form16 : public CheckWindow {
 public:
  static constexpr const char* kName = window_name::kCheck4;
  explicit Form16(Windows& w);

 private:
  // Made after the shared controls: "　購入番号" over the bought numbers,
  // in a borderless box with no handlers.
  forms::TextBox bought_caption_{this, "Text21", &TicketFrame()};
};

// The game's winning-check window when it is loaded.
CheckWindow* FindCheckWindow(const Windows& windows, GameKind game);

// The bet types in the order of the option buttons.
inline constexpr BetType kBetOrder[] = {BetType::Straight, BetType::Box, BetType::Set,
                                        BetType::Mini};

}  // namespace kav34
