// What the payout list does to a game menu's entry frame: a press on a
// line loads that draw for correction, leaving the list hands the frame back
// to the next draw. The menu implements it; the list knows nothing else of
// the menu.
#pragma once

#include <string>

#include "core/state.h"
#include "windows/window_names.h"
#include "windows/windows.h"

namespace kav34 {

// What the status line shows when the payout list hands the entry frame
// back to the next draw.
enum class EntryStatus {
  kKeep,          // whatever it showed
  kRecordStamp,   // the entry stamp after kEntryRecordPrefix
  kClosingStamp,  // the entry stamp after the twin's closing prefix
};

class EntryFrame {
 public:
  // A press on a line: draw `draw` in the boxes, white and red, for
  // correction, the caret at the end of the payout.
  virtual void LoadDrawForCorrection(int draw) = 0;
  // Ends a correction (or jumps away from one): the boxes empty, plain and
  // blue, the next draw in the draw box, the end button hidden.
  virtual void LeaveCorrection(EntryStatus status) = 0;
  // The boxes empty and plain, the next draw as "000#" in the draw box, the
  // payout box and its "00" shown; `blue_draw_box` turns the draw box blue.
  virtual void ShowNextDrawToEnter(bool blue_draw_box, EntryStatus status) = 0;
  // Shows the "00" after the payout box.
  virtual void ShowPayoutSuffix() = 0;
  // What the draw box holds: the draw being corrected, or the next one.
  virtual std::string DrawBoxText() const = 0;

 protected:
  ~EntryFrame() = default;
};

// The entry frame of the game's menu while the menu is loaded.
inline EntryFrame* FindEntryFrame(const Windows& windows, GameKind game) {
  return dynamic_cast<EntryFrame*>(windows.FindByName(window_name::kMenu.Of(game)));
}

}  // namespace kav34
