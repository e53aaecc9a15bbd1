#include "entry/menu_actions.h"
#include "entry/menu_window.h"

namespace kav34 {

// The window comes with a later step; until then the button only beeps.
void ToggleSameNumberSearch(GameMenu& menu) { menu.App().Beep(); }

}  // namespace kav34
