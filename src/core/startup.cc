#include "core/startup.h"

#include <algorithm>

#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/install.h"
#include "core/paths.h"
#include "core/text.h"

namespace kav34 {

const char kEnterMissingDrawsMessage[] = "KAV34の当選番号入力をして下さい";

void StartCompanionProgram(const SharedState& s, ProgramLauncher& launcher) {
  const std::string mirelsta = CompanionProgramPath(s);
  if (FindFile(mirelsta) == "MIRELSTA.EXE") {
    launcher.Start(mirelsta);
  } else if (FindFile(s.DataDir + "tarvo37.exe") == "tarvo37.exe") {
    launcher.Start(s.DataDir + "tarvo37.exe");
  }
}

void RunStartUp(SharedState& s, ProgramLauncher& launcher) {
  auto report = [&s](const Status& st) {
    if (!st.ok()) s.StartupErrors.push_back(st.message());
    return st.ok();
  };

  s.Settings = SettingsRecord();
  s.Layout3Top.fill(0);
  s.Layout3Left.fill(0);
  s.Layout4Top.fill(0);
  s.Layout4Left.fill(0);
  s.StartupErrors.clear();
  s.StartupMessage.clear();
  s.UnreadableFiles.clear();
  s.HistoriesLoaded = false;

  ChooseDataFolder(s);
  if (NeedsFirstInstall(s)) report(InstallDefaultDataFolder(s));

  s.LastGame = "00";
  s.N3Dirty = "111";
  s.N4Dirty = "111";

  StartCompanionProgram(s, launcher);

  if (FindFile(s.DataDir + "WKAVAD3.DAT") != "WKAVAD3.DAT") report(RestoreFromInstallCopies(s));
  report(LoadLayouts(s));

  SettingsRecord backup;
  bool have_backup = false;
  if (FileExists(s.DataDir + "WKAVPW.kav")) {
    have_backup = report(ReadSettingsFile(s.DataDir + "WKAVPW.kav", &backup));
  }
  bool settings_read = report(LoadSettings(s));

  SettingsRecord& S = s.Settings;
  s.VersionText = S[4];
  s.N3SearchCountText = S[5];
  s.N4SearchCountText = S[6];
  s.N3SearchCount = NumericValue(S[5]);
  s.N4SearchCount = NumericValue(S[6]);
  s.N3Count = NumericValue(S[7]);
  s.N4Count = NumericValue(S[8]);
  s.N3AppearanceRange = Mid(S[9], 1, 1);
  s.N3PairRange = Mid(S[9], 2, 1);
  s.N3DigitCountRange = Mid(S[9], 3, 1);
  s.N4AppearanceRange = Mid(S[10], 1, 1);
  s.N4PairRange = Mid(S[10], 2, 1);
  s.N4DigitCountRange = Mid(S[10], 3, 1);

  // Without a readable settings file the working counts are unknown, so the
  // backup rule has nothing sound to compare.
  if (settings_read) {
    BackupDecision decision;
    report(DataFolderBackupRule(s, backup, have_backup, &decision));
    // Unequal counts only bring the reminder; both histories still load so
    // the missing draws can be typed in.
    if (decision == BackupDecision::kCountsDiffer) s.StartupMessage = kEnterMissingDrawsMessage;
  }

  bool all_loaded = true;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    Numbers(s, game).assign(static_cast<size_t>(std::max(Count(s, game), 0)) + 201, "");
    Payouts(s, game).assign(Numbers(s, game).size(), "");
    int records = 0;
    bool loaded = report(LoadDrawHistory(s, game, &records));
    Count(s, game) = records;
    TenBaseOf(s, game) = TenBase(records);
    // A history that failed part-way leaves the stored count alone, so the
    // settings file keeps describing the file on disk.
    if (loaded) S[CountLine(game)] = CountForm(records);
    all_loaded = all_loaded && loaded;
  }
  s.HistoriesLoaded = all_loaded;
}

}  // namespace kav34
