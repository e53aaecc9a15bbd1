// The command-line tool over the same data folder as the desktop program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/fileops.h"
#include "core/startup.h"

namespace kav34 {

// What a caller sets besides the arguments: kav34-cli itself keeps these.
struct CliOptions {
  // Every change of the disk goes through it.
  FileSystem* files = &RealFiles();
  // How long a writing command waits for another holder of the data folder.
  int lock_wait_ms = kLockWaitMs;
};

// Runs one command (args without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliOptions& options = {});

}  // namespace kav34
