// The digit count table ("桁回数表"): the winning numbers of the last 100 …
// 3000 draws (or of all draws) in ten columns, one per leading digit, with
// the count of each column above it. Form6 (Numbers3) and Form12 (Numbers4)
// share this implementation; DigitCountTwin holds what differs.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "stats/digit_count.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/range_options.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

struct DigitCountTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  int width;
  const char* title_name;  // Label2 / Label1
  int title_left;
  const char* counts_label_name;  // "回数": Label16 / Label15
  int count_line_left;            // Picture3
  int count_line_width;
  int list_width;                  // List1 as designed
  const char* column_labels_name;  // Label1 / Label2
  const char* column_labels;
  int digit_label_left;          // Label3 "桁"
  const char* range_label_name;  // "検索範囲": Label8 / Label16
  int range_label_left;
  int range_text_left;  // Text11
  int range_text_height;
  int frame_left;
  int frame_width;
  int frame_height;
  int wide_list;  // list width when a column holds more than 13 numbers
  int narrow_list;
  int design_option;  // option selected in the design, 0 for none
  // The option whose press recounts without a beep: "500" in Form6, none
  // (0) in Form12.
  int quiet_option;
  // The option that recounts on its click rather than on its press: "END"
  // in Form6, none (0) in Form12.
  int clicked_option;
  // The game's windows that this one closes: payout list, prediction,
  // same-number search and winning check.
  const char* payout_list_name;
  const char* prediction_name;
  const char* search_name;
  const char* check_name;
};

extern const DigitCountTwin kForm6Twin;
extern const DigitCountTwin kForm12Twin;

class DigitCountWindow : public forms::Form, public DrawFollower {
 public:
  DigitCountWindow(Windows& windows, const DigitCountTwin& twin);

  GameKind Game() const { return twin_.game; }
  const DigitCountTwin& Twin() const { return twin_; }
  // The window manager's close (× or Alt+F4): as the menu button closes it.
  void Form_CloseRequested() override;

  // Opening through the menu: takes the saved code (character 3 of settings
  // line 9 or 10), selects its button (the first for a code outside
  // "1".."6"), sets StatsRangeStart and the range text, shows the window and
  // the table. No beep, and settings lines 9, 10, 19 and 20 stay untouched.
  void Open();
  // The window stores its place in its layout slot while the timer runs;
  // the menu starts it once the window stands where it belongs.
  void StartPlaceTimer() { ui_.place_timer.SetEnabled(true); }
  void StopPlaceTimer() { ui_.place_timer.SetEnabled(false); }

  // Draws of its game stored while it is shown: its range, the last draws,
  // is counted again, quietly (no beep, no settings touched).
  void DrawStored(const StoredDraws& stored) override;

  // The range option selected now, 0 for none.
  int SelectedOption() const { return range_.Selected(); }
  const LeadingDigitColumns& Columns() const { return columns_; }

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    const DigitCountTwin& twin;
    forms::Label title_label{form, twin.title_name};            // "桁回数表": Label2 / Label1
    forms::Label game_label{form, "Label4"};                    // the game
    forms::Label counts_caption{form, twin.counts_label_name};  // "回数": Label16 / Label15
    forms::PictureBox count_line{form, "Picture3"};             // each column's count
    forms::ListBox count_list{form, "List1"};  // the numbers, a column per leading digit
    // The leading digits under the columns: Label1 / Label2.
    forms::Label column_digits{form, twin.column_labels_name};
    forms::Label digit_caption{form, "Label3"};               // "桁" after the column digits
    forms::Label range_caption{form, twin.range_label_name};  // "検索範囲": Label8 / Label16
    forms::TextBox range_box{form, "Text11"};                 // the counted range, "start - END"
    forms::Frame range_frame{form, "Frame1"};                 // "検索数": the range options
    // 100, 300, 500, 1000 and 3000 of the latest draws, and all of them.
    std::array<forms::OptionButton, 6> range_options{{{form, "Option1", &range_frame},
                                                      {form, "Option2", &range_frame},
                                                      {form, "Option3", &range_frame},
                                                      {form, "Option4", &range_frame},
                                                      {form, "Option5", &range_frame},
                                                      {form, "Option6", &range_frame}}};
    forms::Timer place_timer{form, "Timer1"};  // stores the place in its layout slot
  };
  friend struct ControlsAccess;  // tests press the range buttons as a user does

  // A press on range button k (1..6): the mouse-down of every button, but
  // the click of the twin's clicked option.
  void OnRangePressed(int k);
  void OnListClicked();
  void OnPlaceTimer();
  void Recount();
  // Counts draws start..count, fills the list and the count line.
  void ShowDigitCountTable(int start);

  ControlTable ui_;
  RangeOptions range_{ui_.range_frame, ui_.range_options};
  Windows& windows_;
  SharedState& s_;
  const DigitCountTwin& twin_;
  LeadingDigitColumns columns_;
};

class Form6 : public DigitCountWindow {
 public:
  static constexpr const char* kName = window_name::kDigitCount3;
  explicit Form6(Windows& windows);

 private:
  // Form6's own controls, beside the shared ones.
  struct OwnControlTable {
    forms::Form* form;
    forms::TextBox times_caption{form, "Text14"};  // "回" after the count line
  };
  friend struct ControlsAccess;

  OwnControlTable own_ui_;
};

class Form12 : public DigitCountWindow {
 public:
  static constexpr const char* kName = window_name::kDigitCount4;
  explicit Form12(Windows& windows);

 private:
  // Form12's own controls, beside the shared ones.
  struct OwnControlTable {
    forms::Form* form;
    forms::Label times_caption{form, "Label5"};  // "回" after the count line
  };
  friend struct ControlsAccess;

  OwnControlTable own_ui_;
};

// The digit count window of a game when it is loaded.
DigitCountWindow* FindDigitCountWindow(const Windows& windows, GameKind game);

}  // namespace kav34
