// What the game menu's analysis buttons do. Each is defined beside the
// window it opens and closes; the menu only calls them (and not at all in
// entry mode).
#pragma once

namespace kav34 {

class GameMenu;

void ToggleAppearanceTable(GameMenu& menu);   // stats/appearance_window.cc
void ToggleDigitCountTable(GameMenu& menu);   // stats/digit_count_window.cc
void TogglePayoutList(GameMenu& menu);        // stats/payout_window.cc
void ToggleSameNumberSearch(GameMenu& menu);  // stats/search_window.cc
void TogglePrediction(GameMenu& menu);        // predict/prediction_window.cc
void TogglePairCounts(GameMenu& menu);        // stats/pair_window.cc
// The hidden Numbers4 payout button.
void OpenStoredPayoutList(GameMenu& menu);  // stats/payout_window.cc

}  // namespace kav34
