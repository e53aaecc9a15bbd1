#include "backtest/backtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "real_histories.h"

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
// 4 are taken). 000 is not for sale as box or set. Draw 20 is `last`.
SharedState TwentyDraws(const char* last = "321") {
  SharedState s;
  std::vector<std::string> numbers = {""}, payouts = {""};
  for (int d = 1; d <= 20; ++d) {
    numbers.push_back(d == 15 ? "" : d == 20 ? last : "123");
    payouts.push_back(d == 15 ? "" : std::to_string(80000 + 100 * d));
  }
  s.Game(GameKind::Numbers3).Numbers = numbers;
  s.Game(GameKind::Numbers3).Payouts = payouts;
  s.Game(GameKind::Numbers3).Count = 20;
  s.Game(GameKind::Numbers3).SearchCountText = "10";
  return s;
}

TEST(BacktestTest, TwentyDrawsWorkedOutByHand) {
  const SharedState s = TwentyDraws();
  StuckRandom random;
  const BacktestResult result = RunBacktest(s.Game(GameKind::Numbers3), 11, 20, random);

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

// Numbers4: draws 1-10 are 1234, draw 11 is 1123 paying 1,234,500 yen
// straight. The prediction for draw 11 is 1234 0111 2022 0000 0001: five
// straight rows, four box and set rows (0000 is not for sale).
SharedState ElevenDrawsOfNumbers4() {
  SharedState s;
  std::vector<std::string> numbers = {""}, payouts = {""};
  for (int d = 1; d <= 11; ++d) {
    numbers.push_back(d == 11 ? "1123" : "1234");
    payouts.push_back("1234500");
  }
  s.Game(GameKind::Numbers4).Numbers = numbers;
  s.Game(GameKind::Numbers4).Payouts = payouts;
  s.Game(GameKind::Numbers4).Count = 11;
  s.Game(GameKind::Numbers4).SearchCountText = "10";
  return s;
}

// The random player's balance and its spread per bought draw, against
// figures worked out by hand. One random row's mean m and variance
// E[X^2] - m^2 by bet type, for the draws of TwentyDraws:
//   123 paying P straight: straight m = P/1000, var = P^2/1000 - m^2
//     (81100: 81.1 and 6,570,632.79); box: 6 of 990 numbers pay 15000,
//     m = 90.909, var = 6 * 15000^2 / 990 - m^2 = 1,355,371.90; set: 123
//     pays 52500, its 5 other orders 7500, m = 90.909, var =
//     (52500^2 + 5 * 7500^2) / 990 - m^2 = 3,059,917.36; mini: 1 of 100
//     pays 9000, m = 90, var = 810,000 - 8100 = 801,900.
//   112: box 3 of 990 pay 30000, var = 2,719,008.26; set 112 pays 60000, 121
//     and 211 15000, var = 4,082,644.63; both m = 90.909.
// Every draw buys 5 straight, 4 box, 4 set and 5 mini rows for 3600 yen.
TEST(BacktestTest, RandomPlayersBalanceAndSpread) {
  const struct {
    const char* name;
    SharedState s;
    GameKind game;
    int from, to;
    double balance, sd;
  } cases[] = {
      // Draw 11 alone: 5 * 81.1 + 4 * 90.909 + 4 * 90.909 + 5 * 90 - 3600 =
      // -2017.23; var 5 * 6,570,632.79 + 4 * 1,355,371.90 + 4 * 3,059,917.36 +
      // 5 * 801,900 = 54,523,820.97, sd 7384.02.
      {"first draw", TwentyDraws(), GameKind::Numbers3, 11, 11, -2017.2273, 7384.0247},
      // Nine draws (15 skipped) paying 734,000 yen straight together: 5 * 734 +
      // 9 * (8 * 90.909 + 450 - 3600) = -18,134.55; var = 5 * (sum of P^2 /
      // 1000 - sum of (P/1000)^2) + 9 * (4 * 1,355,371.90 + 4 * 3,059,917.36 +
      // 5 * 801,900) = 494,049,600.22, sd 22,227.23. 321 pays as 123 does.
      {"nine draws", TwentyDraws(), GameKind::Numbers3, 11, 20, -18134.5455, 22227.2266},
      // Draw 20 = 112 paying 82000: 5 * 82 + 8 * 90.909 + 450 - 3600 = -2012.73;
      // var 5 * 6,717,276 + 4 * 2,719,008.26 + 4 * 4,082,644.63 + 5 * 801,900 =
      // 64,802,491.57, sd 8049.9995.
      {"112", TwentyDraws("112"), GameKind::Numbers3, 20, 20, -2012.7273, 8049.9995},
      // 1123 (12 orders of 9990 numbers for sale): straight m = 123.45, var =
      // 1234500^2 / 10000 - m^2 = 152,383,785.10; box 12 pay 75000, m = 90.090,
      // var = 6,748,640.53; set 1123 pays 450000 + 37500, 11 others 37500, var =
      // 25,329,721.61. 5 * 123.45 + 8 * 90.090 - 2600 = -1262.03, var
      // 5 * 152,383,785.10 + 4 * 6,748,640.53 + 4 * 25,329,721.61, sd 29,836.76.
      {"Numbers4", ElevenDrawsOfNumbers4(), GameKind::Numbers4, 11, 11, -1262.0293, 29836.7621},
  };
  for (const auto& c : cases) {
    StuckRandom random;
    const BacktestResult result = RunBacktest(c.s.Game(c.game), c.from, c.to, random);
    ASSERT_FALSE(result.draws.empty()) << c.name;
    const BacktestDraw& last = result.draws.back();
    EXPECT_NEAR(last.random_balance, c.balance, 1e-3) << c.name;
    EXPECT_NEAR(last.random_sd, c.sd, 1e-3) << c.name;
    // The expected balance is the bet types' expected winnings less what was paid.
    double won = 0;
    long long paid = 0;
    for (const BetFigures& f : result.bets) {
      won += f.random_won;
      paid += f.paid;
    }
    EXPECT_NEAR(last.random_balance, won - static_cast<double>(paid), 1e-6) << c.name;
  }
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
    EXPECT_EQ(BacktestRangeProblem(s.Game(GameKind::Numbers3), c.from, c.to).empty(), c.fine)
        << c.from << "-" << c.to;
  }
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
  Backtest backtest(s.Game(GameKind::Numbers3), 11, 20, random);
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

// The real payouts of the shipped history, looked up as the backtest and the
// ledger pay a winning row (figures from data/numbers*_results.csv).
TEST(WinningPayoutTest, RealPayoutsWhereKnownTheoreticalOnlyWhereNot) {
  const SharedState& s = testing::RealHistories();
  const GameData& n3 = s.Game(GameKind::Numbers3);
  const GameData& n4 = s.Game(GameKind::Numbers4);
  struct Case {
    const GameData& g;
    int draw;
    BetType bet;
    bool same_order;
    long long yen;
    bool theoretical;
  } cases[] = {
      {n4, 7054, BetType::Straight, true, 2128400, false},  // 9577
      {n4, 7054, BetType::Box, false, 177300, false},
      {n4, 7054, BetType::Set, true, 1152800, false},
      {n4, 7054, BetType::Set, false, 88600, false},
      {n3, 1, BetType::Mini, false, 11900, false},   // 191
      {n3, 333, BetType::Set, true, 39600, false},   // 238
      {n3, 1976, BetType::Box, false, 0, false},     // 555: no box is sold
      {n3, 1976, BetType::Mini, false, 9000, true},  // its mini payout is not known
      {n3, 2105, BetType::Mini, false, 9000, true},  // 222, likewise
  };
  for (const Case& c : cases) {
    const RowPayout paid = WinningPayout(c.g, c.draw, c.bet, c.same_order);
    EXPECT_EQ(paid.yen, c.yen) << c.draw << " " << BetTypeCaption(c.bet);
    EXPECT_EQ(paid.theoretical, c.theoretical) << c.draw << " " << BetTypeCaption(c.bet);
  }
  // A payout file line of another number than the history's is not the
  // draw's: the theoretical payout stands in for it.
  GameData corrected = n4;
  corrected.Numbers.Set(7054, "9757");
  EXPECT_EQ(WinningPayout(corrected, 7054, BetType::Set, true).yen, 487500);
  EXPECT_TRUE(WinningPayout(corrected, 7054, BetType::Set, true).theoretical);
}

// The whole real history: box, set and mini are paid with real payouts, only
// the two Numbers3 minis that are not known are theoretical, and the random
// player's expectation takes the same payouts.
TEST(BacktestTest, TheRealHistoryIsPaidWithItsRealPayouts) {
  const SharedState& s = testing::RealHistories();
  LcgRandom random(1);
  const BacktestResult result = RunBacktest(s.Game(GameKind::Numbers3), 11, 7054, random);
  for (const BetFigures& f : result.bets) {
    EXPECT_EQ(f.theoretical_draws, f.bet == BetType::Mini ? 2 : 0) << BetTypeCaption(f.bet);
  }
  // The random player's expectation on one draw with known payouts, by hand.
  SharedState one;
  GameData& g = one.Game(GameKind::Numbers3);
  g.Numbers = std::vector<std::string>{"", "112", "123"};
  g.Payouts = std::vector<std::string>{"", "100000", "120000"};
  g.Count = 2;
  g.SearchCountText = "1";
  g.Details = {DrawDetails{}, DrawDetails{}, DrawDetails{0, 123, 20000, 70000, 10000, 12000}};
  LcgRandom r(1);
  const BacktestResult two = RunBacktest(g, 2, 2, r);
  for (const BetFigures& f : two.bets) {
    EXPECT_EQ(f.theoretical_draws, 0) << BetTypeCaption(f.bet);
    switch (f.bet) {
      case BetType::Straight:  // 120,000 over 1000 numbers a row
        EXPECT_DOUBLE_EQ(f.random_won, f.rows * 120.0);
        break;
      case BetType::Box:  // 6 of the 990 sold numbers win 20,000
        EXPECT_DOUBLE_EQ(f.random_won, f.rows * 6 * 20000.0 / 990);
        break;
      case BetType::Set:  // 123 itself 70,000, its 5 other orders 10,000
        EXPECT_DOUBLE_EQ(f.random_won, f.rows * (70000.0 + 5 * 10000.0) / 990);
        break;
      case BetType::Mini:  // 1 in 100 wins 12,000
        EXPECT_DOUBLE_EQ(f.random_won, f.rows * 120.0);
        break;
    }
  }
}

// Sliced or whole, the same draws take the same random numbers: every
// prediction, hit and random figure matches.
TEST(BacktestStepTest, SlicesGiveTheWholeRunsResult) {
  const SharedState& s = testing::RealHistories();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    LcgRandom whole_random(7);
    const BacktestResult whole = RunBacktest(s.Game(game), 3000, 3400, whole_random);
    for (int slice : {1, 7, 400, 401}) {
      LcgRandom random(7);
      Backtest backtest(s.Game(game), 3000, 3400, random);
      int steps = 0;
      while (!backtest.Step(slice)) ++steps;
      EXPECT_EQ(steps, (401 + slice - 1) / slice - 1) << slice;
      ExpectSameResult(backtest.Result(), whole);
    }
  }
}

}  // namespace
}  // namespace kav34
