#include "backtest/backtest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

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
// wins and what it pays on average.
struct RandomRow {
  double win = 0;
  double payout = 0;
};

// `in_order` and `other` are what the winning number itself and its other
// orders pay (the same but for set).
RandomRow RandomRowAgainst(GameKind game, BetType bet, std::string_view winning, double in_order,
                           double other) {
  const double numbers = static_cast<double>(Pow10(Digits(game)));
  switch (bet) {
    case BetType::Straight:
      return {1 / numbers, in_order / numbers};
    case BetType::Box:
    case BetType::Set: {
      if (!Sellable(BetType::Box, winning)) return {};
      // The numbers of one repeated digit are not for sale. Of the winning
      // number's orders, the number itself pays the in-order payout (set).
      const double pool = numbers - 10;
      const int orders = DigitOrders(winning);
      return {orders / pool, (in_order + (orders - 1) * other) / pool};
    }
    case BetType::Mini:
      return {1 / 100.0, in_order / 100};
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

Backtest::Backtest(const GameData& g, int from, int to, RandomSource& random,
                   const JudgeOptions& judging)
    : g_(g), from_(from), to_(to), next_(from), random_(random), seen_(g.Kind), basket_(g.Kind) {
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
  result_.judging = judging;
  NewBooks();
  seen_.Numbers = g.Numbers;
}

void Backtest::NewBooks() {
  result_.verdicts.clear();
  for (Strategy part : {Strategy::kPrediction, Strategy::kPredictionRandom}) {
    for (const BetFigures& f : result_.bets) result_.verdicts.push_back({part, f.bet, {}});
  }
  judging_.reset();
  book_.reset();
  band_run_.reset();
  basket_ = JudgeBook(g_.Kind);
  booked_ = 0;
  banded_ = false;
  band_made_ = false;
}

void Backtest::Extend(int to) {
  to_ = to;
  seen_.Numbers = g_.Numbers;
  result_.draws.reserve(static_cast<size_t>(std::max(0, to - from_ + 1)));
  // Judged again from the first draw: the books, the band and the basket's year anew.
  result_.band.clear();
  result_.basket = {};
  NewBooks();
}

bool Backtest::Step(int work) {
  if (Done()) return true;
  if (next_ <= to_) {
    for (int k = 0; k < work && next_ <= to_; ++k) RunDraw(next_++);
    return false;
  }
  // A draw into the books, or a fair history of the band, costs about four
  // bought draws: a quarter of the work in each.
  const int quarter = std::max(1, work / 4);
  // The basket first, for the band, then the books of the tests: never all at once.
  if (!banded_) {
    if (booked_ == 0) basket_.Reserve(result_.draws.size(), kStrategyRows);
    for (int k = 0; k < quarter && booked_ < result_.draws.size(); ++k) {
      BookBasket(result_.draws[booked_++]);
    }
    if (booked_ < result_.draws.size()) return false;
    if (result_.judging.band && !band_made_) {  // a chart to band
      if (!band_run_) {
        band_run_.emplace(basket_, BandIndices(basket_.Draws()), result_.judging.seed,
                          kBandReplicates);
        return false;
      }
      if (band_run_->Step(quarter)) MakeBand();
      return false;
    }
    // The basket's year, a slice of its own; then the basket goes.
    result_.basket = YearOf(basket_, result_.judging);
    basket_ = JudgeBook(g_.Kind);
    banded_ = true;
    booked_ = 0;
    return false;
  }
  // Then the book of each test, judged before the next is made.
  if (!judging_) judging_.emplace(result_.verdicts.size(), result_.judging, 0.05);
  const size_t test = static_cast<size_t>(judging_->Judged()) + judging_->Waiting();
  if (judging_->Waiting() == 0 && test < result_.verdicts.size()) {
    if (!book_) book_.emplace(g_.Kind).Reserve(result_.draws.size(), kStrategyRows);
    for (int k = 0; k < work && booked_ < result_.draws.size(); ++k) {
      BookDraw(test, result_.draws[booked_++]);
    }
    if (booked_ < result_.draws.size()) return false;
    // The edges the notes give: those of rows 1-3, the most rows bought.
    judging_->Add(std::move(*book_), result_.verdicts[test].part == Strategy::kPrediction);
    book_.reset();
    booked_ = 0;
    return false;
  }
  if (judging_->Step(work)) {
    for (size_t k = 0; k < result_.verdicts.size(); ++k) {
      result_.verdicts[k].judgement = judging_->Results()[k];
    }
  }
  return Done();
}

bool Backtest::Done() const { return judging_ && judging_->Done(); }
bool Backtest::Bought() const { return next_ > to_; }
int Backtest::Judged() const { return judging_ ? judging_->Judged() : 0; }
int Backtest::Tests() const { return static_cast<int>(result_.verdicts.size()); }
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
      const bool in = row == winning;
      const long long payout = in ? in_order.yen : other.yen;
      if (in ? in_order.theoretical : other.theoretical) ++figures.theoretical_wins;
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
  }
  balance_ += line.won - line.paid;
  line.balance = balance_;
  result_.draws.push_back(std::move(line));
}

void Backtest::BookBasket(const BacktestDraw& line) {
  std::vector<BetType> bets;
  for (const BetFigures& f : result_.bets) bets.push_back(f.bet);
  basket_.Add(OddsOfDraw(g_, line.draw, bets, line.rows));
}

void Backtest::BookDraw(size_t test, const BacktestDraw& line) {
  const std::span<const std::string> rows(line.rows);
  const BacktestVerdict& v = result_.verdicts[test];
  book_->Add(OddsOfDraw(g_, line.draw, v.bet,
                        v.part == Strategy::kPrediction ? rows.first(3) : rows.subspan(3)));
}

std::vector<int> BandIndices(int bought) {
  std::vector<int> at;
  if (bought > 0) {
    const int step = std::max(1, (bought + kBandPoints - 1) / kBandPoints);
    for (int k = step - 1; k < bought; k += step) at.push_back(k);
    if (at.empty() || at.back() != bought - 1) at.push_back(bought - 1);
  }
  return at;
}

std::vector<BalanceBand> AsBalance(const std::vector<BandPoint>& points,
                                   std::span<const int> draws) {
  std::vector<BalanceBand> band;
  for (const BandPoint& p : points) {
    const double cost = static_cast<double>(p.paid);
    band.push_back(
        {draws[static_cast<size_t>(p.index)], p.expected - cost, p.low - cost, p.high - cost});
  }
  return band;
}

void Backtest::MakeBand() {
  // The basket holds every bought draw in the order of result_.draws.
  std::vector<int> draws;
  for (const BacktestDraw& d : result_.draws) draws.push_back(d.draw);
  result_.band = AsBalance(band_run_->TakeResult(), draws);
  band_run_.reset();
  band_made_ = true;
}

BacktestResult RunBacktest(const GameData& g, int from, int to, RandomSource& random,
                           const JudgeOptions& judging) {
  Backtest backtest(g, from, to, random, judging);
  while (!backtest.Step(std::numeric_limits<int>::max())) {
  }
  return std::move(backtest.result_);
}

}  // namespace kav34
