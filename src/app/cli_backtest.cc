#include <cmath>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "backtest/backtest.h"
#include "core/csv.h"
#include "core/text.h"
#include "ledger/ledger.h"

namespace kav34 {
namespace {

// The bet type's name in the table and its key in CSV headers, by BetType.
void PrintTable(CliContext& c, GameKind game, int from, int to, const BacktestResult& result) {
  c.out << "バックテスト Numbers" << Digits(game) << " 抽選 " << from << "-" << to << ": "
        << result.draws.size() << " 回購入 (検索数 " << result.search_count << ", 1 口 "
        << kRowPrice << " 円)\n";
  for (const BetFigures& f : result.bets) {
    c.out << BetTypeCaption(f.bet) << TheoreticalNote(f.theoretical_draws) << ": " << f.rows
          << " 口, 当選 " << f.hits << ", 購入 " << Yen(f.paid) << " 円, 当選金 " << Yen(f.won)
          << " 円, 回収率 " << FixedText(100 * f.ReturnRate(), 1) << " %\n";
    c.out << "  ランダム: 当選金の期待値 " << Yen(std::llround(f.random_won))
          << " 円, 当選の期待値 " << FixedText(f.random_hits, 1) << ", 当選の 95 % 区間 "
          << f.random_hits_low << "-" << f.random_hits_high << " → "
          << (f.WithinRandom() ? "区間内" : "区間外") << "\n";
  }
  long long paid = 0, won = 0;
  for (const BetFigures& f : result.bets) {
    paid += f.paid;
    won += f.won;
  }
  c.out << "収支: " << Yen(won - paid) << " 円\n";
}

void PrintCsv(CliContext& c, const BacktestResult& result) {
  std::vector<std::string> header = {"draw", "rows"};
  for (const BetFigures& f : result.bets)
    header.push_back(BetTypeName(f.bet) + std::string("_hits"));
  for (const char* field : {"paid", "won", "balance"}) header.push_back(field);
  c.out << CsvRecord(header);
  for (const BacktestDraw& line : result.draws) {
    std::string rows;
    for (const std::string& row : line.rows) rows += (rows.empty() ? "" : " ") + row;
    std::vector<std::string> fields = {DecimalText(line.draw), rows};
    for (const BetFigures& f : result.bets) {
      fields.push_back(DecimalText(line.hits[static_cast<size_t>(f.bet)]));
    }
    for (long long yen : {line.paid, line.won, line.balance}) fields.push_back(DecimalText(yen));
    c.out << CsvRecord(fields);
  }
}

}  // namespace

// backtest G FROM TO [--seed N] [--csv]
int CmdBacktest(CliContext& c, const CliArgs& args) {
  CliArgs positional;
  std::optional<uint32_t> seed;
  if (!TakeOptions(c, "backtest", args, &positional, &seed)) return 2;
  GameKind game;
  int from = 0, to = 0;
  if (positional.size() != 3 || !ParseGame(positional[0], &game) ||
      !ParseInt(positional[1], &from) || !ParseInt(positional[2], &to)) {
    return UsageError(c, "backtest: expected G FROM TO [--seed N]");
  }
  if (const std::string problem = BacktestRangeProblem(c.s.Game(game), from, to);
      !problem.empty()) {
    return UsageError(c, "backtest: " + problem);
  }
  LcgRandom random = RandomFor(seed);
  const BacktestResult result = RunBacktest(c.s.Game(game), from, to, random);
  if (c.csv) {
    PrintCsv(c, result);
  } else {
    PrintTable(c, game, from, to, result);
  }
  return 0;
}

}  // namespace kav34
