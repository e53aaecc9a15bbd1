#include "analysis/blanks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "analysis/history.h"
#include "core/holm.h"
#include "core/text.h"

namespace kav34 {
namespace {

std::string Spell(int value, int digits) {
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value /= 10)
    text[static_cast<size_t>(i)] = '0' + value % 10;
  return text;
}

// The digits of a value, most significant first (numbers have 3 or 4).
std::array<int, 4> DigitsOf(int value, int digits) {
  std::array<int, 4> d{};
  for (int i = digits - 1; i >= 0; --i, value /= 10) d[static_cast<size_t>(i)] = value % 10;
  return d;
}

// The value of a number's box combination: its digits in ascending order.
int BoxValue(int value, int digits) {
  std::array<int, 4> d = DigitsOf(value, digits);
  for (int i = 1; i < digits; ++i) {
    for (int j = i; j > 0 && d[static_cast<size_t>(j - 1)] > d[static_cast<size_t>(j)]; --j) {
      std::swap(d[static_cast<size_t>(j - 1)], d[static_cast<size_t>(j)]);
    }
  }
  int box = 0;
  for (int i = 0; i < digits; ++i) box = box * 10 + d[static_cast<size_t>(i)];
  return box;
}

// The orders of a value's digits (Permutations of its spelling, spelled
// on the stack).
int OrdersOf(int value, int digits) {
  char spelled[4];
  const std::array<int, 4> d = DigitsOf(value, digits);
  for (size_t i = 0; i < 4; ++i) spelled[i] = static_cast<char>('0' + d[i]);
  return DigitOrders(std::string_view(spelled, static_cast<size_t>(digits)));
}

// The key of each counted draw (its number's value, or its box
// combination's value) in draw order, with the draw numbers.
struct KeyedDraws {
  std::vector<int> draw;
  std::vector<int> key;
};

KeyedDraws Keys(const DrawColumn& numbers, int digits, BlankKey kind, int last) {
  KeyedDraws keyed;
  keyed.draw = CountedDraws(numbers, digits, 1, last);
  keyed.key.reserve(keyed.draw.size());
  for (int k : keyed.draw) {
    const int value = NumberValue(numbers[static_cast<size_t>(k)]);
    keyed.key.push_back(kind == BlankKey::Box ? BoxValue(value, digits) : value);
  }
  return keyed;
}

// The keys a blank is shown for: every number, or every number whose digits
// ascend (one per box combination).
std::vector<int> AllKeys(int digits, BlankKey kind) {
  std::vector<int> keys;
  for (int v = 0; v < NumberSpace(digits); ++v) {
    const std::array<int, 4> d = DigitsOf(v, digits);
    if (kind == BlankKey::Straight || std::is_sorted(d.begin(), d.begin() + digits)) {
      keys.push_back(v);
    }
  }
  return keys;
}

// What a key's gaps are grouped by: the orders of a box combination, or 1.
int GroupOf(int key_value, int digits, BlankKey kind) {
  return kind == BlankKey::Box ? OrdersOf(key_value, digits) : 1;
}

}  // namespace

std::string BoxCombination(std::string_view number) {
  std::string sorted(number);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

int Permutations(std::string_view combination) { return DigitOrders(combination); }

std::vector<NumberBlank> CurrentBlanks(const DrawColumn& numbers, int digits, BlankKey key,
                                       int last) {
  const KeyedDraws keyed = Keys(numbers, digits, key, last);
  const int counted = static_cast<int>(keyed.draw.size());
  // Counted index (1-based) and draw of the last appearance of each key.
  std::vector<int> last_index(static_cast<size_t>(NumberSpace(digits)), 0);
  std::vector<int> last_draw(last_index.size(), 0);
  for (int i = 0; i < counted; ++i) {
    last_index[static_cast<size_t>(keyed.key[i])] = i + 1;
    last_draw[static_cast<size_t>(keyed.key[i])] = keyed.draw[i];
  }
  // Longest blank first, equal blanks by key: sorted as one integer each
  // (the blank's complement above the key) before anything is spelled.
  std::vector<uint64_t> order;
  for (int v : AllKeys(digits, key)) {
    const uint64_t shorter = static_cast<uint64_t>(last_index[static_cast<size_t>(v)]);
    order.push_back(shorter << 32 | static_cast<uint64_t>(v));
  }
  std::sort(order.begin(), order.end());
  std::vector<NumberBlank> blanks;
  blanks.reserve(order.size());
  for (uint64_t o : order) {
    const size_t v = static_cast<size_t>(o & 0xFFFFFFFFu);
    blanks.push_back({Spell(static_cast<int>(v), digits), last_draw[v], counted - last_index[v]});
  }
  return blanks;
}

std::vector<GapDistribution> GapDistributions(const DrawColumn& numbers, int digits, BlankKey key,
                                              int last) {
  const KeyedDraws keyed = Keys(numbers, digits, key, last);
  const int space = NumberSpace(digits);
  // The permutation counts that occur, fewest first.
  std::vector<int> groups;
  // Each key's group (by its value) and the permutation counts that
  // occur, fewest first.
  const std::vector<int> keys = AllKeys(digits, key);
  std::vector<size_t> group_of(static_cast<size_t>(space), 0);
  for (int v : keys) {
    const int n = GroupOf(v, digits, key);
    if (std::find(groups.begin(), groups.end(), n) == groups.end()) groups.push_back(n);
  }
  std::sort(groups.begin(), groups.end());
  std::vector<int> members(groups.size(), 0);
  for (int v : keys) {
    const size_t k = static_cast<size_t>(
        std::find(groups.begin(), groups.end(), GroupOf(v, digits, key)) - groups.begin());
    group_of[static_cast<size_t>(v)] = k;
    ++members[k];
  }

  std::vector<GapDistribution> out;
  std::vector<std::vector<int>> gaps(groups.size());
  for (int n : groups) {
    GapDistribution d;
    d.permutations = n;
    d.p = static_cast<double>(n) / space;
    int from = 1;
    for (double multiple : kGapClassMeans) {
      const int to = static_cast<int>(std::floor(multiple / d.p));
      if (to < from) continue;
      d.classes.push_back({from, to, 0, 0});
      from = to + 1;
    }
    d.classes.push_back({from, 0, 0, 0});
    out.push_back(d);
  }
  std::vector<int> last_index(static_cast<size_t>(space), 0);
  for (int i = 0; i < static_cast<int>(keyed.key.size()); ++i) {
    const size_t v = static_cast<size_t>(keyed.key[i]);
    if (last_index[v] > 0) {
      const int gap = i + 1 - last_index[v];
      GapDistribution& d = out[group_of[v]];
      ++d.gaps;
      for (GapClass& c : d.classes) {
        if (gap >= c.from && (c.to == 0 || gap <= c.to)) ++c.observed;
      }
    }
    last_index[v] = i + 1;
  }
  // A gap of g draws can be seen from an appearance at counted index t with
  // the next at t + g and none between, for t = 1 .. N - g: each key shows
  // (N - g) p^2 (1 - p)^(g - 1) of them on average over fair draws. Gaps
  // longer than what fits into N draws never show, so this is the count to
  // expect of a history of N draws, not the bare geometric law.
  const int n_draws = static_cast<int>(keyed.key.size());
  for (size_t k = 0; k < out.size(); ++k) {
    GapDistribution& d = out[k];
    std::vector<double> by_gap(static_cast<size_t>(std::max(n_draws, 1)), 0.0);
    double q_power = 1;  // (1 - p)^(g - 1)
    for (int g = 1; g < n_draws; ++g, q_power *= 1 - d.p) {
      by_gap[static_cast<size_t>(g)] = members[k] * (n_draws - g) * d.p * d.p * q_power;
    }
    std::vector<int> observed;
    std::vector<double> expected;
    double weight = 0;
    for (GapClass& c : d.classes) {
      const int to = c.to == 0 ? n_draws - 1 : std::min(c.to, n_draws - 1);
      for (int g = c.from; g <= to; ++g) c.expected += by_gap[static_cast<size_t>(g)];
      observed.push_back(c.observed);
      expected.push_back(c.expected);
      weight += c.expected;
    }
    d.fit = ChiSquarePooled(observed, expected);
    // The test compares the shape of the gaps seen with the law's: its
    // expectations are the law's shares of the gaps seen, and a table of a
    // test shows those. Without a test it shows the law's own counts.
    if (d.fit.df > 0 && weight > 0) {
      for (GapClass& c : d.classes) c.expected *= d.gaps / weight;
    }
  }
  return out;
}

RepeatCounts CountRepeats(const DrawColumn& numbers, int digits, int last) {
  RepeatCounts counts;
  counts.same_position.assign(static_cast<size_t>(digits), 0);
  const std::vector<int> draws = CountedDraws(numbers, digits, 1, last);
  for (size_t i = 1; i < draws.size(); ++i) {
    const std::string_view before = numbers[static_cast<size_t>(draws[i - 1])];
    const std::string_view now = numbers[static_cast<size_t>(draws[i])];
    ++counts.pairs;
    for (size_t p = 0; p < now.size(); ++p) {
      if (now[p] == before[p]) ++counts.same_position[p];
    }
    if (now.find_first_of(before) != std::string_view::npos) ++counts.any_digit;
  }
  return counts;
}

Fraction AnyDigitRepeatProbability(int digits) {
  // Over all 10^D previous numbers x: the new numbers that avoid every digit
  // of x are (10 - k(x))^D of 10^D, k(x) the distinct digits of x.
  const int64_t space = NumberSpace(digits);
  auto power = [digits](int64_t base) {
    int64_t r = 1;
    for (int i = 0; i < digits; ++i) r *= base;
    return r;
  };
  int64_t hits = 0;
  for (int x = 0; x < space; ++x) {
    bool seen[10] = {};
    int distinct = 0;
    const std::array<int, 4> d = DigitsOf(x, digits);
    for (int i = 0; i < digits; ++i) {
      if (!seen[d[static_cast<size_t>(i)]]) ++distinct;
      seen[d[static_cast<size_t>(i)]] = true;
    }
    hits += space - power(10 - distinct);
  }
  const int64_t all = space * space;
  const int64_t common = std::gcd(hits, all);
  return {hits / common, all / common};
}

std::vector<RepeatTest> RepeatTests(const RepeatCounts& counts, int digits) {
  std::vector<RepeatTest> tests;
  if (counts.pairs == 0) return tests;
  auto add = [&](std::string name, int observed, double chance) {
    tests.push_back({std::move(name), observed, counts.pairs, chance,
                     BinomialTwoSided(observed, counts.pairs, chance), false});
  };
  for (int p = 0; p < digits; ++p) {
    add(std::to_string(p + 1) + "桁目", counts.same_position[static_cast<size_t>(p)], 0.1);
  }
  add("いずれかの数字", counts.any_digit, AnyDigitRepeatProbability(digits).value());
  return tests;
}

size_t JudgeBlanks(std::vector<GapDistribution>& gaps, std::vector<RepeatTest>& repeats) {
  std::vector<double> p_values;
  for (const GapDistribution& d : gaps) {
    if (d.fit.df > 0) p_values.push_back(d.fit.p_value);
  }
  for (const RepeatTest& r : repeats) p_values.push_back(r.p_value);
  const std::vector<bool> flagged = Holm(p_values, kBlanksLevel);
  size_t k = 0;
  for (GapDistribution& d : gaps) {
    if (d.fit.df > 0) d.flagged = flagged[k++];
  }
  for (RepeatTest& r : repeats) r.flagged = flagged[k++];
  return p_values.size();
}

std::string GapVerdict(const GapDistribution& d) {
  return d.fit.df == 0 ? "間隔が少なく検定なし" : VerdictWords(d.flagged);
}

}  // namespace kav34
