/*
 * Returns the screenshot folder and Qt platform from macros compiled into this file alone.
 */
#include "build_paths.h"

namespace kav34::build_paths {

const char* ScreenshotDir() { return KAV34_SCREENSHOT_DIR; }
const char* QtTestPlatform() { return KAV34_QT_PLATFORM; }

}  // namespace kav34::build_paths
