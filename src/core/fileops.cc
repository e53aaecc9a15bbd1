#include "core/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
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
  return Status::Error(FileName(path) + " を書き込めません (" + ErrnoText(err) + ")");
}

}  // namespace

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

Status ReadWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Status::Error(FileName(path) + " がありません");
    return Status::Error(FileName(path) + " を読めません (" + ErrnoText(errno) + ")");
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return Status::Error(FileName(path) + " を読めません (" + ErrnoText(err) + ")");
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return Status::Ok();
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string dir = ParentOf(path);
  std::string temp = dir + "/." + FileName(path) + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return WriteError(path, errno);
  const char* p = bytes.data();
  size_t left = bytes.size();
  int err = 0;
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (err == 0 && fsync(fd) != 0) err = errno;
  // Keep the permissions of the file being replaced (or the usual 0644).
  struct stat st;
  mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (err == 0 && fchmod(fd, mode) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(name.data(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(name.data());
    return WriteError(path, err);
  }
  int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    fsync(dir_fd);
    close(dir_fd);
  }
  return Status::Ok();
}

Status CopyFileOver(const std::string& src, const std::string& dst) {
  std::string bytes;
  Status read = ReadWholeFile(src, &bytes);
  if (!read.ok()) return read;
  return WriteFileAtomically(dst, bytes);
}

Status MakeFolders(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Status::Error(dir + " を作れません (" + ec.message() + ")");
  return Status::Ok();
}

Status DeleteRegularFilesIn(const std::string& dir) {
  int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir_fd < 0) return Status::Error(dir + " を開けません (" + ErrnoText(errno) + ")");
  DIR* d = fdopendir(dir_fd);
  if (d == nullptr) {
    int err = errno;
    close(dir_fd);
    return Status::Error(dir + " を開けません (" + ErrnoText(err) + ")");
  }
  Status result;
  while (dirent* entry = readdir(d)) {
    struct stat st;
    if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    if (unlinkat(dir_fd, entry->d_name, 0) != 0 && result.ok()) {
      result = Status::Error(std::string(entry->d_name) + " を削除できません (" + ErrnoText(errno) +
                             ")");
    }
  }
  closedir(d);
  return result;
}

}  // namespace kav34
