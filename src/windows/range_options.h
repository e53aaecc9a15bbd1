// The range options of the statistics windows (digit appearance, digit
// count, two-digit counts): a frame of option buttons, option k (1..N)
// choosing how many of the latest draws the window counts. The frame and the
// buttons are the window's own controls; RangeOptions lays them out, hands
// the window each choice and selects options for it. Each game keeps the
// choices of its three windows as one code each in one settings line (line
// 9 or 10).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "core/state.h"
#include "ui/forms/controls.h"

namespace kav34 {

// The option 1..options that a stored range code selects, or 0 when the
// code is not one of the digits "1" … options.
int RangeOptionOf(const std::string& code, int options);

// The code stored for option k: its digit, except that the options from
// `largest_code` on (and 0, none) are all stored as that one.
std::string RangeCodeOf(int option, int largest_code);

// Rewrites the game's range-option line (settings line 9 or 10) as its three
// codes, appearance, pair and digit count, followed by "000". A code that is
// not exactly one character (read from a line that was cut short) is written
// as "1", the default, so the other codes never shift position.
void StoreRangeOptions(SharedState& s, GameKind game);

// The six ranges of the digit count and two-digit windows: 100 … 3000 of
// the latest draws, and all of them.
inline constexpr char kSixRangesCaption[] = "検索数";
inline constexpr std::array<const char*, 6> kSixRangeCaptions = {"100",  "300",  "500",
                                                                 "1000", "3000", "END"};

// How a window shows its range options.
struct RangeOptionsLook {
  const char* frame_caption;
  std::span<const char* const> captions;  // option k shows captions[k - 1]
  // Option k stands in the frame at left + (k - 1) × step_left,
  // top + (k - 1) × step_top.
  int left;
  int top;
  int step_left;
  int step_top;
  int width;
  int height;
};

class RangeOptions {
 public:
  // Option k is buttons[k - 1]; all of them sit in `frame`.
  RangeOptions(forms::Frame& frame, std::span<forms::OptionButton> buttons)
      : frame_(frame), buttons_(buttons) {}
  RangeOptions(const RangeOptions&) = delete;
  RangeOptions& operator=(const RangeOptions&) = delete;

  int Count() const { return static_cast<int>(buttons_.size()); }

  // Captions the frame and the buttons, places the buttons and gives them
  // all the window's back colour. Where the frame stands is the window's
  // business.
  void Lay(const RangeOptionsLook& look, forms::Colour back);

  // The window's choice, choose(k), runs on option k's Click: a click of
  // the user's, or a selection from code that changes the option.
  void OnClick(std::function<void(int)> choose);
  // The choice runs on option k's press (MouseDown, before the option is
  // selected); option `on_click` (0 for none) chooses on its Click instead.
  void OnPress(std::function<void(int)> choose, int on_click);

  // Selects option k and runs the choice, also when k is selected already
  // (selecting from code raises a Click only on a change).
  void Choose(int k);
  // Selects option k without running the choice, also from within the
  // choice itself (moving the selection to a fallback option).
  void Select(int k);
  // The option selected now, 0 for none.
  int Selected() const;

 private:
  forms::OptionButton& Button(int k) { return buttons_[static_cast<size_t>(k - 1)]; }
  void Run(int k);

  forms::Frame& frame_;
  std::span<forms::OptionButton> buttons_;
  std::function<void(int)> choose_;
  // Set while the choice runs and while Select selects: the Click that a
  // selection from code raises is no choice of its own.
  bool busy_ = false;
};

}  // namespace kav34
