// A data set of results applied to a game's stored history: the draws past
// the last stored one are added through the entry path (the ledger checks
// them, the windows follow, all in one batch), the unknown dates and
// payouts of stored draws are filled in, and a stored draw the source tells
// otherwise is reported, never overwritten (the user settles it with a
// correction). The data set's own conventions are read as it means them (0
// for a bet not sold is "not sold"), and its known wrong lines are reported
// and never stored.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"
#include "core/state.h"
#include "core/status.h"
#include "update/dataset.h"

namespace kav34 {

struct MergeOutcome {
  // Why nothing was applied: a draw missing from the source, a new draw
  // without its straight payout … (nothing changed, nothing written).
  Status refused;
  // The writes of the payout file and of the history (the first fault).
  Status saved;
  int added = 0;   // draws appended
  int filled = 0;  // stored draws that gained a date or a payout
  // One line per stored figure the source tells otherwise, in draw order.
  std::vector<std::string> conflicts;
  // One line per line of the source that is known to be wrong (KnownWrong
  // in merge.cc): none of its figures is taken, nor reported as differing.
  std::vector<std::string> untrusted;
  // The first new draw not added because its line is wrong (the draws
  // after it wait with it), 0 when none.
  int held_back = 0;
};

// Applies `source` (draws in rising order, as ParseDataSet gives them) to
// the game. Every draw of the source's range must be there (the first one
// missing refuses), and the source must reach back to the draw after the
// last stored one when it adds any. `now` stamps added draws.
MergeOutcome ApplyDataSet(SharedState& s, GameKind game, const std::vector<SourceDraw>& source,
                          const DateTime& now);

// True when a stored draw has no date: a folder from before the payout
// files, or draws typed in. An update then reads the whole data set even
// when it holds no new draw, to fill them.
bool LacksFigures(const GameData& g);

// The game's history with its dates and payouts as a data set (the form
// `export --full` writes): draws from..to, skipped draws left out.
std::vector<SourceDraw> StoredDataSet(const GameData& g, int from, int to);

}  // namespace kav34
