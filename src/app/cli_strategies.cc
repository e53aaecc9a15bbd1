// strategies: every common way of choosing numbers bought on every draw of
// a range, each as every bet type it is meant for, judged by money against
// fair draws with Holm's correction over every test shown together.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "backtest/backtest.h"
#include "core/csv.h"
#include "core/holm.h"
#include "core/text.h"
#include "judge/judge.h"
#include "ledger/ledger.h"
#include "strategy/strategy.h"

namespace kav34 {
namespace {

std::string Fixed(double value, int decimals) { return FixedText(value, decimals); }

std::string Percent(double rate) { return Fixed(rate * 100, 1) + " %"; }

// Up to five numbers of the game's purchases in the ledger, for the
// favourites when none are given.
std::vector<std::string> LedgerNumbers(CliContext& c, GameKind game) {
  std::vector<std::string> numbers;
  Ledger ledger;
  if (!LoadLedger(c.s, &ledger).ok()) return numbers;
  for (const Purchase& p : ledger.purchases) {
    if (p.game != game || numbers.size() == 5) continue;
    if (std::find(numbers.begin(), numbers.end(), p.number) == numbers.end()) {
      numbers.push_back(p.number);
    }
  }
  return numbers;
}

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

struct Tested {
  Strategy strategy;
  BetType bet;
  Judgement j;
};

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
    if ((a == "--search" || a == "--seed") && k + 1 < args.size() &&
        ParseInt(args[k + 1], &value) && value >= 0) {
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
  if (!search_given) options.search_count = SavedSearchCount(g);
  if (from < 1 || to > g.Count || from > to) {
    return UsageError(c, "strategies: 範囲は 1 から " + DecimalText(g.Count) + " までです");
  }
  const bool favourites_given = !options.favourites.empty();
  if (!favourites_given) options.favourites = LedgerNumbers(c, game);

  // The family of tests: every strategy that can run, as every bet type it
  // is meant for. The smallest edge each could show is taken at Holm's
  // strictest level, the family's 5 % over its size.
  std::vector<std::pair<Strategy, BetType>> family;
  for (Strategy strategy : kStrategies) {
    if (!StrategyOptionsProblem(game, strategy, options).empty()) {
      if (strategy == Strategy::kFavourites && !favourites_given) continue;  // none to buy
      return UsageError(c, std::string("strategies: ") + StrategyName(strategy) + ": " +
                               StrategyOptionsProblem(game, strategy, options));
    }
    for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
      if (MeantFor(game, strategy, bet)) family.emplace_back(strategy, bet);
    }
  }
  JudgeOptions judging;
  judging.seed = seed;
  judging.test_level = 0.05 / static_cast<double>(family.size());
  std::vector<Tested> tested;
  std::string per_draw_csv = CsvRecord({"strategy", "bet", "draw", "rows", "paid", "won"});
  for (const auto& [strategy, bet] : family) {
    JudgeBook book(game);
    // Every strategy and bet type draws its random rows from the same seed.
    LcgRandom random(seed);
    WalkStrategy(strategy, g, from, to, options, random,
                 [&, strategy = strategy, bet = bet](int draw, std::span<const std::string> rows) {
                   const DrawOdds odds = OddsOfDraw(g, draw, bet, rows);
                   book.Add(odds);
                   if (!per_draw) return;
                   std::string joined;
                   for (const std::string& r : rows) joined += (joined.empty() ? "" : " ") + r;
                   per_draw_csv +=
                       CsvRecord({StrategyName(strategy), BetTypeName(bet), DecimalText(draw),
                                  joined, DecimalText(odds.paid), DecimalText(odds.won)});
                 });
    tested.push_back({strategy, bet, Judge(book, judging)});
  }
  if (per_draw) {
    c.out << per_draw_csv;
    return 0;
  }
  std::vector<double> p;
  for (const Tested& t : tested) p.push_back(t.j.p_value);
  const std::vector<bool> flagged = Holm(p, 0.05);

  std::vector<std::vector<std::string>> rows;
  if (c.csv) {
    c.out << CsvRecord({"strategy", "bet", "draws", "paid", "won", "expected", "rate", "rate_low",
                        "rate_high", "p_value", "p_method", "verdict", "year_mean", "year_low",
                        "year_high", "year_ahead"});
  } else {
    rows.push_back({"買い方", "券種", "購入額", "当選金", "期待値", "回収率", "偶然の 95 % 範囲",
                    "p 値", "判定", "1 年の平均", "1 年の 95 % 範囲", "勝ち越し"});
  }
  int flagged_count = 0;
  for (size_t k = 0; k < tested.size(); ++k) {
    const Tested& t = tested[k];
    const Judgement& j = t.j;
    flagged_count += flagged[k];
    if (c.csv) {
      c.out << CsvRecord({StrategyName(t.strategy), BetTypeName(t.bet), DecimalText(j.draws),
                          DecimalText(j.paid), DecimalText(j.won), Fixed(j.expected, 0),
                          Fixed(j.rate, 4), Fixed(j.rate_low, 4), Fixed(j.rate_high, 4),
                          PValueText(j.p_value), j.exact ? "exact" : "simulated",
                          VerdictWords(flagged[k]), Fixed(j.year_mean, 0), Fixed(j.year_low, 0),
                          Fixed(j.year_high, 0), Fixed(j.year_ahead, 4)});
      continue;
    }
    rows.push_back({StrategyCaption(t.strategy), BetTypeCaption(t.bet), Yen(j.paid), Yen(j.won),
                    Yen(std::llround(j.expected)), Percent(j.rate),
                    Percent(j.rate_low) + " - " + Percent(j.rate_high), PValueText(j.p_value),
                    VerdictWords(flagged[k]), Yen(std::llround(j.year_mean)),
                    Yen(std::llround(j.year_low)) + " - " + Yen(std::llround(j.year_high)),
                    Percent(j.year_ahead)});
  }
  if (c.csv) return 0;
  bool simulated = false;
  for (const Tested& t : tested) simulated = simulated || !t.j.exact;
  c.out << "戦略比較 " << GameName(game) << " 抽選 " << from << "-" << to << " (検索数 "
        << options.search_count << ", 1 口 " << kJudgeRowPrice << " 円, 実際の配当; 乱数の seed "
        << seed << ")\n";
  c.out << TextTable(rows, 2);
  c.out << "判定: " << HolmText(tested.size(), 0.05) << "。"
        << (flagged_count == 0 ? "どの買い方も偶然の範囲です。"
                               : DecimalText(flagged_count) + " 件が偶然では説明しにくい結果です。")
        << "\n";
  c.out << "p 値: 公平な抽選で当選金が実際以上になる確率 ("
        << (simulated ? "シミュレーション " + DecimalText(judging.replicates) + " 回, seed " +
                            DecimalText(judging.seed)
                      : std::string("厳密計算"))
        << ")。\n";
  // What the history cannot rule out: the smallest edge each bet type's test would see.
  for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
    for (const Tested& t : tested) {
      if (t.bet != bet || t.strategy != Strategy::kRandom) continue;
      c.out << "この履歴で見分けられる差 (" << BetTypeCaption(bet) << "): 期待値の "
            << Fixed(t.j.detectable, 2)
            << " 倍以上の当選金。それより小さい優位は、あってもこの履歴では否定も肯定もできません。"
               "\n";
    }
  }
  c.out << "1 年: 245 回、同じ買い方を続けた場合の収支 (公平な抽選)。\n";
  return 0;
}

}  // namespace kav34
