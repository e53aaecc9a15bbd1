// The exact law of a book's winnings against the sum of its draws worked
// out number by number, for books of every bet type, for an edge and for a
// year of draws taken at random.
#include "judge/fair_law.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "judge/judge.h"

namespace kav34 {
namespace {

// A law by hundreds of yen: law[s] = P(sum = 100 s).
using Law = std::vector<double>;

// The sum's law, draw by draw, every paying number with `chance`.
Law Enumerated(const std::vector<std::vector<long long>>& draws, double chance) {
  Law law{1.0};
  for (const std::vector<long long>& amounts : draws) {
    const long long most = *std::max_element(amounts.begin(), amounts.end()) / 100;
    Law next(law.size() + static_cast<size_t>(most), 0.0);
    const double miss = 1 - chance * static_cast<double>(amounts.size());
    for (size_t s = 0; s < law.size(); ++s) {
      next[s] += law[s] * miss;
      for (long long a : amounts) next[s + static_cast<size_t>(a / 100)] += law[s] * chance;
    }
    law = std::move(next);
  }
  return law;
}

// P(sum >= 100 s) for every s.
std::vector<double> Tails(const Law& law) {
  std::vector<double> tail(law.size() + 1, 0.0);
  for (size_t s = law.size(); s-- > 0;) tail[s] = tail[s + 1] + law[s];
  return tail;
}

JudgeBook BookOf(GameKind game, const std::vector<std::vector<long long>>& draws) {
  JudgeBook book(game);
  for (const std::vector<long long>& amounts : draws) {
    DrawOdds odds;
    odds.paid = 200;
    odds.amounts = amounts;
    book.Add(odds);
  }
  return book;
}

// Draws like the books of each bet type: one straight amount for a few
// numbers, a box pool shared by orders, set halves, ten mini numbers.
std::vector<std::vector<long long>> Draws(int count, const std::string& kind, uint32_t seed) {
  std::mt19937 random(seed);
  auto level = [&](long long base) {
    return base + 100 * static_cast<long long>(random() % (static_cast<uint32_t>(base) / 400));
  };
  std::vector<std::vector<long long>> draws;
  for (int k = 0; k < count; ++k) {
    std::vector<long long> a;
    if (kind == "straight") a.assign(3, level(90000));
    if (kind == "box") {
      a.assign(6, level(15000));
      a.insert(a.end(), 3, level(30000));
    }
    if (kind == "set") {
      const long long half = level(15000) / 200 * 100;
      a = {level(50000), half, half, half, half, half};
    }
    if (kind == "mini") a.assign(10, level(4000));
    draws.push_back(a);
  }
  return draws;
}

TEST(FairLawTest, EveryTailAsTheDrawsEnumerated) {
  struct Case {
    std::string kind;
    int draws;
    double hit_scale;
  };
  for (const Case& c : std::vector<Case>{{"straight", 40, 1},
                                         {"box", 30, 1},
                                         {"set", 30, 1},
                                         {"mini", 40, 1},
                                         {"mini", 40, 3},
                                         {"box", 30, 2.5}}) {
    SCOPED_TRACE(c.kind + " x" + std::to_string(c.hit_scale));
    const auto draws = Draws(c.draws, c.kind, 7);
    const JudgeBook book = BookOf(GameKind::Numbers3, draws);
    LawOptions options;
    options.hit_scale = c.hit_scale;
    const FairLaw law(book, options);
    const std::vector<double> truth = Tails(Enumerated(draws, c.hit_scale / 1000));
    EXPECT_LT(law.Error(), 1e-9);
    EXPECT_EQ(law.Step(), 100);
    double worst = 0;
    for (size_t s = 0; s < truth.size(); ++s) {
      worst = std::max(worst, std::abs(law.AtLeast(100.0 * s) - truth[s]));
      worst = std::max(worst, std::abs(law.AtLeast(100.0 * s - 50) - truth[s]));
    }
    EXPECT_LE(worst, law.Error());
  }
}

// The edge found: with the rows winning that many times as often, the
// winnings reach the critical value 80 % (50 %) of the time, as the draws
// enumerated say (the edge's own lattice is rough: within two points).
TEST(FairLawTest, TheEdgeFoundReachesTheCriticalValueWithItsChance) {
  for (const std::string kind : {"straight", "box", "mini"}) {
    SCOPED_TRACE(kind);
    const auto draws = Draws(60, kind, 11);
    const JudgeBook book = BookOf(GameKind::Numbers3, draws);
    const double critical = FairLaw(book).Critical(0.01);
    const std::vector<double> edges = FairLaw::EdgesFound(book, critical, {0.5, 0.8});
    ASSERT_GT(edges[0], 1.0);
    ASSERT_GT(edges[1], edges[0]);
    for (size_t i = 0; i < edges.size(); ++i) {
      const double power = i == 0 ? 0.5 : 0.8;
      const auto tail = [&](double edge) {
        const std::vector<double> t = Tails(Enumerated(draws, edge / 1000));
        const auto s = static_cast<size_t>(std::ceil(critical / 100));
        return s < t.size() ? t[s] : 0.0;
      };
      EXPECT_NEAR(tail(edges[i]), power, 0.02) << edges[i];
      EXPECT_LT(tail(edges[i] / 1.1), power) << edges[i];
    }
  }
}

}  // namespace
}  // namespace kav34
