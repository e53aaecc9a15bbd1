#include "ui/qt/fonts.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kav34::qt {

namespace {

// The folder the configuration names in its <dir> element.
std::string FontDirOf(const std::string& config) {
  std::ifstream in(config);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t open = text.find("<dir>");
  const size_t close = text.find("</dir>", open);
  if (open == std::string::npos || close == std::string::npos) return "";
  return text.substr(open + 5, close - open - 5);
}

}  // namespace

std::string PrivateFontConfig(const std::string& exe_path) {
  if (getenv("FONTCONFIG_FILE") != nullptr || getenv("FONTCONFIG_PATH") != nullptr) return "";
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path exe = fs::canonical(exe_path, error);
  if (error) return "";
  const fs::path dir = exe.parent_path();
  for (const fs::path& config :
       {dir / "kav34-fonts.conf", dir.parent_path() / "share" / "kav34" / "fonts.conf"}) {
    if (!fs::is_regular_file(config, error)) continue;
    const std::string fonts = FontDirOf(config.string());
    if (!fonts.empty() && fs::path(fonts).is_absolute() && fs::is_directory(fonts, error) &&
        !fs::is_empty(fonts, error)) {
      return config.string();
    }
  }
  return "";
}

void UsePrivateFontConfig() {
  const std::string config = PrivateFontConfig("/proc/self/exe");
  if (!config.empty()) setenv("FONTCONFIG_FILE", config.c_str(), 1);
}

}  // namespace kav34::qt
