#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = kav34::RunCli(args, std::cout, std::cerr);
  // Output that never arrived (a full disk, a closed pipe) is a failure,
  // not a success with half a table.
  std::cout.flush();
  errno = 0;
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) || std::fclose(stdout) != 0) {
    const int err = errno;
    std::fprintf(stderr, "kav34-cli: 標準出力に書き込めません%s%s%s\n", err != 0 ? " (" : "",
                 err != 0 ? std::strerror(err) : "", err != 0 ? ")" : "");
    return 1;
  }
  return status;
}
