/*
 * Places the program's fixed folders under one root folder and keeps user exports out of them.
 * DefaultRootDir picks the root from the environment or the password database. ChooseDataFolder
 * then derives the data, program-files and temporary folders from the RootDir already stored in
 * the shared state, so the root must be set first. CheckExportTarget resolves the user's path the
 * way a write would and compares it with both program-folder variants under that root.
 */
#include "core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "core/fileops.h"

namespace kav34 {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string PasswordHome() {
  // The buffer holds the strings of the entry. A failed lookup, or an entry whose home is not
  // absolute, gives "", which DefaultRootDir treats as having no home.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return "";
  }
  return IsAbsolute(found->pw_dir) ? found->pw_dir : "";
}

}  // namespace

Status DefaultRootDir(std::string* root) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(xdg)) {
    *root = std::string(xdg) + "/kav34";
    return Status::Ok();
  }
  const char* env_home = std::getenv("HOME");
  std::string home = IsAbsolute(env_home) ? env_home : PasswordHome();
  if (home.empty()) {
    return Status::Error(
        ErrorKind::kNotFound,
        "データフォルダの場所が決まりません: HOME も XDG_DATA_HOME もありません (--root "
        "で指定して下さい)");
  }
  *root = home + "/.local/share/kav34";
  return Status::Ok();
}

void ChooseDataFolder(SharedState& s) {
  const std::string x86 = s.Folder.RootDir + "/Program Files (x86)/";
  const std::string plain = s.Folder.RootDir + "/Program Files/";
  // The x86 base is chosen only when FindFile returns exactly the marker's name. Any other result
  // selects the plain base.
  const std::string& base = FindFile(x86 + "KAV34/kavb.gif") == "kavb.gif" ? x86 : plain;
  s.Folder.DataDir = base + "KAV34/";
  s.Folder.ProgramFilesDir = base;
  s.Folder.KavTempDir = base + "TEMP/KAV/";
}

std::string CompanionProgramPath(const SharedState& s) {
  return s.Folder.RootDir + "/Program Files/TARVO/MIRELSTA.EXE";
}

namespace {

// The path with every link and ".." resolved; for a file that does not
// exist yet, its folder resolved and its name after it. Empty when the
// folder does not exist.
std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) != nullptr) return buffer;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // An empty name (a path ending in '/'), "." or ".." cannot be joined after a resolved folder, so
  // it gives "" as a missing folder does. For example, "out/" has folder "out/" and an empty name.
  if (name.empty() || name == "." || name == ".." || realpath(folder.c_str(), buffer) == nullptr) {
    return "";
  }
  return std::string(buffer) + "/" + name;
}

}  // namespace

Status CheckExportTarget(const SharedState& s, const std::string& path) {
  const std::string target = Resolved(path);
  if (target.empty()) return Status::Error(ErrorKind::kNotFound, path + " のフォルダがありません");
  // Both variants of the mapped program folders: data, install copies, temporary files.
  for (const char* folder : {"/Program Files", "/Program Files (x86)"}) {
    // A variant folder that does not resolve (it does not exist) is skipped.
    const std::string inside = Resolved(s.Folder.RootDir + folder);
    // The prefix test includes the trailing '/', so "<root>/Program Files2/x" is not taken to be
    // inside "<root>/Program Files".
    if (!inside.empty() && (target == inside || target.rfind(inside + "/", 0) == 0)) {
      return Status::Error(ErrorKind::kInvalid,
                           path + " はデータフォルダの中です: ほかの場所を選んで下さい");
    }
  }
  return Status::Ok();
}

}  // namespace kav34
