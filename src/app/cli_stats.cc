#include "app/cli_commands.h"

namespace kav34 {

int CmdAppearance(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdDigitCount(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdPairs(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdSearch(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

}  // namespace kav34
