/*
 * Implements the text forms of dates and times, the system clock, the 24-bit random generator and
 * the detached start of another program.
 */
#include "core/services.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kav34 {

std::string DateText(const DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buffer;
}

std::string TimeText(const DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buffer;
}

bool ParseDateTime(const std::string& date, const std::string& time, DateTime* out) {
  DateTime t;
  char tail = 0;
  // The trailing %c catches extra text: "01-02-2024x" scans four items and is refused.
  if (std::sscanf(date.c_str(), "%2d-%2d-%4d%c", &t.month, &t.day, &t.year, &tail) != 3)
    return false;
  if (std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &t.hour, &t.minute, &t.second, &tail) != 3) {
    return false;
  }
  // Accepted ranges are month 1-12, day 1-31, hour 0-23, and minute and second 0-59.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0) {
    return false;
  }
  *out = t;
  return true;
}

DateTime SystemClock::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

double LcgRandom::Next() {
  // Everything is masked to 24 bits, so Next returns state/2^24 in [0, 1). A state of 0xFFFFFF
  // gives just under 1.
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<double>(state_) / 16777216.0;
}

void LcgRandom::Reseed(uint32_t value) {
  // Like BASIC's Randomize: the value's bits replace the middle of the state.
  uint32_t mixed = (value ^ (value >> 16)) & 0xFFFFu;
  state_ = ((mixed << 8) | (state_ & 0xFFu)) & 0xFFFFFFu;
}

uint32_t ClockSeed(const DateTime& t) {
  // For example, 01:02:03 is 3723 seconds, giving a seed of 372300.
  return static_cast<uint32_t>((t.hour * 3600 + t.minute * 60 + t.second) * 100);
}

bool PosixLauncher::Start(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) {
    return false;
  }
  // Everything the children use is prepared before fork: between fork and
  // exec only async-signal-safe calls are made.
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child starts a new session and forks the real program. It then exits at once, so only it
    // is reaped here and the grandchild lives on without this process.
    setsid();
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execv(path.c_str(), argv);
      // 127 marks a failed exec in the grandchild. No one here waits for that status.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // True means the grandchild was forked. It does not mean that exec succeeded.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kav34
