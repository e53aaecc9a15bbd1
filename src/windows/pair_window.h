// The two-digit appearance counts ("２桁出現回数"): how often each value
// 00-99 came up as the upper and the lower pair of digits, ten columns of
// ten counts per pair kind, with the column total read out under the
// pointer. Form7 (Numbers3) and Form13 (Numbers4) share this
// implementation; PairTwin holds what differs. Numbers4 can switch its lower
// half to the middle pair ("中") and back ("下").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "stats/pairs.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

struct PairTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  const char* sum_label_name;      // "合計": Label7 / Label6
  const char* readout_label_name;  // Label6 / Label7
  int range_text_left;             // Text1
  int range_text_width;
  bool range_text_border;
  const char* upper_frame_name;   // Frame2 / Frame1
  const char* option_frame_name;  // Frame1 / Frame2
  int option_frame_top;
};

extern const PairTwin kForm7Twin;
extern const PairTwin kForm13Twin;

enum class LowerFrameMode { Lower, Middle };

// Back colours of the count columns: the upper frame's, the lower frame's
// with the lower pair and with the middle pair.
inline constexpr forms::Colour kUpperCountBack = 0xFFFF80;
inline constexpr forms::Colour kLowerCountBack = 0xC0FFFF;
inline constexpr forms::Colour kMiddleCountBack = 0xC0FFC0;

class PairWindow : public forms::Form {
 public:
  PairWindow(Windows& windows, const PairTwin& twin);

  GameKind Game() const { return twin_.game; }
  const PairTwin& Twin() const { return twin_; }

  // Opening through the menu: selects the option of the saved pair code
  // (the first for a code that is not "1".."6"), which counts and draws.
  void Open(const std::string& code);

  void Form_Load() override;
  // Range selection: option k (1..6) was clicked.
  void Option_Click(int k);
  void Command1_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  // The pointer over the window's background (and over the frames, which
  // show the same background), and over picture box n (1..40).
  void Form_MouseMove();
  void Picture_MouseMove(int n);

  forms::OptionButton& Option(int k);
  int SelectedOption();
  // Picture box n, 1..40: 2j + 1 and 2j + 2 are the label and count columns
  // of pair j in the upper frame, 21 + 2j and 22 + 2j in the lower frame.
  forms::PictureBox& Picture(int n) { return *pictures_.at(static_cast<size_t>(n - 1)); }

  const PairCounts& UpperCounts() const { return upper_; }
  const PairCounts& LowerCounts() const { return lower_; }
  const PairCounts& MiddleCounts() const { return middle_; }
  LowerFrameMode Mode() const { return mode_; }
  const std::string& ShownStartMarker() const { return shown_start_marker_; }

  forms::Label Label3;        // title
  forms::Label Label4;        // game name
  forms::Label SumLabel;      // "合計": Label7 / Label6
  forms::Label ReadoutLabel;  // the column total: Label6 / Label7
  forms::TextBox Text1;       // the counted range
  forms::Frame UpperFrame;    // Frame2 / Frame1
  forms::Frame Frame3;        // the lower frame
  forms::Frame OptionFrame;   // "検索数": Frame1 / Frame2
  forms::OptionButton Option1, Option2, Option3, Option4, Option5, Option6;
  forms::CommandButton Command1;  // close
  forms::Timer Timer1;
  forms::Timer Timer2;

 protected:
  // Numbers4: hides or shows "中" and "下" around a recount.
  virtual void ShowModeButtons(bool /*visible*/) {}
  // Where the focus goes after a range change: Command1 / Command3.
  virtual forms::Control& RangeFocus() { return Command1; }
  // Draws the labels and the counts of one frame (first picture 1 or 21).
  void DrawFrame(int first_picture, const PairCounts& counts);
  void ClearCountColumns(int first_picture, forms::Colour back);
  // Hides the frame(s) while drawing; Timer2 shows them again.
  void HideUntilDrawn();

  Windows& windows_;
  SharedState& s_;
  PairCounts upper_, lower_, middle_;
  LowerFrameMode mode_ = LowerFrameMode::Lower;
  std::string shown_start_marker_;

 private:
  const PairTwin& twin_;
  std::vector<std::unique_ptr<forms::PictureBox>> pictures_;
  // Set while a selection runs: the fallback option's own Click, raised
  // when the selection moves to it, must not count a second time.
  bool selecting_ = false;
};

class Form7 : public PairWindow {
 public:
  static constexpr char kName[] = "Form7";
  explicit Form7(Windows& windows);
};

class Form13 : public PairWindow {
 public:
  static constexpr char kName[] = "Form13";
  explicit Form13(Windows& windows);

  void Command2_Click();  // "中": the middle pair into the lower frame
  void Command3_Click();  // "下": the lower pair again

  forms::CommandButton Command2;
  forms::CommandButton Command3;

 protected:
  void ShowModeButtons(bool visible) override;
  forms::Control& RangeFocus() override { return Command3; }
};

// The two-digit window of a game when it is loaded.
PairWindow* FindPairWindow(const Windows& windows, GameKind game);

}  // namespace kav34
