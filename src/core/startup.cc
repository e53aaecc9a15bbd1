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
  } else if (FindFile(s.Folder.DataDir + "tarvo37.exe") == "tarvo37.exe") {
    launcher.Start(s.Folder.DataDir + "tarvo37.exe");
  }
}

Status LockDataFolder(SharedState& s, const std::string& program, int wait_ms) {
  ChooseDataFolder(s);
  Status made = MakeFolders(*s.Folder.Files, s.Folder.DataDir);
  if (!made.ok()) return made;
  auto lock = std::make_shared<DataFolderLock>();
  Status locked = lock->Acquire(s.Folder.DataDir, program, wait_ms);
  if (!locked.ok()) return locked;
  s.Folder.Lock = std::move(lock);
  s.Folder.ReadOnly = false;
  return Status::Ok();
}

void RunStartUp(SharedState& s, ProgramLauncher& launcher) {
  auto report = [&s](const Status& st) {
    if (!st.ok()) s.StartupErrors.push_back(st.message());
    return st.ok();
  };

  s.Settings = SettingsRecord();
  s.Game(GameKind::Numbers3).LayoutTop.fill(0);
  s.Game(GameKind::Numbers3).LayoutLeft.fill(0);
  s.Game(GameKind::Numbers4).LayoutTop.fill(0);
  s.Game(GameKind::Numbers4).LayoutLeft.fill(0);
  s.StartupErrors.clear();
  s.StartupMessage.clear();
  s.Folder.UnreadableFiles.clear();
  s.HistoriesLoaded = false;

  ChooseDataFolder(s);
  // A read-only run (another program holds the folder) repairs nothing:
  // the holder did that when it started.
  const bool may_write = !s.Folder.ReadOnly;
  const std::string copies = s.Folder.ProgramFilesDir + "KAVTMP/";
  if (NeedsFirstInstall(s)) {
    report(may_write
               ? InstallDefaultDataFolder(s)
               : Status::Error(ErrorKind::kNotFound, s.Folder.DataDir + " にデータがありません"));
  }
  if (may_write) {
    // Writes that a killed process left half done. Only a run that may
    // write gets here, so no other writer is filling one of them now.
    RemoveStaleTemps(*s.Folder.Files, s.Folder.DataDir, kProgramFileNames);
    RemoveStaleTemps(*s.Folder.Files, s.Folder.DataDir, kWrittenLaterFileNames);
    RemoveStaleTemps(*s.Folder.Files, copies, kProgramFileNames);
  }

  s.LastGame.reset();
  s.Game(GameKind::Numbers3).Dirty = false;
  s.Game(GameKind::Numbers4).Dirty = false;

  StartCompanionProgram(s, launcher);

  if (may_write && FindFile(s.Folder.DataDir + "WKAVAD3.DAT") != "WKAVAD3.DAT") {
    report(RestoreFromInstallCopies(s));
  }
  report(LoadLayouts(s));

  SettingsRecord backup;
  bool have_backup = false;
  if (FileExists(s.Folder.DataDir + "WKAVPW.kav")) {
    have_backup = report(ReadSettingsFile(s.Folder.DataDir + "WKAVPW.kav", &backup));
  }
  // A settings file that is gone is repaired from its install copy, as a
  // missing layout is; without one it stays missing and is never written.
  if (may_write && !PathExists(s.Folder.DataDir + "WKAVPW.DAT") &&
      FileExists(copies + "WKAVPW.kav")) {
    report(CopyFileOver(*s.Folder.Files, copies + "WKAVPW.kav", s.Folder.DataDir + "WKAVPW.DAT"));
  }
  bool settings_read = report(LoadSettings(s));

  SettingsRecord& S = s.Settings;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    s.Game(game).SearchCountText = S.Game(game).SearchCount;
    s.Game(game).SearchCount = NumericValue(S.Game(game).SearchCount);
    const std::string& options = S.Game(game).RangeOptions;
    s.Game(game).AppearanceRange = Mid(options, 1, 1);
    s.Game(game).PairRange = Mid(options, 2, 1);
    s.Game(game).DigitCountRange = Mid(options, 3, 1);
  }

  // The histories are read before the backup rule runs: the rule compares
  // the draws really in the files, never the settings' counts, which lag
  // behind after a crash between the two writes.
  bool loaded[2];
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    int records = 0;
    loaded[static_cast<int>(game)] = report(LoadDrawHistory(s, game, &records));
    s.Game(game).Count = records;
    // Without its payout file a history still works: its figures are unknown.
    report(LoadDrawDetails(s, game));
  }
  const bool all_loaded = loaded[0] && loaded[1];
  // Without a readable settings file or histories there is nothing sound
  // to compare.
  if (settings_read && all_loaded && have_backup &&
      !backup.Game(GameKind::Numbers3).DrawCount.empty()) {
    BackupPlan plan;
    report(DataFolderBackupRule(s, &plan));
    // Unequal counts only bring the reminder; both histories still load so
    // the missing draws can be typed in.
    if (plan.counts_differ) s.StartupMessage = kEnterMissingDrawsMessage;
  }
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    s.Game(game).TenBase = TenBase(s.Game(game).Count);
    // A history that failed part-way leaves the stored count alone, so the
    // settings file keeps describing the file on disk.
    if (loaded[static_cast<int>(game)]) S.Game(game).DrawCount = CountForm(s.Game(game).Count);
  }
  s.HistoriesLoaded = all_loaded;
}

}  // namespace kav34
