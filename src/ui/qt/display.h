// Whether Qt can open its windows here. Qt ends the process with an abort
// when its platform cannot connect; the program asks first and says why.
#pragma once

#include <string>

namespace kav34::qt {

// Empty when a display is usable (or the user chose a Qt platform with
// QT_QPA_PLATFORM or -platform); otherwise what is missing, in one line.
std::string MissingDisplay(int argc, char** argv);

}  // namespace kav34::qt
