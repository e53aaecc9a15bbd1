// The same-number search window: earlier draws whose winning number starts
// with the typed digits. Form17 (Numbers3) and Form18 (Numbers4) share this
// implementation; SearchTwin holds what differs between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "stats/search.h"
#include "ui/forms/runtime.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

struct SearchTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  const char* game_name;
  // Control names that differ between the twins.
  const char* yen_caption;
  const char* count_label;
  const char* digit_pad;
  int first_digit_label;  // the digit pad's "0"
  const char* range_end;
  const char* range_caption;
  // Places that differ.
  int index_left, draw_left, value_left;
  int yen_left, yen_top;
  int display_left, display_width;
  int list_left, list_width;
  int example_heading_left, example_left;
  int count_left;
  int pattern_left, pattern_width;
  int button_left;
  int range_left;
  int range_end_left;
  // Texts and behaviour that differ.
  const char* digit_pad_caption;
  bool list_press_beeps;
  int large_change;
  bool timer_at_design;
  const char* unknown_display;  // "???" / "????"
  std::vector<const char*> examples;
  // The game's windows that opening the search closes.
  const char* prediction_window;
  const char* check_window;
};

extern const SearchTwin kForm17Twin;
extern const SearchTwin kForm18Twin;

class SameNumberSearch : public forms::Form {
 public:
  SameNumberSearch(Windows& windows, const SearchTwin& twin);

  GameKind Game() const { return twin_.game; }
  void Form_Load() override;
  // The window manager's close (× or Alt+F4): as the menu button closes it.
  void Form_CloseRequested() override;

  // Shows the window at a place, ready for a search: the start box as last
  // typed, the place timer running, no pattern yet, the scroll bar over the
  // game's draws.
  void ShowAt(int left, int top);
  void StopPlaceTimer() { ui_.place_timer.SetEnabled(false); }
  // A number handed over by the prediction window, put into the pattern box
  // for the user to search with.
  void TakeNumber(const std::string& number);

 private:
  // The controls: role name, stored name (Numbers3 / Numbers4 where they
  // differ), what it is for.
  struct ControlTable {
    forms::Form* form;
    const SearchTwin& twin;
    forms::Label game_label{form, "Label1"};     // "Numbers3" / "Numbers4"
    forms::Label title_label{form, "Label2"};    // "同番確認"
    forms::Label index_caption{form, "Label6"};  // "回" over the match numbers, shown with results
    forms::Label draw_caption{form, "Label5"};   // "抽選回" over the draws
    forms::Label pattern_display{form, "Label7"};      // the pattern searched for, or " 間違"
    forms::Label value_caption{form, "Label4"};        // "検番" over the numbers found
    forms::Label yen_caption{form, twin.yen_caption};  // Label14 / Label15: "円" over the payouts
    forms::ListBox result_list{form, "List1"};         // one line per match
    // Label8 ... Label13 / Label14, made by the constructor: how to search.
    std::vector<std::unique_ptr<forms::Label>> example_labels{};
    forms::Label count_label{form, twin.count_label};      // Label15 / Label16: "002個"
    forms::Label pattern_caption{form, "Label3"};          // "検番" beside the pattern box
    forms::TextBox pattern_box{form, "Text1"};             // the digits; Enter searches every draw
    forms::CommandButton search_button{form, "Command1"};  // searches back from the start draw
    forms::Frame digit_pad{form, twin.digit_pad};          // Frame1 / Frame2: digits to click
    // Label16 ... Label25 / Label27 ... Label36, made by the constructor:
    // the digits 0 to 9 in the pad.
    std::vector<std::unique_ptr<forms::Label>> digit_labels{};
    forms::TextBox start_box{form, "Text2"};       // the draw the button search starts at
    forms::Label range_end{form, twin.range_end};  // Label26 / Label18: "→" the last draw
    forms::ScrollBar start_scroll{form, "HScroll1", false};  // sets the start box
    forms::Label range_caption{form, twin.range_caption};    // Label27 / Label19: "検索範囲"
    forms::Timer place_timer{form, "Timer1"};                // stores the place in its layout slot
  };
  friend struct ControlsAccess;

  int D() const { return Digits(twin_.game); }
  void ResetDigitLabels();
  void HideExamples(size_t from);
  void ShowMatches(SearchKind kind, int pattern_length, const std::vector<Match>& matches);

  void OnPatternEntered();  // Enter in the pattern box: every draw, oldest first
  void OnSearchPressed();   // the search button: from the start draw, newest first
  void OnDigitClicked(int digit);
  void OnPatternBoxMouseDown();
  void OnStartBoxMouseDown();
  void OnStartScroll();
  void OnPlaceTimer();

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
  const SearchTwin& twin_;
};

class Form17 : public SameNumberSearch {
 public:
  static constexpr const char* kName = window_name::kSearch3;
  explicit Form17(Windows& w) : SameNumberSearch(w, kForm17Twin) {}
};

class Form18 : public SameNumberSearch {
 public:
  static constexpr const char* kName = window_name::kSearch4;
  explicit Form18(Windows& w) : SameNumberSearch(w, kForm18Twin) {}
};

// The game's search window when it is loaded.
SameNumberSearch* FindSearch(const Windows& windows, GameKind game);

}  // namespace kav34
