// The digit appearance table ("出目表"): how often each digit came up at
// each position over the last 10 … 1000 draws, printed into a character
// grid. Form3 (Numbers3) and Form9 (Numbers4) share this implementation;
// AppearanceTwin holds what differs between them.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "stats/appearance.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/range_options.h"
#include "windows/window_names.h"

namespace kav34 {

class MenuButtons;
class Windows;

struct AppearanceTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  int width;
  int timer_ms;
  const char* game_label_name;  // Label8 / Label9
  // Label4 … Label7: position headings (and "計" for Numbers3) with their lefts.
  std::array<const char*, 4> headings;
  std::array<int, 4> heading_lefts;
  int frame_left;
  int digit_column_height;  // Picture1
  int table_width;          // Picture2
  int table_height;
  int title_left;  // Label2
};

extern const AppearanceTwin kForm3Twin;
extern const AppearanceTwin kForm9Twin;

class AppearanceWindow : public forms::Form, public DrawFollower {
 public:
  AppearanceWindow(Windows& windows, const AppearanceTwin& twin);

  GameKind Game() const { return twin_.game; }
  const AppearanceTwin& Twin() const { return twin_; }
  // The window manager's close (× or Alt+F4): as the menu button closes it.
  void Form_CloseRequested() override;

  // Opening through the menu: stands beside the menu (or over it on a
  // narrow screen), starts storing its place and opens on the saved range.
  void OpenBeside(const MenuButtons& menu);

  // The table last counted.
  const DigitAppearanceTable& Table() const { return table_; }

  // Draws of its game stored while it is shown: its range, the last draws,
  // is counted again, quietly (no beep, no settings touched).
  void DrawStored(const StoredDraws& stored) override;

 protected:
  // The counted range: a label in Form3, a text box in Form9.
  virtual void ShowRange(const std::string& text) = 0;

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    const AppearanceTwin& twin;
    forms::Label title_label{form, "Label2"};             // "出目表"
    forms::Label game_label{form, twin.game_label_name};  // the game: Label8 / Label9
    forms::Label digit_heading{form, "Label1"};           // "番" over the digit column
    // Over the table's columns: the positions, and "計" in Form3.
    std::array<forms::Label, 4> column_headings{
        {{form, "Label4"}, {form, "Label5"}, {form, "Label6"}, {form, "Label7"}}};
    forms::Frame range_frame{form, "Frame1"};  // " 検範囲": the range options
    // 10, 50, 100, 500 and 1000 of the latest draws.
    std::array<forms::OptionButton, 5> range_options{{{form, "Option1", &range_frame},
                                                      {form, "Option2", &range_frame},
                                                      {form, "Option3", &range_frame},
                                                      {form, "Option4", &range_frame},
                                                      {form, "Option5", &range_frame}}};
    forms::PictureBox digit_column{form, "Picture1"};  // the digits 0-9 beside the table
    forms::PictureBox table{form, "Picture2"};         // the counts and their totals
    forms::Timer place_timer{form, "Timer1"};          // stores the place in its layout slot
  };
  friend struct ControlsAccess;  // tests choose ranges as a user does

  // Selects the option of the saved code (the first option for a code that
  // is not "1".."5") and counts the current history even when that option
  // is selected already, then draws the digit column.
  void Open(const std::string& code);
  // Range option k (1..5) was chosen.
  void OnRangeChosen(int k);
  // Counts range option k over the history as it stands and shows it;
  // returns the first draw counted.
  int CountRange(int k);
  void OnPlaceTimer();
  void DrawTable();
  void DrawDigitColumn();

  ControlTable ui_;
  RangeOptions range_{ui_.range_frame, ui_.range_options};
  Windows& windows_;
  SharedState& s_;
  const AppearanceTwin& twin_;
  DigitAppearanceTable table_;
};

class Form3 : public AppearanceWindow {
 public:
  static constexpr const char* kName = window_name::kAppearance3;
  explicit Form3(Windows& windows);

 protected:
  void ShowRange(const std::string& text) override { own_ui_.range_label.SetCaption(text); }

 private:
  // Form3's own controls, beside the shared ones.
  struct OwnControlTable {
    forms::Form* form;
    forms::Label range_label{form, "Label3"};  // the counted range, "start - count"
  };
  friend struct ControlsAccess;

  OwnControlTable own_ui_;
};

class Form9 : public AppearanceWindow {
 public:
  static constexpr const char* kName = window_name::kAppearance4;
  explicit Form9(Windows& windows);

 protected:
  void ShowRange(const std::string& text) override { own_ui_.range_box.SetText(text); }

 private:
  // Form9's own controls, beside the shared ones.
  struct OwnControlTable {
    forms::Form* form;
    forms::Label total_heading{form, "Label8"};  // "計" over the totals
    forms::TextBox range_box{form, "Text1"};     // the counted range, "start - count"
  };
  friend struct ControlsAccess;

  OwnControlTable own_ui_;
};

// The digit appearance window of a game when it is loaded.
AppearanceWindow* FindAppearanceWindow(const Windows& windows, GameKind game);

}  // namespace kav34
