#include "backtest/backtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/install.h"

namespace kav34 {
namespace {

TEST(TheoreticalPayoutTest, FortyFivePercentRoundedDownTo100Yen) {
  const struct {
    GameKind game;
    BetType bet;
    const char* winning;
    bool same_order;
    long long yen;
  } cases[] = {
      {GameKind::Numbers3, BetType::Straight, "123", true, 90000},
      {GameKind::Numbers3, BetType::Box, "123", false, 15000},  // 6 orders
      {GameKind::Numbers3, BetType::Box, "112", true, 30000},   // 3 orders
      {GameKind::Numbers3, BetType::Box, "111", true, 0},       // not for sale
      {GameKind::Numbers3, BetType::Set, "123", true, 52500},   // 45000 + 7500
      {GameKind::Numbers3, BetType::Set, "123", false, 7500},
      {GameKind::Numbers3, BetType::Set, "111", true, 0},
      {GameKind::Numbers3, BetType::Mini, "123", true, 9000},
      {GameKind::Numbers4, BetType::Straight, "1234", true, 900000},
      {GameKind::Numbers4, BetType::Box, "1234", false, 37500},   // 24 orders
      {GameKind::Numbers4, BetType::Box, "1123", false, 75000},   // 12
      {GameKind::Numbers4, BetType::Box, "1122", false, 150000},  // 6
      {GameKind::Numbers4, BetType::Box, "1112", false, 225000},  // 4
      {GameKind::Numbers4, BetType::Set, "1234", true, 468700},   // 450000 + 18750
      {GameKind::Numbers4, BetType::Set, "1234", false, 18700},   // 18750
      {GameKind::Numbers4, BetType::Mini, "1234", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TheoreticalPayout(c.game, c.bet, c.winning, c.same_order), c.yen)
        << c.winning << " bet " << static_cast<int>(c.bet) << (c.same_order ? " in order" : "");
  }
}

// Gives the same value forever: the prediction's random rows then fall back
// to the smallest digit sums its first three rows leave free.
class StuckRandom : public RandomSource {
 public:
  double Next() override { return 0.5; }
  void Reseed(uint32_t) override {}
};

// Draws 1-10 are 123 and every window of ten draws before draws 11-20 holds
// only 123 and a skipped draw, so every prediction is the same: 123, 011 and
// 202 from the digit counts, then 000 and 001 (digit sums 0 and 1; 6, 2 and
// 4 are taken). 000 is not for sale as box or set.
SharedState TwentyDraws() {
  SharedState s;
  std::vector<std::string> numbers = {""}, payouts = {""};
  for (int d = 1; d <= 20; ++d) {
    numbers.push_back(d == 15 ? "" : d == 20 ? "321" : "123");
    payouts.push_back(d == 15 ? "" : std::to_string(80000 + 100 * d));
  }
  s.N3Numbers = numbers;
  s.N3Payouts = payouts;
  s.N3Count = 20;
  s.N3SearchCountText = "10";
  return s;
}

TEST(BacktestTest, TwentyDrawsWorkedOutByHand) {
  const SharedState s = TwentyDraws();
  StuckRandom random;
  const BacktestResult result = RunBacktest(s, GameKind::Numbers3, 11, 20, random);

  // Draw 15 is skipped: nine draws bought, 11-14 and 16-19 won by 123 and
  // draw 20 (321) only as box and set.
  ASSERT_EQ(result.draws.size(), 9u);
  EXPECT_EQ(result.draws[0].rows, (std::array<std::string, 5>{"123", "011", "202", "000", "001"}));
  ASSERT_EQ(result.bets.size(), 4u);
  const long long straight_won = 80000 * 8 + 100 * (11 + 12 + 13 + 14 + 16 + 17 + 18 + 19);
  const struct {
    BetType bet;
    int rows, hits;
    long long won;
  } expected[] = {
      {BetType::Straight, 45, 8, straight_won},
      {BetType::Box, 36, 9, 9 * 15000},
      {BetType::Set, 36, 9, 8 * 52500 + 7500},
      {BetType::Mini, 45, 8, 8 * 9000},
  };
  for (size_t b = 0; b < 4; ++b) {
    const BetFigures& f = result.bets[b];
    EXPECT_EQ(f.bet, expected[b].bet);
    EXPECT_EQ(f.rows, expected[b].rows) << b;
    EXPECT_EQ(f.hits, expected[b].hits) << b;
    EXPECT_EQ(f.paid, expected[b].rows * 200LL) << b;
    EXPECT_EQ(f.won, expected[b].won) << b;
  }
  // Per draw: 5 + 4 + 4 + 5 rows at 200 yen; the balance adds up.
  const BacktestDraw& last = result.draws.back();
  EXPECT_EQ(last.draw, 20);
  EXPECT_EQ(last.hits, (std::array<int, 4>{0, 1, 1, 0}));
  EXPECT_EQ(last.paid, 3600);
  EXPECT_EQ(last.won, 15000 + 7500);
  long long total = 0;
  for (const BetFigures& f : result.bets) total += f.won - f.paid;
  EXPECT_EQ(last.balance, total);

  // The random player: straight 5 rows x payout / 1000 per draw; box 4 rows,
  // each winning 6 of the 990 numbers for sale at 15000 yen.
  EXPECT_NEAR(result.bets[0].random_won, 5 * (straight_won + 82000) / 1000.0, 1e-6);
  EXPECT_NEAR(result.bets[1].random_won, 9 * 4 * 6 * 15000 / 990.0, 1e-6);
  EXPECT_NEAR(result.bets[1].random_hits, 9 * 4 * 6 / 990.0, 1e-9);
  // 36 rows at 0.6 %: most of the mass is on 0 and 1 hit; 9 lies far out.
  EXPECT_EQ(result.bets[1].random_hits_low, 0);
  EXPECT_LE(result.bets[1].random_hits_high, 2);
  EXPECT_FALSE(result.bets[1].WithinRandom());
}

TEST(BacktestTest, RangesThatCannotBeBacktested) {
  const SharedState s = TwentyDraws();
  const struct {
    int from, to;
    bool fine;
  } cases[] = {
      {11, 20, true},  {0, 20, false},  {11, 21, false},
      {15, 12, false}, {10, 20, false},  // nine draws before 10, the search count is 10
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BacktestRangeProblem(s, GameKind::Numbers3, c.from, c.to).empty(), c.fine)
        << c.from << "-" << c.to;
  }
}

// Both games' real results (draws 1-7054) with their payouts; the search
// count is the default 10.
const SharedState& RealHistories() {
  static const SharedState state = [] {
    SharedState s;
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      const ResultList& draws = DefaultResults(game);
      const int count = static_cast<int>(draws.size());
      EnsureDrawCapacity(s, game, count);
      for (int k = 1; k <= count; ++k) {
        Numbers(s, game).Set(k, draws[static_cast<size_t>(k - 1)].first);
        Payouts(s, game).Set(k, draws[static_cast<size_t>(k - 1)].second);
      }
      Count(s, game) = count;
    }
    return s;
  }();
  return state;
}

void ExpectSameResult(const BacktestResult& a, const BacktestResult& b) {
  EXPECT_EQ(a.search_count, b.search_count);
  ASSERT_EQ(a.bets.size(), b.bets.size());
  for (size_t k = 0; k < a.bets.size(); ++k) {
    const BetFigures &x = a.bets[k], &y = b.bets[k];
    EXPECT_EQ(x.bet, y.bet);
    EXPECT_EQ(x.rows, y.rows) << k;
    EXPECT_EQ(x.hits, y.hits) << k;
    EXPECT_EQ(x.paid, y.paid) << k;
    EXPECT_EQ(x.won, y.won) << k;
    EXPECT_EQ(x.random_won, y.random_won) << k;
    EXPECT_EQ(x.random_hits, y.random_hits) << k;
    EXPECT_EQ(x.random_hits_low, y.random_hits_low) << k;
    EXPECT_EQ(x.random_hits_high, y.random_hits_high) << k;
  }
  ASSERT_EQ(a.draws.size(), b.draws.size());
  for (size_t k = 0; k < a.draws.size(); ++k) {
    const BacktestDraw &x = a.draws[k], &y = b.draws[k];
    EXPECT_EQ(x.draw, y.draw);
    EXPECT_EQ(x.rows, y.rows) << x.draw;
    EXPECT_EQ(x.hits, y.hits) << x.draw;
    EXPECT_EQ(x.paid, y.paid) << x.draw;
    EXPECT_EQ(x.won, y.won) << x.draw;
    EXPECT_EQ(x.balance, y.balance) << x.draw;
  }
}

TEST(BacktestStepTest, SkippedDrawsCountAsRunAndIntervalsComeAtTheEnd) {
  const SharedState s = TwentyDraws();
  StuckRandom random;
  Backtest backtest(s, GameKind::Numbers3, 11, 20, random);
  EXPECT_EQ(backtest.From(), 11);
  EXPECT_EQ(backtest.To(), 20);
  EXPECT_EQ(backtest.Next(), 11);
  EXPECT_FALSE(backtest.Done());

  EXPECT_FALSE(backtest.Step(0));
  EXPECT_EQ(backtest.Next(), 11);
  EXPECT_TRUE(backtest.Result().draws.empty());

  EXPECT_FALSE(backtest.Step(4));  // 11-14
  EXPECT_EQ(backtest.Next(), 15);
  EXPECT_EQ(backtest.Result().draws.size(), 4u);
  EXPECT_EQ(backtest.Result().bets[0].hits, 4);
  EXPECT_FALSE(backtest.Step(1));  // 15, skipped
  EXPECT_EQ(backtest.Next(), 16);
  EXPECT_EQ(backtest.Result().draws.size(), 4u);

  // The box interval of all 36 rows is 0-1; it is made once the last draw is in.
  EXPECT_EQ(backtest.Result().bets[1].random_hits_high, 0);
  EXPECT_FALSE(backtest.Step(4));  // 16-19
  EXPECT_EQ(backtest.Result().bets[1].random_hits_high, 0);
  EXPECT_TRUE(backtest.Step(100));  // 20 and no further
  EXPECT_TRUE(backtest.Done());
  EXPECT_EQ(backtest.Next(), 21);
  EXPECT_EQ(backtest.Result().draws.size(), 9u);
  EXPECT_EQ(backtest.Result().draws.back().draw, 20);
  EXPECT_EQ(backtest.Result().bets[1].random_hits_high, 1);
  EXPECT_TRUE(backtest.Step(5));  // nothing left: nothing changes
  EXPECT_EQ(backtest.Result().draws.size(), 9u);
}

// Sliced or whole, the same draws take the same random numbers: every
// prediction, hit and random figure matches.
TEST(BacktestStepTest, SlicesGiveTheWholeRunsResult) {
  const SharedState& s = RealHistories();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    LcgRandom whole_random(7);
    const BacktestResult whole = RunBacktest(s, game, 3000, 3400, whole_random);
    for (int slice : {1, 7, 400, 401}) {
      LcgRandom random(7);
      Backtest backtest(s, game, 3000, 3400, random);
      int steps = 0;
      while (!backtest.Step(slice)) ++steps;
      EXPECT_EQ(steps, (401 + slice - 1) / slice - 1) << slice;
      ExpectSameResult(backtest.Result(), whole);
    }
  }
}

}  // namespace
}  // namespace kav34
