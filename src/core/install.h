// First start: the default data folder with the real results of both games.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// Every file name of the program, in the data folder (with its backups)
// and among the install copies.
inline constexpr const char* kProgramFileNames[] = {
    "WKAVPW.DAT",    "WKAVAD3.DAT",   "WKAVAD4.DAT",   "WKAVD3.DAT",  "WKAVD4.DAT", "WKAV3FILm.DAT",
    "WKAV3FILt.DAT", "WKAV4FILm.DAT", "WKAV4FILt.DAT", "WKAVHLP.TXT", "WKAVPW.kav", "WKAVAD3.kav",
    "WKAVAD4.kav",   "WKAVD3.kav",    "WKAVD4.kav",    "WKAVP3.DAT",  "WKAVP4.DAT"};
// The mark of a first install under way: written before its first file,
// removed after its last.
inline constexpr char kInstallMark[] = "kav34.install";
// Files the program writes in the data folder later and no install holds:
// the purchase ledger (kLedgerFile of ledger/ledger.h) and the install mark.
inline constexpr const char* kWrittenLaterFileNames[] = {"WKAVLEDG.DAT", kInstallMark};

// True when the data folder does not exist, holds none of the program's
// files, or holds the files of a first install that was cut off.
bool NeedsFirstInstall(const SharedState& s);

// Writes the default file set into DataDir (settings, both layouts, both
// histories with their payout files, the four prediction record files, the
// help text) and the
// install copies under KAVTMP. Never replaces a file that already exists,
// so an install cut off at any point is completed by the next start (the
// mark tells it; every file is written whole or not at all).
Status InstallDefaultDataFolder(SharedState& s);

// Reads a results table (UTF-8, a header line, then one draw a line in
// draw order) into (number, payout) pairs; entry k-1 is draw k. The header
// decides the form: "draw,number,payout_yen", or the shipped results
// "draw,date,number,straight,box,set_straight,set_box[,mini]", whose date
// and other payouts go to `details` when given (entry k is draw k, as in
// GameData::Details; empty fields are unknown).
Status ParseResultsTable(std::string_view csv, int digits,
                         std::vector<std::pair<std::string, std::string>>* draws,
                         std::vector<DrawDetails>* details = nullptr);

// The real results shipped with the program (draws 1 to 7054), parsed
// once: entry k-1 is draw k.
using ResultList = std::vector<std::pair<std::string, std::string>>;
const ResultList& DefaultResults(GameKind game);
// Their dates and other payouts: entry k is draw k.
const std::vector<DrawDetails>& DefaultDetails(GameKind game);

// The lines of the help text shipped with this program (one list line each).
const std::vector<std::string>& ShippedHelpLines();

// The default settings record for histories of n3 and n4 draws.
SettingsRecord DefaultSettings(int n3_count, int n4_count);

// Default window places of one game's layout file.
void DefaultLayout(GameKind game, LayoutTable* top, LayoutTable* left);

// The default version text.
extern const char kDefaultVersionText[];

}  // namespace kav34
