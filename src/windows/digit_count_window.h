// The digit count table ("桁回数表"): the winning numbers of the last 100 …
// 3000 draws (or of all draws) in ten columns, one per leading digit, with
// the count of each column above it. Form6 (Numbers3) and Form12 (Numbers4)
// share this implementation; DigitCountTwin holds what differs.
#pragma once

#include <string>

#include "core/state.h"
#include "stats/digit_count.h"
#include "ui/forms/runtime.h"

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
};

extern const DigitCountTwin kForm6Twin;
extern const DigitCountTwin kForm12Twin;

// The range code stored for option 1..6: the three largest ranges are kept
// as "500", so a long count is not repeated at every opening.
std::string DigitCountStoredCode(int option);

class DigitCountWindow : public forms::Form {
 public:
  DigitCountWindow(Windows& windows, const DigitCountTwin& twin);

  GameKind Game() const { return twin_.game; }
  const DigitCountTwin& Twin() const { return twin_; }

  // Opening through the menu: takes the saved code (character 3 of settings
  // line 9 or 10), selects its button (the first for a code outside
  // "1".."6"), sets StatsRangeStart and the range text, shows the window and
  // the table. No beep, and settings lines 9, 10, 19 and 20 stay untouched.
  void Open();

  // Counts draws start..count, fills the list and the count line.
  void ShowDigitCountTable(int start);

  // A press on range button k (1..6): the mouse-down of every button, but
  // the click of "END" in the Numbers3 window.
  void RangeButton(int k);
  void List1_Click();
  void Timer1_Timer();

  forms::OptionButton& Option(int k);
  // The option selected now, 0 for none.
  int SelectedOption();
  const LeadingDigitColumns& Columns() const { return columns_; }

  forms::Label TitleLabel;     // Label2 / Label1
  forms::Label Label4;         // game name
  forms::Label CountsLabel;    // "回数": Label16 / Label15
  forms::PictureBox Picture3;  // the count line
  forms::ListBox List1;
  forms::Label ColumnLabels;  // the digits under the columns: Label1 / Label2
  forms::Label Label3;        // "桁"
  forms::Label RangeLabel;    // "検索範囲": Label8 / Label16
  forms::TextBox Text11;      // the counted range
  forms::Frame Frame1;
  forms::OptionButton Option1, Option2, Option3, Option4, Option5, Option6;
  forms::Timer Timer1;

 private:
  void Recount();

  SharedState& s_;
  const DigitCountTwin& twin_;
  LeadingDigitColumns columns_;
  // Set while opening selects the saved button: selecting "END" from code
  // raises its Click, which would recount with beeps and flag writes.
  bool opening_ = false;
};

class Form6 : public DigitCountWindow {
 public:
  static constexpr char kName[] = "Form6";
  explicit Form6(Windows& windows);
  forms::TextBox Text14;  // "回" after the count line
};

class Form12 : public DigitCountWindow {
 public:
  static constexpr char kName[] = "Form12";
  explicit Form12(Windows& windows);
  forms::Label Label5;  // "回" after the count line
};

// The digit count window of a game when it is loaded.
DigitCountWindow* FindDigitCountWindow(const Windows& windows, GameKind game);

}  // namespace kav34
