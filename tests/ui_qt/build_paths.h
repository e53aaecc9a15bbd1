// Folders of this build that the Qt test programs use. They are compiled
// into build_paths.cc alone: the other test files carry no path of the
// clone, so ccache reuses their objects in a clone elsewhere.
#pragma once

namespace kav34::build_paths {

// Where the screenshots go (build/screenshots).
const char* ScreenshotDir();
// The Qt platform the programs run on: offscreen with two screens of
// different pixel ratios (two_screens.json).
const char* QtTestPlatform();

}  // namespace kav34::build_paths
