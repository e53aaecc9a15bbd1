#include "backtest/backtest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "backtest/comparison.h"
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

  // Judged by money: rows 1-3 (123 every draw) won far more than fair draws
  // give them, as every bet type; rows 4-5 (000 and 001) won nothing. Nine
  // draws.
  ASSERT_EQ(result.verdicts.size(), 8u);
  for (size_t k = 0; k < result.verdicts.size(); ++k) {
    const BacktestVerdict& v = result.verdicts[k];
    EXPECT_EQ(v.part, k < 4 ? Strategy::kPrediction : Strategy::kPredictionRandom) << k;
    EXPECT_EQ(v.bet, result.bets[k % 4].bet) << k;
    EXPECT_EQ(v.judgement.flagged, k < 4) << k << " p " << v.judgement.p_value;
  }
  EXPECT_EQ(result.verdicts[0].judgement.won, straight_won);
  EXPECT_EQ(result.verdicts[4].judgement.won, 0);
  EXPECT_EQ(result.verdicts[4].judgement.p_value, 1.0);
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

// The fair band's expectation, by hand: what the five rows 123 011 202 000
// 001 win on average under fair draws at the draw's payout levels, less the
// 3600 yen they cost. No other payouts are known, so the box pool is the
// theoretical 90,000 and mini pays 9,000:
//   straight 5 x P / 1000; box: each of the four rows sold pays 90,000 over
//   its orders, 90 on average; set: a row pays (P + its box) / 2 rounded
//   down to 100 in order and box / 2 in its other orders; mini 5 x 90.
// 123 paying 81,100: 405.5 + 360 + (48,000 + 37,500 + 3 x (55,500 +
// 30,000)) / 1000 + 450 = 1557.5; 112 paying 82,000: 410 + 360 + (48,500 +
// 37,500 + 3 x (56,000 + 30,000)) / 1000 + 450 = 1564.
// Numbers4, 1123 paying 1,234,500 (theoretical box pool 900,000): straight
// 5 x 123.45; box 4 x 90; set 1234 (636,000 + 23 x 18,700) / 10,000 =
// 106.61 and 0111, 2022, 0001 (729,700 + 3 x 112,500) / 10,000 = 106.72
// each: 1404.02 for 13 rows, 2600 yen.
TEST(BacktestTest, TheFairBandOfTheBalance) {
  const struct {
    const char* name;
    SharedState s;
    GameKind game;
    int from, to;
    double expected, paid;
  } cases[] = {
      {"first draw", TwentyDraws(), GameKind::Numbers3, 11, 11, 1557.5 - 3600, 3600},
      {"112", TwentyDraws("112"), GameKind::Numbers3, 20, 20, 1564 - 3600, 3600},
      {"Numbers4", ElevenDrawsOfNumbers4(), GameKind::Numbers4, 11, 11, 1404.02 - 2600, 2600},
  };
  for (const auto& c : cases) {
    StuckRandom random;
    const BacktestResult result = RunBacktest(c.s.Game(c.game), c.from, c.to, random);
    ASSERT_EQ(result.band.size(), 1u) << c.name;
    const BalanceBand& band = result.band.back();
    EXPECT_EQ(band.draw, c.to) << c.name;
    EXPECT_NEAR(band.expected, c.expected, 1e-6) << c.name;
    // One draw: most fair draws win nothing at all, so the band starts at
    // what was paid, never below it.
    EXPECT_DOUBLE_EQ(band.low, -c.paid) << c.name;
    EXPECT_GE(band.high, band.low) << c.name;
  }
  // Over many draws the band follows the balance draw by draw.
  const SharedState& s = testing::RealHistories();
  LcgRandom random(7);
  const BacktestResult result = RunBacktest(s.Game(GameKind::Numbers4), 2000, 3000, random);
  ASSERT_GE(result.band.size(), 2u);
  EXPECT_LE(result.band.size(), static_cast<size_t>(kBandPoints));
  EXPECT_EQ(result.band.back().draw, result.draws.back().draw);
  long long paid = 0;
  size_t next = 0;
  for (const BalanceBand& b : result.band) {
    for (; next < result.draws.size() && result.draws[next].draw <= b.draw; ++next) {
      paid += result.draws[next].paid;
    }
    EXPECT_GE(b.low, -static_cast<double>(paid)) << b.draw;
    EXPECT_LE(b.low, b.expected) << b.draw;
    EXPECT_GE(b.high, b.expected) << b.draw;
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
  }
  ASSERT_EQ(a.verdicts.size(), b.verdicts.size());
  for (size_t k = 0; k < a.verdicts.size(); ++k) {
    EXPECT_EQ(a.verdicts[k].judgement.p_value, b.verdicts[k].judgement.p_value) << k;
    EXPECT_EQ(a.verdicts[k].judgement.flagged, b.verdicts[k].judgement.flagged) << k;
  }
  ASSERT_EQ(a.band.size(), b.band.size());
  for (size_t k = 0; k < a.band.size(); ++k) {
    EXPECT_EQ(a.band[k].low, b.band[k].low) << k;
    EXPECT_EQ(a.band[k].high, b.band[k].high) << k;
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

TEST(BacktestStepTest, SkippedDrawsCountAsRunAndVerdictsComeAtTheEnd) {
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

  EXPECT_FALSE(backtest.Step(4));  // 16-19
  EXPECT_FALSE(backtest.Bought());
  EXPECT_FALSE(backtest.Step(100));  // 20 and no further
  EXPECT_TRUE(backtest.Bought());
  EXPECT_EQ(backtest.Next(), 21);
  EXPECT_EQ(backtest.Result().draws.size(), 9u);
  EXPECT_EQ(backtest.Result().draws.back().draw, 20);
  EXPECT_TRUE(backtest.Result().band.empty());
  // The nine draws into the basket, then its band of 2000 fair histories,
  // a hundred a step.
  int steps = 0;
  for (; backtest.Result().band.empty(); ++steps) EXPECT_FALSE(backtest.Step(100));
  EXPECT_GE(steps, 20);
  EXPECT_EQ(backtest.Result().band.size(), 9u);
  // Then the basket's year, a step of its own.
  EXPECT_EQ(backtest.Result().basket.year_window, 0);
  EXPECT_FALSE(backtest.Step(100));
  EXPECT_EQ(backtest.Result().basket.year_window, 9);
  // Then the eight tests one at a time: a step makes a test's book of the
  // nine draws, the next ones judge it (its law at once, rows 1-3's edges a
  // law of their search a step).
  EXPECT_EQ(backtest.Tests(), 8);
  for (int test = 0; test < 8; ++test) {
    EXPECT_EQ(backtest.Judged(), test);
    EXPECT_FALSE(backtest.Result().verdicts[0].judgement.flagged);  // not before the last
    EXPECT_FALSE(backtest.Step(100));
    bool done = false;
    for (int step = 0; step < 1000 && backtest.Judged() == test; ++step) done = backtest.Step(100);
    EXPECT_EQ(done, test == 7);
  }
  EXPECT_TRUE(backtest.Done());
  EXPECT_TRUE(backtest.Result().verdicts[0].judgement.flagged);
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
    JudgeOptions judging;
    LcgRandom whole_random(7);
    const BacktestResult whole = RunBacktest(s.Game(game), 3000, 3400, whole_random, judging);
    for (int slice : {1, 7, 400, 401}) {
      LcgRandom random(7);
      Backtest backtest(s.Game(game), 3000, 3400, random, judging);
      // Each step runs `slice` draws, then `slice` simulated histories.
      int steps = 0;
      for (; backtest.Next() <= 3400; ++steps) {
        EXPECT_EQ(backtest.Next(), 3000 + steps * slice) << slice;
        backtest.Step(slice);
      }
      EXPECT_EQ(steps, (401 + slice - 1) / slice) << slice;
      while (!backtest.Step(slice)) {
      }
      ExpectSameResult(backtest.Result(), whole);
    }
  }
}

// A backtest extended when draws come gives what a backtest of the longer
// range with the same random numbers gives, whether it was still buying,
// judging or done when they came.
TEST(BacktestStepTest, ExtendedByNewDrawsItGivesTheLongerRunsResult) {
  const SharedState& s = testing::RealHistories();
  JudgeOptions judging;
  LcgRandom whole_random(7);
  const BacktestResult whole =
      RunBacktest(s.Game(GameKind::Numbers3), 3000, 3402, whole_random, judging);
  // Steps of 50 before the draws come: buying, booking, judging, done.
  for (int steps_before : {3, 12, 25, 1000}) {
    GameData g = s.Game(GameKind::Numbers3);
    g.Count = 3400;
    LcgRandom random(7);
    Backtest backtest(g, 3000, 3400, random, judging);
    for (int k = 0; k < steps_before; ++k) backtest.Step(50);
    g.Count = 3402;  // draws 3401 and 3402 entered
    backtest.Extend(3402);
    EXPECT_FALSE(backtest.Done());
    while (!backtest.Bought()) backtest.Step(50);
    EXPECT_EQ(backtest.Result().draws.back().draw, 3402) << steps_before;
    while (!backtest.Step(50)) {
    }
    ExpectSameResult(backtest.Result(), whole);
  }
}

// The comparison of every strategy: run in small slices it gives what one
// run gives; every test's last balance is its judgement's won - paid; the
// random strategy's band comes per bet type; Holm flags over all the tests.
TEST(ComparisonTest, SlicesBalancesBandsAndOneFamily) {
  const SharedState& s = testing::RealHistories();
  const GameData& g = s.Game(GameKind::Numbers3);
  StrategyOptions options;
  options.favourites = {"123", "777"};
  std::string problem;
  const auto tests = ComparisonTests(GameKind::Numbers3, options, false, &problem);
  ASSERT_EQ(problem, "");
  JudgeOptions judging;
  Comparison whole(g, 5000, 5600, options, 3, tests, judging);
  while (!whole.Step(std::numeric_limits<int>::max())) {
  }
  Comparison sliced(g, 5000, 5600, options, 3, tests, judging);
  int steps = 0;
  for (; !sliced.Step(250); ++steps) {
    EXPECT_LE(sliced.Walked(), sliced.Strategies());
  }
  EXPECT_GT(steps, sliced.Strategies());
  const ComparisonResult& a = whole.Result();
  const ComparisonResult& b = sliced.Result();
  ASSERT_EQ(a.tests.size(), tests.size());
  std::vector<double> p;
  for (size_t k = 0; k < a.tests.size(); ++k) {
    const ComparedTest& t = a.tests[k];
    EXPECT_EQ(t.judgement.p_value, b.tests[k].judgement.p_value) << k;
    EXPECT_EQ(t.balance, b.tests[k].balance) << k;
    ASSERT_FALSE(t.balance.empty()) << k;
    EXPECT_EQ(t.balance.back().second, t.judgement.won - t.judgement.paid) << k;
    p.push_back(t.judgement.p_value);
  }
  std::vector<bool> flagged;
  for (const ComparedTest& t : a.tests) flagged.push_back(t.judgement.flagged);
  EXPECT_EQ(flagged, Holm(p, 0.05));
  ASSERT_EQ(a.bands.size(), 4u);  // straight, box, set, mini
  for (const auto& [bet, band] : a.bands) {
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(band.back().draw, 5600);
    EXPECT_LE(band.back().low, band.back().high);
  }
  // Bad favourites are a problem; missing ones are left out when optional.
  options.favourites = {"12"};
  EXPECT_TRUE(ComparisonTests(GameKind::Numbers3, options, true, &problem).empty());
  EXPECT_EQ(problem, "お気に入り: お気に入りの番号 12 は 3 桁の数字ではありません");
  options.favourites.clear();
  const auto without = ComparisonTests(GameKind::Numbers3, options, true, &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(without.size() + 4, tests.size());
}

}  // namespace
}  // namespace kav34
