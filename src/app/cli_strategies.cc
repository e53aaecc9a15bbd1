// strategies: every common way of choosing numbers bought on every draw of
// a range, each as every bet type it is meant for, judged by money against
// fair draws with Holm's correction over every test shown together.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "backtest/backtest.h"
#include "backtest/comparison.h"
#include "core/csv.h"
#include "core/holm.h"
#include "core/text.h"
#include "judge/judge.h"
#include "ledger/ledger.h"
#include "strategy/strategy.h"

namespace kav34 {
namespace {

std::string Fixed(double value, int decimals) { return FixedText(value, decimals); }

// Splits on commas and keeps empty pieces: "12,,34" gives {"12","","34"}, "12," gives {"12",""},
// and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    parts.push_back(
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// strategies G FROM TO [--search N] [--numbers A,B,…] [--seed N] [--csv] [--per-draw]
int CmdStrategies(CliContext& c, const CliArgs& args) {
  CliArgs positional;
  StrategyOptions options;
  uint32_t seed = 1;
  bool per_draw = false;
  bool search_given = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    int value = 0;
    // --search and --seed share one check: a value must follow and parse as a non-negative int.
    // The seed is then cast to uint32_t.
    if (a == "--search" || a == "--seed") {
      if (k + 1 >= args.size() || !ParseInt(args[k + 1], &value) || value < 0) {
        return UsageError(
            c, "strategies: " + a + " には 0 以上 2147483647 以下の数を指定してください");
      }
      if (a == "--search") {
        options.search_count = value;
        search_given = true;
      } else {
        seed = static_cast<uint32_t>(value);
      }
      ++k;
    } else if (a == "--numbers" && k + 1 < args.size()) {
      options.favourites = Split(args[++k]);
    } else if (a == "--per-draw") {
      per_draw = true;
    } else if (a.rfind("--", 0) == 0) {
      return UsageError(c, "strategies: unknown option '" + a + "'");
    } else {
      positional.push_back(a);
    }
  }
  GameKind game;
  int from = 0, to = 0;
  if (positional.size() != 3 || !ParseGame(positional[0], &game) ||
      !ParseInt(positional[1], &from) || !ParseInt(positional[2], &to)) {
    return UsageError(c,
                      "strategies: expected G FROM TO [--search N] [--numbers A,B,…] [--seed N]");
  }
  const GameData& g = c.s.Game(game);
  // An explicit --search, even 0, overrides the count saved for this game.
  if (!search_given) options.search_count = SavedSearchCount(g);
  if (from < 1 || to > g.Count || from > to) {
    return UsageError(c, "strategies: 範囲は 1 から " + DecimalText(g.Count) + " までです");
  }
  const bool favourites_given = !options.favourites.empty();
  // The favourites are the ledger's numbers when none are given; a ledger
  // that cannot be read leaves them out, and the output says why.
  std::string ledger_problem;
  // Favourites are taken from the ledger only when --numbers was not given. A read failure is
  // remembered for the note under the table and does not stop the comparison.
  if (!favourites_given) {
    Ledger ledger;
    if (const Status read = LoadLedger(c.s, &ledger); read.ok()) {
      options.favourites = FavouriteNumbers(ledger, game);
    } else {
      ledger_problem = read.message();
    }
  }
  std::string problem;
  std::vector<std::pair<Strategy, BetType>> tests =
      ComparisonTests(game, options, !favourites_given, &problem);
  if (!problem.empty()) return UsageError(c, "strategies: " + problem);
  Comparison comparison(g, from, to, options, seed, std::move(tests));
  std::string per_draw_csv = CsvRecord({"strategy", "bet", "draw", "rows", "paid", "won"});
  // With --per-draw, each purchase the comparison makes is turned into a CSV record through the
  // OnBuy callback, with its rows joined by spaces. The comparison is stepped one at a time until
  // every strategy has been walked, and the records are printed as CSV whether or not --csv was
  // given.
  if (per_draw) {
    comparison.OnBuy([&](const ComparedTest& test, int draw, std::span<const std::string> rows,
                         const DrawOdds& odds) {
      std::string joined;
      for (const std::string& r : rows) joined += (joined.empty() ? "" : " ") + r;
      per_draw_csv +=
          CsvRecord({StrategyName(test.strategy), BetTypeName(test.bet), DecimalText(draw), joined,
                     DecimalText(odds.paid), DecimalText(odds.won)});
    });
    // The rows only: every strategy walked, nothing judged.
    while (comparison.Walked() < comparison.Strategies()) comparison.Step(1);
    c.out << per_draw_csv;
    return 0;
  }
  // Steps with no limit until Step reports that the comparison is complete.
  while (!comparison.Step(std::numeric_limits<int>::max())) {
  }
  const ComparisonResult& result = comparison.Result();
  // Nothing bought in the whole range is treated as a usage error, because the search window needs
  // earlier draws.
  if (NothingBought(result)) {
    return UsageError(c, "strategies: 抽選 " + DecimalText(from) + "-" + DecimalText(to) +
                             " では何も購入できません (それより前に検索数 " +
                             DecimalText(options.search_count) + " 回の抽選が必要です)");
  }
  if (c.csv) {
    c.out << CsvRecord({"strategy", "bet", "draws", "paid", "won", "expected", "rate", "rate_low",
                        "rate_high", "p_value", "p_low", "p_resolution", "verdict", "year_mean",
                        "year_low", "year_high", "year_ahead"});
    for (const ComparedTest& t : result.tests) {
      const Judgement& j = t.judgement;
      // Nothing bought: no figure to judge, no verdict.
      const auto judged = [&j](std::string figure) { return j.Tested() ? figure : ""; };
      c.out << CsvRecord({StrategyName(t.strategy), BetTypeName(t.bet), DecimalText(j.draws),
                          DecimalText(j.paid), DecimalText(j.won), Fixed(j.expected, 0),
                          judged(Fixed(j.rate, 4)), judged(Fixed(j.rate_low, 4)),
                          judged(Fixed(j.rate_high, 4)), judged(PBoundText(j.p_value, j.p_error)),
                          judged(PBoundText(j.p_low, j.p_error)),
                          judged(PResolutionText(j.p_error)), JudgementVerdict(j),
                          judged(Fixed(j.year_mean, 0)), judged(Fixed(j.year_low, 0)),
                          judged(Fixed(j.year_high, 0)), judged(Fixed(j.year_ahead, 4))});
    }
    return 0;
  }
  // bets and judged are filled in the same order as the table rows, so JudgementNotes sees each
  // judgement with its bet type.
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"買い方", "券種"});
  for (std::string& caption : JudgementCaptions()) rows.back().push_back(std::move(caption));
  std::vector<BetType> bets;
  std::vector<Judgement> judged;
  for (const ComparedTest& t : result.tests) {
    rows.push_back({StrategyCaption(t.strategy), BetTypeCaption(t.bet)});
    for (std::string& cell : JudgementCells(t.judgement)) rows.back().push_back(std::move(cell));
    bets.push_back(t.bet);
    judged.push_back(t.judgement);
  }
  c.out << "戦略比較 " << GameName(game) << " 抽選 " << from << "-" << to << " (検索数 "
        << options.search_count << ", 1 口 " << kJudgeRowPrice << " 円, 実際の配当; 乱数の seed "
        << seed << ")\n";
  c.out << TextTable(rows, 2);
  if (!ledger_problem.empty()) {
    c.out << "お気に入り: 購入記録が読めないため比べていません (" << ledger_problem << ")\n";
  }
  for (const std::string& line : JudgementNotes(judged, bets)) {
    c.out << line << "\n";
  }
  c.out << "1 年: " << result.judging.year_draws
        << " 回、同じ買い方を続けた場合の収支 (公平な抽選)。\n";
  return 0;
}

}  // namespace kav34
