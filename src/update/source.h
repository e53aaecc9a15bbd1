// Where a results update reads from, and the reading: the data set's public
// JSON interface (a base URL ending in '/': its version document first, the
// whole list only when the version names a draw past the last stored one),
// or a data set given whole (a URL or a local file, JSON or CSV).
#pragma once

#include <string>
#include <vector>

#include "core/state.h"
#include "core/status.h"
#include "net/fetch.h"
#include "update/dataset.h"

namespace kav34 {

// The documents under a base URL.
inline constexpr char kVersionDocument[] = "version.json";
inline constexpr char kListDocument[] = "results.json";

// The public interface of the data set for the game.
std::string DefaultSource(GameKind game);

// The source the user set for the game in the data folder's update.conf
// (lines "numbers3 = URL" / "numbers4 = URL"; '#' starts a comment), else
// DefaultSource. The designed settings file is not touched for it.
std::string ConfiguredSource(const DataFolder& folder, GameKind game);

struct FetchedDataSet {
  Status status;            // why nothing could be read (nothing is to be written)
  bool up_to_date = false;  // the version names no draw past the last stored one
  int latest = 0;           // the draw the version document names (0 without one)
  std::vector<SourceDraw> draws;
};

// Reads the game's data set from `source`. `last_stored` is the game's
// draw count: an interface whose version names no later draw is not asked
// for its list, unless `fill` (stored draws lack their figures).
FetchedDataSet FetchDataSet(GameKind game, const std::string& source, int last_stored, bool fill,
                            const net::FetchLimits& limits = {},
                            const net::Progress& progress = {});

}  // namespace kav34
