// Where the fixed Windows folders of the original installation live here.
// Every folder keeps its Windows name under one root folder, so an existing
// data folder can be copied in unchanged:
//   <root>/Program Files (x86)/KAV34/kavb.gif   marker selecting the x86 variant
//   <root>/Program Files/KAV34/                 data folder
//   <root>/Program Files/KAVTMP/                install copies
//   <root>/Program Files/TEMP/KAV/              temporary folder
#pragma once

#include <string>

#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// $XDG_DATA_HOME/kav34, else ~/.local/share/kav34 with the home folder
// from $HOME or, without it, from the user's entry in the password
// database. Only absolute folders count: a root relative to the working
// folder would show another history whenever the program is started from
// elsewhere. Without any, an error for the user.
Status DefaultRootDir(std::string* root);

// Sets DataDir, ProgramFilesDir and KavTempDir: the x86 variant when its
// marker file exists, otherwise the plain one.
void ChooseDataFolder(SharedState& s);

// The mapped "C:\Program Files\TARVO\MIRELSTA.EXE".
std::string CompanionProgramPath(const SharedState& s);

// A file the user names for an export (a table, the ledger) must lie
// outside the mapped program folders (data, install copies, temporary
// files): written there it could replace a history or its install copy.
// The target is taken as the write would reach it, through symbolic links
// and "..". OK, or why not.
Status CheckExportTarget(const SharedState& s, const std::string& path);

}  // namespace kav34
