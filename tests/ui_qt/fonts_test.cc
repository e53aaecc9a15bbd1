// The program's own font configuration: chosen beside the program or in an
// installation's share folder, and only when its fonts are there and the
// user chose no configuration of their own.
#include "ui/qt/fonts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace kav34::qt {
namespace {

namespace fs = std::filesystem;

// Writes a minimal fontconfig file that names one font folder, creating its parent folders first;
// the folder is written exactly as given, so a relative or missing folder reaches
// PrivateFontConfig unchanged.
void WriteConfig(const fs::path& path, const std::string& font_dir) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "<fontconfig>\n  <dir>" << font_dir << "</dir>\n</fontconfig>\n";
}

TEST(PrivateFontConfigTest, ChosenOnlyWhereItsFontsAreAndTheUserChoseNone) {
  testing::TempRoot root;
  const fs::path fonts = fs::path(root.path()) / "fonts";
  fs::create_directories(fonts);
  // One file is enough to make this folder non-empty, while the "empty" folder below gets none, so
  // the cases can tell a folder that exists from one that holds fonts.
  std::ofstream(fonts / "ipag.ttf") << "font";
  const fs::path empty = fs::path(root.path()) / "empty";
  fs::create_directories(empty);
  struct Case {
    const char* what;
    const char* config;  // relative to the root, "" for none
    std::string font_dir;
    const char* user_file;  // FONTCONFIG_FILE, or nullptr
    bool chosen;
  };
  // Only the first two cases expect a choice; each later case differs from the first in one
  // respect: no configuration, a missing, empty or relative font folder, or the user's own
  // FONTCONFIG_FILE.
  const Case cases[] = {
      {"beside the program", "bin/kav34-fonts.conf", fonts.string(), nullptr, true},
      {"installed", "share/kav34/fonts.conf", fonts.string(), nullptr, true},
      {"no configuration", "", fonts.string(), nullptr, false},
      {"its font folder missing", "bin/kav34-fonts.conf", "/nonexistent/ipa", nullptr, false},
      {"its font folder empty", "bin/kav34-fonts.conf", empty.string(), nullptr, false},
      {"a relative font folder", "bin/kav34-fonts.conf", "fonts", nullptr, false},
      {"the user's own", "bin/kav34-fonts.conf", fonts.string(), "/etc/fonts/fonts.conf", false},
  };
  for (const Case& c : cases) {
    // bin and share are cleared every round, so a configuration written for an earlier case is
    // never found by a later one.
    fs::remove_all(fs::path(root.path()) / "bin");
    fs::remove_all(fs::path(root.path()) / "share");
    const fs::path exe = fs::path(root.path()) / "bin" / "kav34";
    fs::create_directories(exe.parent_path());
    std::ofstream(exe) << "program";
    const fs::path config = fs::path(root.path()) / c.config;
    if (*c.config != '\0') WriteConfig(config, c.font_dir);
    // FONTCONFIG_FILE is set only for the user's-own case and unset right after the call, so it
    // never leaks into the next case.
    if (c.user_file != nullptr) setenv("FONTCONFIG_FILE", c.user_file, 1);
    const std::string chosen = PrivateFontConfig(exe.string());
    unsetenv("FONTCONFIG_FILE");
    // fs::canonical throws on a missing path, so it runs only for the chosen cases, whose
    // configuration was just written.
    EXPECT_EQ(chosen, c.chosen ? fs::canonical(config).string() : "") << c.what;
  }
}

}  // namespace
}  // namespace kav34::qt
