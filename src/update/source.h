// Where a results update reads from, and the reading: the data set's public
// JSON interface (a base URL ending in '/' under which the service keeps a
// game's documents: its version document first, then only the latest draw
// when that is the one draw missing, the whole list only when more is
// missing), or a data set given whole (a URL or a local file, JSON or CSV).
#pragma once

#include <string>
#include <vector>

#include "core/state.h"
#include "core/status.h"
#include "net/fetch.h"
#include "update/dataset.h"

namespace kav34 {

// A source of results. For a base URL, its documents as the service's
// catalog names them (version_path, latest_path, draws_full_path): a name
// is taken under the base, one starting with '/' from the server's root
// (as the catalog writes them), an http(s) URL as it stands.
struct UpdateSource {
  std::string where;  // a base URL ending in '/', or a whole data set's URL or file
  std::string version = "version.json";
  std::string latest = "latest.json";
  std::string full = "draws.full.json";

  // Whether `where` is the service's base URL (its documents are read).
  bool IsService() const;
  // A document's URL under the base.
  std::string Document(const std::string& name) const;
};

// The public interface of the data set for the game.
UpdateSource DefaultSource(GameKind game);

// The source the user set for the game in the data folder's update.conf
// (lines "numbers3 = URL" / "numbers4 = URL", and the documents' names
// "numbers3.version_path = …", "numbers3.latest_path = …",
// "numbers3.draws_full_path = …"; '#' starts a comment), else
// DefaultSource's. The designed settings file is not touched for it.
UpdateSource ConfiguredSource(const DataFolder& folder, GameKind game);

// Whether the desktop checks for new results at start-up: update.conf's
// "check_at_start = yes" (off without it).
inline constexpr char kCheckAtStartKey[] = "check_at_start";
bool CheckAtStart(const DataFolder& folder);
// Turns it on or off: the line is changed in place or added, every other
// line of update.conf kept as written. A file that exists but cannot be
// read, or a folder another program holds, is not written.
Status SetCheckAtStart(DataFolder& folder, bool on);

struct FetchedDataSet {
  Status status;            // why nothing could be read (nothing is to be written)
  bool up_to_date = false;  // the version names no draw past the last stored one
  int latest = 0;           // the draw the version document names (0 without one)
  std::vector<SourceDraw> draws;
  // The bytes of every body received, and the documents read.
  size_t bytes = 0;
  std::vector<std::string> read;
};

// Reads the game's data set from `source`. `last_stored` is the game's
// draw count: from a service whose version names no later draw nothing
// more is read, unless `fill` (stored draws lack their figures: the whole
// list is read); when it names exactly the next draw, its latest document
// is read (the whole list only if that does not hold the draw).
FetchedDataSet FetchDataSet(GameKind game, const UpdateSource& source, int last_stored, bool fill,
                            const net::FetchLimits& limits = {},
                            const net::Progress& progress = {});

}  // namespace kav34
