// The look the statistics windows share: a blue title and the game's name
// in red italics in the corner.
#pragma once

#include "core/state.h"
#include "ui/forms/controls.h"

namespace kav34 {

inline void StyleTitle(forms::Label& label, const char* caption, int left, int top, int width,
                       int height, forms::Colour back) {
  label.SetCaption(caption);
  label.Move(left, top, width, height);
  label.SetAlignment(forms::Align::kCenter);
  label.SetForeColor(forms::kBlue);
  label.SetBackColor(back);
  label.SetFont(forms::Font{"", 14, true});
}

inline void StyleGameName(forms::Label& label, GameKind game, int left, int top, int width,
                          forms::Colour back) {
  label.SetCaption(game == GameKind::Numbers3 ? "Numbers3" : "Numbers4");
  label.Move(left, top, width, 300);
  label.SetForeColor(forms::kRed);
  label.SetBackColor(back);
  label.SetFont(forms::Font{"", 10, true, true});
}

}  // namespace kav34
