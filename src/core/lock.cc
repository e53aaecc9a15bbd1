#include "core/lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace kav34 {
namespace {

// "kav34-cli add (pid 1234)", a tab and "2026-12-13 01:02:03": who holds
// the folder and since when, for the message of the next program.
std::string HolderText(const std::string& program) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return program + " (pid " + std::to_string(getpid()) + ")\t" + when;
}

std::string ReadHolder(int fd) {
  char buffer[256];
  ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  // The first line: a holder that is still writing may leave the end of the
  // last holder's longer line after its own for a moment.
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && text.back() == '\r') text.pop_back();
  // The file is anyone's to write: nothing but printable ASCII and the tab
  // reaches a terminal or a window from it.
  for (char& c : text) {
    if (c != '\t' && (c < 0x20 || c > 0x7e)) c = '?';
  }
  return text;
}

// The pid a holder text names ("… (pid 1234)"), or 0.
pid_t HolderPid(const std::string& holder) {
  const size_t at = holder.find("(pid ");
  if (at == std::string::npos) return 0;
  long long pid = 0;
  for (size_t k = at + 5; k < holder.size() && holder[k] >= '0' && holder[k] <= '9'; ++k) {
    pid = pid * 10 + (holder[k] - '0');
    if (pid > 1 << 30) return 0;
  }
  return static_cast<pid_t>(pid);
}

}  // namespace

std::string LockedMessage(const std::string& holder) {
  const size_t tab = holder.find('\t');
  // The holder writes its line right after locking; a reader that comes in
  // between sees nothing yet (a new file) or the last holder's line.
  if (tab == std::string::npos) return "データフォルダは別のプログラムが使用中です";
  // The lock is held, but the program named last has ended: the holder
  // has not written its name (or could not).
  if (const pid_t pid = HolderPid(holder); pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
    return "データフォルダは別のプログラムが使用中です (最後に記録された " + holder.substr(0, tab) +
           " は終了しています)";
  }
  return "データフォルダは " + holder.substr(0, tab) + " が " + holder.substr(tab + 1) +
         " から使用中です";
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ >= 0) close(fd_);  // closing the file ends the lock
  fd_ = -1;
}

bool DataFolderLock::Attempt(const std::string& data_dir, const std::string& program,
                             Status* error) {
  const std::string path = data_dir + kLockFileName;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = Status::Error(ErrorKind::kWriteFailed, std::string(kLockFileName) + " を開けません (" +
                                                        std::strerror(errno) + ")");
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *error = Status::Error(ErrorKind::kInvalid,
                           std::string(kLockFileName) + " は通常のファイルではありません");
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    *error = err == EWOULDBLOCK
                 ? Status::Error(ErrorKind::kBusy, LockedMessage(ReadHolder(fd)))
                 : Status::Error(ErrorKind::kWriteFailed, std::string(kLockFileName) +
                                                              " をロックできません (" +
                                                              std::strerror(err) + ")");
    close(fd);
    return false;
  }
  const std::string holder = HolderText(program) + "\n";
  // Only informative: a failed write leaves the lock held all the same.
  // Written over the last holder's line and then cut to its length: the
  // line is mostly as long as the last one, and cutting a file to nothing
  // first frees its block (most of a millisecond on ext4 at every start).
  if (pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size())) {
    [[maybe_unused]] int cut = ftruncate(fd, static_cast<off_t>(holder.size()));
  }
  Release();
  fd_ = fd;
  return true;
}

Status DataFolderLock::Acquire(const std::string& data_dir, const std::string& program,
                               int wait_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    Status error;
    if (Attempt(data_dir, program, &error)) return Status::Ok();
    if (Clock::now() >= deadline) return error;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace kav34
