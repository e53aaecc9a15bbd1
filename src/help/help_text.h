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

}  // namespace kav34
