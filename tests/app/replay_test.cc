// Golden stories: each script under tests/replay runs against a freshly
// installed data folder and must print exactly its .out file. Set
// KAV34_UPDATE_GOLDEN=1 to rewrite the .out files after a deliberate change.
#include "app/replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/build_paths.h"
#include "support/file_systems.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

namespace fs = std::filesystem;

TEST(ReplayGoldenTest, EveryStoryPrintsItsGoldenOutput) {
  const fs::path dir = build_paths::ReplayDir();
  int stories = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The .out golden files sit in the same folder, so anything but a .txt script is skipped.
    if (entry.path().extension() != ".txt") continue;
    ++stories;
    testing::TempRoot root;
    std::ifstream script(entry.path());
    std::ostringstream out, err;
    // The name passed here, not the full path, is the one RunReplay puts in front of its messages,
    // as the "s.txt:2:" errors of the next test show.
    int status = RunReplay(root.path(), script, entry.path().filename().string(), out, err,
                           testing::NoSync());
    EXPECT_EQ(status, 0) << err.str();
    fs::path golden = entry.path();
    golden.replace_extension(".out");
    if (std::getenv("KAV34_UPDATE_GOLDEN") != nullptr) {
      // In update mode the output is written in binary mode, so bytes go out untranslated, and the
      // comparison is skipped for that story; the status check above still applies.
      std::ofstream(golden, std::ios::binary) << out.str();
      continue;
    }
    EXPECT_EQ(out.str(), testing::ReadBytes(golden.string())) << entry.path();
  }
  // Without this, a wrong or empty replay folder would pass with no story run.
  EXPECT_GT(stories, 0);
}

TEST(ReplayScriptTest, MistakesNameTheirLineAndStopWithStatusTwo) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"beeps\nfrobnicate Form1\n", "s.txt:2: unknown command 'frobnicate'\n"},
      {"# comment\n\nclick Form99.Command1\n", "s.txt:3: unknown form 'Form99'\n"},
      {"click Form1.Command99\n", "s.txt:1: unknown control 'Form1.Command99'\n"},
      {"click Form2.Command8\n", "s.txt:1: Form2 is not loaded\n"},
      {"advance soon\n", "s.txt:1: not a number: 'soon'\n"},
      {"type Form1.Command1 12\n", "s.txt:1: Form1.Command1 is not a text box\n"},
      {"title Form1.Command1 0\n", "s.txt:1: Form1.Command1 is not a table\n"},
      {"click Analysis.AddButton\n", "s.txt:1: Analysis is not loaded\n"},
  };
  for (const Case& c : cases) {
    testing::TempRoot root;
    std::istringstream script(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(RunReplay(root.path(), script, "s.txt", out, err, testing::NoSync()), 2) << c.script;
    // The whole error text must match, trailing newline included, so a script mistake prints
    // exactly one line.
    EXPECT_EQ(err.str(), c.error);
  }
}

}  // namespace
}  // namespace kav34
