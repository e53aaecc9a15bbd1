/*
 * Runs kav34-cli against fresh temporary roots to check the info output, start-up faults and
 * command-line refusals. On a new root, info installs 7054 draws per game and prints the data
 * folder's state as "key: value" lines.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/cli_run.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::RunTool;
using testing::TempRoot;
using testing::WriteBytes;

TEST(CliInfoTest, PrintsTheStateOfAFreshInstallation) {
  TempRoot root;
  CliRun r = RunTool({"--root", root.path(), "info", "--screen", "15360x11520"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string expected_start = "data_dir: " + root.DataDir() +
                                     "\nn3_count: 7054\nn4_count: 7054\nn3_ten_base: 7050\n"
                                     "n4_ten_base: 7050\nsettings.1: \"\"\n";
  EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start);
  EXPECT_NE(r.out.find("\nsettings.7: \" 7054\"\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nsettings.20: \"OK\"\nlayout_offset: 40\nstartup_message: \n"),
            std::string::npos);
}

TEST(CliInfoTest, StartUpFaultsGoToStderrWithStatusOne) {
  TempRoot root;
  // The first run installs the folder, so that the second run reads the broken WKAVD4.DAT record
  // written next.
  ASSERT_EQ(RunTool({"--root", root.path(), "info"}).status, 0);
  WriteBytes(root.DataDir() + "WKAVD4.DAT", "\"1234\"\r\n");
  CliRun r = RunTool({"--root", root.path(), "info"});
  // A record with one field instead of two ends the run with status 1 and the message on stderr,
  // yet the info lines are still printed.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kav34-cli: WKAVD4.DAT 1行目: 項目が1個あります (2個のはずです)\n");
  EXPECT_NE(r.out.find("n3_count: 7054\n"), std::string::npos);
}

TEST(CliInfoTest, BadCommandLinesAreRefusedBeforeTouchingTheDataFolder) {
  TempRoot root;
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--root", root.path()},
                                             {"--root", root.path(), "frobnicate"},
                                             {"--bogus", "info"},
                                             {"--root", root.path(), "info", "--screen", "wide"}}) {
    CliRun r = RunTool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: kav34-cli"), std::string::npos);
  }
  // Every case gives status 2 with the usage text, and the data folder is never created, because
  // parsing fails before the folder is touched.
  EXPECT_FALSE(std::filesystem::exists(root.DataDir()));
}

}  // namespace
}  // namespace kav34
