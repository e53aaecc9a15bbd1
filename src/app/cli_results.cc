// results, payout and update: the dates and payouts of every bet type, typed
// or read from the public data set of results.
#include <algorithm>

#include "app/cli_commands.h"
#include "core/csv.h"
#include "core/text.h"
#include "entry/entry.h"
#include "update/merge.h"
#include "update/source.h"

namespace kav34 {
namespace {

// Status defaults to 1 because the refusals here are mostly failures to store or fetch data; bad
// option values also use it.
int Refuse(CliContext& c, const std::string& why, int status = 1) {
  c.err << "kav34-cli: " << why << "\n";
  return status;
}

// A payout that is not known is shown as "-".
std::string YenOrBlank(const std::optional<long long>& yen) {
  return yen ? Yen(*yen) : std::string("-");
}

}  // namespace

// results G [FROM TO] [--csv]
int CmdResults(CliContext& c, const CliArgs& args) {
  GameKind game;
  // With only G given, the range runs from 1 to kMaxDraw, which shows every stored draw.
  int from = 1, to = kMaxDraw;
  if ((args.size() != 1 && args.size() != 3) || !ParseGame(args[0], &game) ||
      (args.size() == 3 && (!ParseInt(args[1], &from) || !ParseInt(args[2], &to)))) {
    return UsageError(c, "results: expected G [FROM TO]");
  }
  const std::vector<SourceDraw> draws = StoredDataSet(c.s.Game(game), from, to);
  if (c.csv) {
    c.out << DataSetCsv(game, draws);
    return 0;
  }
  // Columns as wide as their widest figure (a typed payout may be large).
  const bool mini = game == GameKind::Numbers3;
  std::vector<std::vector<std::string>> rows = {{"抽選回", "日付", "当選番号", "ストレート",
                                                 "ボックス", "セット・ストレート",
                                                 "セット・ボックス"}};
  if (mini) rows[0].push_back("ミニ");
  rows.reserve(draws.size() + 1);
  for (const SourceDraw& d : draws) {
    // A draw without a stored date is shown as dashes in the date column.
    rows.push_back({DecimalText(d.draw), d.date.empty() ? "----------" : d.date, d.number,
                    YenOrBlank(d.straight), YenOrBlank(d.box), YenOrBlank(d.set_straight),
                    YenOrBlank(d.set_box)});
    if (mini) rows.back().push_back(YenOrBlank(d.mini));
  }
  c.out << TextTable(rows, 3);
  return 0;
}

// payout G DRAW [--date D] [--box Y] [--set-straight Y] [--set-box Y] [--mini Y]
int CmdPayout(CliContext& c, const CliArgs& args) {
  GameKind game;
  int draw = 0;
  // Options come as option/value pairs after G DRAW, so an odd argument count means some option
  // has no value.
  if (args.size() < 2 || args.size() % 2 != 0 || !ParseGame(args[0], &game) ||
      !ParseInt(args[1], &draw)) {
    return UsageError(c,
                      "payout: expected G DRAW [--date YYYY-MM-DD] [--box YEN] "
                      "[--set-straight YEN] [--set-box YEN] [--mini YEN]");
  }
  DrawDetails typed;
  // Maps each payout option to a pointer to its int field in DrawDetails, so one loop parses all
  // four options.
  const struct {
    const char* option;
    int DrawDetails::*field;
  } payouts[] = {{"--box", &DrawDetails::box},
                 {"--set-straight", &DrawDetails::set_straight},
                 {"--set-box", &DrawDetails::set_box},
                 {"--mini", &DrawDetails::mini}};
  bool given = false;
  // k is always an option and k+1 its value; the even argument count guarantees k+1 is in range.
  for (size_t k = 2; k < args.size(); k += 2) {
    const std::string& option = args[k];
    const std::string& value = args[k + 1];
    given = true;
    if (option == "--date") {
      // ParseIsoDate yields 0 for text that is not a date.
      if ((typed.date = ParseIsoDate(value)) == 0) {
        return Refuse(c, "日付は YYYY-MM-DD です: " + value);
      }
      continue;
    }
    auto it = std::find_if(std::begin(payouts), std::end(payouts),
                           [&](const auto& p) { return option == p.option; });
    if (it == std::end(payouts)) return UsageError(c, "payout: unknown option '" + option + "'");
    // it->option + 2 drops the leading dashes from the message, so "--set-box" is shown as
    // "set-box".
    if (value.empty() || !ParseTypedYen(value, &(typed.*(it->field)))) {
      return Refuse(c, std::string(it->option + 2) + " の配当は円の数字です: " + value);
    }
  }
  if (!given)
    return UsageError(c,
                      "payout: give at least one of --date --box --set-straight "
                      "--set-box --mini");
  if (Status stored = StoreDrawDetails(c.s, game, draw, typed); !stored.ok()) {
    return Refuse(c, stored.message());
  }
  // Echoes the stored draw as a one-draw range: "payout 4 6000 --box 100" then prints results 4
  // 6000 6000.
  CliArgs shown = {args[0], args[1], args[1]};
  return CmdResults(c, shown);
}

// update [G] [--source URL|FILE]
int CmdUpdate(CliContext& c, const CliArgs& args) {
  std::vector<GameKind> games = {GameKind::Numbers3, GameKind::Numbers4};
  std::string source;
  CliArgs rest = args;
  // --source is recognised only as the last two arguments.
  if (rest.size() >= 2 && rest[rest.size() - 2] == "--source") {
    source = rest.back();
    rest.resize(rest.size() - 2);
  }
  GameKind game;
  if (rest.size() > 1 || (rest.size() == 1 && !ParseGame(rest[0], &game))) {
    return UsageError(c, "update: expected [G] [--source URL|FILE]");
  }
  if (rest.size() == 1) games = {game};
  if (!source.empty() && games.size() != 1) {
    return UsageError(c, "update: --source names one game's data (give G)");
  }
  // Any game that fails sets status to 1, but the loop still goes on to the next game.
  int status = 0;
  for (GameKind g : games) {
    UpdateSource from = ConfiguredSource(c.s.Folder, g);
    if (!source.empty()) from.where = source;
    c.out << GameName(g) << ": " << from.where << "\n";
    const FetchedDataSet fetched =
        FetchDataSet(g, from, c.s.Game(g).Count, LacksFigures(c.s.Game(g)));
    if (!fetched.status.ok()) {
      status = Refuse(c, fetched.status.message());
      continue;
    }
    if (fetched.up_to_date) {
      c.out << "  最新です (第" << fetched.latest << "回まで登録済み)\n";
      continue;
    }
    // The count is read before the merge so that the new draws are count+1 through the new Count:
    // 6000 before and 6003 after gives 6001-6003.
    const int count = c.s.Game(g).Count;
    const MergeOutcome merged = ApplyDataSet(c.s, g, fetched.draws, SystemClock().Now());
    // A refused merge writes nothing, so the next game is tried without changes to this one.
    if (!merged.refused.ok()) {
      status = Refuse(c, merged.refused.message() + " (何も書き込みません)");
      continue;
    }
    if (!merged.saved.ok()) {
      status = Refuse(c, merged.saved.message());
      continue;
    }
    c.out << "  追加 " << merged.added << " 回";
    if (merged.added > 0) c.out << " (第" << count + 1 << "回-第" << c.s.Game(g).Count << "回)";
    c.out << ", 日付・配当を補った回 " << merged.filled << "\n";
    if (!merged.conflicts.empty()) {
      c.out << "  元データと食い違う " << merged.conflicts.size() << " 件 (保存した値のまま):\n";
      for (const std::string& line : merged.conflicts) c.out << "    " << line << "\n";
    }
    if (!merged.untrusted.empty()) {
      c.out << "  元データの誤りとして使わない行 " << merged.untrusted.size() << " 件:\n";
      for (const std::string& line : merged.untrusted) c.out << "    " << line << "\n";
    }
    if (merged.held_back != 0) {
      // Tonight's draw is not stored: a script must not take this for done.
      status = Refuse(c, "第" + std::to_string(merged.held_back) +
                             "回から先は登録しません (元データの行に誤り。入力で登録できます)");
    }
    // Only draws added by this merge are checked against the ledger; an unreadable ledger turns
    // the status to 1.
    std::vector<int> added;
    for (int d = count + 1; d <= c.s.Game(g).Count; ++d) added.push_back(d);
    if (CheckLedger(c, g, added) != 0) status = 1;
  }
  return status;
}

}  // namespace kav34
