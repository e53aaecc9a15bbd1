// The commands of kav34-cli, one function each, grouped in files by module
// (cli_entry.cc, cli_predict.cc, cli_check.cc, cli_stats.cc, cli_analysis.cc,
// cli_backtest.cc, cli_ledger.cc, cli_results.cc).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/services.h"
#include "core/state.h"

namespace kav34 {

struct CliContext {
  SharedState& s;
  std::ostream& out;
  std::ostream& err;
  // --csv: a table command prints its table as CSV records under a header
  // record instead of the lines of its window.
  bool csv = false;
};

using CliArgs = std::vector<std::string>;

// Prints the problem and the usage to stderr; returns 2.
int UsageError(CliContext& c, const std::string& problem);
// "3" or "4".
bool ParseGame(const std::string& text, GameKind* game);
// A whole decimal number (optional minus sign), nothing else.
bool ParseInt(const std::string& text, int* value);
// `text` on stdout, or written atomically to the file args[file_at] when
// it is given; a refusal says why with status 1 (2 for an option given as
// the file name).
int PrintOrWrite(CliContext& c, const std::string& command, const CliArgs& args, size_t file_at,
                 const std::string& text);

// The columns a text takes in a terminal: two for a wide (Japanese) character.
size_t TextWidth(const std::string& text);
// Rows as lines of columns as wide as their widest text, two blanks apart:
// the first `left_columns` columns left-aligned, the others right-aligned.
std::string TextTable(const std::vector<std::vector<std::string>>& rows, size_t left_columns);

// The text without the blanks that pad it for its window.
std::string_view TrimBlanks(std::string_view text);

// Splits off `--seed N` (at most once, N >= 0); the other arguments go to
// `positional` in order. On a bad option prints the problem with the usage
// and returns false.
bool TakeOptions(CliContext& c, const std::string& command, const CliArgs& args,
                 CliArgs* positional, std::optional<uint32_t>* seed);
// The random source of a command: the seed given, else the clock.
LcgRandom RandomFor(const std::optional<uint32_t>& seed);
// The seed given, else one from the clock.
uint32_t SeedFor(const std::optional<uint32_t>& seed);

int CmdPayouts(CliContext& c, const CliArgs& args);
int CmdAppearance(CliContext& c, const CliArgs& args);
int CmdDigitCount(CliContext& c, const CliArgs& args);
int CmdPairs(CliContext& c, const CliArgs& args);
int CmdPredict(CliContext& c, const CliArgs& args);
int CmdSearch(CliContext& c, const CliArgs& args);
int CmdBlanks(CliContext& c, const CliArgs& args);
int CmdFairness(CliContext& c, const CliArgs& args);
int CmdCrowd(CliContext& c, const CliArgs& args);
int CmdCheck(CliContext& c, const CliArgs& args);
int CmdAdd(CliContext& c, const CliArgs& args);
int CmdCorrect(CliContext& c, const CliArgs& args);
int CmdImport(CliContext& c, const CliArgs& args);
int CmdBacktest(CliContext& c, const CliArgs& args);
int CmdExport(CliContext& c, const CliArgs& args);
int CmdLedger(CliContext& c, const CliArgs& args);
int CmdResults(CliContext& c, const CliArgs& args);
int CmdPayout(CliContext& c, const CliArgs& args);
int CmdUpdate(CliContext& c, const CliArgs& args);
int CmdStrategies(CliContext& c, const CliArgs& args);

// ledger add and remove change the data folder; ledger list prints a table.
bool LedgerWrites(const CliArgs& args);
bool LedgerPrintsTable(const CliArgs& args);
// Prints the hits of the purchases covering the draws just added or
// corrected. 1 when the ledger could not be read (the draws are saved).
int CheckLedger(CliContext& c, GameKind game, const std::vector<int>& draws);

}  // namespace kav34
