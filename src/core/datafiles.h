// The data folder's files: draw histories, the settings file, the window
// layouts, the backup rule and the install copies.
#pragma once

#include <string>

#include "core/seqfile.h"
#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// Reads the game's working history into its arrays and count. Returns the
// number of records read (also on failure: what was read stays).
Status LoadDrawHistory(SharedState& s, GameKind game, int* records);
// Writes draws 1 to the game's count to the working history.
Status SaveDrawHistory(SharedState& s, GameKind game);

// The 20 lines of a settings file ("WKAVPW.DAT" or a backup of it).
Status ReadSettingsFile(const std::string& path, SettingsRecord* record);
Status LoadSettings(SharedState& s);
Status SaveSettings(SharedState& s);

// Window layouts: slots 1-100 of each file.
Status LoadLayout(SharedState& s, GameKind game);
Status LoadLayouts(SharedState& s);
Status SaveLayout(SharedState& s, GameKind game);

// When "WKAVAD3.DAT" is missing: settings and both layouts from the install
// copies under KAVTMP. Missing copies are reported; the rest are copied.
Status RestoreFromInstallCopies(SharedState& s);

// First slot of the saved set of window places for a screen of W x H twips.
int LayoutSetOffset(int screen_width, int screen_height);
// Slots offset..offset+6 = slots 1..7.
void StashWorkingSlots(SharedState& s, GameKind game, int offset);
// Slots 1..7 = slots offset..offset+6.
void RestoreWorkingSlots(SharedState& s, GameKind game, int offset);

// The data-folder backup rule of start-up. `backup` is the record read from
// "WKAVPW.kav"; `have_backup` is false when there is none.
enum class BackupDecision { kNone, kCountsDiffer, kCopy };
BackupDecision DecideBackup(const SettingsRecord& settings, const SettingsRecord& backup,
                            bool have_backup);
// Applies the decision: copies the three backups over the working files.
Status DataFolderBackupRule(SharedState& s, const SettingsRecord& backup, bool have_backup,
                            BackupDecision* decision);

// At END: working histories and settings over the install copies, when the
// first install copy exists.
Status RefreshInstallCopies(SharedState& s);

// Writes a whole file unless start-up could not read it in this run.
Status GuardedCommit(SharedState& s, const std::string& path, const TextFileWriter& writer);

}  // namespace kav34
