// The controls of a window, for tests that drive it as a user would. Each
// window keeps its controls private (ui_, and a twin's own ones in own_ui_)
// and befriends ControlsAccess; only tests define it, so no window can
// reach into another one's controls.
#pragma once

namespace kav34 {

struct ControlsAccess {
  template <class W>
  static auto& Of(W& window) {
    return window.ui_;
  }
  template <class W>
  static auto& OwnOf(W& window) {
    return window.own_ui_;
  }
};

// Ui(program->Main()).end_button; found by argument lookup from any test.
template <class W>
auto& Ui(W& window) {
  return ControlsAccess::Of(window);
}

// The controls one twin has beyond the table it shares with the other:
// OwnUi(form8).stored_payout_button.
template <class W>
auto& OwnUi(W& window) {
  return ControlsAccess::OwnOf(window);
}

}  // namespace kav34
