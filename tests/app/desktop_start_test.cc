// The desktop program started where no display is usable: one clear line
// and exit 1 instead of Qt's abort; --help and --smoke need no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/build_paths.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

struct Outcome {
  int exit_code;
  std::string output;  // stdout and stderr together
};

Outcome RunDesktop(const std::string& env, const std::string& args) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" +
                              build_paths::DesktopProgram() + "' " + args + " 2>&1";
  Outcome run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(DesktopStartTest, WithoutADisplayItSaysSoInsteadOfAborting) {
  testing::TempRoot root;
  const std::string at_root = "--root '" + root.path() + "'";
  struct Case {
    const char* what;
    std::string env, args;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"no DISPLAY", "", at_root, 1, "画面が必要です (DISPLAY が設定されていません)"},
      {"an X server that is not there", "DISPLAY=:29999", at_root, 1,
       "DISPLAY=:29999 に接続できません"},
      {"--help", "", "--help", 0, "usage: kav34 [--root DIR] [--smoke | --smoke-analysis]"},
      {"--smoke", "", at_root + " --smoke", 0, ""},
  };
  for (const Case& c : cases) {
    const Outcome run = RunDesktop(c.env, c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    if (c.exit_code == 1) {
      // One line, and the way to run without a display.
      EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.what << ": " << run.output;
      EXPECT_NE(run.output.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << c.what;
    }
  }
}

// The desktop program reads its own font configuration, not every one of
// the system's (nor fontconfig's templates in conf.avail); a configuration
// the user names is kept.
TEST(DesktopStartTest, FontconfigReadsOnlyTheProgramsOwnConfiguration) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  testing::TempRoot root;
  const std::string smoke = "--root '" + root.path() + "' --smoke";
  const std::string opened = "QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=open,openat";
  const Outcome own = RunDesktop(opened, smoke);
  EXPECT_EQ(own.exit_code, 0) << own.output;
  EXPECT_NE(own.output.find("kav34-fonts.conf"), std::string::npos) << own.output;
  EXPECT_NE(own.output.find("ipafont-gothic"), std::string::npos) << own.output;
  for (const char* system : {"/etc/fonts/", "/conf.avail"}) {
    EXPECT_EQ(own.output.find(system), std::string::npos) << system << "\n" << own.output;
  }
  const Outcome users = RunDesktop(opened + " env FONTCONFIG_FILE=/etc/fonts/fonts.conf", smoke);
  EXPECT_EQ(users.exit_code, 0) << users.output;
  EXPECT_NE(users.output.find("/etc/fonts/fonts.conf"), std::string::npos) << users.output;
  EXPECT_EQ(users.output.find("kav34-fonts.conf"), std::string::npos) << users.output;
}

}  // namespace
}  // namespace kav34
