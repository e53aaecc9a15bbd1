/*
 * Hands the tests this build's folders and programs as C strings, each one the value of a macro
 * the build defines for this file alone.
 */
#include "support/build_paths.h"

namespace kav34::build_paths {

const char* DataDir() { return KAV34_DATA_DIR; }
const char* ReplayDir() { return KAV34_REPLAY_DIR; }
const char* CliProgram() { return KAV34_CLI; }
const char* DesktopProgram() { return KAV34_DESKTOP; }
const char* ReplayProgram() { return KAV34_REPLAY; }
const char* ScreenshotDir() { return KAV34_SCREENSHOT_DIR; }
const char* QtTestPlatform() { return KAV34_QT_PLATFORM; }

}  // namespace kav34::build_paths
