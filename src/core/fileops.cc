#include "core/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kav34 {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Status WriteError(const std::string& path, int err) {
  return Status::Error(ErrorKind::kWriteFailed,
                       FileName(path) + " を書き込めません (" + ErrnoText(err) + ")");
}

Status Interrupted(const std::string& path) {
  return Status::Error(ErrorKind::kWriteFailed,
                       FileName(path) + " を書き込めません (中断されました)");
}

class RealFileLayer : public FileLayer {
 public:
  int Step(FileStep, const std::string&) override { return 0; }
};

bool WriteAll(int fd, const char* p, size_t left, int* err) {
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

Status Refused(const std::string& path, const char* why) {
  return Status::Error(ErrorKind::kWriteFailed,
                       FileName(path) + " は" + why + "ため書き込みません");
}

std::string RealFolder(const std::string& dir) {
  char* real = realpath(dir.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string result = real;
  free(real);
  return result;
}

// The file a write of path must replace: links are followed to their file,
// so a linked history keeps feeding the copy it points to. A target that
// exists but is not a regular file is refused: renaming over a FIFO or a
// device would silently swap it for a plain file. So is one set read-only.
// Unless links may lead anywhere, a link must end at an existing file in
// its own folder.
Status ResolveWriteTarget(const std::string& path, bool links_anywhere, std::string* target) {
  std::string current = path;
  bool linked = false;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return WriteError(path, errno);
      if (linked && !links_anywhere) return Refused(path, "リンク先のファイルがない");
      *target = current;  // a new file, or the missing file of a link
      return Status::Ok();
    }
    if (S_ISLNK(st.st_mode)) {
      char link[PATH_MAX];
      ssize_t n = readlink(current.c_str(), link, sizeof link);
      if (n < 0) return WriteError(path, errno);
      if (static_cast<size_t>(n) == sizeof link) return WriteError(path, ENAMETOOLONG);
      std::string next(link, static_cast<size_t>(n));
      current = next.front() == '/' ? next : ParentOf(current) + "/" + next;
      linked = true;
      continue;
    }
    if (!S_ISREG(st.st_mode)) return Refused(path, "通常のファイルではない");
    if ((st.st_mode & 0222) == 0 || access(current.c_str(), W_OK) != 0) {
      return Refused(path, "読み取り専用の");
    }
    if (linked && !links_anywhere) {
      const std::string folder = RealFolder(ParentOf(path));
      if (folder.empty() || RealFolder(ParentOf(current)) != folder) {
        return Refused(path, "フォルダの外を指すリンクの");
      }
    }
    *target = current;
    return Status::Ok();
  }
  return WriteError(path, ELOOP);
}

// Flushes a folder's entries to the disk: 0, or the errno. A file system
// that cannot flush a folder at all is no failure.
int SyncFolder(const std::string& dir) {
  int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return errno;
  const int err = fsync(dir_fd) != 0 ? errno : 0;
  close(dir_fd);
  return err == EINVAL || err == ENOTSUP ? 0 : err;
}

// Opens a folder itself, never a link in its place: a trailing slash would
// make the kernel follow a link despite O_NOFOLLOW.
int OpenFolderNoFollow(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsTempSuffixChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

FileLayer& RealFiles() {
  // Never destroyed: objects that are themselves static may still write
  // files while the program ends.
  static RealFileLayer* const real = new RealFileLayer;
  return *real;
}

std::string FileName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FindFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return FileName(path);
  return "";
}

bool FileExists(const std::string& path) { return !FindFile(path).empty(); }

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

Status ReadWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      return Status::Error(ErrorKind::kNotFound, FileName(path) + " がありません");
    return Status::Error(ErrorKind::kUnreadable,
                         FileName(path) + " を読めません (" + ErrnoText(errno) + ")");
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Status::Error(ErrorKind::kUnreadable,
                         FileName(path) + " は通常のファイルではないため読みません");
  }
  auto too_large = [&] {
    close(fd);
    bytes->clear();
    return Status::Error(ErrorKind::kUnreadable, FileName(path) + " は大きすぎるため読みません (" +
                                                     std::to_string(kMaxReadBytes / (1024 * 1024)) +
                                                     " MB まで)");
  };
  if (st.st_size > kMaxReadBytes) return too_large();
  bytes->reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return Status::Error(ErrorKind::kUnreadable,
                           FileName(path) + " を読めません (" + ErrnoText(err) + ")");
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read is cut off at the same limit.
    if (static_cast<long long>(bytes->size()) > kMaxReadBytes) return too_large();
  }
  close(fd);
  return Status::Ok();
}

namespace {

// Writes the temporary file, asking the layer before each step. On failure
// the temporary file is removed unless the program "died" (a killed
// process leaves it for the next start to clear away).
Status WriteThroughTemp(FileLayer& files, const std::string& path, const std::string& target,
                        std::string_view bytes) {
  std::string temp = ParentOf(target) + "/." + FileName(target) + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return WriteError(path, errno);
  // A failed step takes its temporary file away; a killed program leaves it
  // as it is, for the next start to clear away.
  auto fail = [&](int error) {
    if (fd >= 0) close(fd);
    unlink(name.data());
    return WriteError(path, error);
  };
  auto stopped = [&](int step) {
    if (step != FileLayer::kDie) return fail(step);
    if (fd >= 0) close(fd);
    return Interrupted(path);
  };
  int err = 0;
  if (int step = files.Step(FileStep::kWriteTemp, target); step != 0) {
    // The process dies, or the disk fills, while the file is filled: half of it is written.
    WriteAll(fd, bytes.data(), bytes.size() / 2, &err);
    return stopped(step);
  }
  if (!WriteAll(fd, bytes.data(), bytes.size(), &err)) return fail(err);
  // Keep the permissions of the file being replaced (or the usual 0644).
  struct stat st;
  mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (fchmod(fd, mode) != 0) return fail(errno);
  if (int step = files.Step(FileStep::kSyncFile, target); step != 0) return stopped(step);
  if (fsync(fd) != 0) return fail(errno);
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (int step = files.Step(FileStep::kRename, target); step != 0) return stopped(step);
  if (rename(name.data(), target.c_str()) != 0) return fail(errno);
  // The new file is in place; until the folder is flushed a power cut may
  // still bring back the old one, so a failure here is reported too.
  if (int step = files.Step(FileStep::kSyncFolder, target); step != 0) {
    return step == FileLayer::kDie ? Interrupted(path) : WriteError(path, step);
  }
  if (int synced = SyncFolder(ParentOf(target)); synced != 0) return WriteError(path, synced);
  return Status::Ok();
}

Status WriteFile(FileLayer& files, const std::string& path, std::string_view bytes,
                 bool links_anywhere) {
  if (static_cast<long long>(bytes.size()) > kMaxReadBytes) {
    return Status::Error(ErrorKind::kWriteFailed,
                         FileName(path) + " は " + std::to_string(kMaxReadBytes / (1024 * 1024)) +
                             " MB を超えるため書き込みません (読み込めなくなります)");
  }
  std::string target;
  Status resolved = ResolveWriteTarget(path, links_anywhere, &target);
  if (!resolved.ok()) return resolved;
  return WriteThroughTemp(files, path, target, bytes);
}

}  // namespace

Status WriteFileAtomically(FileLayer& files, const std::string& path, std::string_view bytes) {
  return WriteFile(files, path, bytes, false);
}

Status WriteChosenFile(FileLayer& files, const std::string& path, std::string_view bytes) {
  return WriteFile(files, path, bytes, true);
}

Status CopyFileOver(FileLayer& files, const std::string& src, const std::string& dst) {
  std::string bytes;
  Status read = ReadWholeFile(src, &bytes);
  if (!read.ok()) return read;
  return WriteFileAtomically(files, dst, bytes);
}

Status RemoveFile(FileLayer& files, const std::string& path) {
  const int step = files.Step(FileStep::kRemove, path);
  if (step == FileLayer::kDie) {
    return Status::Error(ErrorKind::kWriteFailed,
                         FileName(path) + " を削除できません (中断されました)");
  }
  if (step != 0 || (unlink(path.c_str()) != 0 && errno != ENOENT)) {
    return Status::Error(ErrorKind::kWriteFailed, FileName(path) + " を削除できません (" +
                                                      ErrnoText(step != 0 ? step : errno) + ")");
  }
  // A deletion a power cut takes back only repeats the work it finished.
  (void)SyncFolder(ParentOf(path));
  return Status::Ok();
}

Status MakeFolders(FileLayer& files, const std::string& dir) {
  std::string prefix;
  size_t pos = 0;
  while (pos < dir.size()) {
    size_t slash = dir.find('/', pos + 1);
    if (slash == std::string::npos) slash = dir.size();
    prefix = dir.substr(0, slash);
    pos = slash;
    if (prefix.empty() || prefix == "/") continue;
    struct stat st;
    if (stat(prefix.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      return Status::Error(ErrorKind::kWriteFailed,
                           prefix + " を作れません (" + ErrnoText(ENOTDIR) + ")");
    }
    const int step = files.Step(FileStep::kMakeFolder, prefix);
    if (step == FileLayer::kDie) {
      return Status::Error(ErrorKind::kWriteFailed, prefix + " を作れません (中断されました)");
    }
    if (step != 0 || (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)) {
      return Status::Error(ErrorKind::kWriteFailed,
                           prefix + " を作れません (" + ErrnoText(step != 0 ? step : errno) + ")");
    }
  }
  return Status::Ok();
}

Status DeleteRegularFilesIn(FileLayer& files, const std::string& dir) {
  int dir_fd = OpenFolderNoFollow(dir);
  if (dir_fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) {
      return Status::Error(ErrorKind::kWriteFailed,
                           dir + " はフォルダではない (リンクなど) ため削除しません");
    }
    return Status::Error(ErrorKind::kWriteFailed, dir + " を開けません (" + ErrnoText(errno) + ")");
  }
  DIR* d = fdopendir(dir_fd);
  if (d == nullptr) {
    int err = errno;
    close(dir_fd);
    return Status::Error(ErrorKind::kWriteFailed, dir + " を開けません (" + ErrnoText(err) + ")");
  }
  Status result;
  while (dirent* entry = readdir(d)) {
    struct stat st;
    if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    const int step = files.Step(FileStep::kRemove, dir + entry->d_name);
    if (step == FileLayer::kDie) {
      result = Status::Error(ErrorKind::kWriteFailed,
                             std::string(entry->d_name) + " を削除できません (中断されました)");
      break;
    }
    if ((step != 0 || unlinkat(dir_fd, entry->d_name, 0) != 0) && result.ok()) {
      result = Status::Error(ErrorKind::kWriteFailed,
                             std::string(entry->d_name) + " を削除できません (" +
                                 ErrnoText(step != 0 ? step : errno) + ")");
    }
  }
  closedir(d);
  return result;
}

bool IsOwnTempName(std::string_view entry, std::string_view target_name) {
  if (entry.size() != target_name.size() + 8) return false;
  if (entry[0] != '.' || entry.substr(1, target_name.size()) != target_name) return false;
  if (entry[1 + target_name.size()] != '.') return false;
  for (char c : entry.substr(entry.size() - 6)) {
    if (!IsTempSuffixChar(c)) return false;
  }
  return true;
}

int RemoveStaleTemps(FileLayer& files, const std::string& dir,
                     std::span<const char* const> target_names) {
  int dir_fd = OpenFolderNoFollow(dir);
  if (dir_fd < 0) return 0;
  DIR* d = fdopendir(dir_fd);
  if (d == nullptr) {
    close(dir_fd);
    return 0;
  }
  int removed = 0;
  while (dirent* entry = readdir(d)) {
    const std::string_view name = entry->d_name;
    bool ours = false;
    for (const char* target : target_names) ours = ours || IsOwnTempName(name, target);
    if (!ours) continue;
    struct stat st;
    if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    const int step = files.Step(FileStep::kRemove, dir + entry->d_name);
    if (step == FileLayer::kDie) break;
    if (step == 0 && unlinkat(dir_fd, entry->d_name, 0) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

}  // namespace kav34
