// The help text file ("WKAVHLP.TXT"): every field of it becomes one line of
// the help window's list, so a line may hold commas when it is quoted.
#pragma once

#include <string>
#include <vector>

#include "core/seqfile.h"

namespace kav34 {

// The list lines of the help file at path. A file that is missing or breaks
// off ends the list with the reason, so the window never stays blank.
std::vector<std::string> ReadHelpLines(const std::string& path);
// The same for a reader already opened on the file.
std::vector<std::string> HelpLines(TextFileReader& reader);

// `lines` with every chapter of `shipped` whose heading (a line starting
// with 【) they lack, each after a blank line: a help file written by an
// older version, or missing, still tells of what this version can do.
std::vector<std::string> WithMissingChapters(std::vector<std::string> lines,
                                             const std::vector<std::string>& shipped);

}  // namespace kav34
