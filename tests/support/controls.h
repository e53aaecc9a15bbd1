// The controls of a window, for tests that drive it as a user would. Each
// window keeps its controls private and befriends ControlsAccess; only
// tests define it, so no window can reach into another one's controls.
#pragma once

namespace kav34 {

struct ControlsAccess {
  template <class W>
  static auto& Of(W& window) {
    return window.ui_;
  }
};

// Ui(program->Main()).end_button; found by argument lookup from any test.
template <class W>
auto& Ui(W& window) {
  return ControlsAccess::Of(window);
}

}  // namespace kav34
