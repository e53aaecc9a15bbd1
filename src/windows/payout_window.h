// The payout list: every draw of one game as one line (draw, winning
// number, straight payout). A press on a line loads that draw into the game
// menu's entry frame for correction, or hands it to the winning-check
// window while that is open. Form4 (Numbers3) and Form10 (Numbers4) share
// this implementation; PayoutTwin holds what differs between them.
#pragma once

#include <string>
#include <vector>

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;
class GameMenu;

struct PayoutTwin {
  GameKind game;
  const char* form_name;
  int width;
  forms::Colour back;
  int title_left;
  int header_left;
  const char* header;
  int list_width;
  const char* list_tooltip;
  int search_max_length;
  int jump_left;   // Command2, Command3
  int check_left;  // Command5, Command1
  int cancel_top;  // Command4
  int timer_ms;
  const char* correction_status;  // Label11 while a draw is loaded for correction
  const char* closing_status;     // Label11 prefix when the list ends a correction
  // Windows this one opens, closes or places itself by.
  const char* check_window;
  const char* pair_window;
  const char* prediction_window;
  const char* search_window;
  const char* digit_count_window;
  int check_slot;  // layout slot of the winning-check window
};

extern const PayoutTwin kForm4Twin;
extern const PayoutTwin kForm10Twin;

// The ways the list hands the entry frame back to new-draw mode.
enum class EntryReset {
  kEndCorrection,  // CLS, or a press on the line being corrected
  kJump,           // first / last draw
  kCancel,         // 取消
  kSearch,         // Enter in the search box
  kOpenCheck,      // the winning-check button opening its window
};

class PayoutList : public forms::Form {
 public:
  PayoutList(Windows& windows, const PayoutTwin& twin);

  GameKind Game() const { return twin_.game; }

  // One line per draw that has one, in draw order.
  void FillPayoutList();
  // Selects the line of `draw`, or of the nearest draw before it that has a
  // line (so a number above the last draw selects the last line); no line
  // for a draw below 1 or below the first listed draw.
  void SelectDraw(int draw);
  // The draw shown on list line `index`.
  int DrawOfLine(int index) const;

  // Handlers.
  void List1_MouseDown();
  void Text1_MouseDown();
  void Text1_KeyPress(int& key);
  void Command1_Click();  // CLS
  void Command2_Click();  // first draw
  void Command3_Click();  // last draw
  void Command4_Click();  // 取消
  void Command5_Click();  // winning check
  void Timer1_Timer();

  forms::Label Label3;  // game name
  forms::Label Label2;  // title
  forms::Label Label1;  // column header
  forms::ListBox List1;
  forms::TextBox Text1;
  forms::CommandButton Command2;
  forms::CommandButton Command3;
  forms::CommandButton Command4;
  forms::CommandButton Command5;
  forms::CommandButton Command1;
  forms::Timer Timer1;

 private:
  int Count() const;
  void ResetEntry(EntryReset kind);
  void StartCorrection(int draw);
  void OpenCheckWindow();

  Windows& windows_;
  SharedState& s_;
  const PayoutTwin& twin_;
  // The draw of each line: a draw whose payout has no line leaves a gap, so
  // a line's position does not tell its draw.
  std::vector<int> line_draws_;
};

class Form4 : public PayoutList {
 public:
  static constexpr char kName[] = "Form4";
  explicit Form4(Windows& w);
};

class Form10 : public PayoutList {
 public:
  static constexpr char kName[] = "Form10";
  explicit Form10(Windows& w);
};

// The game's payout list when it is loaded.
PayoutList* FindPayoutList(const Windows& windows, GameKind game);

}  // namespace kav34
