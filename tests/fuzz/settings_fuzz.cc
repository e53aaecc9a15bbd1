// The settings file as start-up reads it (the working "WKAVPW.DAT"; its
// backup is read by the same ReadSettingsFile).
#include "core/datafiles.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteDataFile("WKAVPW.DAT", fuzz::Bytes(data, size));

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  const Status loaded = LoadSettings(s);
  FUZZ_CHECK(loaded.ok() == s.Folder.UnreadableFiles.empty());
  if (!loaded.ok()) FUZZ_CHECK(loaded.message().rfind("WKAVPW.DAT", 0) == 0);

  SettingsRecord direct;
  const Status read = ReadSettingsFile(s.Folder.DataDir + "WKAVPW.DAT", &direct);
  FUZZ_CHECK(read.ok() == loaded.ok());
  FUZZ_CHECK(direct == s.Settings);

  return 0;
}
