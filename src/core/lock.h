// One writer per data folder. The desktop program holds the lock for its
// whole run; the command line's writing commands hold it while they work.
// The lock is an OS lock (flock) on a file of its own, so it dies with its
// process: a killed program never leaves a stale lock behind.
#pragma once

#include <string>

#include "core/status.h"

namespace kav34 {

// Name of the lock file in the data folder. It is never deleted (deleting
// a lock file lets two processes lock two different files).
inline constexpr char kLockFileName[] = "kav34.lock";

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of data_dir (which must exist), waiting up to wait_ms for
  // another holder to let go. `program` names this process in the lock file
  // ("kav34", "kav34-cli add" …). When someone else holds it, the error
  // names the holder and since when it holds the folder.
  Status Acquire(const std::string& data_dir, const std::string& program, int wait_ms);
  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  bool Attempt(const std::string& data_dir, const std::string& program, Status* error);
  int fd_ = -1;
};

// The message for a data folder held by `holder` (the lock file's text:
// the program, a tab, since when).
std::string LockedMessage(const std::string& holder);

}  // namespace kav34
