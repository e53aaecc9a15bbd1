// Moving through a window with the keyboard alone: Tab and Shift+Tab go
// through every control the user can reach, in the order a reader takes
// the window in, and leave tables like any other control.
#pragma once

#include <vector>

#include "ui/forms/runtime.h"

namespace kav34::forms {

// The controls of `form` that Tab stops at (text boxes, buttons, options,
// check boxes, lists, scroll bars, tables; not what only shows something,
// as labels, pictures and progress bars), reachable now, in reading order:
// the window is cut into rows where no control spans the gap between
// them, top to bottom; a row into columns the same way, left to right; and
// so on, a frame standing as one piece whose own controls follow in their
// order.
std::vector<Control*> TabOrder(const Form& form);

// The user presses Tab (or Shift+Tab, `backwards`) in `form`: the focus goes
// to the next (previous) stop after the control that has it, round the end.
void UserTab(Form& form, bool backwards = false);

}  // namespace kav34::forms
