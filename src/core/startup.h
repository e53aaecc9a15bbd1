// The start-up sequence that fills the shared state.
#pragma once

#include <string>

#include "core/services.h"
#include "core/state.h"

namespace kav34 {

// The message shown when the two games' draw counts disagree while a
// data-folder backup exists.
extern const char kEnterMissingDrawsMessage[];

// Starts the companion program when one is installed; nothing is exchanged.
void StartCompanionProgram(const SharedState& s, ProgramLauncher& launcher);

// How long a program waits for another holder of the data folder's lock
// (one that is just ending) before it gives up.
inline constexpr int kLockWaitMs = 2000;

// Chooses the data folder and takes its lock for this run (s.Folder.Lock), waiting
// up to wait_ms for another holder. Creates the data folder when missing.
Status LockDataFolder(SharedState& s, const std::string& program, int wait_ms);

// Chooses the data folder, installs the default one on a first start,
// starts the companion program, repairs missing files from the install
// copies, applies the backup rule and loads settings, layouts and both
// histories. s.Folder.RootDir must be set. Faults are collected in
// s.StartupErrors (each naming its file and line); what could be read is
// kept, and files that could not be read are never overwritten in this run.
void RunStartUp(SharedState& s, ProgramLauncher& launcher);

}  // namespace kav34
