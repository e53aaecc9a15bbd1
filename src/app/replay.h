// Replays a script of user actions against the real windows, without any
// display: a counting beep, a fixed clock and timers on virtual time.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/fileops.h"

namespace kav34 {

// Runs the script (one command per line) over the data folder under root;
// every change of the disk goes through files. Returns 0, or 2 after
// reporting "NAME:LINE: problem" on err.
int RunReplay(const std::string& root, std::istream& script, const std::string& script_name,
              std::ostream& out, std::ostream& err, FileSystem& files = RealFiles());

}  // namespace kav34
