#include <cmath>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "backtest/backtest.h"
#include "core/csv.h"
#include "core/text.h"
#include "judge/judge.h"
#include "ledger/ledger.h"

namespace kav34 {
namespace {

// The bet type's name in the table and its key in CSV headers, by BetType.
void PrintTable(CliContext& c, GameKind game, int from, int to, const BacktestResult& result,
                uint32_t seed) {
  c.out << "バックテスト Numbers" << Digits(game) << " 抽選 " << from << "-" << to << ": "
        << result.draws.size() << " 回購入 (検索数 " << result.search_count << ", 1 口 "
        << kRowPrice << " 円; 4・5 口目の乱数の seed " << seed << ")\n";
  for (const BetFigures& f : result.bets) {
    // The theoretical payout is marked where it entered a figure: the
    // winnings only when a win was paid so, the expectation on every draw
    // whose payout is not known.
    c.out << BetTypeCaption(f.bet) << ": " << f.rows << " 口, 当選 " << f.hits << ", 購入 "
          << Yen(f.paid) << " 円, 当選金 " << Yen(f.won) << " 円"
          << TheoreticalNote(f.theoretical_wins) << ", 回収率 "
          << FixedText(100 * f.ReturnRate(), 1) << " %\n";
    c.out << "  ランダム: 当選金の期待値 " << Yen(std::llround(f.random_won)) << " 円"
          << TheoreticalNote(f.theoretical_draws) << ", 当選の期待値 "
          << FixedText(f.random_hits, 1) << "\n";
  }
  long long paid = 0, won = 0;
  for (const BetFigures& f : result.bets) {
    paid += f.paid;
    won += f.won;
  }
  c.out << "収支: " << Yen(won - paid) << " 円\n";
  // The verdicts: money against fair draws, rows 1-3 and 4-5 apart.
  std::vector<std::vector<std::string>> rows{{"口", "券種"}};
  for (std::string& caption : JudgementCaptions()) rows.back().push_back(std::move(caption));
  std::vector<Judgement> judged;
  std::vector<BetType> bets;
  for (const BacktestVerdict& v : result.verdicts) {
    rows.push_back({StrategyCaption(v.part), BetTypeCaption(v.bet)});
    for (std::string& cell : JudgementCells(v.judgement)) rows.back().push_back(std::move(cell));
    judged.push_back(v.judgement);
    bets.push_back(v.bet);
  }
  c.out << "\n当選金 対 公平な抽選での期待値:\n" << TextTable(rows, 2);
  for (const std::string& line : JudgementNotes(judged, bets)) {
    c.out << line << "\n";
  }
  c.out << "5 口を全券種で、" << YearText(result.basket, result.judging.year_draws) << "\n";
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
  // Without --seed rows 4 and 5 differ from run to run; the seed taken is
  // printed, so that a run can be repeated.
  const uint32_t used = SeedFor(seed);
  LcgRandom random(used);
  JudgeOptions judging;
  judging.band = false;  // no chart here
  const BacktestResult result = RunBacktest(c.s.Game(game), from, to, random, judging);
  if (c.csv) {
    PrintCsv(c, result);
  } else {
    PrintTable(c, game, from, to, result, used);
  }
  return 0;
}

}  // namespace kav34
