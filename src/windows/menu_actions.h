// What one window does to another of its own level or a higher one (see
// the window levels in scripts/layers): the game menu's analysis buttons,
// the main window's buttons pressed for the user, a number handed to the
// search. Each is defined beside the window it belongs to; the caller
// includes only this header.
#pragma once

#include <string>

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

// What a menu button's action needs of the game menu whose button was
// pressed. The menu implements it; the windows it opens know nothing else
// of the menu.
class MenuButtons {
 public:
  virtual GameKind Game() const = 0;
  virtual Windows& Registry() const = 0;
  virtual SharedState& State() const = 0;
  // The menu's own window: its place, its mouse pointer, the application.
  virtual forms::Form& Window() = 0;
  virtual const forms::Form& Window() const = 0;
  virtual bool InEntryMode() const = 0;
  // The digit count table hands the focus back to the payout button.
  virtual void FocusPayoutButton() = 0;

 protected:
  ~MenuButtons() = default;
};

void ToggleAppearanceTable(MenuButtons& menu);   // appearance_window.cc
void ToggleDigitCountTable(MenuButtons& menu);   // digit_count_window.cc
void TogglePayoutList(MenuButtons& menu);        // payout_window.cc
void ToggleSameNumberSearch(MenuButtons& menu);  // search_window.cc
void TogglePrediction(MenuButtons& menu);        // prediction_window.cc
void TogglePairCounts(MenuButtons& menu);        // pair_window.cc
// The hidden Numbers4 payout button.
void OpenStoredPayoutList(MenuButtons& menu);  // payout_window.cc
// A press on the menu's ledger notice.
void OpenLedgerView(MenuButtons& menu);  // analysis_window.cc

// A number the prediction hands to the same-number search; only an open
// search window keeps it.
void HandNumberToSearch(Windows& windows, GameKind game,
                        const std::string& number);  // search_window.cc

// What the main window's game and help buttons do, for the windows that
// act as one of them (a menu's close, the help window's own button).
void OpenGameMenuOfMain(Windows& windows, GameKind game);  // main_window.cc
void ToggleHelpOfMain(Windows& windows);                   // main_window.cc

// The window manager's close on an analysis window: what its menu button
// does, so the window closes as the button would close it; with the menu
// gone (or in entry mode) the window is simply unloaded.
void CloseAsMenuButton(Windows& windows, forms::Form& window, GameKind game,
                       void (*toggle)(MenuButtons&));  // menu_window.cc

}  // namespace kav34
