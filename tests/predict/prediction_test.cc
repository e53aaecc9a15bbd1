#include "predict/prediction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

namespace kav34 {
namespace {

// The twelve Numbers3 draws of the worked examples; draw count 12, ten-base 10.
const std::vector<std::string> kTwelveDraws = {"512", "307", "748", "519", "236", "580",
                                               "917", "345", "562", "708", "193", "574"};

SharedState WithHistory(GameKind game, const std::vector<std::string>& numbers) {
  SharedState s;
  s.Game(game).Numbers.push_back("");
  for (const std::string& number : numbers) s.Game(game).Numbers.push_back(number);
  s.Game(game).Payouts.assign(numbers.size() + 1, "10000");
  s.Game(game).Count = static_cast<int>(numbers.size());
  return s;
}

int DigitSum(const std::string& row) {
  int sum = 0;
  for (char c : row) sum += c - '0';
  return sum;
}

// Hands out the digits of the given rows, one Next() per digit.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(const std::string& digits) {
    for (char c : digits) values_.push_back((c - '0') / 9.0);
  }
  double Next() override {
    if (values_.empty()) {
      ADD_FAILURE() << "more random values drawn than scripted";
      return 0.0;
    }
    double u = values_.front();
    values_.pop_front();
    return u;
  }
  void Reseed(uint32_t) override {}
  size_t left() const { return values_.size(); }

 private:
  std::deque<double> values_;
};

class ConstantRandom : public RandomSource {
 public:
  explicit ConstantRandom(double u) : u_(u) {}
  double Next() override { return u_; }
  void Reseed(uint32_t) override {}

 private:
  double u_;
};

TEST(RankDigitsTest, PicksFollowTheExchangeProcedure) {
  struct Case {
    std::array<int, 10> counts;
    std::array<int, 3> picks;
  };
  const Case cases[] = {
      // Digits 1 and 2 were moved behind 3 by the exchanges with 5 and 7.
      {{0, 1, 1, 1, 0, 4, 0, 2, 0, 1}, {5, 7, 3}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2}},
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {0, 1, 2}},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 9}, {9, 1, 2}},
      {{1, 2, 0, 1, 3, 0, 1, 1, 1, 1}, {4, 1, 3}},
      {{1, 0, 1, 1, 1, 1, 2, 1, 2, 1}, {6, 8, 3}},
      {{2, 3, 0, 2, 2, 0, 1, 0, 1, 0}, {1, 0, 3}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {9, 1, 2}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2}},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7}},
      // Counts are compared as numbers, not as texts ("10" < "9").
      {{0, 0, 0, 0, 0, 0, 0, 0, 9, 10}, {9, 8, 2}},
  };
  for (const Case& c : cases) {
    std::array<int, 10> ranking = RankDigits(c.counts);
    EXPECT_EQ((std::array<int, 3>{ranking[0], ranking[1], ranking[2]}), c.picks)
        << ::testing::PrintToString(c.counts);
  }
}

TEST(RankDigitsTest, ExchangeWithNineMovesZeroToTheLastPlace) {
  std::array<int, 10> ranking = RankDigits({5, 5, 5, 5, 5, 5, 5, 5, 5, 9});
  EXPECT_EQ(ranking[9], 0);
}

TEST(RankDigitsTest, PicksAreTheThreeHighestCountsForAnyCounts) {
  LcgRandom random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::array<int, 10> counts;
    for (int& c : counts) c = static_cast<int>(random.Next() * 6);  // many ties
    std::array<int, 10> ranking = RankDigits(counts);
    std::array<int, 10> sorted = ranking;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int place = 0; place < 3; ++place) {
      for (int later = place + 1; later < 10; ++later) {
        ASSERT_GE(counts[ranking[place]], counts[ranking[later]])
            << ::testing::PrintToString(counts);
      }
    }
  }
}

TEST(ComputePredictionTest, WorkedExamplesGiveTheStatedRows) {
  struct Case {
    const char* mode;
    int from, to;
    std::array<std::string, 3> rows;
  };
  const Case cases[] = {
      {"every-draw, frequency count", 3, 12, {"546", "718", "333"}},
      {"ten-draw, transition count", 1, 10, {"512", "106", "237"}},
  };
  SharedState s = WithHistory(GameKind::Numbers3, kTwelveDraws);
  for (const Case& c : cases) {
    LcgRandom random(99);
    PredictionRows rows = ComputePrediction(s.Game(GameKind::Numbers3), c.from, c.to, random);
    EXPECT_EQ((std::array<std::string, 3>{rows.rows[0], rows.rows[1], rows.rows[2]}), c.rows)
        << c.mode;
  }
}

TEST(ComputePicksTest, PositionOneCountMethod) {
  const std::vector<std::string> ten_draws(kTwelveDraws.begin(), kTwelveDraws.begin() + 10);
  struct Case {
    const char* what;
    std::vector<std::string> numbers;
    int from, to;
    std::array<int, 3> position1;
  };
  const Case cases[] = {
      // Draw 10 starts with 7; only draw 3 did before it, followed by draw 4 (519).
      // Counting draw 10 as a predecessor would add draw 11 (193) and pick 1 first.
      {"transition count", kTwelveDraws, 1, 10, {5, 1, 2}},
      // With ten draws held the ten-base is the draw count: frequency count.
      {"ten-draw at a count that is a multiple of ten", ten_draws, 1, 10, {5, 3, 7}},
      // Draw 7 (917) is the only draw of 1-7 starting with 9.
      {"first digit of `to` nowhere earlier", kTwelveDraws, 1, 7, {0, 1, 2}},
      // Draw 3 starts like draw 4 and is followed by draw 4 itself.
      {"successor may be `to` itself", {"111", "222", "733", "744", "300"}, 1, 4, {7, 1, 2}},
  };
  for (const Case& c : cases) {
    SharedState s = WithHistory(GameKind::Numbers3, c.numbers);
    Picks picks = ComputePicks(s.Game(GameKind::Numbers3), c.from, c.to);
    ASSERT_EQ(picks.size(), 3u) << c.what;
    EXPECT_EQ(picks[0], c.position1) << c.what;
  }
}

TEST(ComputePicksTest, OnlyTheThirdPickOfThePreviousPositionAddsPairCounts) {
  // Position 1 picks 1, 2, 3. The second digits 0, 5, 6 and 7 come twice
  // each; only 370 starts with the third pick 3, so 7 gains a pair count and
  // leads. Pairs after the first pick 1 (5, 6, 6, 5, 0) would have put 5 and
  // 6 ahead instead.
  SharedState s = WithHistory(GameKind::Numbers3,
                              {"150", "160", "160", "150", "237", "270", "370", "100", "200"});
  Picks picks = ComputePicks(s.Game(GameKind::Numbers3), 1, 9);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0], (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(picks[1], (std::array<int, 3>{7, 5, 6}));
}

TEST(ComputePicksTest, NumbersFourUsesFourPositionsAndThreePairTables) {
  SharedState s = WithHistory(GameKind::Numbers4, {"1234", "1234", "5678", "1290", "3456"});
  Picks picks = ComputePicks(s.Game(GameKind::Numbers4), 1, 5);
  ASSERT_EQ(picks.size(), 4u);
  // Position 1: 1 x3, 5 and 3 once each; 3 reaches the second place first.
  EXPECT_EQ(picks[0], (std::array<int, 3>{1, 3, 5}));
  // Position 2: a = 5; 2 x3, 6, 4; the draw starting with 5 has 6 -> 6 counts 2.
  EXPECT_EQ(picks[1], (std::array<int, 3>{2, 6, 4}));
  // Position 3: a = 4; 3 x2, 7, 9, 5; the 5 follows a 4 -> 5 counts 2.
  EXPECT_EQ(picks[2], (std::array<int, 3>{3, 5, 7}));
  // Position 4: a = 7; 4 x2, 8, 0, 6; the 8 follows a 7 -> 8 counts 2; 6
  // takes the place that 0 left when 4 went ahead of it.
  EXPECT_EQ(picks[3], (std::array<int, 3>{4, 8, 6}));
}

TEST(ComputePicksTest, RangesOutsideTheHistoryAreClampedOrEmpty) {
  struct Case {
    const char* what;
    int count;
    int from, to;
    int same_as_from, same_as_to;  // 0, 0: the result is empty
  };
  const Case cases[] = {
      {"first draw below 1", 12, -5, 12, 1, 12},
      {"first draw 0", 12, 0, 10, 1, 10},
      {"last draw beyond the count", 12, 3, 40, 3, 12},
      {"fewer than ten draws, every-draw range", 5, 5 - 10 + 1, 5, 1, 5},
      {"fewer than ten draws, ten-base 0", 5, 0 - 10 + 1, 0, 0, 0},
      {"first draw after the last", 12, 8, 7, 0, 0},
      {"range wholly beyond the history", 12, 20, 30, 0, 0},
      {"empty history", 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SharedState s =
        WithHistory(GameKind::Numbers3,
                    std::vector<std::string>(kTwelveDraws.begin(), kTwelveDraws.begin() + c.count));
    Picks picks = ComputePicks(s.Game(GameKind::Numbers3), c.from, c.to);
    LcgRandom random(1);
    PredictionRows rows = ComputePrediction(s.Game(GameKind::Numbers3), c.from, c.to, random);
    if (c.same_as_from == 0) {
      EXPECT_TRUE(picks.empty()) << c.what;
      EXPECT_TRUE(rows.empty()) << c.what;
      EXPECT_EQ(rows.Text(), "") << c.what;
    } else {
      EXPECT_EQ(picks, ComputePicks(s.Game(GameKind::Numbers3), c.same_as_from, c.same_as_to))
          << c.what;
      EXPECT_FALSE(rows.empty()) << c.what;
    }
  }
}

TEST(ComputePicksTest, DrawsWithoutANumberCountNowhere) {
  // In every-draw mode a draw without a number at the start of the range is
  // the same as a range starting one draw later.
  for (const std::string bad : {"", "12", "1a3", "5123", "５１２"}) {
    std::vector<std::string> numbers = kTwelveDraws;
    numbers[2] = bad;  // draw 3
    SharedState s = WithHistory(GameKind::Numbers3, numbers);
    SharedState full = WithHistory(GameKind::Numbers3, kTwelveDraws);
    EXPECT_EQ(ComputePicks(s.Game(GameKind::Numbers3), 3, 12),
              ComputePicks(full.Game(GameKind::Numbers3), 4, 12))
        << "'" << bad << "'";
  }
  // A skipped draw `to` gives the transition count nothing to follow, not
  // even the draw after an earlier skipped one.
  std::vector<std::string> numbers = kTwelveDraws;
  numbers[3] = "";  // draw 4
  numbers[9] = "";  // draw 10
  SharedState s = WithHistory(GameKind::Numbers3, numbers);
  Picks picks = ComputePicks(s.Game(GameKind::Numbers3), 1, 10);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0], (std::array<int, 3>{0, 1, 2}));
}

TEST(ComputePicksTest, ArraysShorterThanTheCountAreNotReadPastTheirEnd) {
  SharedState s = WithHistory(GameKind::Numbers3, kTwelveDraws);
  s.Game(GameKind::Numbers3).Numbers.resize(6);  // draws 1-5 held, the count still says 12
  SharedState five = WithHistory(
      GameKind::Numbers3, std::vector<std::string>(kTwelveDraws.begin(), kTwelveDraws.begin() + 5));
  EXPECT_EQ(ComputePicks(s.Game(GameKind::Numbers3), 1, 12),
            ComputePicks(five.Game(GameKind::Numbers3), 1, 5));
}

TEST(ComputePredictionTest, RowsOneToThreeDifferInEveryPosition) {
  SharedState s = WithHistory(GameKind::Numbers3, kTwelveDraws);
  for (int from = 1; from <= 12; ++from) {
    for (int to = from; to <= 12; ++to) {
      LcgRandom random(static_cast<uint32_t>(from * 100 + to));
      PredictionRows rows = ComputePrediction(s.Game(GameKind::Numbers3), from, to, random);
      for (int p = 0; p < 3; ++p) {
        EXPECT_NE(rows.rows[0][p], rows.rows[1][p]);
        EXPECT_NE(rows.rows[0][p], rows.rows[2][p]);
        EXPECT_NE(rows.rows[1][p], rows.rows[2][p]);
      }
    }
  }
}

TEST(MakeRandomRowsTest, SumsDifferFromRowsOneToThreeAndEachOtherForManySeeds) {
  struct Case {
    int digits;
    std::array<std::string, 3> rows;
  };
  const Case cases[] = {
      {3, {"546", "718", "333"}},    {3, {"512", "106", "237"}},    {3, {"000", "999", "450"}},
      {4, {"1234", "5678", "9012"}}, {4, {"4545", "3636", "2727"}},  // all three rows sum to 18,
                                                                     // the likeliest sum
  };
  for (const Case& c : cases) {
    const std::set<int> taken = {DigitSum(c.rows[0]), DigitSum(c.rows[1]), DigitSum(c.rows[2])};
    for (uint32_t seed = 0; seed < 3000; ++seed) {
      LcgRandom random(seed * 5557);
      std::array<std::string, 2> rows = MakeRandomRows(c.rows, c.digits, random);
      for (const std::string& row : rows) {
        ASSERT_EQ(static_cast<int>(row.size()), c.digits) << seed;
        ASSERT_TRUE(std::all_of(row.begin(), row.end(), [](char ch) {
          return ch >= '0' && ch <= '9';
        })) << row;
        ASSERT_EQ(taken.count(DigitSum(row)), 0u) << row << " seed " << seed;
      }
      ASSERT_NE(DigitSum(rows[0]), DigitSum(rows[1])) << rows[0] << " " << rows[1];
    }
  }
}

TEST(MakeRandomRowsTest, DigitsEndsComeHalfAsOftenAsTheMiddleOnes) {
  for (int digits : {3, 4}) {
    // Sums 0 and 27/36 are hardly ever drawn, so the sum rule barely shapes
    // the digits and what is seen is the distribution of the draw itself.
    const std::string low(static_cast<size_t>(digits), '0');
    const std::string high(static_cast<size_t>(digits), '9');
    std::array<int, 10> seen{};
    int total = 0;
    LcgRandom random(4242);
    for (int round = 0; round < 40000; ++round) {
      for (const std::string& row : MakeRandomRows({low, high, low}, digits, random)) {
        for (char c : row) ++seen[c - '0'];
        total += digits;
      }
    }
    for (int d = 0; d <= 9; ++d) {
      const double expected = (d == 0 || d == 9) ? 1.0 / 18 : 1.0 / 9;
      EXPECT_NEAR(static_cast<double>(seen[d]) / total, expected, 0.003)
          << "digit " << d << ", " << digits << " digits";
    }
  }
}

TEST(MakeRandomRowsTest, AFailedAttemptDrawsBothRowsAgain) {
  struct Case {
    const char* what;
    std::string script;  // the digits drawn, rows 4 and 5 of each attempt
    std::array<std::string, 2> rows;
  };
  // Rows 1-3 are 546, 718, 333: sums 15, 16, 9.
  const Case cases[] = {
      {"accepted at once",
       "100"
       "200",
       {"100", "200"}},
      {"row 4 hits row 1's sum",
       "555"
       "123"
       "111"
       "222",
       {"111", "222"}},
      {"row 4 hits row 3's sum",
       "900"
       "800"
       "010"
       "020",
       {"010", "020"}},
      {"row 5 hits row 2's sum",
       "100"
       "916"
       "001"
       "002",
       {"001", "002"}},
      {"row 5 hits row 4's sum",
       "120"
       "201"
       "444"
       "000",
       {"444", "000"}},
      {"two failures in a row",
       "555"
       "100"
       "120"
       "210"
       "990"
       "008",
       {"990", "008"}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.script);
    EXPECT_EQ(MakeRandomRows({"546", "718", "333"}, 3, random), c.rows) << c.what;
    EXPECT_EQ(random.left(), 0u) << c.what;
  }
}

TEST(MakeRandomRowsTest, ASourceThatNeverChangesStillEnds) {
  for (double u : {0.0, 0.5, 0.99}) {
    for (int digits : {3, 4}) {
      std::array<std::string, 3> rows = {std::string(digits, '5'), std::string(digits, '1'),
                                         std::string(digits, '0')};
      ConstantRandom random(u);
      std::array<std::string, 2> made = MakeRandomRows(rows, digits, random);
      const std::set<int> sums = {DigitSum(rows[0]), DigitSum(rows[1]), DigitSum(rows[2]),
                                  DigitSum(made[0]), DigitSum(made[1])};
      EXPECT_EQ(sums.size(), 5u) << made[0] << " " << made[1];
      EXPECT_EQ(static_cast<int>(made[0].size()), digits);
      EXPECT_EQ(static_cast<int>(made[1].size()), digits);
    }
  }
}

TEST(ComputePredictionTest, TextJoinsTheFiveRowsAndAFixedSeedRepeats) {
  SharedState s = WithHistory(GameKind::Numbers3, kTwelveDraws);
  LcgRandom first(7), second(7);
  PredictionRows a = ComputePrediction(s.Game(GameKind::Numbers3), 3, 12, first);
  PredictionRows b = ComputePrediction(s.Game(GameKind::Numbers3), 3, 12, second);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.Text(), a.rows[0] + a.rows[1] + a.rows[2] + a.rows[3] + a.rows[4]);
  EXPECT_EQ(a.Text().size(), 15u);
  EXPECT_EQ(a.Text().substr(0, 9), "546718333");
}

}  // namespace
}  // namespace kav34
