#include "backtest/backtest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backtest/hit_interval.h"
#include "core/text.h"
#include "predict/prediction.h"

namespace kav34 {
namespace {

// The saved count is used as the window uses it; its bar stops at 1000.
constexpr int kDefaultSearchCount = 10;
constexpr int kMaxSearchCount = 1000;

long long Pow10(int digits) {
  long long n = 1;
  for (int k = 0; k < digits; ++k) n *= 10;
  return n;
}

// One uniform random row of the bet type against the draw: the chance it
// wins, what it pays on average and the average of the payout's square.
struct RandomRow {
  double win = 0;
  double payout = 0;
  double square = 0;

  double Variance() const { return square - payout * payout; }
};

// `in_order` and `other` are what the winning number itself and its other
// orders pay (the same but for set).
RandomRow RandomRowAgainst(GameKind game, BetType bet, std::string_view winning, double in_order,
                           double other) {
  const double numbers = static_cast<double>(Pow10(Digits(game)));
  switch (bet) {
    case BetType::Straight:
      return {1 / numbers, in_order / numbers, in_order * in_order / numbers};
    case BetType::Box:
    case BetType::Set: {
      if (!Sellable(BetType::Box, winning)) return {};
      // The numbers of one repeated digit are not for sale. Of the winning
      // number's orders, the number itself pays the in-order payout (set).
      const double pool = numbers - 10;
      const int orders = DigitOrders(winning);
      return {orders / pool, (in_order + (orders - 1) * other) / pool,
              (in_order * in_order + (orders - 1) * other * other) / pool};
    }
    case BetType::Mini:
      return {1 / 100.0, in_order / 100, in_order * in_order / 100};
  }
  return {};
}

}  // namespace

int SavedSearchCount(const GameData& g) {
  const int saved = NumericValue(g.SearchCountText);
  return saved <= 0 ? kDefaultSearchCount : std::min(saved, kMaxSearchCount);
}

std::string BacktestRangeProblem(const GameData& g, int from, int to) {
  const int count = g.Count;
  if (from < 1 || to > count) {
    return "範囲は 1 から " + DecimalText(count) + " (抽選回数) までです";
  }
  if (from > to)
    return "範囲の始め " + DecimalText(from) + " が終わり " + DecimalText(to) + " より後です";
  const int search_count = SavedSearchCount(g);
  if (from - 1 < search_count) {
    return "抽選回 " + DecimalText(from) + " より前の抽選が検索数 " + DecimalText(search_count) +
           " に足りません (始めは " + DecimalText(search_count + 1) + " 以上)";
  }
  return "";
}

Backtest::Backtest(const GameData& g, int from, int to, RandomSource& random)
    : g_(g), from_(from), to_(to), next_(from), random_(random), seen_(g.Kind) {
  const GameKind game = g.Kind;
  result_.search_count = SavedSearchCount(g);
  for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
    if (!HasBetType(game, bet)) continue;
    BetFigures figures;
    figures.bet = bet;
    result_.bets.push_back(figures);
  }
  // Room for every draw of the range at once: a result of thousands of
  // draws is not moved over and over as it grows.
  result_.draws.reserve(static_cast<size_t>(std::max(0, to - from + 1)));
  random_rows_.resize(result_.bets.size());
  seen_.Numbers = g.Numbers;
}

bool Backtest::Step(int draws) {
  if (Done()) return true;
  for (int k = 0; k < draws && next_ <= to_; ++k) RunDraw(next_++);
  if (Done()) Finish();
  return Done();
}

bool Backtest::Done() const { return next_ > to_; }
int Backtest::From() const { return from_; }
int Backtest::To() const { return to_; }
int Backtest::Next() const { return next_; }
const BacktestResult& Backtest::Result() const { return result_; }

void Backtest::RunDraw(int draw) {
  const GameKind game = g_.Kind;
  const std::string_view winning = g_.Numbers[static_cast<size_t>(draw)];
  if (winning.empty()) return;  // a skipped draw is not bought
  seen_.Count = draw - 1;
  const PredictionRows prediction =
      ComputePrediction(seen_, std::max(1, draw - result_.search_count), draw - 1, random_);
  const bool valid = IsDigitText(winning, Digits(game));

  BacktestDraw line;
  line.draw = draw;
  line.rows = prediction.rows;
  for (size_t b = 0; b < result_.bets.size(); ++b) {
    BetFigures& figures = result_.bets[b];
    const BetType bet = figures.bet;
    // What the winning number itself and its other orders pay on this draw.
    const RowPayout in_order = WinningPayout(g_, draw, bet, true);
    const RowPayout other = WinningPayout(g_, draw, bet, false);
    int bought = 0;
    for (const std::string& row : prediction.rows) {
      if (!Sellable(bet, row)) continue;
      ++bought;
      if (!valid || JudgeNumber(game, bet, winning, row) == HitKind::None) continue;
      const long long payout = row == winning ? in_order.yen : other.yen;
      ++figures.hits;
      ++line.hits[static_cast<size_t>(bet)];
      figures.won += payout;
      line.won += payout;
    }
    figures.rows += bought;
    figures.paid += static_cast<long long>(bought) * kRowPrice;
    line.paid += static_cast<long long>(bought) * kRowPrice;
    if (bought > 0 && valid && (in_order.theoretical || other.theoretical)) {
      ++figures.theoretical_draws;
    }
    const RandomRow odds =
        valid ? RandomRowAgainst(game, bet, winning, static_cast<double>(in_order.yen),
                                 static_cast<double>(other.yen))
              : RandomRow{};
    figures.random_won += bought * odds.payout;
    figures.random_hits += bought * odds.win;
    random_rows_[b].emplace_back(bought, odds.win);
    random_balance_ += bought * odds.payout;
    random_variance_ += bought * odds.Variance();
  }
  balance_ += line.won - line.paid;
  line.balance = balance_;
  random_balance_ -= static_cast<double>(line.paid);
  line.random_balance = random_balance_;
  line.random_sd = std::sqrt(random_variance_);
  result_.draws.push_back(std::move(line));
}

// The hit intervals, once every draw is in; the rows are not needed after.
void Backtest::Finish() {
  for (size_t b = 0; b < result_.bets.size(); ++b) {
    std::tie(result_.bets[b].random_hits_low, result_.bets[b].random_hits_high) =
        CentralInterval(random_rows_[b]);
  }
  random_rows_.clear();
}

BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random) {
  Backtest backtest(g, from, to, random);
  backtest.Step(to - from + 1);
  return std::move(backtest.result_);
}

}  // namespace kav34
