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
  int first_digit_label;  // Label16 / Label27 is "0"
  const char* range_end;
  const char* range_caption;
  // Places that differ.
  int index_left, draw_left, value_left;
  int yen_left, yen_top;
  int display_left, display_width;
  int list_left, list_width;
  int count_left;
  int pattern_left, pattern_width;
  int button_left;
  int range_left;
  int range_end_left;
  int large_change;
  bool timer_at_design;
  const char* unknown_display;  // "???" / "????"
  std::vector<const char*> examples;
};

extern const SearchTwin kForm17Twin;
extern const SearchTwin kForm18Twin;

class SameNumberSearch : public forms::Form {
 public:
  SameNumberSearch(Windows& windows, const SearchTwin& twin);

  GameKind Game() const { return twin_.game; }
  void Form_Load() override;

  void EnterSearch();
  void Command1_MouseDown();
  void DigitLabel_Click(int digit);
  void Text1_MouseDown();
  void Text2_MouseDown();
  void HScroll1_Change();
  void Timer1_Timer();

  forms::Label Label1, Label2;
  forms::Label Label6;  // "回"
  forms::Label Label5;  // "抽選回"
  forms::Label Label7;  // the pattern on display
  forms::Label Label4;  // "検番" over the values
  forms::Label YenCaption;
  forms::ListBox List1;
  std::vector<std::unique_ptr<forms::Label>> Examples;
  forms::Label CountLabel;
  forms::Label Label3;  // "検番" beside the pattern box
  forms::TextBox Text1;
  forms::CommandButton Command1;
  forms::Frame DigitPad;
  std::vector<std::unique_ptr<forms::Label>> DigitLabels;
  forms::TextBox Text2;
  forms::Label RangeEnd;
  forms::ScrollBar HScroll1;
  forms::Label RangeCaption;
  forms::Timer Timer1;

 private:
  int D() const { return Digits(twin_.game); }
  void ResetDigitLabels();
  void HideExamples(size_t from);
  void ShowMatches(SearchKind kind, int pattern_length, const std::vector<Match>& matches);

  Windows& windows_;
  SharedState& s_;
  const SearchTwin& twin_;
};

class Form17 : public SameNumberSearch {
 public:
  static constexpr char kName[] = "Form17";
  explicit Form17(Windows& w) : SameNumberSearch(w, kForm17Twin) {}
};

class Form18 : public SameNumberSearch {
 public:
  static constexpr char kName[] = "Form18";
  explicit Form18(Windows& w) : SameNumberSearch(w, kForm18Twin) {}
};

// The game's search window when it is loaded.
SameNumberSearch* FindSearch(const Windows& windows, GameKind game);

}  // namespace kav34
