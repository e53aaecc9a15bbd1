// File systems of the tests, built on the real one: one without flushes
// for the many tests that never cut the power, and ones on which a test
// makes a step of a write fail or "kills" the program at it.
#pragma once

#include <string>
#include <string_view>

#include "core/fileops.h"

namespace kav34::testing {

// The real disk without its flushes: every file is the same as long as
// the power stays on, and no test pays for an fsync it does not look at.
class NoSyncFiles : public FileSystem {
 public:
  int SyncFile(int, const std::string&) override { return 0; }
  int SyncFolder(const std::string&) override { return 0; }
};

// One for all.
FileSystem& NoSync();

// The steps of FileSystem, one per call.
enum class FileStep { kWriteTemp, kSyncFile, kRename, kSyncFolder, kRemove, kMakeFolder };

// A disk that asks Decide() before every step and then takes it on `disk`.
// Decide's answer 0 lets the step happen; an errno makes it fail as its
// system call would, and the program goes on; kDie "kills" the program:
// neither that step nor any later one reaches the disk, which is left as
// a killed process leaves it. Killed or failed while a temporary file is
// filled, the file keeps half its bytes.
class FaultyFiles : public FileSystem {
 public:
  static constexpr int kDie = -1;
  explicit FaultyFiles(FileSystem& disk = NoSync()) : disk_(disk) {}

  int WriteTemp(int fd, const std::string& temp, std::string_view bytes) override;
  int SyncFile(int fd, const std::string& temp) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder(const std::string& dir) override;
  int Remove(int dir_fd, const std::string& name) override;
  int MakeFolder(const std::string& dir) override;

 protected:
  // path: the temporary file, the rename's target, the folder, or the
  // removed file's name (a path when it is removed by path).
  virtual int Decide(FileStep step, const std::string& path) = 0;

 private:
  // Decide's answer as an errno; a dead program's steps fail with ECANCELED.
  int Ask(FileStep step, const std::string& path);

  FileSystem& disk_;
  bool dead_ = false;
};

// Lets the first `steps` steps happen. The next one kills the program
// (error 0) or fails, after which the disk works again: filling a file
// fails with ENOSPC (a full disk shows there), any other step with error.
class FaultAtStep : public FaultyFiles {
 public:
  FaultAtStep(int steps, int error) : steps_left_(steps), error_(error) {}
  // The step came: the program died or saw the failure.
  bool hit() const { return hit_; }
  // It was a deletion or the flush of the folder after it, which no
  // deletion reports (a power cut only brings back what the next run
  // deletes again).
  bool hit_removal() const { return hit_removal_; }

 protected:
  int Decide(FileStep step, const std::string&) override;

 private:
  int steps_left_;
  int error_;
  bool hit_ = false;
  bool hit_removal_ = false;
  FileStep last_step_ = FileStep::kWriteTemp;
};

}  // namespace kav34::testing
