// The digit appearance table ("出目表"): how often each digit came up at
// each position over the last 10 … 1000 draws, printed into a character
// grid. Form3 (Numbers3) and Form9 (Numbers4) share this implementation;
// AppearanceTwin holds what differs between them.
//
// The range-option helpers at the top are shared by the three statistics
// windows (digit appearance, digit count, two-digit counts), which all keep
// their range in settings line 9 or 10.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "stats/appearance.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

// The option 1..options that a stored range code selects, or 0 when the
// code is not one of the digits "1" … options.
int RangeOptionOf(const std::string& code, int options);

// Rewrites the game's range-option line (settings line 9 or 10) as its three
// codes, appearance, pair and digit count, followed by "000". A code that is
// not exactly one character (read from a line that was cut short) is written
// as "1", the default, so the other codes never shift position.
void StoreRangeOptions(SharedState& s, GameKind game);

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
  // Beyond the smaller range the menu may push the window back over itself
  // rather than off the screen.
  int overlap;
};

extern const AppearanceTwin kForm3Twin;
extern const AppearanceTwin kForm9Twin;

class AppearanceWindow : public forms::Form {
 public:
  AppearanceWindow(Windows& windows, const AppearanceTwin& twin);

  GameKind Game() const { return twin_.game; }
  const AppearanceTwin& Twin() const { return twin_; }

  // Opening through the menu: selects the option of the saved code (the
  // first option for a code that is not "1".."5") and counts the current
  // history even when that option is selected already, then draws the digit
  // column.
  void Open(const std::string& code);

  // Range selection: option k (1..5) was clicked.
  void Option_Click(int k);
  void Timer1_Timer();

  forms::OptionButton& Option(int k);
  // The table last counted.
  const DigitAppearanceTable& Table() const { return table_; }

  forms::Label Label2;     // title
  forms::Label GameLabel;  // Label8 (Numbers3) / Label9 (Numbers4)
  forms::Label Label1;     // "番"
  forms::Label Label4, Label5, Label6, Label7;
  forms::Frame Frame1;
  forms::OptionButton Option1, Option2, Option3, Option4, Option5;
  forms::PictureBox Picture1;  // the digit column
  forms::PictureBox Picture2;  // the table
  forms::Timer Timer1;

 protected:
  // The counted range: Label3 in Form3, Text1 in Form9.
  virtual void ShowRange(const std::string& text) = 0;

 private:
  void DrawTable();
  void DrawDigitColumn();

  SharedState& s_;
  const AppearanceTwin& twin_;
  DigitAppearanceTable table_;
  // Set while a selection runs: the fallback option's own Click, raised
  // when the selection moves to it, must not count a second time.
  bool selecting_ = false;
};

class Form3 : public AppearanceWindow {
 public:
  static constexpr char kName[] = "Form3";
  explicit Form3(Windows& windows);
  forms::Label Label3;  // the counted range

 protected:
  void ShowRange(const std::string& text) override { Label3.SetCaption(text); }
};

class Form9 : public AppearanceWindow {
 public:
  static constexpr char kName[] = "Form9";
  explicit Form9(Windows& windows);
  forms::Label Label8;   // "計"
  forms::TextBox Text1;  // the counted range

 protected:
  void ShowRange(const std::string& text) override { Text1.SetText(text); }
};

// The digit appearance window of a game when it is loaded.
AppearanceWindow* FindAppearanceWindow(const Windows& windows, GameKind game);

}  // namespace kav34
