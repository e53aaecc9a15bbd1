// The command-line tool over the same data folder as the desktop program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/fileops.h"

namespace kav34 {

// Runs one command (args without the program name); returns the exit status.
// Every change of the disk goes through `files`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           FileLayer& files = RealFiles());

}  // namespace kav34
