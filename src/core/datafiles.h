// The data folder's files: draw histories, the settings file, the window
// layouts, the backup rule and the install copies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/seqfile.h"
#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// Reads a history file into arrays indexed by draw (entry 0 unused): one
// record per draw, at most kMaxDraw of them. On failure what was read
// before the faulty line stays.
Status ReadHistoryFile(const std::string& path, DrawColumn* numbers, DrawColumn* payouts,
                       int* records);
// An ASCII file (as the program writes them) is read in one pass; any
// other through the general reader, with the same results and errors.
Status ReadHistoryBytes(std::string_view bytes, const std::string& name, DrawColumn* numbers,
                        DrawColumn* payouts, int* records);
// The general reader: decodes code page 932 and reads record by record.
Status ReadHistoryWithReader(std::string_view bytes, const std::string& name, DrawColumn* numbers,
                             DrawColumn* payouts, int* records);
// Reads the game's working history into its arrays and count. Returns the
// number of records read (also on failure: what was read stays).
Status LoadDrawHistory(SharedState& s, GameKind game, int* records);
// Writes draws 1 to the game's count to the working history.
Status SaveDrawHistory(SharedState& s, GameKind game);

// A game's payout file (DetailsFile): line k holds draw k's date
// ("1994-10-07"), its winning number and its box, set-straight, set-box and
// (Numbers3) mini payouts in yen, every field quoted; an empty field is not
// known. Entry k of `details` is draw k (entry 0 unused). A faulty line
// refuses the whole file with its line number. An ASCII file is read in
// one pass over views of its lines, any other through the general reader,
// with the same results and errors.
Status ReadDetailsBytes(std::string_view bytes, const std::string& name, GameKind game,
                        std::vector<DrawDetails>* details);
// The general reader: decodes code page 932 and reads record by record.
Status ReadDetailsWithReader(std::string_view bytes, const std::string& name, GameKind game,
                             std::vector<DrawDetails>* details);
TextFileWriter DetailsWriter(GameKind game, const std::vector<DrawDetails>& details);
// Reads the game's payout file into Details: a missing file leaves every
// figure unknown (ok); an unreadable one too, and is never overwritten.
Status LoadDrawDetails(SharedState& s, GameKind game);
// Writes the game's Details. Histories are written after their payout
// file: a line the history does not match yet is never taken for its draw
// (DetailsOf compares the numbers), so a crash between the two writes
// loses nothing already stored.
Status SaveDrawDetails(SharedState& s, GameKind game);

// The 20 lines of a settings file ("WKAVPW.DAT" or a backup of it).
Status ReadSettingsFile(const std::string& path, SettingsRecord* record);
// The record in the file's form, line for line.
TextFileWriter SettingsWriter(const SettingsRecord& record);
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

// The data-folder backup rule of start-up, decided on the draws actually
// in the files: the working histories and the backups "WKAVD3.kav" and
// "WKAVD4.kav" (a count of -1 for a backup that could not be read).
struct HistoryCounts {
  int numbers3 = 0;
  int numbers4 = 0;
};
struct BackupPlan {
  bool counts_differ = false;  // the games disagree: remind, copy nothing
  bool restore3 = false;       // the backup holds more Numbers3 draws
  bool restore4 = false;
};
BackupPlan DecideBackup(const HistoryCounts& working, const HistoryCounts& backup);
// Applies the rule once both working histories are loaded (their counts set):
// a game whose backup holds more draws gets the backup copied over its
// working file and loaded in its place; when both do, the settings backup
// is copied too. Run only when the backup settings "WKAVPW.kav" were read
// and their line 7 is not empty.
Status DataFolderBackupRule(SharedState& s, BackupPlan* plan);

// At END: working histories and settings over the install copies, when the
// first install copy exists.
Status RefreshInstallCopies(SharedState& s);

// The data folder's write rule: writes a whole file through the folder's file
// system unless another program holds the folder or start-up could not
// read that file in this run.
Status GuardedCommit(DataFolder& folder, const std::string& path, const TextFileWriter& writer);

}  // namespace kav34
