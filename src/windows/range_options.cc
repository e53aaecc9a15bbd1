/*
 * Parses and writes the one-character range codes kept in a game's settings line, and drives a
 * frame of option buttons. Lay places them, OnClick or OnPress wires each button to Run, and
 * Choose and Select change the selection from code. All of these share the busy_ flag, so a Click
 * raised by a selection made in code never runs the choice a second time.
 */
#include "windows/range_options.h"

#include <utility>

#include "core/text.h"

namespace kav34 {

int RangeOptionOf(const std::string& code, int options) {
  // Only a single digit from 1 to options passes. With 6 options, "3" gives 3, while "7", "0", ""
  // and "12" all give 0.
  if (code.size() != 1 || code[0] < '1' || code[0] > '0' + options) return 0;
  return code[0] - '0';
}

std::string RangeCodeOf(int option, int largest_code) {
  // With largest_code 5, option 2 is stored as "2", but options 5, 6 and 0 are all stored as "5".
  return option >= 1 && option < largest_code ? DecimalText(option) : DecimalText(largest_code);
}

void StoreRangeOptions(SharedState& s, GameKind game) {
  std::string line;
  for (const std::string* code :
       {&s.Game(game).AppearanceRange, &s.Game(game).PairRange, &s.Game(game).DigitCountRange}) {
    line += Len(*code) == 1 ? *code : "1";
  }
  // The order of the loop fixes the positions in the line: appearance, then pair, then digit
  // count. So codes "2", "5" and "13" are written as "251000".
  s.Settings.Game(game).RangeOptions = line + "000";
}

void RangeOptions::Lay(const RangeOptionsLook& look, forms::Colour back) {
  frame_.SetCaption(look.frame_caption);
  frame_.SetBackColor(back);
  for (int k = 1; k <= Count(); ++k) {
    forms::OptionButton& option = Button(k);
    option.SetCaption(look.captions[static_cast<size_t>(k - 1)]);
    option.Move(look.left + (k - 1) * look.step_left, look.top + (k - 1) * look.step_top,
                look.width, look.height);
    option.SetBackColor(back);
  }
}

void RangeOptions::OnClick(std::function<void(int)> choose) {
  choose_ = std::move(choose);
  // Each button's handler keeps this object and its own k. The object must therefore outlive the
  // buttons' handlers, which is why copying it is deleted.
  for (int k = 1; k <= Count(); ++k) Button(k).Click = [this, k] { Run(k); };
}

void RangeOptions::OnPress(std::function<void(int)> choose, int on_click) {
  choose_ = std::move(choose);
  for (int k = 1; k <= Count(); ++k) {
    if (k == on_click) {
      Button(k).Click = [this, k] { Run(k); };
    } else {
      // MouseDown runs the choice before the button becomes selected. Selected() may still report
      // the old option while the choice runs.
      Button(k).MouseDown = [this, k](int) { Run(k); };
    }
  }
}

void RangeOptions::Choose(int k) {
  // Setting the value of a button that is already selected raises no Click, so the choice is run
  // directly here.
  if (Button(k).Value()) {
    Run(k);
  } else {
    Button(k).SetValue(true);
  }
}

void RangeOptions::Select(int k) {
  // The earlier flag is restored rather than cleared. A Select made from inside a running choice
  // therefore leaves busy_ set until Run clears it.
  const bool was_busy = std::exchange(busy_, true);
  Button(k).SetValue(true);
  busy_ = was_busy;
}

int RangeOptions::Selected() const {
  for (int k = 1; k <= Count(); ++k) {
    if (buttons_[static_cast<size_t>(k - 1)].Value()) return k;
  }
  return 0;
}

void RangeOptions::Run(int k) {
  // This blocks re-entry while a choice runs. A Click raised by SetValue inside the choice, or
  // during Select, is dropped.
  if (busy_) return;
  busy_ = true;
  choose_(k);
  busy_ = false;
}

}  // namespace kav34
