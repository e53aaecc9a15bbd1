// The two-digit appearance counts ("２桁出現回数"): how often each value
// 00-99 came up as the upper and the lower pair of digits, ten columns of
// ten counts per pair kind, with the column total read out under the
// pointer. Form7 (Numbers3) and Form13 (Numbers4) share this
// implementation; PairTwin holds what differs. Numbers4 can switch its lower
// half to the middle pair ("中") and back ("下").
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "stats/pairs.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/range_options.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

struct PairTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  const char* sum_label_name;      // "合計": Label7 / Label6
  const char* readout_label_name;  // Label6 / Label7
  // The read-out's design caption, which loading replaces with "縦合計".
  const char* design_readout;
  int range_text_left;  // Text1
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

class PairWindow : public forms::Form, public DrawFollower {
 public:
  PairWindow(Windows& windows, const PairTwin& twin);

  GameKind Game() const { return twin_.game; }
  const PairTwin& Twin() const { return twin_; }
  // The window manager's close (× or Alt+F4): as the close button.
  void Form_CloseRequested() override;

  // Opening through the menu: selects the option of the saved pair code
  // (the first for a code that is not "1".."6"), which counts and draws.
  void Open(const std::string& code);
  // Closing through the menu: the close button takes the focus first, as
  // if it had been pressed.
  void Close();

  void Form_Load() override;
  // Draws of its game stored while it is shown: its range, the last draws,
  // is counted again (the middle pairs when they are shown), quietly (no beep, no settings
  // touched).
  void DrawStored(const StoredDraws& stored) override;

  // The range option selected now, 0 for none.
  int SelectedOption() const { return range_.Selected(); }
  const PairCounts& UpperCounts() const { return upper_; }
  const PairCounts& LowerCounts() const { return lower_; }
  const PairCounts& MiddleCounts() const { return middle_; }
  LowerFrameMode Mode() const { return mode_; }
  const std::string& ShownStartMarker() const { return shown_start_marker_; }

 protected:
  // Numbers4: hides or shows "中" and "下" around a recount.
  virtual void ShowModeButtons(bool /*visible*/) {}
  // Where the focus goes after a range change: the close button, or "下".
  virtual forms::Control& RangeFocus() { return ui_.close_button; }
  // Draws `counts` into the lower frame under `caption`, its count columns
  // in `back`; the frame shows again once drawn.
  void RedrawLowerFrame(const char* caption, forms::Colour back, const PairCounts& counts);
  // The range text shown now.
  const std::string& RangeText() const { return ui_.range_box.GetText(); }
  // The pairs of `kind` in draws start..count of the window's game.
  PairCounts Count(PairKind kind, int start, int count) const;

  Windows& windows_;
  SharedState& s_;
  PairCounts upper_, lower_, middle_;
  LowerFrameMode mode_ = LowerFrameMode::Lower;
  std::string shown_start_marker_;

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    const PairTwin& twin;
    forms::Label title_label{form, "Label3"};             // "２桁出現回数"
    forms::Label game_label{form, "Label4"};              // the game
    forms::Label sum_caption{form, twin.sum_label_name};  // "合計": Label7 / Label6
    // The total of the column under the pointer: Label6 / Label7.
    forms::Label readout_label{form, twin.readout_label_name};
    forms::TextBox range_box{form, "Text1"};  // the counted range, "検索範囲 start ～ count"
    forms::Frame upper_frame{form, twin.upper_frame_name};  // "上２桁": Frame2 / Frame1
    forms::Frame lower_frame{form, "Frame3"};               // "下２桁", or "中２桁" in Form13
    forms::Frame range_frame{form, twin.option_frame_name};  // "検索数": Frame1 / Frame2
    // 100, 300, 500, 1000 and 3000 of the latest draws, and all of them.
    std::array<forms::OptionButton, 6> range_options{{{form, "Option1", &range_frame},
                                                      {form, "Option2", &range_frame},
                                                      {form, "Option3", &range_frame},
                                                      {form, "Option4", &range_frame},
                                                      {form, "Option5", &range_frame},
                                                      {form, "Option6", &range_frame}}};
    forms::CommandButton close_button{form, "Command1"};  // closes the window
    forms::Timer place_timer{form, "Timer1"};             // stores the place in its layout slot
    forms::Timer reveal_timer{form, "Timer2"};            // shows the frames again once drawn
    // For j = 0 … 9, columns 2j + 1 and 2j + 2 hold the labels and the
    // counts of the upper pairs j0 … j9, columns 21 + 2j and 22 + 2j those
    // of the lower (or middle) pairs.
    std::array<forms::PictureBox, 20> upper_columns{
        {{form, "Picture1", &upper_frame},  {form, "Picture2", &upper_frame},
         {form, "Picture3", &upper_frame},  {form, "Picture4", &upper_frame},
         {form, "Picture5", &upper_frame},  {form, "Picture6", &upper_frame},
         {form, "Picture7", &upper_frame},  {form, "Picture8", &upper_frame},
         {form, "Picture9", &upper_frame},  {form, "Picture10", &upper_frame},
         {form, "Picture11", &upper_frame}, {form, "Picture12", &upper_frame},
         {form, "Picture13", &upper_frame}, {form, "Picture14", &upper_frame},
         {form, "Picture15", &upper_frame}, {form, "Picture16", &upper_frame},
         {form, "Picture17", &upper_frame}, {form, "Picture18", &upper_frame},
         {form, "Picture19", &upper_frame}, {form, "Picture20", &upper_frame}}};
    std::array<forms::PictureBox, 20> lower_columns{
        {{form, "Picture21", &lower_frame}, {form, "Picture22", &lower_frame},
         {form, "Picture23", &lower_frame}, {form, "Picture24", &lower_frame},
         {form, "Picture25", &lower_frame}, {form, "Picture26", &lower_frame},
         {form, "Picture27", &lower_frame}, {form, "Picture28", &lower_frame},
         {form, "Picture29", &lower_frame}, {form, "Picture30", &lower_frame},
         {form, "Picture31", &lower_frame}, {form, "Picture32", &lower_frame},
         {form, "Picture33", &lower_frame}, {form, "Picture34", &lower_frame},
         {form, "Picture35", &lower_frame}, {form, "Picture36", &lower_frame},
         {form, "Picture37", &lower_frame}, {form, "Picture38", &lower_frame},
         {form, "Picture39", &lower_frame}, {form, "Picture40", &lower_frame}}};
    // Column n, 1..40, as the stored names number them.
    forms::PictureBox& Column(int n) {
      return n <= 20 ? upper_columns[static_cast<size_t>(n - 1)]
                     : lower_columns[static_cast<size_t>(n - 21)];
    }
  };
  friend struct ControlsAccess;  // tests point at the columns as a user does

  // Range option k (1..6) was chosen.
  void OnRangeChosen(int k);
  void OnCloseClicked();
  void OnPlaceTimer();
  void OnRevealTimer();
  // The pointer over the window's background (and over the frames, which
  // show the same background), and over column n (1..40).
  void OnPointerOverBackground();
  void OnPointerOverColumn(int n);
  // Draws the labels and the counts of one frame (first column 1 or 21).
  void DrawFrame(int first_column, const PairCounts& counts);
  void ClearCountColumns(int first_column, forms::Colour back);
  // Hides the frames while drawing; the reveal timer shows them again.
  void HideUntilDrawn();

  ControlTable ui_;
  RangeOptions range_{ui_.range_frame, ui_.range_options};
  const PairTwin& twin_;
};

class Form7 : public PairWindow {
 public:
  static constexpr const char* kName = window_name::kPairs3;
  explicit Form7(Windows& windows);
};

class Form13 : public PairWindow {
 public:
  static constexpr const char* kName = window_name::kPairs4;
  explicit Form13(Windows& windows);

 protected:
  void ShowModeButtons(bool visible) override;
  forms::Control& RangeFocus() override { return own_ui_.lower_button; }

 private:
  // Form13's own controls, beside the shared ones.
  struct OwnControlTable {
    forms::Form* form;
    forms::CommandButton middle_button{form, "Command2"};  // "中": the middle pair below
    forms::CommandButton lower_button{form, "Command3"};   // "下": the lower pair again
  };
  friend struct ControlsAccess;

  void OnMiddleClicked();
  void OnLowerClicked();

  OwnControlTable own_ui_;
};

// The two-digit window of a game when it is loaded.
PairWindow* FindPairWindow(const Windows& windows, GameKind game);

}  // namespace kav34
