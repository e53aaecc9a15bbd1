#include "strategy/strategy.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/blanks.h"
#include "backtest/backtest.h"
#include "backtest/real_histories.h"
#include "stats/history_fixture.h"

namespace kav34 {
namespace {

using testing::History;

// The rows of every draw bought, by draw.
using Bought = std::map<int, std::vector<std::string>>;

Bought Walk(Strategy strategy, const GameData& g, int from, int to,
            const StrategyOptions& options = {}, uint32_t seed = 7) {
  LcgRandom random(seed);
  Bought bought;
  WalkStrategy(strategy, g, from, to, options, random,
               [&](int draw, std::span<const std::string> rows) {
                 EXPECT_EQ(bought.count(draw), 0u) << "draw " << draw << " bought twice";
                 bought[draw].assign(rows.begin(), rows.end());
               });
  return bought;
}

GameData Game(GameKind kind, const std::vector<std::string>& draws) {
  GameData g(kind);
  g.Numbers = History(draws);
  g.Count = static_cast<int>(draws.size());
  return g;
}

// Draw 4 is skipped: eleven held draws. Digits by held draw (draw 5 is the
// fourth held draw):
//   held     1   2   3   4   5   6   7   8   9  10  11
//   draw     1   2   3   5   6   7   8   9  10  11  12
//   number 507 128 236 128 226 690 672 783 845 128 990
GameData TwelveDraws() {
  return Game(GameKind::Numbers3,
              {"507", "128", "236", "", "128", "226", "690", "672", "783", "845", "128", "990"});
}

TEST(StrategyRowsTest, TwelveDrawsWorkedOutByHand) {
  const GameData g = TwelveDraws();
  const struct {
    Strategy strategy;
    int search_count;
    int draw;
    std::vector<std::string> rows;
  } cases[] = {
      // Held draws 2-6. Position 1 saw 1, 2, 1, 2, 6: 2 and 1 twice (2 more
      // recently), then 6, then 5 (held draw 1, outside the window) before 0
      // (never). Position 2: 2 three times, then 9 and 3, 0, 1. Position 3:
      // 6 and 8 twice (6 more recently), 0, then 7 before 1.
      {Strategy::kHot, 5, 8, {"226", "198", "630", "507", "011"}},
      // Held draws 8-10 (783 845 128): every digit in the window comes last;
      // of the others, never seen first by digit, then the longest ago.
      // Position 1 never saw 0 3 4 9, 5 came up longest ago. Position 2
      // never saw 1 5 6, then 0 (held draw 1) and 3 (held 3). Position 3
      // never saw 1 4 9, then 7 (held 1) and 6 (held 5).
      {Strategy::kCold, 3, 12, {"011", "354", "469", "907", "536"}},
      // After 128: at position 1, 1 was followed by 2 twice; at position 2, 2
      // by 3, 2 and 9 once each; at position 3, 8 by 6 twice. Equal counts
      // by the smaller digit.
      {Strategy::kFollow, 3, 12, {"226", "030", "191", "302", "413"}},
      // After 226, across the skipped draw 4: 236 -> 128 counts, so 2 at
      // position 1 was followed by 1, 6 at position 3 by 8.
      {Strategy::kFollow, 3, 7, {"128", "030", "201", "312", "443"}},
      // The last five held draws, the latest first; 128 came up twice and
      // is bought once, the skipped draw 4 is passed over.
      {Strategy::kRepeat, 3, 7, {"226", "128", "236", "507"}},
      {Strategy::kRepeat, 3, 12, {"128", "845", "783", "672", "690"}},
      // Only two held draws before draw 3.
      {Strategy::kRepeat, 1, 3, {"128", "507"}},
      // Never seen numbers and combinations (000 is not sold as box).
      {Strategy::kOverdue, 3, 12, {"000", "001", "002", "003", "004"}},
      {Strategy::kOverdueBox, 3, 12, {"001", "002", "003", "004", "005"}},
  };
  for (const auto& c : cases) {
    StrategyOptions options;
    options.search_count = c.search_count;
    EXPECT_EQ(Walk(c.strategy, g, c.draw, c.draw, options)[c.draw], c.rows)
        << StrategyName(c.strategy) << " N=" << c.search_count << " draw " << c.draw;
  }
}

// A straight number and its box combination are different keys: 200, 010
// and 400 leave 002, 001 and 004 unseen as numbers but not as combinations.
// 555 and 000 are not sold as box.
TEST(StrategyRowsTest, OverdueNumbersAndOverdueCombinations) {
  const GameData g = Game(GameKind::Numbers3, {"555", "200", "010", "", "400", "001", "999"});
  StrategyOptions options;
  options.search_count = 1;
  EXPECT_EQ(Walk(Strategy::kOverdue, g, 7, 7, options)[7],
            (std::vector<std::string>{"000", "002", "003", "004", "005"}));
  EXPECT_EQ(Walk(Strategy::kOverdueBox, g, 7, 7, options)[7],
            (std::vector<std::string>{"003", "005", "006", "007", "008"}));
}

// Once nearly every number has come up, the order of the blanks is what
// decides: the rows are the first of the analysis's current blanks (box:
// those sold as box), on both games.
TEST(StrategyRowsTest, OverdueRowsAreTheLongestCurrentBlanks) {
  const SharedState& s = testing::RealHistories();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const GameData& g = s.Game(game);
    for (const auto& [strategy, key] : {std::pair{Strategy::kOverdue, BlankKey::Straight},
                                        std::pair{Strategy::kOverdueBox, BlankKey::Box}}) {
      const Bought bought = Walk(strategy, g, 11, g.Count);
      for (int draw : {11, 500, 5000, 7054}) {
        std::vector<std::string> longest;
        for (const NumberBlank& b : CurrentBlanks(g.Numbers, Digits(game), key, draw - 1)) {
          if (longest.size() < 5 && (key == BlankKey::Straight || Sellable(BetType::Box, b.number)))
            longest.push_back(b.number);
        }
        EXPECT_EQ(bought.at(draw), longest)
            << GameName(game) << " " << StrategyName(strategy) << " draw " << draw;
      }
    }
  }
}

TEST(StrategyRowsTest, NumbersFourHasFourDigitRows) {
  const GameData g = Game(GameKind::Numbers4, {"1234", "1256", "7734", "0000"});
  StrategyOptions options;
  options.search_count = 2;
  const struct {
    Strategy strategy;
    std::vector<std::string> rows;
  } cases[] = {
      // Window 1256 7734: the later draw's digits first, then never seen by
      // digit (the 1 of 1234 is outside the window but seen more recently).
      {Strategy::kHot, {"7734", "1256", "0000", "2111", "3322"}},
      {Strategy::kOverdue, {"0000", "0001", "0002", "0003", "0004"}},
      {Strategy::kOverdueBox, {"0001", "0002", "0003", "0004", "0005"}},
      {Strategy::kRepeat, {"7734", "1256", "1234"}},
      // After 7734: of its digits only the 3 and 4 of positions 3 and 4 were
      // followed before, by 5 and 6 (1234 -> 1256).
      {Strategy::kFollow, {"0056", "1100", "2211", "3322", "4433"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Walk(c.strategy, g, 4, 4, options)[4], c.rows) << StrategyName(c.strategy);
  }
}

// Hands out the values given, over and over.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double Next() override { return values_[next_++ % values_.size()]; }
  void Reseed(uint32_t) override {}

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

TEST(StrategyRowsTest, RandomDigitsAreTheTenthsOfTheSource) {
  const GameData g = TwelveDraws();
  ScriptedRandom random({0.0, 0.0999, 0.15, 0.45, 0.55, 0.9999, 0.95, 0.35, 0.31, 0.65, 0.68, 0.75,
                         0.85, 0.25, 0.22, 1.0});
  StrategyOptions options;
  options.search_count = 3;
  std::vector<std::vector<std::string>> rows;
  WalkStrategy(Strategy::kRandom, g, 5, 6, options, random,
               [&](int, std::span<const std::string> r) { rows.emplace_back(r.begin(), r.end()); });
  // Draw 5 takes the first fifteen values; a source returning 1.0 still
  // gives 9.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"001", "459", "933", "667", "822"}));
  EXPECT_EQ(rows[1][0], "900");
}

// Every digit at every position a tenth of the time: not the prediction's
// random digits, where 0 and 9 come half as often.
TEST(StrategyRowsTest, RandomDigitsAreUniform) {
  const SharedState& s = testing::RealHistories();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    std::vector<std::array<int, 10>> counts(static_cast<size_t>(Digits(game)));
    int rows = 0;
    for (const auto& [draw, bought] :
         Walk(Strategy::kRandom, s.Game(game), 1, s.Game(game).Count, {}, 20240307)) {
      for (const std::string& row : bought) {
        ++rows;
        for (size_t p = 0; p < row.size(); ++p) ++counts[p][static_cast<size_t>(row[p] - '0')];
      }
    }
    for (size_t p = 0; p < counts.size(); ++p) {
      for (int d = 0; d < 10; ++d) {
        // About 3500 each: 0.09-0.11 is six standard deviations either way.
        EXPECT_NEAR(counts[p][static_cast<size_t>(d)], rows / 10.0, rows * 0.01)
            << GameName(game) << " position " << p + 1 << " digit " << d;
      }
    }
  }
}

TEST(StrategyRowsTest, FavouritesAreBoughtOnEveryDraw) {
  const GameData g = TwelveDraws();
  StrategyOptions options;
  options.search_count = 3;
  options.favourites = {"123", "045"};
  const Bought bought = Walk(Strategy::kFavourites, g, 1, 12, options);
  ASSERT_EQ(bought.size(), 8u);
  for (const auto& [draw, rows] : bought) {
    EXPECT_EQ(rows, options.favourites) << draw;
  }
}

// Every strategy buys the same draws: held draws with N held draws before
// them. The skipped draw 4 is neither bought nor counted, so with N = 4 the
// first draw bought is 6; with N = 11 none of the eleven held draws is. A
// range past the history ends with it.
TEST(StrategyStartTest, EveryStrategyBuysHeldDrawsWithNHeldDrawsBeforeThem) {
  const GameData g = TwelveDraws();
  for (Strategy strategy : kStrategies) {
    for (const auto& [search_count, first] :
         {std::pair{1, 2}, std::pair{3, 5}, std::pair{4, 6}, std::pair{10, 12}, std::pair{11, 0}}) {
      StrategyOptions options;
      options.search_count = search_count;
      options.favourites = {"777"};
      std::set<int> draws;
      for (const auto& [draw, rows] : Walk(strategy, g, -5, 100, options)) {
        draws.insert(draw);
        for (const std::string& row : rows) EXPECT_EQ(row.size(), 3u) << draw;
      }
      std::set<int> expected;
      for (int draw = first; first > 0 && draw <= 12; ++draw) {
        if (draw != 4) expected.insert(draw);
      }
      EXPECT_EQ(draws, expected) << StrategyName(strategy) << " N=" << search_count;
    }
  }
}

TEST(StrategyOptionsTest, ProblemsOfTheSearchCountAndTheFavourites) {
  const struct {
    GameKind game;
    Strategy strategy;
    int search_count;
    std::vector<std::string> favourites;
    const char* problem;
  } cases[] = {
      {GameKind::Numbers3, Strategy::kHot, 1, {}, ""},
      {GameKind::Numbers3, Strategy::kHot, 1000, {}, ""},
      {GameKind::Numbers3, Strategy::kHot, 0, {}, "検索数は 1 から 1000 までです"},
      {GameKind::Numbers3, Strategy::kRandom, 1001, {}, "検索数は 1 から 1000 までです"},
      // Favourites matter only to their own strategy.
      {GameKind::Numbers3, Strategy::kHot, 10, {"12"}, ""},
      {GameKind::Numbers3, Strategy::kFavourites, 10, {}, "お気に入りの番号は 1 から 5 個です"},
      {GameKind::Numbers3,
       Strategy::kFavourites,
       10,
       {"000", "111", "222", "333", "444", "555"},
       "お気に入りの番号は 1 から 5 個です"},
      {GameKind::Numbers3, Strategy::kFavourites, 10, {"000", "111", "222", "333", "444"}, ""},
      {GameKind::Numbers4, Strategy::kFavourites, 10, {"0123"}, ""},
      {GameKind::Numbers4,
       Strategy::kFavourites,
       10,
       {"0123", "123"},
       "お気に入りの番号 123 は 4 桁の数字ではありません"},
      {GameKind::Numbers3,
       Strategy::kFavourites,
       10,
       {"12a"},
       "お気に入りの番号 12a は 3 桁の数字ではありません"},
      {GameKind::Numbers3,
       Strategy::kFavourites,
       10,
       {"123", "456", "123"},
       "お気に入りの番号 123 が二度あります"},
  };
  for (const auto& c : cases) {
    StrategyOptions options;
    options.search_count = c.search_count;
    options.favourites = c.favourites;
    const std::string problem = StrategyOptionsProblem(c.game, c.strategy, options);
    EXPECT_EQ(problem, c.problem) << StrategyName(c.strategy) << " N=" << c.search_count;
    // Options with a problem buy nothing.
    const GameData g = TwelveDraws();
    if (!problem.empty() && c.game == GameKind::Numbers3) {
      EXPECT_TRUE(Walk(c.strategy, g, 1, 12, options).empty()) << problem;
    }
  }
}

// The rows of draws up to k come from the draws before them only: changing
// draw k and every later one, skipping some and appending more changes none
// of them (the random strategies with the same seed buy the same draws, so
// they take the same random numbers).
TEST(StrategyLookaheadTest, LaterDrawsChangeNoRowUpToTheDrawChanged) {
  const SharedState& s = testing::RealHistories();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const GameData& real = s.Game(game);
    for (int k : {40, 300}) {
      std::vector<std::string> numbers, changed;
      for (int draw = 1; draw <= 400; ++draw) {
        std::string number(real.Numbers[static_cast<size_t>(draw)]);
        numbers.push_back(number);
        if (draw >= k) {
          for (char& c : number) c = static_cast<char>('0' + (c - '0' + 3) % 10);
        }
        changed.push_back(draw > k && draw % 7 == 0 ? "" : number);
      }
      for (int more = 0; more < 20; ++more) changed.push_back(changed[static_cast<size_t>(more)]);
      const GameData before = Game(game, numbers), after = Game(game, changed);
      StrategyOptions options;
      options.search_count = 25;
      options.favourites = {std::string(static_cast<size_t>(Digits(game)), '7')};
      for (Strategy strategy : kStrategies) {
        const Bought a = Walk(strategy, before, 1, k, options);
        const Bought b = Walk(strategy, after, 1, k, options);
        ASSERT_EQ(a.size(), static_cast<size_t>(k - 25)) << StrategyName(strategy);
        EXPECT_TRUE(a == b) << GameName(game) << " " << StrategyName(strategy) << " k=" << k;
        // Walking further buys the same rows for the draws up to k.
        Bought longer = Walk(strategy, after, 1, 420, options);
        longer.erase(longer.upper_bound(k), longer.end());
        EXPECT_TRUE(a == longer) << GameName(game) << " " << StrategyName(strategy) << " k=" << k;
      }
    }
  }
}

// The rows of a draw do not depend on where the range starts: what the
// strategies count is kept from draw 1 on. (The random rows depend on the
// draws bought before them.)
TEST(StrategyLookaheadTest, ARangeBuysTheRowsOfTheWholeWalk) {
  const GameData& g = testing::RealHistories().Game(GameKind::Numbers3);
  for (Strategy strategy : kStrategies) {
    if (strategy == Strategy::kRandom || strategy == Strategy::kPredictionRandom) continue;
    StrategyOptions options;
    options.favourites = {"123"};
    Bought whole = Walk(strategy, g, 1, 2000, options);
    whole.erase(whole.begin(), whole.lower_bound(1500));
    EXPECT_TRUE(whole == Walk(strategy, g, 1500, 2000, options)) << StrategyName(strategy);
  }
}

// The prediction strategies buy what the backtest buys, rows 1-3 and rows
// 4-5, with the same seed.
TEST(StrategyPredictionTest, RowsAreTheBacktestsRows) {
  const SharedState& real = testing::RealHistories();
  const struct {
    GameKind game;
    int search_count;
    int from, to;
  } cases[] = {
      {GameKind::Numbers3, 10, 11, 1500},
      {GameKind::Numbers3, 37, 900, 1300},
      {GameKind::Numbers4, 10, 11, 1500},
      {GameKind::Numbers4, 120, 121, 400},
  };
  for (const auto& c : cases) {
    GameData g = real.Game(c.game);
    g.SearchCountText = std::to_string(c.search_count);
    LcgRandom backtest_random(99);
    const BacktestResult backtest = RunBacktest(g, c.from, c.to, backtest_random);
    Bought expected_first, expected_random;
    for (const BacktestDraw& d : backtest.draws) {
      expected_first[d.draw].assign(d.rows.begin(), d.rows.begin() + 3);
      expected_random[d.draw].assign(d.rows.begin() + 3, d.rows.end());
    }
    StrategyOptions options;
    options.search_count = c.search_count;
    EXPECT_TRUE(Walk(Strategy::kPrediction, g, c.from, c.to, options, 99) == expected_first)
        << GameName(c.game) << " N=" << c.search_count;
    EXPECT_TRUE(Walk(Strategy::kPredictionRandom, g, c.from, c.to, options, 99) == expected_random)
        << GameName(c.game) << " N=" << c.search_count;
  }
}

TEST(StrategyNamesTest, EveryStrategyHasItsOwnNameAndCaption) {
  std::set<std::string> names, captions;
  for (Strategy strategy : kStrategies) {
    EXPECT_EQ(StrategyByName(StrategyName(strategy)), strategy) << StrategyName(strategy);
    names.insert(StrategyName(strategy));
    captions.insert(StrategyCaption(strategy));
  }
  EXPECT_EQ(names.size(), std::size(kStrategies));
  EXPECT_EQ(captions.size(), std::size(kStrategies));
  EXPECT_EQ(StrategyByName("Hot"), std::nullopt);
}

}  // namespace
}  // namespace kav34
