#include <algorithm>

#include "app/cli_commands.h"
#include "core/fileops.h"
#include "core/text.h"
#include "entry/entry.h"
#include "update/merge.h"

namespace kav34 {
namespace {

// Refusals of bad input: a clear message, status 1, nothing written.
int Refuse(CliContext& c, const std::string& why) {
  c.err << "kav34-cli: " << why << "\n";
  return 1;
}

// A file that cannot be taken as it is: like a command line that can never
// be right, status 2 and nothing written.
int RefuseFile(CliContext& c, const std::string& why) {
  c.err << "kav34-cli: " << why << "\n";
  return 2;
}

// Takes a trailing --gap off: a draw past the next one may leave the draws
// before it empty.
bool TakeGap(CliArgs* args) {
  if (args->empty() || args->back() != "--gap") return false;
  args->pop_back();
  return true;
}

// Once the history is saved: the count, and the hits of the purchases covering the draws.
int Saved(CliContext& c, GameKind game, const Status& saved, const std::vector<int>& draws) {
  if (!saved.ok()) return Refuse(c, saved.message());
  c.out << "n" << Digits(game) << "_count: " << c.s.Game(game).Count << "\n";
  return CheckLedger(c, game, draws);
}

// The header of the --full form: "draw,date,…" or the data set's
// "draw_no,draw_date,…" (after a byte order mark); the plain form's is
// "draw,number,payout_yen".
bool IsFullResultsHeader(std::string_view bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.remove_prefix(3);
  return bytes.rfind("draw,date,", 0) == 0 || bytes.rfind("draw_no,", 0) == 0;
}

// add and correct: the same checks, then the entry logic. A new draw past
// the next one leaves the draws between empty, which nothing but a
// correction of each fills: add does it only with --gap (the menu asks).
int AddOrCorrect(CliContext& c, CliArgs args, bool correcting) {
  GameKind game;
  int draw = 0;
  const bool gap = !correcting && TakeGap(&args);
  if (args.size() != 4 || !ParseGame(args[0], &game)) {
    return UsageError(c, correcting ? "expected: G DRAW NUMBER PAYOUT_HUNDREDS"
                                    : "expected: G DRAW NUMBER PAYOUT_HUNDREDS [--gap]");
  }
  const std::string& number = args[2];
  const std::string& hundreds = args[3];
  if (!ParseInt(args[1], &draw)) draw = 0;
  const EntryProblems problems = CheckEntry(c.s.Game(game), draw, number, hundreds);
  if (problems.draw_range) return Refuse(c, "抽選回は 1 から 9999 です: " + args[1]);
  if (problems.number) {
    return Refuse(c, "当選番号は " + std::to_string(Digits(game)) + " 桁の数字です: " + number);
  }
  if (problems.payout) {
    return Refuse(c, "配当金は百円単位で " + std::to_string(MinPayoutChars(game)) + " から " +
                         std::to_string(kMaxPayoutChars) + " 桁の数字です: " + hundreds);
  }
  const int count = c.s.Game(game).Count;
  if (correcting && draw > count) {
    return Refuse(c,
                  "抽選回 " + args[1] + " はまだありません (最終 " + std::to_string(count) + ")");
  }
  if (!correcting && draw <= count) {
    return Refuse(c, "抽選回 " + args[1] + " は登録済みです (訂正は correct)");
  }
  if (problems.gap && !gap) {
    return Refuse(c, "抽選回 " + args[1] + " を登録すると" + EmptyDrawsText(count, draw) +
                         "が空のまま残ります (空けるときは --gap)");
  }
  return Saved(c, game, StoreDraw(c.s, game, draw, number, hundreds, SystemClock().Now(), true),
               {draw});
}

}  // namespace

int CmdAdd(CliContext& c, const CliArgs& args) { return AddOrCorrect(c, args, false); }

int CmdCorrect(CliContext& c, const CliArgs& args) { return AddOrCorrect(c, args, true); }

int CmdImport(CliContext& c, const CliArgs& given) {
  CliArgs args = given;
  GameKind game;
  const bool gap = TakeGap(&args);
  if (args.size() != 2 || !ParseGame(args[0], &game)) {
    return UsageError(c, "expected: G FILE [--gap]");
  }
  std::string bytes;
  Status read = ReadWholeFile(args[1], &bytes);
  if (!read.ok()) return RefuseFile(c, read.message());
  // The --full form (the header decides): its draws and straight payouts
  // are imported as the plain form's lines, then its dates and payouts fill
  // what is not known.
  std::vector<SourceDraw> full;
  const bool is_full = IsFullResultsHeader(bytes);
  if (is_full) {
    if (Status parsed = ParseDataSet(bytes, game, &full); !parsed.ok()) {
      return RefuseFile(c, FileName(args[1]) + " " + parsed.message());
    }
    bytes = "draw,number,payout_yen\n";
    for (const SourceDraw& d : full) {
      bytes += DecimalText(d.draw) + "," + d.number + "," +
               (d.straight ? DecimalText(*d.straight) : std::string()) + "\n";
    }
  }
  const DateTime now = SystemClock().Now();
  const ImportOutcome outcome = ImportAndStore(c.s, game, bytes, gap, now);
  if (!outcome.read.ok()) return RefuseFile(c, FileName(args[1]) + " " + outcome.read.message());
  if (!outcome.saved.ok()) return Refuse(c, outcome.saved.message());
  c.out << "added: " << outcome.added << "\ncorrected: " << outcome.corrected << "\n";
  if (outcome.unchanged > 0) c.out << "unchanged: " << outcome.unchanged << "\n";
  if (is_full) {
    const MergeOutcome merged = ApplyDataSet(c.s, game, full, now);
    if (!merged.refused.ok()) return Refuse(c, merged.refused.message());
    if (!merged.saved.ok()) return Refuse(c, merged.saved.message());
    c.out << "filled: " << merged.filled << "\n";
    // The file's lines that break the payout rules keep none of their figures.
    for (const std::string& line : merged.untrusted) c.out << "not taken: " << line << "\n";
  }
  return Saved(c, game, outcome.saved, outcome.changed);
}

int CmdExport(CliContext& c, const CliArgs& given) {
  GameKind game;
  CliArgs args = given;
  const auto full = std::find(args.begin(), args.end(), "--full");
  const bool is_full = full != args.end();
  if (is_full) args.erase(full);
  if (args.empty() || args.size() > 2 || !ParseGame(args[0], &game)) {
    return UsageError(c, "export: expected G [FILE] [--full]");
  }
  const GameData& g = c.s.Game(game);
  return PrintOrWrite(c, "export", args, 1,
                      is_full ? DataSetCsv(game, StoredDataSet(g, 1, g.Count)) : ExportDraws(g));
}

}  // namespace kav34
