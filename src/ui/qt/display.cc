/*
 * Checks before Qt starts whether it can open windows. A Qt platform chosen by environment or
 * argument, or a set WAYLAND_DISPLAY, is accepted as it stands; otherwise DISPLAY must be set and
 * an XCB connection to it must succeed.
 */
#include "ui/qt/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kav34::qt {

namespace {

// Unset and empty count alike.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string MissingDisplay(int argc, char** argv) {
  if (Set("QT_QPA_PLATFORM")) return "";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return "";
    }
  }
  if (Set("WAYLAND_DISPLAY")) return "";
  if (!Set("DISPLAY")) return "DISPLAY が設定されていません";
  // The X server named by DISPLAY must answer; Qt would abort otherwise.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  // The connection is closed whether or not it failed.
  xcb_disconnect(connection);
  // getenv returns a value here, as DISPLAY was found set above.
  if (failed) return std::string("DISPLAY=") + std::getenv("DISPLAY") + " に接続できません";
  return "";
}

}  // namespace kav34::qt
