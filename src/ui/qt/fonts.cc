#include "ui/qt/fonts.h"

#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

// Plain POSIX calls here: this runs at every start, and the C++ streams or
// std::filesystem would be the only users of their parts of libstdc++ (the
// streams build the whole locale), pages the program never needs again.

namespace kav34::qt {

namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolderWithEntries(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  bool entries = false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      entries = true;
      break;
    }
  }
  closedir(dir);
  return entries;
}

// The folder the configuration names in its <dir> element.
std::string FontDirOf(const std::string& config) {
  std::string text;
  if (FILE* in = std::fopen(config.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    std::fclose(in);
  }
  const size_t open = text.find("<dir>");
  const size_t close = text.find("</dir>", open);
  if (open == std::string::npos || close == std::string::npos) return "";
  return text.substr(open + 5, close - open - 5);
}

// The path up to its last '/': "/a/b" gives "/a", "/a" gives "".
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

std::string PrivateFontConfig(const std::string& exe_path) {
  if (getenv("FONTCONFIG_FILE") != nullptr || getenv("FONTCONFIG_PATH") != nullptr) return "";
  char resolved[PATH_MAX];
  if (realpath(exe_path.c_str(), resolved) == nullptr) return "";
  const std::string dir = Parent(resolved);
  for (const std::string& config :
       {dir + "/kav34-fonts.conf", Parent(dir) + "/share/kav34/fonts.conf"}) {
    if (!IsFile(config)) continue;
    const std::string fonts = FontDirOf(config);
    if (!fonts.empty() && fonts.front() == '/' && IsFolderWithEntries(fonts)) return config;
  }
  return "";
}

void UsePrivateFontConfig() {
  const std::string path = PrivateFontConfig("/proc/self/exe");
  if (path.empty()) return;
  // Made current before Qt starts, so Qt's FcInit finds it and loads
  // nothing of its own: FcInit would also read every template of the
  // system's conf.avail folder, whatever FONTCONFIG_FILE names.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return;
  if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)) {
    FcConfigSetCurrent(config);  // takes its own reference
  }
  FcConfigDestroy(config);
}

}  // namespace kav34::qt
