/*
 * Implements the test file systems. NoSync hands out one shared no-flush disk. FaultyFiles routes
 * every step through Ask, which consults the subclass's Decide and remembers a "death".
 * FaultAtStep decides by counting steps.
 */
#include "support/file_systems.h"

#include <cerrno>

namespace kav34::testing {

FileSystem& NoSync() {
  // One static instance serves every caller, and it holds no state.
  static NoSyncFiles files;
  return files;
}

int FaultyFiles::Ask(FileStep step, const std::string& path) {
  // Once dead, a write leaves the temporary file untouched, unlike the half write done at the
  // moment of death below.
  if (dead_) return ECANCELED;
  const int answer = Decide(step, path);
  if (answer != kDie) return answer;
  dead_ = true;
  return ECANCELED;
}

int FaultyFiles::WriteTemp(int fd, const std::string& temp, std::string_view bytes) {
  if (dead_) return ECANCELED;
  if (const int err = Ask(FileStep::kWriteTemp, temp); err != 0) {
    (void)disk_.WriteTemp(fd, temp, bytes.substr(0, bytes.size() / 2));
    return err;
  }
  return disk_.WriteTemp(fd, temp, bytes);
}

int FaultyFiles::SyncFile(int fd, const std::string& temp) {
  const int err = Ask(FileStep::kSyncFile, temp);
  return err != 0 ? err : disk_.SyncFile(fd, temp);
}

int FaultyFiles::Rename(const std::string& from, const std::string& to) {
  const int err = Ask(FileStep::kRename, to);
  return err != 0 ? err : disk_.Rename(from, to);
}

int FaultyFiles::SyncFolder(const std::string& dir) {
  const int err = Ask(FileStep::kSyncFolder, dir);
  return err != 0 ? err : disk_.SyncFolder(dir);
}

int FaultyFiles::Remove(int dir_fd, const std::string& name) {
  const int err = Ask(FileStep::kRemove, name);
  return err != 0 ? err : disk_.Remove(dir_fd, name);
}

int FaultyFiles::MakeFolder(const std::string& dir) {
  const int err = Ask(FileStep::kMakeFolder, dir);
  return err != 0 ? err : disk_.MakeFolder(dir);
}

int FaultAtStep::Decide(FileStep step, const std::string&) {
  // Post-decrement: with steps 2, the first two steps pass and the third is hit. After that the
  // counter stays negative, so every later step passes.
  if (steps_left_-- != 0) {
    last_step_ = step;
    return 0;
  }
  hit_ = true;
  // last_step_ holds the step before the hit, so a SyncFolder right after a Remove counts as part
  // of that deletion.
  hit_removal_ = step == FileStep::kRemove ||
                 (step == FileStep::kSyncFolder && last_step_ == FileStep::kRemove);
  if (error_ == 0) return kDie;
  // Only filling a temporary file overrides the chosen error, and only with ENOSPC.
  return step == FileStep::kWriteTemp ? ENOSPC : error_;
}

}  // namespace kav34::testing
