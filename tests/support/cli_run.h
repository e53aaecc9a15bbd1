// Runs kav34-cli in-process, as a script would, and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "support/file_systems.h"
#include "support/test_support.h"

namespace kav34::testing {

struct CliRun {
  int status;
  std::string out, err;
};

// Without flushes, and a writer gives up at once when the folder is held:
// no test here lets go of a folder while a command waits for it.
inline CliRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunCli(args, out, err, {.files = &NoSync(), .lock_wait_ms = 0});
  return {status, out.str(), err.str()};
}

// The same over the data folder under root.
inline CliRun RunTool(const TempRoot& root, std::vector<std::string> args) {
  args.insert(args.begin(), {"--root", root.path()});
  return RunTool(args);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace kav34::testing
