#include "app/cli_commands.h"

namespace kav34 {

int CmdAdd(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdCorrect(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

int CmdImport(CliContext& c, const CliArgs&) { return UsageError(c, "not available yet"); }

}  // namespace kav34
