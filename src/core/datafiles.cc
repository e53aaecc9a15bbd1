#include "core/datafiles.h"

#include "core/fileops.h"
#include "core/text.h"

namespace kav34 {
namespace {

constexpr const char* kSettingsFile = "WKAVPW.DAT";

// Keeps the first failure while the caller goes on with the rest.
void Keep(Status* first, const Status& s) {
  if (first->ok() && !s.ok()) *first = s;
}

// Opens a file for a whole read. A file that exists but fails to read or
// parse is remembered, so this run never overwrites it.
void MarkUnreadable(SharedState& s, const std::string& path) {
  if (FileExists(path)) s.UnreadableFiles.insert(path);
}

}  // namespace

Status GuardedCommit(SharedState& s, const std::string& path, const TextFileWriter& writer) {
  if (s.UnreadableFiles.count(path) != 0) {
    return Status::Error(FileName(path) + " は起動時に読めなかったため書き込みません");
  }
  return writer.Commit(path);
}

Status LoadDrawHistory(SharedState& s, GameKind game, int* records) {
  const std::string path = s.DataDir + HistoryFile(game);
  *records = 0;
  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<std::string> fields;
  while (status.ok() && !reader.AtEnd()) {
    status = reader.ReadRecord(2, &fields);
    if (!status.ok()) break;
    int draw = ++*records;
    EnsureDrawCapacity(s, game, draw + 200);
    Numbers(s, game)[draw] = std::move(fields[0]);
    Payouts(s, game)[draw] = std::move(fields[1]);
  }
  if (!status.ok()) MarkUnreadable(s, path);
  return status;
}

Status SaveDrawHistory(SharedState& s, GameKind game) {
  const int count = Count(s, game);
  EnsureDrawCapacity(s, game, count);
  const auto& numbers = Numbers(s, game);
  const auto& payouts = Payouts(s, game);
  TextFileWriter writer;
  for (int k = 1; k <= count; ++k) writer.WriteRecord({numbers[k], payouts[k]});
  return GuardedCommit(s, s.DataDir + HistoryFile(game), writer);
}

Status ReadSettingsFile(const std::string& path, SettingsRecord* record) {
  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<std::string> fields;
  for (int line = 1; status.ok() && line <= SettingsRecord::kLines; ++line) {
    status = reader.ReadRecord(1, &fields);
    if (status.ok()) (*record)[line] = std::move(fields[0]);
  }
  return status;
}

Status LoadSettings(SharedState& s) {
  const std::string path = s.DataDir + kSettingsFile;
  Status status = ReadSettingsFile(path, &s.Settings);
  if (!status.ok()) MarkUnreadable(s, path);
  return status;
}

Status SaveSettings(SharedState& s) {
  TextFileWriter writer;
  for (int line = 1; line <= SettingsRecord::kLines; ++line) writer.WriteRecord({s.Settings[line]});
  return GuardedCommit(s, s.DataDir + kSettingsFile, writer);
}

Status LoadLayout(SharedState& s, GameKind game) {
  const std::string path = s.DataDir + LayoutFile(game);
  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<int> place;
  for (int slot = 1; status.ok() && slot <= kLayoutFileSlots; ++slot) {
    status = reader.ReadNumbers(2, &place);
    if (status.ok()) {
      LayoutTop(s, game)[slot] = place[0];
      LayoutLeft(s, game)[slot] = place[1];
    }
  }
  if (!status.ok()) MarkUnreadable(s, path);
  return status;
}

Status LoadLayouts(SharedState& s) {
  Status first;
  Keep(&first, LoadLayout(s, GameKind::Numbers3));
  Keep(&first, LoadLayout(s, GameKind::Numbers4));
  return first;
}

Status SaveLayout(SharedState& s, GameKind game) {
  TextFileWriter writer;
  for (int slot = 1; slot <= kLayoutFileSlots; ++slot) {
    writer.WriteRecord({static_cast<long long>(LayoutTop(s, game)[slot]),
                        static_cast<long long>(LayoutLeft(s, game)[slot])});
  }
  return GuardedCommit(s, s.DataDir + LayoutFile(game), writer);
}

Status RestoreFromInstallCopies(SharedState& s) {
  const std::string copies = s.ProgramFilesDir + "KAVTMP/";
  Status first;
  Keep(&first, CopyFileOver(copies + "WKAVPW.kav", s.DataDir + kSettingsFile));
  Keep(&first, CopyFileOver(copies + "WKAVAD3.kav", s.DataDir + "WKAVAD3.DAT"));
  Keep(&first, CopyFileOver(copies + "WKAVAD4.kav", s.DataDir + "WKAVAD4.DAT"));
  return first;
}

int LayoutSetOffset(int w, int h) {
  if (h >= 15750 || w >= 25200) return 60;
  if (h >= 13500 || w >= 21600) return 20;
  if (h >= 15360 || w >= 19200) return 30;
  if (h >= 11520 || w >= 19200) return 40;
  return 50;
}

void StashWorkingSlots(SharedState& s, GameKind game, int offset) {
  for (int i = 0; i <= 6; ++i) {
    LayoutTop(s, game)[offset + i] = LayoutTop(s, game)[1 + i];
    LayoutLeft(s, game)[offset + i] = LayoutLeft(s, game)[1 + i];
  }
}

void RestoreWorkingSlots(SharedState& s, GameKind game, int offset) {
  for (int i = 0; i <= 6; ++i) {
    LayoutTop(s, game)[1 + i] = LayoutTop(s, game)[offset + i];
    LayoutLeft(s, game)[1 + i] = LayoutLeft(s, game)[offset + i];
  }
}

BackupDecision DecideBackup(const SettingsRecord& settings, const SettingsRecord& backup,
                            bool have_backup) {
  if (!have_backup || backup[7].empty()) return BackupDecision::kNone;
  if (NumericValue(settings[8]) != NumericValue(settings[7])) return BackupDecision::kCountsDiffer;
  // The counts are compared as numbers: as texts " 999" would beat " 1000"
  // and an older backup would replace a longer history.
  if (NumericValue(backup[7]) >= NumericValue(settings[7]) &&
      NumericValue(backup[8]) >= NumericValue(settings[8])) {
    return BackupDecision::kCopy;
  }
  return BackupDecision::kNone;
}

Status DataFolderBackupRule(SharedState& s, const SettingsRecord& backup, bool have_backup,
                            BackupDecision* decision) {
  *decision = DecideBackup(s.Settings, backup, have_backup);
  if (*decision != BackupDecision::kCopy) return Status::Ok();
  // All three backups are read before any is written, so a missing one
  // never leaves the working set half replaced.
  const char* const kPairs[][2] = {
      {"WKAVPW.kav", "WKAVPW.DAT"}, {"WKAVD3.kav", "WKAVD3.DAT"}, {"WKAVD4.kav", "WKAVD4.DAT"}};
  std::string bytes[3];
  for (int i = 0; i < 3; ++i) {
    Status read = ReadWholeFile(s.DataDir + kPairs[i][0], &bytes[i]);
    if (!read.ok()) return read;
  }
  for (int i = 0; i < 3; ++i) {
    Status write = WriteFileAtomically(s.DataDir + kPairs[i][1], bytes[i]);
    if (!write.ok()) return write;
  }
  return Status::Ok();
}

Status RefreshInstallCopies(SharedState& s) {
  const std::string copies = s.ProgramFilesDir + "KAVTMP/";
  if (FindFile(copies + "WKAVD3.kav") != "WKAVD3.kav") return Status::Ok();
  const char* const kPairs[][2] = {
      {"WKAVD3.DAT", "WKAVD3.kav"}, {"WKAVD4.DAT", "WKAVD4.kav"}, {"WKAVPW.DAT", "WKAVPW.kav"}};
  Status first;
  for (const auto& pair : kPairs) {
    const std::string source = s.DataDir + pair[0];
    // A file this run could not read must not replace a good install copy.
    if (s.UnreadableFiles.count(source) != 0) {
      Keep(&first, Status::Error(std::string(pair[0]) + " は起動時に読めなかったため " + pair[1] +
                                 " に写しません"));
      continue;
    }
    Keep(&first, CopyFileOver(source, copies + pair[1]));
  }
  return first;
}

}  // namespace kav34
