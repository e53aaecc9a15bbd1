/*
 * Front end of the command-line tool. It reads the global options before the command, then checks
 * the command against kCommands. Writing commands get the data-folder lock, while reading commands
 * release it once start-up has loaded the state. It then strips --csv for table commands and
 * dispatches. It also holds helpers shared by the commands: integer and seed parsing, printing or
 * writing output to a file, and text tables aligned for full-width characters.
 */
#include "app/cli.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/cli_commands.h"
#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/paths.h"
#include "core/startup.h"

namespace kav34 {
namespace {

// Printed for --help and after every usage error.
constexpr const char kUsage[] =
    "usage: kav34-cli [--root DIR] COMMAND\n"
    "G is the game, 3 or 4. Commands:\n"
    "  info [--screen WxH]                  the state held in memory after start-up\n"
    "  payouts G                            every draw with its payout\n"
    "  appearance G R                       digit counts of the last R (10 50 100 500 1000) draws\n"
    "  digitcount G START                   draws from START grouped by leading digit\n"
    "  pairs G START upper|middle|lower     two-digit counts from draw START\n"
    "  predict G FROM TO [--seed N]         five proposed numbers from draws FROM-TO\n"
    "  search G PATTERN [--from S]          earlier draws starting with PATTERN\n"
    "  blanks G [--box] [--csv]             blank of every number (or box combination), the\n"
    "                                       gaps against the geometric law and the repeats\n"
    "  fairness G FROM TO [--csv]           chi-square tests of the digits and pairs of FROM-TO\n"
    "  crowd G [FROM TO] [--csv]            what each class of number (777, 123, recent\n"
    "                                       winners …) pays against the level around it\n"
    "  check G DRAW TYPE ROW...             bought rows (digits joined by ,) against DRAW;\n"
    "                                       TYPE straight, box, set or mini\n"
    "  add G DRAW NUMBER PAYOUT_HUNDREDS [--gap]  append a draw and save (--gap: leave\n"
    "                                       the draws before it empty)\n"
    "  correct G DRAW NUMBER PAYOUT_HUNDREDS  correct a stored draw and save\n"
    "  import G FILE [--gap]                add or correct draws from DRAW,NUMBER,PAYOUT_YEN\n"
    "                                       lines (--gap: a draw past the next one may leave\n"
    "                                       the draws before it empty), or from the --full\n"
    "                                       form, which also fills unknown dates and payouts\n"
    "  backtest G FROM TO [--seed N]        the prediction bought for every draw FROM-TO\n"
    "                                       against a random player (--csv: one line per draw)\n"
    "  strategies G FROM TO [--search N] [--numbers A,B,...] [--seed N] [--per-draw]\n"
    "                                       every common way of choosing numbers bought on\n"
    "                                       FROM-TO, judged by money against fair draws (Holm),\n"
    "                                       each from the draws before each draw only:\n"
    "                                       prediction rows 1-3 and 4-5 (random, seeded); hot\n"
    "                                       and cold: per position the digits most (least) seen\n"
    "                                       in the last N held draws (ties: seen more recently\n"
    "                                       (longer ago), then the smaller); overdue: the five\n"
    "                                       numbers, overdue_box the five box combinations, with\n"
    "                                       the longest blank (ties: the smaller); repeat: the\n"
    "                                       last five winners; follow: per position the digits\n"
    "                                       that most often followed the last draw's (ties: the\n"
    "                                       smaller); favourites: --numbers, else the ledger's\n"
    "                                       first five numbers; random: uniform digits. Bet\n"
    "                                       types: straight, box, set (and mini), overdue not as\n"
    "                                       box, overdue_box not as straight\n"
    "  export G [FILE] [--full]             the history as draw,number,payout_yen lines (--full:\n"
    "                                       with the date and every bet type's payout)\n"
    "  results G [FROM TO]                  every draw with its date and every payout\n"
    "  payout G DRAW [--date D] [--box Y] [--set-straight Y] [--set-box Y] [--mini Y]\n"
    "                                       the date and other payouts (yen) of a stored draw\n"
    "  update [G] [--source URL|FILE]       add the new draws and fill unknown payouts from\n"
    "                                       the public data set of results\n"
    "  ledger add G FIRST LAST NUMBER TYPE [UNITS]  a purchase of draws FIRST-LAST (UNITS 1-99,\n"
    "                                       200 yen each per draw); add, correct and import\n"
    "                                       check the purchases covering their draws\n"
    "  ledger list [G] [--csv]              the purchases with paid, won and balance\n"
    "  ledger remove ID                     forget a purchase\n"
    "  ledger export [FILE]                 the purchases as CSV\n"
    "--csv after a table command (payouts to backtest, ledger list) prints the table as CSV.\n";

int Usage(std::ostream& err, const std::string& problem) {
  err << "kav34-cli: " << problem << "\n" << kUsage;
  // Usage mistakes exit with 2; failures while running exit with 1.
  return 2;
}

using Command = int (*)(CliContext&, const CliArgs&);
// Maps each command name to its handler. "info" is absent because RunCli prints it itself.
const std::map<std::string, Command> kCommands = {
    {"payouts", CmdPayouts},       {"appearance", CmdAppearance},
    {"digitcount", CmdDigitCount}, {"pairs", CmdPairs},
    {"predict", CmdPredict},       {"search", CmdSearch},
    {"blanks", CmdBlanks},         {"fairness", CmdFairness},
    {"check", CmdCheck},           {"add", CmdAdd},
    {"correct", CmdCorrect},       {"import", CmdImport},
    {"backtest", CmdBacktest},     {"export", CmdExport},
    {"ledger", CmdLedger},         {"results", CmdResults},
    {"payout", CmdPayout},         {"update", CmdUpdate},
    {"strategies", CmdStrategies}, {"crowd", CmdCrowd},
};

// The commands that print a table: they take --csv.
bool PrintsTable(const std::string& command, const CliArgs& rest) {
  // Ledger subcommands decide for themselves whether they print a table.
  if (command == "ledger") return LedgerPrintsTable(rest);
  return command == "payouts" || command == "appearance" || command == "digitcount" ||
         command == "pairs" || command == "predict" || command == "search" || command == "check" ||
         command == "blanks" || command == "fairness" || command == "backtest" ||
         command == "results" || command == "strategies" || command == "crowd";
}

bool ParseScreen(const std::string& text, int* w, int* h) {
  char tail = 0;
  // The trailing %c matches only if text follows the height, so "800x600" converts 2 items and
  // passes, while "800x600x" converts 3 and "800x" converts 1, and both fail.
  return std::sscanf(text.c_str(), "%dx%d%c", w, h, &tail) == 2 && *w > 0 && *h > 0;
}

void PrintInfo(const SharedState& s, int w, int h, std::ostream& out) {
  out << "data_dir: " << s.Folder.DataDir << "\n";
  out << "n3_count: " << s.Game(GameKind::Numbers3).Count << "\n";
  out << "n4_count: " << s.Game(GameKind::Numbers4).Count << "\n";
  out << "n3_ten_base: " << s.Game(GameKind::Numbers3).TenBase << "\n";
  out << "n4_ten_base: " << s.Game(GameKind::Numbers4).TenBase << "\n";
  for (int k = 1; k <= SettingsRecord::kLines; ++k) {
    out << "settings." << k << ": \"" << s.Settings.Line(k) << "\"\n";
  }
  out << "layout_offset: " << LayoutSetOffset(w, h) << "\n";
  out << "startup_message: " << s.StartupMessage << "\n";
}

}  // namespace

int UsageError(CliContext& c, const std::string& problem) { return Usage(c.err, problem); }

bool ParseGame(const std::string& text, GameKind* game) {
  if (text == "3")
    *game = GameKind::Numbers3;
  else if (text == "4")
    *game = GameKind::Numbers4;
  else
    return false;
  return true;
}

bool ParseInt(const std::string& text, int* value) {
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
  // At most nine digits keeps std::stoi within int: 999999999 is below 2^31. A lone "-" or a
  // leading "+" is refused.
  if (digits.empty() || digits.size() > 9) return false;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return false;
  }
  *value = std::stoi(text);
  return true;
}

bool TakeOptions(CliContext& c, const std::string& command, const CliArgs& args,
                 CliArgs* positional, std::optional<uint32_t>* seed) {
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--seed") {
      int value = 0;
      // A repeated --seed, a missing value or a negative value is reported here; the caller only
      // has to return.
      if (seed->has_value() || k + 1 >= args.size() || !ParseInt(args[k + 1], &value) ||
          value < 0) {
        UsageError(c, command + ": --seed takes one number of 0 or more");
        return false;
      }
      *seed = static_cast<uint32_t>(value);
      ++k;
    } else {
      // Every other argument, options included, passes on in its order.
      positional->push_back(args[k]);
    }
  }
  return true;
}

uint32_t SeedFor(const std::optional<uint32_t>& seed) {
  // Without --seed, the seed comes from the current time, so each run differs.
  return seed.value_or(ClockSeed(SystemClock().Now()));
}

LcgRandom RandomFor(const std::optional<uint32_t>& seed) {
  // The seed becomes the generator's whole state, so seeds below 2^24 all differ.
  return LcgRandom(SeedFor(seed));
}

int PrintOrWrite(CliContext& c, const std::string& command, const CliArgs& args, size_t file_at,
                 const std::string& text) {
  // `file_at` is where an optional file name would stand; without it, the text goes to standard
  // output.
  if (args.size() <= file_at) {
    c.out << text;
    return 0;
  }
  // "--csv" or another option in its place is a mistake, not a file name.
  const std::string& file = args[file_at];
  if (file.empty() || file.rfind("--", 0) == 0) {
    return UsageError(c, command + ": unexpected argument '" + file + "'");
  }
  // The target is checked before writing; a refusal from either step is printed and gives exit 1.
  Status written = CheckExportTarget(c.s, file);
  if (written.ok()) written = WriteChosenFile(*c.s.Folder.Files, file, text);
  if (!written.ok()) {
    c.err << "kav34-cli: " << written.message() << "\n";
    return 1;
  }
  return 0;
}

size_t TextWidth(const std::string& text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    // Continuation bytes have the form 10xxxxxx and add no width of their own.
    if ((ch & 0xC0) == 0x80) continue;  // a continuation byte
    // A lead byte of 0xE0 or more counts two columns, and single bytes and two-byte lead bytes
    // count one: "1桁目" measures 1 + 2 + 2 = 5.
    width += ch >= 0xE0 ? 2 : 1;        // three-byte UTF-8: CJK and full-width forms
  }
  return width;
}

std::string TextTable(const std::vector<std::vector<std::string>>& rows, size_t left_columns) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    // Widths grow to the longest row, so rows with fewer cells still line up.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], TextWidth(row[k]));
  }
  size_t line = 0;
  for (size_t w : widths) line += w + 2;
  std::string out;
  out.reserve(rows.size() * (line + 1));
  for (const auto& row : rows) {
    const size_t start = out.size();
    for (size_t k = 0; k < row.size(); ++k) {
      // Never negative, because widths[k] is the largest width of column k.
      const size_t gap = widths[k] - TextWidth(row[k]);
      if (k > 0) out.append(2, ' ');
      // Columns before `left_columns` are padded on the right (left-aligned); the rest are padded
      // on the left (right-aligned). With left_columns 1, names line up left and numbers right.
      if (k >= left_columns) out.append(gap, ' ');
      out += row[k];
      if (k < left_columns) out.append(gap, ' ');
    }
    // No blanks at the end of a line.
    while (out.size() > start && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // An empty or all-space text gives an empty view.
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed; tabs stay.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Commands that change the data folder: they hold its lock while they work.
bool Writes(const std::string& command, const CliArgs& rest) {
  if (command == "ledger") return LedgerWrites(rest);
  return command == "add" || command == "correct" || command == "import" || command == "payout" ||
         command == "update";
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliOptions& options) {
  SharedState s;
  s.Folder.Files = options.files;
  bool root_given = false;
  size_t i = 0;
  // Only options before the command are global. A --root with no value, or an empty one, falls
  // through to the unknown-option error.
  while (i < args.size() && args[i].rfind("--", 0) == 0) {
    if (args[i] == "--root" && i + 1 < args.size() && !args[i + 1].empty()) {
      s.Folder.RootDir = args[i + 1];
      root_given = true;
      i += 2;
    } else if (args[i] == "--help") {
      out << kUsage;
      return 0;
    } else {
      return Usage(err, "unknown option '" + args[i] + "'");
    }
  }
  if (i >= args.size()) return Usage(err, "no command given");
  const std::string command = args[i];
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
  // Unknown commands stop here, before the folder is looked up or locked.
  if (command != "info" && kCommands.count(command) == 0) {
    return Usage(err, "unknown command '" + command + "'");
  }
  // The screen size info uses for the layout offset when --screen is not given.
  int w = 19200, h = 15360;
  // Only info reads its arguments here; anything other than a valid --screen WxH is an error.
  for (size_t k = 0; command == "info" && k < rest.size(); ++k) {
    if (rest[k] == "--screen" && k + 1 < rest.size() && ParseScreen(rest[k + 1], &w, &h)) {
      ++k;
    } else {
      return Usage(err, "info: unexpected argument '" + rest[k] + "'");
    }
  }
  if (!root_given) {
    // Without --root the default folder is used; failing to find it stops the run with 1.
    if (Status found = DefaultRootDir(&s.Folder.RootDir); !found.ok()) {
      err << "kav34-cli: " << found.message() << "\n";
      return 1;
    }
  }
  if (Writes(command, rest)) {
    // A writer waits a moment for another to finish, then gives up with
    // the holder's name, having written nothing.
    if (Status locked = LockDataFolder(s, "kav34-cli " + command, options.lock_wait_ms);
        !locked.ok()) {
      err << "kav34-cli: " << locked.message() << "\n";
      return 1;
    }
  } else if (!LockDataFolder(s, "kav34-cli " + command, 0).ok()) {
    // Reading needs no lock; while another program holds it, this run
    // reads what is on disk and writes nothing.
    s.Folder.ReadOnly = true;
  }

  NoLauncher launcher;
  // Start-up loads the state every command reads; its errors are all printed.
  RunStartUp(s, launcher);
  for (const std::string& e : s.StartupErrors) err << "kav34-cli: " << e << "\n";
  if (command == "info") {
    PrintInfo(s, w, h, out);
    // info still prints what it loaded, but exits 1 if start-up reported errors.
    return s.StartupErrors.empty() ? 0 : 1;
  }
  // Every other command stops on any start-up error.
  if (!s.StartupErrors.empty()) return 1;
  if (!Writes(command, rest)) {
    // What a reading command needs is in memory now (and the files it may
    // still read are replaced whole by writers): the folder is free again
    // before it prints, so a reader stopped on its output (a pager) never
    // keeps a writer out.
    s.Folder.Lock.reset();
    s.Folder.ReadOnly = true;
  }
  CliContext context{s, out, err};
  if (PrintsTable(command, rest)) {
    // Removes every "--csv", so repeating it is harmless. Commands that print no table keep the
    // flag among their arguments.
    const auto flag = std::remove(rest.begin(), rest.end(), "--csv");
    context.csv = flag != rest.end();
    rest.erase(flag, rest.end());
  }
  // at() cannot throw: the command was checked against kCommands, and info has already returned.
  return kCommands.at(command)(context, rest);
}

}  // namespace kav34
