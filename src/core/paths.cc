#include "core/paths.h"

#include <cstdlib>

#include "core/fileops.h"

namespace kav34 {

std::string DefaultRootDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kav34";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/kav34";
}

void ChooseDataFolder(SharedState& s) {
  const std::string x86 = s.RootDir + "/Program Files (x86)/";
  const std::string plain = s.RootDir + "/Program Files/";
  const std::string& base = FindFile(x86 + "KAV34/kavb.gif") == "kavb.gif" ? x86 : plain;
  s.DataDir = base + "KAV34/";
  s.ProgramFilesDir = base;
  s.KavTempDir = base + "TEMP/KAV/";
}

std::string CompanionProgramPath(const SharedState& s) {
  return s.RootDir + "/Program Files/TARVO/MIRELSTA.EXE";
}

}  // namespace kav34
