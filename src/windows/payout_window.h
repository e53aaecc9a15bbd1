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
#include "windows/draw_follower.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;
class MenuButtons;
class EntryFrame;

struct PayoutTwin {
  GameKind game;
  const char* form_name;
  const char* game_caption;
  int width;
  forms::Colour back;
  int title_left;
  int header_left;
  const char* header;
  int list_width;
  const char* list_tooltip;
  int search_max_length;
  int jump_left;   // first and last buttons
  int check_left;  // check and close buttons
  int cancel_top;  // cancel button
  int timer_ms;
  // Windows this one opens, closes or places itself by.
  const char* check_window;
  const char* pair_window;
  const char* prediction_window;
  const char* search_window;
  const char* digit_count_window;
};

extern const PayoutTwin kForm4Twin;
extern const PayoutTwin kForm10Twin;

class PayoutList : public forms::Form, public DrawFollower {
 public:
  PayoutList(Windows& windows, const PayoutTwin& twin);

  GameKind Game() const { return twin_.game; }
  // The window manager's close (× or Alt+F4): as CLS.
  void Form_CloseRequested() override;

  // One line per draw that has one, in draw order.
  void FillPayoutList();
  // Selects the line of `draw`, or of the nearest draw before it that has a
  // line (so a number above the last draw selects the last line); no line
  // for a draw below 1 or below the first listed draw.
  void SelectDraw(int draw);
  // The draw shown on list line `index`.
  int DrawOfLine(int index) const;
  // The menu's button opens the list (after placing it): every line, the
  // last draw selected and in the search box.
  void ShowWithLastDraw();
  // The search box shows `draw_text` (the menu keeps it on the last draw).
  void ShowSearchDraw(const std::string& draw_text) { ui_.search_box.SetText(draw_text); }
  // A new draw of this game shows at once, selected, while the list is visible.
  void DrawStored(const StoredDraws& stored) override;
  // The list stores its place in its layout slot while the timer runs.
  void StartPlaceTimer() { ui_.place_timer.SetEnabled(true); }

  // Handlers.
  void OnLineMouseDown();
  void OnSearchBoxMouseDown();
  void OnSearchBoxKeyPress(int& key);
  void OnCloseClicked();
  void OnFirstClicked();
  void OnLastClicked();
  void OnCancelClicked();
  void OnCheckClicked();
  void OnPlaceTimer();

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    forms::Label game_label{form, "Label3"};     // "Numbers3" / "Numbers4"
    forms::Label title_label{form, "Label2"};    // "配当金"
    forms::Label column_header{form, "Label1"};  // "抽選回 当選番　配当金(円）"
    forms::ListBox payout_lines{form, "List1"};  // a line per draw; a press loads it
    forms::TextBox search_box{form, "Text1"};    // "検索番号": Enter selects that draw
    forms::CommandButton first_button{form, "Command2"};   // "上↑": the first draw
    forms::CommandButton last_button{form, "Command3"};    // "下↓": the last draw
    forms::CommandButton cancel_button{form, "Command4"};  // "取消"
    forms::CommandButton check_button{form, "Command5"};   // "当選確認": winning check on / off
    forms::CommandButton close_button{form, "Command1"};   // "CLS": ends a correction and closes
    forms::Timer place_timer{form, "Timer1"};              // stores the place in its layout slot
  };
  friend struct ControlsAccess;  // tests press and type as a user does

  int Count() const;
  EntryFrame* Menu() const;
  void OpenCheckWindow();

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
  const PayoutTwin& twin_;
  // The draw of each line: a draw whose payout has no line leaves a gap, so
  // a line's position does not tell its draw.
  std::vector<int> line_draws_;
};

class Form4 : public PayoutList {
 public:
  static constexpr const char* kName = window_name::kPayoutList3;
  explicit Form4(Windows& w);
};

class Form10 : public PayoutList {
 public:
  static constexpr const char* kName = window_name::kPayoutList4;
  explicit Form10(Windows& w);
};

// The game's payout list when it is loaded.
PayoutList* FindPayoutList(const Windows& windows, GameKind game);

}  // namespace kav34
