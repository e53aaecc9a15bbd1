/*
 * Runs a set of strategy-and-bet-type tests over one range of draws in phases spread across
 * repeated Step calls. First, each distinct strategy is walked once, and every row it buys is
 * scored for all of that strategy's tests. Next, a fair band is built for each test of the random
 * strategy. Last, all the test books are judged together. The per-test books, the running balances
 * and the result carry over from one phase to the next.
 */
#include "backtest/comparison.h"

#include <algorithm>

#include "core/services.h"

namespace kav34 {

std::vector<std::pair<Strategy, BetType>> ComparisonTests(GameKind game,
                                                          const StrategyOptions& options,
                                                          bool favourites_optional,
                                                          std::string* problem) {
  std::vector<std::pair<Strategy, BetType>> tests;
  // The problem is cleared first, so an empty text after the call means the list can be used; on a
  // problem, the returned list is empty.
  problem->clear();
  for (Strategy strategy : kStrategies) {
    if (std::string why = StrategyOptionsProblem(game, strategy, options); !why.empty()) {
      // Only favourites with no numbers are dropped when they are optional; any other problem
      // stops the whole comparison.
      if (strategy == Strategy::kFavourites && favourites_optional && options.favourites.empty()) {
        continue;  // none to buy
      }
      *problem = std::string(StrategyCaption(strategy)) + ": " + why;
      return {};
    }
    for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
      if (MeantFor(game, strategy, bet)) tests.emplace_back(strategy, bet);
    }
  }
  return tests;
}

// This also holds when there are no tests at all, because all_of over nothing is true.
bool NothingBought(const ComparisonResult& result) {
  return std::all_of(result.tests.begin(), result.tests.end(),
                     [](const ComparedTest& t) { return t.balance.empty(); });
}

Comparison::Comparison(const GameData& g, int from, int to, const StrategyOptions& options,
                       uint32_t seed, std::vector<std::pair<Strategy, BetType>> tests,
                       const JudgeOptions& judging)
    : g_(g), from_(from), to_(to), options_(options) {
  result_.search_count = options.search_count;
  result_.seed = seed;
  result_.judging = judging;
  // Tests, books and judgements share one index. Each distinct strategy is kept once, in the order
  // it first appears, so it is walked once for all of its bet types.
  for (const auto& [strategy, bet] : tests) {
    result_.tests.push_back({strategy, bet, {}, {}});
    books_.emplace_back(g.Kind).Reserve(static_cast<size_t>(std::max(0, to - from + 1)),
                                        kStrategyRows);
    if (std::find(strategies_.begin(), strategies_.end(), strategy) == strategies_.end()) {
      strategies_.push_back(strategy);
    }
  }
}

Comparison::~Comparison() = default;

void Comparison::StartWalk(Strategy strategy) {
  mine_.clear();
  for (size_t k = 0; k < result_.tests.size(); ++k) {
    if (result_.tests[k].strategy == strategy) mine_.push_back(k);
  }
  balance_.assign(mine_.size(), 0);
  // Every strategy draws its random rows from the same seed.
  walk_random_ = LcgRandom(result_.seed);
  walk_.emplace(strategy, g_, from_, to_, options_, walk_random_);
}

void Comparison::Buy(int draw, std::span<const std::string> rows) {
  for (size_t m = 0; m < mine_.size(); ++m) {
    ComparedTest& test = result_.tests[mine_[m]];
    const DrawOdds odds = OddsOfDraw(g_, draw, test.bet, rows);
    if (odds.paid == 0) continue;  // nothing of it sold as this bet type
    books_[mine_[m]].Add(odds);
    // Only draws where something was paid enter the balance, so the recorded draws can be a subset
    // of from..to. For example, paid 400 and won 0 moves a running 1000 to 600.
    balance_[m] += odds.won - odds.paid;
    test.balance.emplace_back(draw, balance_[m]);
    if (buy_) buy_(test, draw, rows, odds);
  }
}

void Comparison::AddBand(size_t test) {
  const ComparedTest& t = result_.tests[test];
  std::vector<int> draws;
  for (const auto& [draw, balance] : t.balance) draws.push_back(draw);
  result_.bands.emplace_back(t.bet, AsBalance(band_run_->TakeResult(), draws));
  band_run_.reset();
}

bool Comparison::Step(int work) {
  if (Done()) return true;
  // A draw of some strategies, or a fair history of a band, costs about
  // four bought draws: a quarter of the work in each.
  const int quarter = std::max(1, work / 4);
  if (walked_ < strategies_.size()) {
    if (!walk_) StartWalk(strategies_[walked_]);
    if (!walk_->Step(quarter,
                     [this](int draw, std::span<const std::string> rows) { Buy(draw, rows); })) {
      return false;
    }
    // A finished walk returns false, and the next strategy starts on the next call. After the last
    // strategy, the random strategy's tests are queued for bands.
    walk_.reset();
    if (++walked_ == strategies_.size()) {
      for (size_t k = 0; k < result_.tests.size(); ++k) {
        if (result_.tests[k].strategy == Strategy::kRandom) band_tests_.push_back(k);
      }
    }
    return false;
  }
  if (!band_tests_.empty()) {
    const size_t test = band_tests_.front();
    if (!band_run_) {
      // Setting up the band run takes a call of its own; the run itself steps from the next call.
      band_run_.emplace(books_[test], BandIndices(books_[test].Draws()), result_.judging.seed,
                        kBandReplicates);
      return false;
    }
    if (!band_run_->Step(quarter)) return false;
    AddBand(test);
    band_tests_.erase(band_tests_.begin());
    // After the last band, the judging starts at once from the books the walks filled.
    if (band_tests_.empty()) StartJudging();
    return Done();
  }
  if (!judging_) StartJudging();  // no random strategy among the tests: no band
  if (judging_->Step(work)) {
    for (size_t k = 0; k < result_.tests.size(); ++k) {
      result_.tests[k].judgement = judging_->Results()[k];
    }
  }
  return Done();
}

void Comparison::StartJudging() {
  std::vector<BetType> bets;
  for (const ComparedTest& t : result_.tests) bets.push_back(t.bet);
  // The edges are taken before the books are moved into the family. Clearing books_ afterwards
  // leaves it empty rather than moved-from.
  const std::vector<bool> edges = JudgeFamily::LargestOfEachBet(books_, bets);
  judging_.emplace(std::move(books_), result_.judging, 0.05, edges);
  books_.clear();
}

// This is only true once judging has begun and finished, so a comparison that is still walking or
// building bands is never done.
bool Comparison::Done() const { return judging_ && judging_->Done(); }
int Comparison::Walked() const { return static_cast<int>(walked_); }
int Comparison::Strategies() const { return static_cast<int>(strategies_.size()); }
int Comparison::Judged() const { return judging_ ? judging_->Judged() : 0; }
int Comparison::Tests() const { return static_cast<int>(result_.tests.size()); }
const ComparisonResult& Comparison::Result() const { return result_; }
ComparisonResult Comparison::TakeResult() { return std::move(result_); }

}  // namespace kav34
