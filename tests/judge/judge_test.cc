// Judging by money: what rows would win under fair draws, the p-value from
// the null distribution (exact and simulated), and the verdicts on fair
// histories and on one with a planted bias.
#include "judge/judge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/holm.h"
#include "strategy/strategy.h"

namespace kav34 {
namespace {

// Numbers3 draws with their straight payouts; every other payout unknown
// unless set.
GameData History(const std::vector<std::string>& numbers, long long straight = 90000) {
  GameData g(GameKind::Numbers3);
  std::vector<std::string> n = {""}, p = {""};
  for (const std::string& number : numbers) {
    n.push_back(number);
    p.push_back(std::to_string(straight));
  }
  g.Numbers = n;
  g.Payouts = p;
  g.Count = static_cast<int>(numbers.size());
  return g;
}

// What each winning number would pay the rows, by hand: the draw paid
// straight 90,000 and box 15,000 on 123 (a six-order number: box pool
// 90,000), mini 9,500.
TEST(OddsOfDrawTest, EveryWinningNumberAtTheDrawsPayoutLevel) {
  GameData g = History({"123"});
  g.Details = {DrawDetails{}, DrawDetails{20260101, 123, 15000, 52500, 7500, 9500}};
  auto odds = [&](BetType bet, std::vector<std::string> rows) {
    DrawOdds o = OddsOfDraw(g, 1, bet, rows);
    std::sort(o.amounts.begin(), o.amounts.end());
    return o;
  };
  // 555 is not sold as box: neither paid for nor judged.
  DrawOdds box = odds(BetType::Box, {"321", "112", "555"});
  EXPECT_EQ(box.paid, 400);
  EXPECT_EQ(box.won, 15000);
  EXPECT_EQ(box.amounts, (std::vector<long long>{15000, 15000, 15000, 15000, 15000, 15000, 30000,
                                                 30000, 30000}));
  // Set: the number itself pays (straight + box) / 2, its other orders box / 2.
  DrawOdds set = odds(BetType::Set, {"123"});
  EXPECT_EQ(set.won, 52500);
  EXPECT_EQ(set.amounts, (std::vector<long long>{7500, 7500, 7500, 7500, 7500, 52500}));
  // Two rows on the same number: that number pays both.
  DrawOdds straight = odds(BetType::Straight, {"123", "123", "456"});
  EXPECT_EQ(straight.won, 180000);
  EXPECT_EQ(straight.amounts, (std::vector<long long>{90000, 180000}));
  DrawOdds mini = odds(BetType::Mini, {"823"});
  EXPECT_EQ(mini.won, 9500);
  EXPECT_EQ(mini.amounts, std::vector<long long>(10, 9500));
}

// A small case enumerated by hand: two draws, one mini row each (1 in 100
// wins 9,000). P(won >= 9,000) = 1 - 0.99^2; P(won >= 18,000) = 0.0001;
// the lower tail P(won <= what was won) beside it.
TEST(JudgeTest, BothTailsAsEnumerated) {
  const GameData g = History({"123", "456"});
  for (const auto& [won_rows, p, p_low] :
       std::vector<std::tuple<std::vector<std::string>, double, double>>{
           {{"023", "056"}, 0.0001, 1.0},             // both won
           {{"023", "000"}, 1 - 0.9801, 1 - 0.0001},  // one won
           {{"000", "000"}, 1.0, 0.9801}}) {
    JudgeBook book(GameKind::Numbers3);
    for (int draw = 1; draw <= 2; ++draw) {
      const std::string row = won_rows[static_cast<size_t>(draw - 1)];
      book.Add(OddsOfDraw(g, draw, BetType::Mini, std::vector<std::string>{row}));
    }
    const Judgement j = Judge(book, {});
    EXPECT_NEAR(j.p_value, p, 1e-12) << won_rows[0];
    EXPECT_NEAR(j.p_low, p_low, 1e-12) << won_rows[0];
    EXPECT_LT(j.p_error, 1e-12);
    EXPECT_DOUBLE_EQ(j.expected, 2 * 90.0);
  }
}

// A return outside the fair range printed beside it is never called
// chance: 400 mini draws that won nothing (P = 0.99^400 = 0.018) are worse
// than chance, that lower p-value beside; a win above the range that Holm's
// correction lets pass says so; p-values below what the law resolves are a
// bound.
TEST(JudgeTest, TheVerdictNeverContradictsTheRangeBesideIt) {
  JudgeBook none(GameKind::Numbers3);
  for (int draw = 0; draw < 400; ++draw) none.Add({200, 0, std::vector<long long>(10, 9000)});
  const Judgement below = Judge(none, {});
  EXPECT_NEAR(below.p_low, std::pow(0.99, 400), 1e-10);
  EXPECT_GT(below.rate_low, below.rate);
  EXPECT_EQ(JudgementCells(below).at(5), "下 0.0180");
  EXPECT_EQ(JudgementCells(below).at(6), "偶然より悪い");

  // Three straight wins in 600 draws of one row (P about 0.023): above the
  // range, flagged alone, not among 31 tests.
  JudgeBook three(GameKind::Numbers3);
  for (int draw = 0; draw < 600; ++draw) three.Add({200, draw < 3 ? 90000 : 0, {90000}});
  std::vector<JudgeBook> books = {three};
  for (int k = 0; k < 30; ++k) books.push_back(none);
  JudgeFamily family(books, {}, 0.05);
  while (!family.Step(1000)) {
  }
  const Judgement& above = family.Results()[0];
  EXPECT_GT(above.rate, above.rate_high);
  EXPECT_FALSE(above.flagged);
  EXPECT_EQ(JudgementVerdict(above), "範囲より上");
  const std::vector<std::string> notes = JudgementNotes(
      family.Results(), std::vector<BetType>(family.Results().size(), BetType::Straight));
  EXPECT_NE(notes[0].find("30 件は回収率が偶然の 95 % 範囲より下です"), std::string::npos)
      << notes[0];
  EXPECT_NE(notes[0].find("1 件は範囲より上ですが、検定の数で補正すると偶然の範囲です。"),
            std::string::npos)
      << notes[0];
  for (const auto& [p, error, shown] :
       std::vector<std::tuple<double, double, std::string>>{{0.0, 3e-12, "< 1e-10"},
                                                            {5e-11, 3e-12, "< 1e-10"},
                                                            {2e-10, 3e-12, "2.0e-10"},
                                                            {0.4273, 3e-12, "0.4273"}}) {
    EXPECT_EQ(PBoundText(p, error), shown) << p;
  }
}

// Amounts too large for 32 bits (a damaged payout file's) are judged as
// the same book in smaller units: every figure in yen scales, the
// p-value and the simulated band's draws stay.
TEST(JudgeTest, AmountsPastThirtyTwoBitsAreJudgedAsSmallerOnes) {
  constexpr long long kScale = 100000;  // 100,000 yen x 100,000 is past 2^32
  JudgeBook small(GameKind::Numbers3), large(GameKind::Numbers3);
  for (int draw = 0; draw < 300; ++draw) {
    DrawOdds odds;
    odds.paid = 600;
    odds.won = draw % 97 == 0 ? 90000 : 0;
    odds.amounts = {90000, 15000, 15000, 100000};
    small.Add(odds);
    for (long long& a : odds.amounts) a *= kScale;
    odds.won *= kScale;
    large.Add(odds);
  }
  const JudgeOptions o;
  const Judgement a = Judge(small, o), b = Judge(large, o);
  EXPECT_EQ(b.won, a.won * kScale);
  EXPECT_DOUBLE_EQ(b.expected, a.expected * kScale);
  EXPECT_EQ(b.p_value, a.p_value);
  EXPECT_DOUBLE_EQ(b.rate_high, a.rate_high * kScale);
  // And so is the fair band of their winnings.
  const std::vector<int> at = {0, 99, 299};
  const std::vector<BandPoint> small_band = FairBand(small, at, 5, 500);
  const std::vector<BandPoint> large_band = FairBand(large, at, 5, 500);
  for (size_t k = 0; k < at.size(); ++k) {
    EXPECT_DOUBLE_EQ(large_band[k].low, small_band[k].low * kScale) << k;
    EXPECT_DOUBLE_EQ(large_band[k].high, small_band[k].high * kScale) << k;
  }
}

// A fair history of `draws` Numbers3 draws from `seed`.
GameData FairHistory(int draws, uint32_t seed, int biased_first = -1, double bias = 0) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> digit(0, 9);
  std::bernoulli_distribution planted(bias);
  std::vector<std::string> numbers;
  for (int k = 0; k < draws; ++k) {
    std::string n;
    for (int p = 0; p < 3; ++p) n += static_cast<char>('0' + digit(engine));
    // The planted digit at the first two positions, each with chance `bias`.
    for (int p = 0; p < 2 && biased_first >= 0; ++p) {
      if (planted(engine)) n[static_cast<size_t>(p)] = static_cast<char>('0' + biased_first);
    }
    numbers.push_back(n);
  }
  return History(numbers);
}

// Every strategy and bet type meant for it, judged on g as one family (Holm
// over them all), a few simulated histories at a time as a window runs it.
struct Family {
  std::vector<Strategy> strategies;
  std::vector<BetType> bets;
  std::vector<JudgeBook> books;
  std::vector<Judgement> judged;
  std::vector<bool> flagged;
};

// `edges`: find every book's edges (else none: the verdicts need none).
Family JudgeAll(const GameData& g, std::vector<Strategy> strategies, int year_draws = 245,
                int slice = 137, bool edges = true) {
  Family f;
  StrategyOptions options;
  options.favourites = {"123", "777", "409"};
  for (Strategy strategy : strategies) {
    for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
      if (!MeantFor(g.Kind, strategy, bet)) continue;
      JudgeBook book(g.Kind);
      LcgRandom random(7);
      WalkStrategy(strategy, g, 1, g.Count, options, random,
                   [&](int draw, std::span<const std::string> rows) {
                     book.Add(OddsOfDraw(g, draw, bet, rows));
                   });
      f.books.push_back(std::move(book));
      f.strategies.push_back(strategy);
      f.bets.push_back(bet);
    }
  }
  JudgeOptions o;
  o.year_draws = year_draws;
  JudgeFamily family(f.books, o, 0.05, std::vector<bool>(f.books.size(), edges));
  while (!family.Step(slice)) {
  }
  f.judged = family.Results();
  for (const Judgement& j : f.judged) f.flagged.push_back(j.flagged);
  return f;
}

// Judged a slice at a time, a family gives each book the figures Judge
// gives it at once, and flags what Holm flags: in slices of one unit (a
// history each, a book's end waiting for a slice of its own) and of more.
TEST(JudgeFamilyTest, SlicesChangeNothing) {
  const GameData g = FairHistory(400, 5, 7, 0.2);
  for (int slice : {1, 137}) {
    SCOPED_TRACE(slice);
    const Family f = JudgeAll(g, {Strategy::kHot, Strategy::kRandom}, 245, slice);
    JudgeOptions o;
    o.test_level = 0.05 / static_cast<double>(f.books.size());
    std::vector<double> p;
    for (size_t k = 0; k < f.books.size(); ++k) {
      const Judgement whole = Judge(f.books[k], o);
      EXPECT_EQ(f.judged[k].p_value, whole.p_value) << k;
      EXPECT_EQ(f.judged[k].rate_low, whole.rate_low) << k;
      EXPECT_EQ(f.judged[k].detectable, whole.detectable) << k;
      EXPECT_EQ(f.judged[k].year_high, whole.year_high) << k;
      p.push_back(whole.p_value);
    }
    EXPECT_EQ(f.flagged, Holm(p, 0.05));
  }
}

// A book with nothing bought (a box of 555 on every draw) tests nothing: it
// shows no verdict and is not one of Holm's family. A book that won 100 yen
// on two draws where one number in a thousand pays it (p = 0.002) is
// flagged at 5 % alone, and would not be among 31 tests.
TEST(JudgeFamilyTest, ABookWithNothingBoughtIsNoTest) {
  JudgeBook won(GameKind::Numbers3);
  for (int draw = 0; draw < 2; ++draw) won.Add({200, draw == 0 ? 100 : 0, {100}});
  std::vector<JudgeBook> books = {won};
  for (int k = 0; k < 30; ++k) books.emplace_back(GameKind::Numbers3);
  JudgeFamily family(books, JudgeOptions(), 0.05);
  while (!family.Step(1000)) {
  }
  const std::vector<Judgement>& judged = family.Results();
  ASSERT_EQ(judged.size(), 31u);
  EXPECT_NEAR(judged[0].p_value, 1 - 0.999 * 0.999, 1e-12);
  EXPECT_TRUE(judged[0].flagged);
  EXPECT_EQ(family.Flagged(), 1);
  EXPECT_FALSE(judged[1].Tested());
  EXPECT_EQ(JudgementCells(judged[1]).at(6), "購入なし");
  EXPECT_EQ(JudgementCells(judged[1]).at(5), "-");
  const std::vector<std::string> notes =
      JudgementNotes(judged, std::vector<BetType>(judged.size(), BetType::Straight));
  EXPECT_EQ(notes.at(0).rfind("判定: 1 検定に Holm の補正", 0), 0u) << notes.at(0);
}

// The fair band of the winnings: at the last draw it is about the central
// 95 % of the exact law (3,000 fair histories), it never goes below zero or
// shrinks as draws are added, and its expectation adds up the draws'
// expectations.
TEST(FairBandTest, AgreesWithTheJudgementAndGrowsDrawByDraw) {
  const GameData g = FairHistory(500, 9);
  JudgeBook book(GameKind::Numbers3);
  LcgRandom random(3);
  WalkStrategy(
      Strategy::kRandom, g, 1, g.Count, {}, random,
      [&](int draw, std::span<const std::string> rows) {
        book.Add(OddsOfDraw(g, draw, std::vector<BetType>{BetType::Box, BetType::Mini}, rows));
      });
  const JudgeOptions o;
  const Judgement j = Judge(book, o);
  std::vector<int> at;
  for (int k = 0; k < book.Draws(); k += 50) at.push_back(k);
  at.push_back(book.Draws() - 1);
  const std::vector<BandPoint> band = FairBand(book, at, o.seed, 3000);
  ASSERT_EQ(band.size(), at.size());
  const double width = (j.rate_high - j.rate_low) * j.paid;
  EXPECT_NEAR(band.back().low, j.rate_low * j.paid, 0.05 * width);
  EXPECT_NEAR(band.back().high, j.rate_high * j.paid, 0.05 * width);
  EXPECT_NEAR(band.back().expected, j.expected, 1e-6);
  for (size_t k = 0; k < band.size(); ++k) {
    EXPECT_GE(band[k].low, 0.0);
    EXPECT_LE(band[k].low, band[k].expected);
    EXPECT_GE(band[k].high, band[k].expected);
    if (k > 0) {
      EXPECT_GE(band[k].high, band[k - 1].high);
      EXPECT_GE(band[k].low, band[k - 1].low);
    }
  }
}

// With no edge to find, the family flags something in about 5 % of fair
// histories at most (200 histories; 5 % and two standard errors of 200).
TEST(JudgeTest, FairHistoriesAreFlaggedAtMostAboutFivePercentOfTheTime) {
  int flagged = 0;
  const std::vector<Strategy> all(std::begin(kStrategies), std::end(kStrategies));
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const Family f = JudgeAll(FairHistory(300, seed), all, 0, 137, false);
    if (std::find(f.flagged.begin(), f.flagged.end(), true) != f.flagged.end()) ++flagged;
  }
  EXPECT_LE(flagged, 18) << flagged << " of 200 fair histories flagged";
  RecordProperty("fair_histories_flagged", flagged);
}

// A history where 7 comes up at each of the first two positions almost four
// times as often as a fair draw has it: buying the digits seen most wins
// more than chance, buying those seen least does not.
TEST(JudgeTest, APlantedBiasIsFoundByHotAndNotByCold) {
  const GameData g = FairHistory(9999, 11, 7, 0.3);
  const Family f = JudgeAll(g, {Strategy::kHot, Strategy::kCold}, 245, 137, false);
  for (size_t k = 0; k < f.judged.size(); ++k) {
    if (f.bets[k] != BetType::Straight) continue;
    const Judgement& j = f.judged[k];
    SCOPED_TRACE(StrategyName(f.strategies[k]));
    if (f.strategies[k] == Strategy::kHot) {
      EXPECT_TRUE(f.flagged[k]) << j.won << " against " << j.expected << ", p " << j.p_value;
      EXPECT_GT(j.rate, j.rate_high);
    } else {
      EXPECT_FALSE(f.flagged[k]) << j.p_value;
    }
  }
}

// A year of the basket: draws like the book's last 245 (their rows and
// payouts), its mean balance their loss per draw times 245; the edges found
// lie above 1, the one found 80 % of the time above the one found half of it.
TEST(JudgeTest, AYearAtTheLastDrawsLevelAndTheEdgesTheHistoryWouldFind) {
  const GameData g = FairHistory(2000, 3);
  const Family f = JudgeAll(g, {Strategy::kRandom});
  for (size_t k = 0; k < f.judged.size(); ++k) {
    const Judgement& j = f.judged[k];
    const JudgeBook& book = f.books[k];
    double window = 0;
    std::vector<long long> amounts;
    for (size_t d = static_cast<size_t>(book.Draws()) - 245; d < static_cast<size_t>(book.Draws());
         ++d) {
      book.DrawAmounts(d, &amounts);
      for (long long a : amounts) window += static_cast<double>(a) / 1000;
      window -= static_cast<double>(book.DrawPaid(d));
    }
    EXPECT_EQ(j.year_window, 245);
    EXPECT_NEAR(j.year_mean, window, 1e-6);
    EXPECT_LT(j.year_low, j.year_mean);
    EXPECT_GT(j.year_high, j.year_mean);
    EXPECT_GE(j.year_ahead, 0.0);
    EXPECT_LT(j.year_ahead, 0.5);
    EXPECT_GT(j.detectable_half, 1.0);
    EXPECT_GT(j.detectable, j.detectable_half);
    EXPECT_LE(j.rate_low, j.expected / j.paid);
    EXPECT_GE(j.rate_high, j.expected / j.paid);
    EXPECT_GE(j.rate_low, 0.0);  // never below zero winnings
  }
  // A year whose last draws pay twice what the others do is judged at their level.
  JudgeBook rising(GameKind::Numbers3);
  for (int draw = 0; draw < 1000; ++draw) {
    rising.Add({200, 0, {draw < 755 ? 90000LL : 180000LL}});
  }
  EXPECT_NEAR(YearOf(rising, {}).year_mean, 245 * (180.0 - 200), 1e-6);
}

}  // namespace
}  // namespace kav34
