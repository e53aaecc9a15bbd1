#include "app/cli_commands.h"

namespace kav34 {

int CmdCheck(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdPayouts(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

}  // namespace kav34
