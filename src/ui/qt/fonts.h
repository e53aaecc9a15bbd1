// The program draws every text in the IPA Gothic fonts. Before Qt starts,
// fontconfig is given a configuration of the program's own that holds only
// those (kav34-fonts.conf beside the program, or share/kav34/fonts.conf of
// an installation), so start-up does not read every font configuration of
// the system.
#pragma once

#include <string>

namespace kav34::qt {

// The private configuration to use for the program at `exe_path`: an
// absolute path, or "" when the user chose a configuration (FONTCONFIG_FILE
// or FONTCONFIG_PATH) or when the configuration or its font folder is
// missing; the system configuration serves then.
std::string PrivateFontConfig(const std::string& exe_path);

// Loads the private configuration, if there is one, and makes it
// fontconfig's current one (which Qt then uses as it is). Nothing is set in
// the environment: programs started from this one read their usual fonts.
void UsePrivateFontConfig();

}  // namespace kav34::qt
