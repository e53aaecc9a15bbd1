// The settings file as start-up reads it (the working "WKAVPW.DAT"; its
// backup is read by the same ReadSettingsFile), then the backup rule over it.
#include "core/datafiles.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteDataFile("WKAVPW.DAT", fuzz::Bytes(data, size));

  SharedState s;
  s.DataDir = fuzz::DataDir();
  const Status loaded = LoadSettings(s);
  FUZZ_CHECK(loaded.ok() == s.UnreadableFiles.empty());
  if (!loaded.ok()) FUZZ_CHECK(loaded.message().rfind("WKAVPW.DAT", 0) == 0);

  SettingsRecord direct;
  const Status read = ReadSettingsFile(s.DataDir + "WKAVPW.DAT", &direct);
  FUZZ_CHECK(read.ok() == loaded.ok());
  FUZZ_CHECK(direct == s.Settings);

  // The backup rule takes the counts of lines 7 and 8 as numbers, whatever
  // text they hold. Comparing the settings with themselves as the backup
  // copies exactly when lines 7 and 8 agree and the backup has a count.
  const BackupDecision same = DecideBackup(s.Settings, s.Settings, true);
  if (s.Settings[7].empty()) {
    FUZZ_CHECK(same == BackupDecision::kNone);
  } else {
    FUZZ_CHECK(same != BackupDecision::kNone);
  }
  FUZZ_CHECK(DecideBackup(s.Settings, s.Settings, false) == BackupDecision::kNone);
  FUZZ_CHECK(DecideBackup(SettingsRecord{}, s.Settings, true) != BackupDecision::kCountsDiffer);
  return 0;
}
