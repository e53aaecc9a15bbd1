#include "judge/judge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "check/payouts.h"
#include "core/text.h"

namespace kav34 {
namespace {

// Every distinct order of the digits of `number` (itself included).
std::vector<std::string> Orders(std::string number) {
  std::sort(number.begin(), number.end());
  std::vector<std::string> orders;
  do {
    orders.push_back(number);
  } while (std::next_permutation(number.begin(), number.end()));
  return orders;
}

// The draw's payout levels, for any winning number.
struct Levels {
  long long straight = 0;
  long long box_pool = 0;  // a box row pays this shared by its orders
  long long mini = 0;
};

Levels LevelsOf(const GameData& g, int draw, std::string_view winning) {
  Levels l;
  l.straight = NumericValue(g.Payouts[static_cast<size_t>(draw)]);
  const DrawDetails d = DetailsOf(g, draw);
  l.box_pool = d.box != DrawDetails::kUnknown && Sellable(BetType::Box, winning)
                   ? static_cast<long long>(d.box) * DigitOrders(winning)
                   : TheoreticalPayout(g.Kind, BetType::Straight, winning, true);
  l.mini = d.mini != DrawDetails::kUnknown
               ? d.mini
               : TheoreticalPayout(g.Kind, BetType::Mini, winning, false);
  return l;
}

// The uniform [0, 1) numbers of a simulation.
class Uniform {
 public:
  explicit Uniform(uint32_t seed) : engine_(seed) {}
  double operator()() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

// The value below which `share` of the sorted values lie.
double Quantile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const size_t k = std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()));
  return sorted[k];
}

}  // namespace

DrawOdds OddsOfDraw(const GameData& g, int draw, BetType bet, std::span<const std::string> rows) {
  DrawOdds odds;
  const GameKind game = g.Kind;
  const int digits = Digits(game);
  if (draw < 1 || draw > g.Count) return odds;
  const std::string winning(g.Numbers[static_cast<size_t>(draw)]);
  if (!IsDigitText(winning, digits) || !HasBetType(game, bet)) return odds;
  const Levels levels = LevelsOf(g, draw, winning);
  std::vector<std::pair<std::string, long long>> wins;  // winning number, what it pays the rows
  for (const std::string& row : rows) {
    if (!IsDigitText(row, digits) || !Sellable(bet, row)) continue;
    odds.paid += kJudgeRowPrice;
    if (const HitKind hit = JudgeNumber(game, bet, winning, row); hit != HitKind::None) {
      odds.won += WinningPayout(g, draw, bet, row == winning).yen;
    }
    const long long box = RoundDownTo100(levels.box_pool / DigitOrders(row));
    switch (bet) {
      case BetType::Straight:
        wins.emplace_back(row, levels.straight);
        break;
      case BetType::Box:
        for (const std::string& order : Orders(row)) wins.emplace_back(order, box);
        break;
      case BetType::Set:
        for (const std::string& order : Orders(row)) {
          wins.emplace_back(order, order == row ? RoundDownTo100((levels.straight + box) / 2)
                                                : RoundDownTo100(box / 2));
        }
        break;
      case BetType::Mini:
        for (char first = '0'; first <= '9'; ++first) {
          wins.emplace_back(std::string(1, first) + row.substr(1), levels.mini);
        }
        break;
    }
  }
  // Several rows may win on the same number: it pays their sum.
  std::sort(wins.begin(), wins.end());
  for (size_t k = 0; k < wins.size();) {
    long long sum = 0;
    size_t j = k;
    for (; j < wins.size() && wins[j].first == wins[k].first; ++j) sum += wins[j].second;
    if (sum > 0) odds.amounts.push_back(sum);
    k = j;
  }
  return odds;
}

JudgeBook::JudgeBook(GameKind game) : numbers_(game == GameKind::Numbers3 ? 1000.0 : 10000.0) {}

void JudgeBook::Add(const DrawOdds& odds) {
  if (odds.paid == 0) return;  // nothing bought
  paid_ += odds.paid;
  won_ += odds.won;
  starts_.push_back(static_cast<uint32_t>(amounts_.size()));
  long long sum = 0;
  for (long long a : odds.amounts) sum += a;
  expected_ += static_cast<double>(sum) / numbers_;
  amounts_.insert(amounts_.end(), odds.amounts.begin(), odds.amounts.end());
  most_ = std::max(most_, static_cast<uint32_t>(odds.amounts.size()));
}

// The simulation and the enumeration over one book.
struct JudgeRun {
  const JudgeBook& b;

  size_t Count(size_t k) const {
    const size_t end = k + 1 < b.starts_.size() ? b.starts_[k + 1] : b.amounts_.size();
    return end - b.starts_[k];
  }
  // What draw k pays in one fair draw.
  long long Sample(size_t k, Uniform& u) const {
    const size_t count = Count(k);
    const double x = u() * b.numbers_;
    if (x >= static_cast<double>(count)) return 0;
    return b.amounts_[b.starts_[k] + static_cast<size_t>(x)];
  }
  // The winnings of every draw of the book in one fair history: only the
  // draws where something may be won are visited (thinning: candidates come
  // at the highest rate of winning, each kept at its own draw's rate).
  long long History(Uniform& u) const {
    const double top = b.most_ / b.numbers_;
    if (top <= 0) return 0;
    long long sum = 0;
    const double log_miss = std::log1p(-std::min(top, 0.999999));
    const size_t draws = b.starts_.size();
    for (double pos = -1;;) {
      pos += 1 + std::floor(std::log(1 - u()) / log_miss);
      if (pos >= static_cast<double>(draws)) break;
      const size_t k = static_cast<size_t>(pos);
      const size_t count = Count(k);
      const double x = u() * b.most_;
      if (x < static_cast<double>(count)) sum += b.amounts_[b.starts_[k] + static_cast<size_t>(x)];
    }
    return sum;
  }
  // The winnings of `draws` draws like those of the book, each taken at
  // random from it (thinning again: only candidate wins are visited).
  long long Year(Uniform& u, int draws) const {
    const double top = b.most_ / b.numbers_;
    if (top <= 0) return 0;
    const double log_miss = std::log1p(-std::min(top, 0.999999));
    const double held = static_cast<double>(b.starts_.size());
    long long sum = 0;
    for (double pos = -1;;) {
      pos += 1 + std::floor(std::log(1 - u()) / log_miss);
      if (pos >= draws) break;
      const size_t k = std::min(b.starts_.size() - 1, static_cast<size_t>(u() * held));
      const double x = u() * b.most_;
      if (x < static_cast<double>(Count(k)))
        sum += b.amounts_[b.starts_[k] + static_cast<size_t>(x)];
    }
    return sum;
  }
  // The exact distribution of the winnings (sum -> probability), or nothing
  // when it grows past `limit` distinct sums.
  std::optional<std::map<long long, double>> Exact(size_t limit) const {
    std::map<long long, double> dist{{0, 1.0}};
    for (size_t k = 0; k < b.starts_.size(); ++k) {
      const size_t count = Count(k);
      if (count == 0) continue;
      // The draw's distinct amounts with the chance of each.
      std::map<long long, double> draw;
      for (size_t j = 0; j < count; ++j) draw[b.amounts_[b.starts_[k] + j]] += 1 / b.numbers_;
      std::map<long long, double> next;
      const double miss = 1 - count / b.numbers_;
      for (const auto& [sum, p] : dist) {
        next[sum] += p * miss;
        for (const auto& [amount, q] : draw) next[sum + amount] += p * q;
      }
      if (next.size() > limit) return std::nullopt;
      dist = std::move(next);
    }
    return dist;
  }
};

Judgement Judge(const JudgeBook& book, const JudgeOptions& options) {
  Judgement j;
  j.draws = book.Draws();
  j.paid = book.Paid();
  j.won = book.Won();
  j.expected = book.Expected();
  j.rate = j.paid == 0 ? 0 : static_cast<double>(j.won) / j.paid;
  if (j.draws == 0) return j;
  const JudgeRun run{book};
  const double paid = static_cast<double>(j.paid);
  std::optional<std::map<long long, double>> exact;
  if (j.draws <= options.exact_draws) exact = run.Exact(options.exact_limit);
  if (exact) {
    j.exact = true;
    double tail = 0;  // P(W >= s), from the top
    double detect = -1;
    for (auto it = exact->rbegin(); it != exact->rend(); ++it) {
      tail += it->second;
      if (it->first >= j.won) j.p_value = std::min(1.0, tail);
      if (tail <= options.test_level) detect = static_cast<double>(it->first);
    }
    double below = 0;
    bool low_set = false;
    for (const auto& [sum, p] : *exact) {
      below += p;
      if (!low_set && below >= 0.025) {
        j.rate_low = sum / paid;
        low_set = true;
      }
      if (below >= 0.975) {
        j.rate_high = sum / paid;
        break;
      }
    }
    j.detectable = detect < 0 || j.expected <= 0 ? 0 : detect / j.expected;
  } else {
    j.seed = options.seed;
    j.replicates = options.replicates;
    Uniform u(options.seed);
    std::vector<double> sums(static_cast<size_t>(options.replicates));
    size_t at_least = 0;
    for (double& s : sums) {
      s = static_cast<double>(run.History(u));
      if (s >= static_cast<double>(j.won)) ++at_least;
    }
    j.p_value = (1.0 + at_least) / (1.0 + options.replicates);
    std::sort(sums.begin(), sums.end());
    j.rate_low = Quantile(sums, 0.025) / paid;
    j.rate_high = Quantile(sums, 0.975) / paid;
    // The smallest sum whose simulated p-value is at most the test's level.
    const size_t allowed = static_cast<size_t>(options.test_level * (1.0 + options.replicates));
    const size_t from_top = allowed == 0 ? 0 : allowed - 1;
    const double detect =
        from_top >= sums.size() ? sums.front() : sums[sums.size() - 1 - from_top] + 100;
    j.detectable = j.expected <= 0 ? 0 : detect / j.expected;
  }
  // A year of the basket: draws like those of the history, taken at random.
  if (options.year_draws > 0) {
    Uniform u(options.seed + 1);
    const int year_runs = std::min(options.replicates, 5000);
    std::vector<double> balances(static_cast<size_t>(year_runs));
    size_t ahead = 0;
    // What a year's basket costs: the history's average per draw.
    const double cost = paid * options.year_draws / j.draws;
    for (double& balance : balances) {
      balance = static_cast<double>(run.Year(u, options.year_draws)) - cost;
      if (balance > 0) ++ahead;
    }
    std::sort(balances.begin(), balances.end());
    j.year_mean = options.year_draws * (j.expected - paid) / j.draws;
    j.year_low = Quantile(balances, 0.025);
    j.year_high = Quantile(balances, 0.975);
    j.year_ahead = static_cast<double>(ahead) / year_runs;
  }
  return j;
}

}  // namespace kav34
