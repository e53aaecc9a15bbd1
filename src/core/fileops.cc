#include "core/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

int FileSystem::WriteTemp(int fd, const std::string&, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int FileSystem::SyncFile(int fd, const std::string&) { return fsync(fd) != 0 ? errno : 0; }

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileSystem::SyncFolder(const std::string& dir) {
  const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return errno;
  const int err = fsync(dir_fd) != 0 ? errno : 0;
  close(dir_fd);
  return err;
}

int FileSystem::Remove(int dir_fd, const std::string& name) {
  return unlinkat(dir_fd, name.c_str(), 0) != 0 ? errno : 0;
}

int FileSystem::MakeFolder(const std::string& dir) {
  return mkdir(dir.c_str(), 0755) != 0 ? errno : 0;
}

FileSystem& RealFiles() {
  // Never destroyed: objects that are themselves static may still write
  // files while the program ends.
  static FileSystem* const real = new FileSystem;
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
  // Read straight into the text: room for the size seen and a byte more,
  // so that a file grown meanwhile shows and the room grows.
  size_t used = 0;
  bytes->resize(static_cast<size_t>(st.st_size) + 1);
  for (;;) {
    if (used == bytes->size()) bytes->resize(2 * bytes->size());
    ssize_t n = read(fd, bytes->data() + used, bytes->size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      bytes->clear();
      return Status::Error(ErrorKind::kUnreadable,
                           FileName(path) + " を読めません (" + ErrnoText(err) + ")");
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    // A file that grows while it is read is cut off at the same limit.
    if (static_cast<long long>(used) > kMaxReadBytes) return too_large();
  }
  close(fd);
  bytes->resize(used);
  return Status::Ok();
}

namespace {

// Writes the temporary file and puts it in place of target. A failure
// before the rename takes the temporary file away again; one the disk
// refuses to take away (a killed program) is cleared by the next start.
Status WriteThroughTemp(FileSystem& files, const std::string& path, const std::string& target,
                        std::string_view bytes) {
  std::string temp = ParentOf(target) + "/." + FileName(target) + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return WriteError(path, errno);
  auto fail = [&](int error) {
    if (fd >= 0) close(fd);
    (void)files.Remove(AT_FDCWD, temp);
    return WriteError(path, error);
  };
  if (int err = files.WriteTemp(fd, temp, bytes); err != 0) return fail(err);
  // Keep the permissions of the file being replaced (or the usual 0644).
  struct stat st;
  mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (fchmod(fd, mode) != 0) return fail(errno);
  if (int err = files.SyncFile(fd, temp); err != 0) return fail(err);
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (int err = files.Rename(temp, target); err != 0) return fail(err);
  // The new file is in place; until the folder is flushed a power cut may
  // still bring back the old one, so a failure here is reported too. A
  // file system that cannot flush a folder at all is no failure.
  if (int err = files.SyncFolder(ParentOf(target)); err != 0 && err != EINVAL && err != ENOTSUP) {
    return WriteError(path, err);
  }
  return Status::Ok();
}

Status WriteFile(FileSystem& files, const std::string& path, std::string_view bytes,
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

Status WriteFileAtomically(FileSystem& files, const std::string& path, std::string_view bytes) {
  return WriteFile(files, path, bytes, false);
}

Status WriteChosenFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  return WriteFile(files, path, bytes, true);
}

Status CopyFileOver(FileSystem& files, const std::string& src, const std::string& dst) {
  std::string bytes;
  Status read = ReadWholeFile(src, &bytes);
  if (!read.ok()) return read;
  return WriteFileAtomically(files, dst, bytes);
}

Status RemoveFile(FileSystem& files, const std::string& path) {
  if (int err = files.Remove(AT_FDCWD, path); err != 0 && err != ENOENT) {
    return Status::Error(ErrorKind::kWriteFailed,
                         FileName(path) + " を削除できません (" + ErrnoText(err) + ")");
  }
  // A deletion a power cut takes back only repeats the work it finished.
  (void)files.SyncFolder(ParentOf(path));
  return Status::Ok();
}

Status MakeFolders(FileSystem& files, const std::string& dir) {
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
    if (int err = files.MakeFolder(prefix); err != 0 && err != EEXIST) {
      return Status::Error(ErrorKind::kWriteFailed,
                           prefix + " を作れません (" + ErrnoText(err) + ")");
    }
  }
  return Status::Ok();
}

Status DeleteRegularFilesIn(FileSystem& files, const std::string& dir) {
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
    if (int err = files.Remove(dir_fd, entry->d_name); err != 0 && result.ok()) {
      result =
          Status::Error(ErrorKind::kWriteFailed,
                        std::string(entry->d_name) + " を削除できません (" + ErrnoText(err) + ")");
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

int RemoveStaleTemps(FileSystem& files, const std::string& dir,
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
    if (files.Remove(dir_fd, entry->d_name) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

}  // namespace kav34
