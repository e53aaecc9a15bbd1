// What the game menu's analysis buttons do. Each is defined beside the
// window it opens and closes; the menu only calls them (and not at all in
// entry mode).
#pragma once

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class GameMenu;
class Windows;

void ToggleAppearanceTable(GameMenu& menu);   // appearance_window.cc
void ToggleDigitCountTable(GameMenu& menu);   // digit_count_window.cc
void TogglePayoutList(GameMenu& menu);        // payout_window.cc
void ToggleSameNumberSearch(GameMenu& menu);  // search_window.cc
void TogglePrediction(GameMenu& menu);        // prediction_window.cc
void TogglePairCounts(GameMenu& menu);        // pair_window.cc
// The hidden Numbers4 payout button.
void OpenStoredPayoutList(GameMenu& menu);  // payout_window.cc
// A press on the menu's ledger notice.
void OpenLedgerView(GameMenu& menu);  // analysis_window.cc

// The window manager's close on an analysis window: what its menu button
// does, so the window closes as the button would close it; with the menu
// gone (or in entry mode) the window is simply unloaded.
void CloseAsMenuButton(Windows& windows, forms::Form& window, GameKind game,
                       void (*toggle)(GameMenu&));  // menu_window.cc

}  // namespace kav34
