// The folders and programs of this build that the tests use. They are
// compiled into build_paths.cc alone: the other test files carry no path
// of the clone, so ccache reuses their objects in a clone elsewhere.
#pragma once

namespace kav34::build_paths {

// The shipped data folder of the sources (data/).
const char* DataDir();
// The replay scripts and their expected output (tests/replay/).
const char* ReplayDir();
// The programs: kav34-cli, the desktop program kav34 and kav34-replay.
const char* CliProgram();
const char* DesktopProgram();
const char* ReplayProgram();
// Where the screenshots go (build/screenshots).
const char* ScreenshotDir();
// The Qt platform the Qt test programs run on: offscreen with two screens
// of different pixel ratios (ui_qt/two_screens.json).
const char* QtTestPlatform();

}  // namespace kav34::build_paths
