#include "app/cli_commands.h"

namespace kav34 {

int CmdPredict(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

}  // namespace kav34
