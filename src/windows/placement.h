// Where every window opens. Each window asks here for its place when it is
// opened (or moved back); the places of the designed layout and the rules
// that keep a window off another one live in this file and nowhere else.
// Places are in twips; a window's stored place (the layout file) is kept
// by the window itself and read here where a rule starts from it.
#pragma once

#include <optional>
#include <vector>

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

// The gap between windows the program places beside or below each other.
inline constexpr int kWindowGap = 150;

// A window's place on the screen, in twips.
struct Place {
  int left = 0;
  int top = 0;
};

// Where a window goes beside or under another: `edge` (the other's left or
// top, or the edge a window measures from instead, the main window's) plus
// the other's outer width or height (its inside and the window manager's
// frame) plus `gap`. So no window placed there lies under the other's frame.
int LeftBeside(const forms::Form& neighbour, int left_edge, int gap = kWindowGap);
int TopBelow(const forms::Form& above, int top_edge, int gap = kWindowGap);

// To the right of `neighbour`, level with its top, when the user sees it
// (loaded, visible, not minimised); nothing otherwise. The right edge is
// measured from the neighbour's own left, or from `left_edge` where a window
// measures from another edge (the main window's).
std::optional<Place> RightOf(const forms::Form* neighbour);
std::optional<Place> RightOf(const forms::Form* neighbour, int left_edge);

// Moves `window` to `place`.
inline void MoveTo(forms::Form& window, Place place) { window.Move(place.left, place.top); }

namespace placement {

// What a window coming onto the screen must reckon with, in twips: the
// screen's available area, every other window on it (outer rectangles),
// the ones it must never cover (first the main window with its buttons,
// then a game menu with its entry frame) and the window that opened it.
struct Surroundings {
  forms::Area area;
  std::vector<forms::Area> open;
  std::optional<forms::Area> main;
  std::vector<forms::Area> keep_clear;
  std::optional<forms::Area> caller;
};

// The one rule for where a window of outer size `width` × `height` opens:
// at `wanted` (its designed place) if there it covers no other window; else
// at the free place nearest to it; else, when the screen has no room left,
// beside its caller, covering as little as it can. Whatever the case it
// covers nothing of the main window if any place on the screen avoids it,
// then nothing of `keep_clear` if any such place avoids that too, and it
// lies wholly in the area when it is no larger than the area.
forms::Corner FreePlace(const Surroundings& around, int width, int height, forms::Corner wanted);

// FreePlace for a window of this program about to be shown, with the
// windows on the screen now. Without the desktop's screen facts (the
// replay tool, headless stories) a window opens where it was put.
forms::Corner OpeningPlace(const Windows& windows, const forms::Form& window, forms::Corner put);

// The main window: the screen's top left corner.
Place MainWindow();
// A game menu and the help window, beside the main window.
Place Menu(const forms::Form& main);
Place Help(const forms::Form& main);
// A menu in entry mode: right under the main window's frame.
Place MenuInEntryMode(const forms::Form& main);
// A menu back from entry mode: where its layout keeps it.
Place StoredMenu(const SharedState& s, GameKind game);
// The analysis window: under the main window (nothing without one).
std::optional<Place> Analysis(const Windows& windows);
// The digit appearance table of width `width`, beside the menu.
Place Appearance(const Windows& windows, const forms::Form& menu, GameKind game, int width);
// The digit count table: under the main window.
Place DigitCount(const Windows& windows, const SharedState& s);
// The pair counts of `game`.
Place Pairs(const Windows& windows, const SharedState& s, GameKind game);
// The payout list opened by its menu button, and the Numbers4 list opened
// in its stored place (the search window's button).
Place PayoutList(const Windows& windows, const SharedState& s, GameKind game);
Place StoredPayoutList(const SharedState& s);
// Where the Numbers4 payout list stands while it is not loaded, as the
// Numbers4 game button leaves it for the same-number search.
Place HiddenPayoutList(const Windows& windows, const SharedState& s, const forms::Form& main);

// The winning check opened from the payout list: beside the list, or beside
// the pair counts when they are shown and the stored check place is low
// enough (then the pair counts keep their place: `beside_pairs`).
struct CheckPlace {
  Place place;
  bool beside_pairs = false;
};
CheckPlace Check(const Windows& windows, const SharedState& s, GameKind game,
                 const forms::Form& payout_list);
// The check window's next stored place once it is closed: beside the list.
Place CheckAfterClose(const forms::Form& payout_list);
// The check windows' places of the designed layout (the reset button).
Place DefaultCheck(GameKind game);

// The prediction and the same-number search.
Place Prediction(const Windows& windows, const SharedState& s, GameKind game);
Place Search(const Windows& windows, const SharedState& s, GameKind game);

}  // namespace placement
}  // namespace kav34
