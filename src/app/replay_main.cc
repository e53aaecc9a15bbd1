/*
 * Reads an optional "--root DIR" and one script path, then runs the opened script through
 * RunReplay to standard output and standard error; bad usage or an unreadable script returns 2.
 */
#include <fstream>
#include <iostream>
#include <string>

#include "app/replay.h"
#include "core/paths.h"

int main(int argc, char** argv) {
  std::string root;
  int i = 1;
  // --root is recognised only as the first argument; without it the default root is looked up, and
  // a failure there also returns 2.
  if (i + 1 < argc && std::string(argv[i]) == "--root") {
    root = argv[i + 1];
    i += 2;
  } else if (kav34::Status found = kav34::DefaultRootDir(&root); !found.ok()) {
    std::cerr << "kav34-replay: " << found.message() << "\n";
    return 2;
  }
  if (i + 1 != argc) {
    std::cerr << "usage: kav34-replay [--root DIR] SCRIPT\n";
    return 2;
  }
  std::ifstream script(argv[i]);
  if (!script) {
    std::cerr << "kav34-replay: cannot read " << argv[i] << "\n";
    return 2;
  }
  return kav34::RunReplay(root, script, argv[i], std::cout, std::cerr);
}
