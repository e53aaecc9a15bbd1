#include "judge/judge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <type_traits>
#include <utility>

#include "check/payouts.h"
#include "core/text.h"

namespace kav34 {
namespace {

// A number of D digits as an integer, its digits in order: "012" is 12.
int NumberCode(std::string_view number) {
  int code = 0;
  for (char c : number) code = code * 10 + (c - '0');
  return code;
}

// Every distinct order of the digits of `number` (itself included), as codes.
void OrderCodes(std::string_view number, std::vector<int>* codes) {
  char digits[8];
  const size_t n = std::min(number.size(), sizeof digits);
  std::copy_n(number.begin(), n, digits);
  std::sort(digits, digits + n);
  codes->clear();
  do {
    codes->push_back(NumberCode(std::string_view(digits, n)));
  } while (std::next_permutation(digits, digits + n));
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

// Quantile's value without sorting everything: the k-th smallest of the
// range put in its place.
double NthValue(std::vector<double>::iterator begin, std::vector<double>::iterator end,
                double share) {
  const auto size = static_cast<size_t>(end - begin);
  if (size == 0) return 0;
  const auto k = static_cast<std::ptrdiff_t>(
      std::min(size - 1, static_cast<size_t>(share * static_cast<double>(size))));
  std::nth_element(begin, begin + k, end);
  return *(begin + k);
}

}  // namespace

DrawOdds OddsOfDraw(const GameData& g, int draw, BetType bet, std::span<const std::string> rows) {
  return OddsOfDraw(g, draw, std::span<const BetType>(&bet, 1), rows);
}

DrawOdds OddsOfDraw(const GameData& g, int draw, std::span<const BetType> bets,
                    std::span<const std::string> rows) {
  DrawOdds odds;
  const GameKind game = g.Kind;
  const int digits = Digits(game);
  if (draw < 1 || draw > g.Count) return odds;
  const std::string winning(g.Numbers[static_cast<size_t>(draw)]);
  if (!IsDigitText(winning, digits)) return odds;
  const Levels levels = LevelsOf(g, draw, winning);
  // What each winning number (by code) pays the rows, and the numbers that
  // pay anything; kept between calls, as a walk calls this for every draw.
  thread_local std::vector<long long> pays;
  thread_local std::vector<int> paying;
  thread_local std::vector<int> orders;
  // All zero between calls: only the entries touched are set back.
  if (pays.size() < 10000) pays.assign(10000, 0);
  paying.clear();
  auto win = [&](int code, long long yen) {
    if (pays[static_cast<size_t>(code)] == 0) paying.push_back(code);
    pays[static_cast<size_t>(code)] += yen;
  };
  const int tail = digits == 3 ? 100 : 1000;  // mini: the last two digits
  for (const BetType bet : bets) {
    if (!HasBetType(game, bet)) continue;
    for (const std::string& row : rows) {
      if (!IsDigitText(row, digits) || !Sellable(bet, row)) continue;
      odds.paid += kJudgeRowPrice;
      if (const HitKind hit = JudgeNumber(game, bet, winning, row); hit != HitKind::None) {
        odds.won += WinningPayout(g, draw, bet, row == winning).yen;
      }
      const int code = NumberCode(row);
      const long long box = RoundDownTo100(levels.box_pool / DigitOrders(row));
      switch (bet) {
        case BetType::Straight:
          win(code, levels.straight);
          break;
        case BetType::Box:
          OrderCodes(row, &orders);
          for (int order : orders) win(order, box);
          break;
        case BetType::Set:
          OrderCodes(row, &orders);
          for (int order : orders) {
            win(order, order == code ? RoundDownTo100((levels.straight + box) / 2)
                                     : RoundDownTo100(box / 2));
          }
          break;
        case BetType::Mini:
          for (int first = 0; first < 10; ++first) win(first * tail + code % tail, levels.mini);
          break;
      }
    }
  }
  // In the order of the numbers; several rows winning on one number pay their sum.
  // (A number paying 0 yen may have been listed more than once.)
  std::sort(paying.begin(), paying.end());
  paying.erase(std::unique(paying.begin(), paying.end()), paying.end());
  for (int code : paying) {
    long long& pay = pays[static_cast<size_t>(code)];
    if (pay > 0) odds.amounts.push_back(pay);
    pay = 0;
  }
  return odds;
}

JudgeBook::JudgeBook(GameKind game) : numbers_(game == GameKind::Numbers3 ? 1000.0 : 10000.0) {}

void JudgeBook::Reserve(size_t draws, size_t rows) {
  // A row wins on its orders (3! or 4! numbers) and, in Numbers3, on the
  // ten numbers of its mini.
  const size_t per_row = numbers_ < 5000 ? 6 + 10 : 24;
  starts_.reserve(starts_.size() + draws);
  paids_.reserve(paids_.size() + draws);
  if (wide_.empty()) {
    amounts_.reserve(amounts_.size() + draws * rows * per_row);
  } else {
    wide_.reserve(wide_.size() + draws * rows * per_row);
  }
}

void JudgeBook::Add(const DrawOdds& odds) {
  if (odds.paid == 0) return;  // nothing bought
  paid_ += odds.paid;
  won_ += odds.won;
  starts_.push_back(static_cast<uint32_t>(Amounts()));
  paids_.push_back(odds.paid);
  long long sum = 0;
  for (long long a : odds.amounts) sum += a;
  expected_ += static_cast<double>(sum) / numbers_;
  const bool wide = std::any_of(odds.amounts.begin(), odds.amounts.end(),
                                [](long long a) { return a > UINT32_MAX; });
  if (wide && wide_.empty()) {
    wide_.assign(amounts_.begin(), amounts_.end());
    amounts_ = {};
  }
  if (wide_.empty()) {
    amounts_.insert(amounts_.end(), odds.amounts.begin(), odds.amounts.end());
  } else {
    wide_.insert(wide_.end(), odds.amounts.begin(), odds.amounts.end());
  }
  most_ = std::max(most_, static_cast<uint32_t>(odds.amounts.size()));
}

// The simulation and the enumeration over one book.
struct JudgeRun {
  const JudgeBook& b;

  size_t Count(size_t k) const {
    const size_t end = k + 1 < b.starts_.size() ? b.starts_[k + 1] : b.Amounts();
    return end - b.starts_[k];
  }
  // One fair history of the book: on_win(k, amount) for every draw k that
  // pays, in order. Only the draws where something may be won are visited
  // (thinning: candidates come at the highest rate of winning, each kept at
  // its own draw's rate).
  template <typename OnWin>
  void Wins(Uniform& u, OnWin&& on_win) const {
    const double top = b.most_ / b.numbers_;
    if (top <= 0) return;
    const double log_miss = std::log1p(-std::min(top, 0.999999));
    const size_t draws = b.starts_.size();
    for (double pos = -1;;) {
      pos += 1 + std::floor(std::log(1 - u()) / log_miss);
      if (pos >= static_cast<double>(draws)) break;
      const size_t k = static_cast<size_t>(pos);
      const double x = u() * b.most_;
      if (x < static_cast<double>(Count(k)))
        on_win(k, b.Amount(b.starts_[k] + static_cast<size_t>(x)));
    }
  }
  // What draw k is expected to pay under fair draws.
  double Expected(size_t k) const {
    double sum = 0;
    for (size_t a = 0; a < Count(k); ++a) sum += static_cast<double>(b.Amount(b.starts_[k] + a));
    return sum / b.numbers_;
  }
  size_t Draws() const { return b.starts_.size(); }
  long long Paid(size_t k) const { return b.paids_[k]; }
  // What one fair history costs of a slice's work: a unit per hundred
  // candidate wins it visits on average (Wins), at least one.
  int HistoryCost() const {
    const double visits = static_cast<double>(Draws()) * b.most_ / b.numbers_;
    return static_cast<int>(std::clamp(visits / 100, 1.0, 1e6));
  }
  long long History(Uniform& u) const {
    long long sum = 0;
    Wins(u, [&](size_t, long long amount) { sum += amount; });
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
      if (x < static_cast<double>(Count(k))) sum += b.Amount(b.starts_[k] + static_cast<size_t>(x));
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
      for (size_t j = 0; j < count; ++j) draw[b.Amount(b.starts_[k] + j)] += 1 / b.numbers_;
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

// A year of the basket: draws like those of the history, taken at random.
// Needs j's draws, paid and expected.
void YearOfRun(const JudgeRun& run, const JudgeOptions& options, Judgement* j) {
  if (options.year_draws <= 0 || j->draws == 0) return;
  Uniform year(options.seed + 1);
  const int year_runs = std::min(options.replicates, 5000);
  std::vector<double> balances(static_cast<size_t>(year_runs));
  size_t ahead = 0;
  // What a year's basket costs: the history's average per draw.
  const double paid = static_cast<double>(j->paid);
  const double cost = paid * options.year_draws / j->draws;
  for (double& balance : balances) {
    balance = static_cast<double>(run.Year(year, options.year_draws)) - cost;
    if (balance > 0) ++ahead;
  }
  std::sort(balances.begin(), balances.end());
  j->year_mean = options.year_draws * (j->expected - paid) / j->draws;
  j->year_low = Quantile(balances, 0.025);
  j->year_high = Quantile(balances, 0.975);
  j->year_ahead = year_runs == 0 ? 0 : static_cast<double>(ahead) / year_runs;
}

// One book's judging under way: the exact distribution at once, or the
// simulated histories a slice at a time.
struct JudgeFamily::Run {
  Run(const JudgeBook& book, const JudgeOptions& options)
      : options(options), run{book}, u(options.seed) {
    j.draws = book.Draws();
    j.paid = book.Paid();
    j.won = book.Won();
    j.expected = book.Expected();
    j.rate = j.paid == 0 ? 0 : static_cast<double>(j.won) / j.paid;
    if (j.draws == 0) {
      done = true;
      return;
    }
    std::optional<std::map<long long, double>> exact;
    if (j.draws <= options.exact_draws) exact = run.Exact(options.exact_limit);
    if (exact) {
      FromExact(*exact);
      Year();
      done = true;
    } else {
      j.seed = options.seed;
      j.replicates = options.replicates;
      sums.reserve(static_cast<size_t>(options.replicates));
      cost = run.HistoryCost();
    }
  }

  // Runs histories while `*budget` lasts, taking their cost off it; true
  // when done. The sums are sorted and the year simulated only by a step
  // that has done nothing else (`fresh`): that is about a slice's work.
  bool Step(int* budget, bool fresh) {
    while (!done && *budget > 0) {
      if (sums.size() == static_cast<size_t>(options.replicates)) {
        if (!fresh) break;
        FromSimulation();
        Year();
        done = true;
        *budget = 0;
        break;
      }
      const double s = static_cast<double>(run.History(u));
      if (s >= static_cast<double>(j.won)) ++at_least;
      sums.push_back(s);
      *budget -= cost;
      fresh = false;
    }
    return done;
  }

  void FromExact(const std::map<long long, double>& exact) {
    const double paid = static_cast<double>(j.paid);
    j.exact = true;
    double tail = 0;  // P(W >= s), from the top
    double detect = -1;
    for (auto it = exact.rbegin(); it != exact.rend(); ++it) {
      tail += it->second;
      if (it->first >= j.won) j.p_value = std::min(1.0, tail);
      if (tail <= options.test_level) detect = static_cast<double>(it->first);
    }
    double below = 0;
    bool low_set = false;
    for (const auto& [sum, p] : exact) {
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
  }

  void FromSimulation() {
    const double paid = static_cast<double>(j.paid);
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
    sums = {};
  }

  void Year() { YearOfRun(run, options, &j); }

  JudgeOptions options;
  JudgeRun run;
  Uniform u;
  Judgement j;
  std::vector<double> sums;
  size_t at_least = 0;
  int cost = 1;  // of a history
  bool done = false;
};

Judgement YearOf(const JudgeBook& book, const JudgeOptions& options) {
  Judgement j;
  j.draws = book.Draws();
  j.paid = book.Paid();
  j.won = book.Won();
  j.expected = book.Expected();
  j.rate = j.paid == 0 ? 0 : static_cast<double>(j.won) / j.paid;
  YearOfRun(JudgeRun{book}, options, &j);
  return j;
}

std::string YearText(const Judgement& j, int year_draws) {
  return "1 年 (" + DecimalText(year_draws) + " 回) 続けると: 平均 " +
         Yen(std::llround(j.year_mean)) + " 円, 95 % の範囲 " + Yen(std::llround(j.year_low)) +
         " 〜 " + Yen(std::llround(j.year_high)) + " 円, 勝ち越す確率 " +
         FixedText(j.year_ahead * 100, 1) + " % (公平な抽選)";
}

Judgement Judge(const JudgeBook& book, const JudgeOptions& options) {
  JudgeFamily::Run run(book, options);
  for (int budget = 0; !run.Step(&budget, true);) budget = std::numeric_limits<int>::max();
  return run.j;
}

JudgeFamily::JudgeFamily(std::vector<JudgeBook> books, JudgeOptions options, double alpha)
    : JudgeFamily(books.size(), options, alpha) {
  for (JudgeBook& book : books) Add(std::move(book));
}

JudgeFamily::JudgeFamily(size_t size, JudgeOptions options, double alpha)
    : size_(size), options_(options), alpha_(alpha) {
  options_.test_level = size == 0 ? alpha : alpha / static_cast<double>(size);
  results_.reserve(size);
}

void JudgeFamily::Add(JudgeBook book) { waiting_.push_back(std::move(book)); }

JudgeFamily::~JudgeFamily() = default;
JudgeFamily::JudgeFamily(JudgeFamily&&) noexcept = default;
JudgeFamily& JudgeFamily::operator=(JudgeFamily&&) noexcept = default;

bool JudgeFamily::Step(int work) {
  int budget = std::max(1, work);
  while (!Done() && budget > 0 && !waiting_.empty()) {
    if (!run_) run_ = std::make_unique<Run>(waiting_.front(), options_);
    if (!run_->Step(&budget, budget == std::max(1, work))) break;
    results_.push_back(run_->j);
    run_.reset();
    waiting_.pop_front();  // judged: its draws are not needed any more
    --budget;              // an exact book counts as one
  }
  if (Done() && !flagged_ && size_ > 0) {
    std::vector<double> p;
    for (const Judgement& j : results_) {
      if (j.Tested()) p.push_back(j.p_value);
    }
    const std::vector<bool> flagged = Holm(p, alpha_);
    size_t tested = 0;
    for (Judgement& j : results_) j.flagged = j.Tested() && flagged[tested++];
    flagged_ = true;
  }
  return Done();
}

bool JudgeFamily::Done() const { return results_.size() >= size_; }
int JudgeFamily::Judged() const { return static_cast<int>(results_.size()); }
int JudgeFamily::Size() const { return static_cast<int>(size_); }
const std::vector<Judgement>& JudgeFamily::Results() const { return results_; }
int JudgeFamily::Flagged() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(),
                                        [](const Judgement& j) { return j.flagged; }));
}

// Every history's winnings through each of `at`, history by history, in
// 32 bits (half the memory) while they fit, as they always do but for
// absurd payouts; then again from the first history in full.
struct FairBandRun::State {
  State(const JudgeBook& book, std::vector<int> points, uint32_t seed, int replicates)
      : run{book},
        at(std::move(points)),
        seed(seed),
        count(static_cast<size_t>(std::max(0, replicates))),
        u(seed),
        band(at.size()) {
    // Room for every history; each row is touched when its history is run.
    narrow.reserve(at.size() * count);
  }

  // One more history into its row; false when a sum does not fit Sum.
  template <typename Sum>
  bool Simulate(Sum* history) {
    const size_t points = at.size();
    long long sum = 0;
    size_t point = 0;
    bool fits = true;
    run.Wins(u, [&](size_t k, long long amount) {
      for (; point < points && static_cast<size_t>(at[point]) < k; ++point) {
        history[point] = static_cast<Sum>(sum);
      }
      sum += amount;
      if constexpr (std::is_integral_v<Sum>) fits = fits && sum <= std::numeric_limits<Sum>::max();
    });
    for (; point < points; ++point) history[point] = static_cast<Sum>(sum);
    return fits;
  }

  bool Step(int work) {
    const size_t points = at.size();
    if (points == 0 || count == 0) return true;
    for (; work > 0 && simulated < count; work -= cost) {
      if (wide.empty()) {
        narrow.resize((simulated + 1) * points);
        if (Simulate(narrow.data() + simulated * points)) {
          ++simulated;
          continue;
        }
        // Too large for 32 bits: every history again, in full.
        narrow = {};
        wide.reserve(points * count);
        u = Uniform(seed);
        simulated = 0;
      }
      wide.resize((simulated + 1) * points);
      Simulate(wide.data() + simulated * points);
      ++simulated;
    }
    if (simulated < count) return false;
    // The points, each a sort of `count` values: about a unit of work.
    std::vector<double> column(count);
    for (work = std::max(1, work); work > 0 && done < points; --work, ++done) {
      for (; next < run.Draws() && next <= static_cast<size_t>(at[done]); ++next) {
        expected += run.Expected(next);
        paid += run.Paid(next);
      }
      for (size_t r = 0; r < count; ++r) {
        const size_t i = r * points + done;
        column[r] = wide.empty() ? static_cast<double>(narrow[i]) : wide[i];
      }
      band[done] = {at[done], paid, expected, NthValue(column.begin(), column.end(), 0.025),
                    NthValue(column.begin(), column.end(), 0.975)};
    }
    return done == points;
  }

  const JudgeRun run;
  const std::vector<int> at;
  const uint32_t seed;
  const size_t count;
  const int cost = run.HistoryCost();
  Uniform u;
  std::vector<uint32_t> narrow;
  std::vector<double> wide;
  size_t simulated = 0;
  // The points done, the draws added up for them.
  size_t done = 0, next = 0;
  double expected = 0;
  long long paid = 0;
  std::vector<BandPoint> band;
};

FairBandRun::FairBandRun(const JudgeBook& book, std::vector<int> at, uint32_t seed, int replicates)
    : state_(std::make_unique<State>(book, std::move(at), seed, replicates)) {}
FairBandRun::~FairBandRun() = default;
bool FairBandRun::Step(int work) { return state_->Step(work); }
std::vector<BandPoint> FairBandRun::TakeResult() { return std::move(state_->band); }

std::vector<BandPoint> FairBand(const JudgeBook& book, std::span<const int> at, uint32_t seed,
                                int replicates) {
  FairBandRun run(book, std::vector<int>(at.begin(), at.end()), seed, replicates);
  while (!run.Step(std::numeric_limits<int>::max())) {
  }
  return run.TakeResult();
}

std::vector<std::string> JudgementCaptions() {
  return {"購入額", "当選金", "期待値",     "回収率",           "偶然の 95 % 範囲",
          "p 値",   "判定",   "1 年の平均", "1 年の 95 % 範囲", "勝ち越し"};
}

std::vector<std::string> JudgementCells(const Judgement& j) {
  auto percent = [](double rate) { return FixedText(rate * 100, 1) + " %"; };
  if (!j.Tested()) return {"0", "0", "0", "-", "-", "-", "購入なし", "-", "-", "-"};
  return {Yen(j.paid),
          Yen(j.won),
          Yen(std::llround(j.expected)),
          percent(j.rate),
          percent(j.rate_low) + " - " + percent(j.rate_high),
          PValueText(j.p_value),
          VerdictWords(j.flagged),
          Yen(std::llround(j.year_mean)),
          Yen(std::llround(j.year_low)) + " 〜 " + Yen(std::llround(j.year_high)),
          percent(j.year_ahead)};
}

std::vector<std::string> JudgementNotes(const std::vector<Judgement>& judged,
                                        const std::vector<BetType>& bets,
                                        const JudgeOptions& options) {
  const int flagged = static_cast<int>(
      std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.flagged; }));
  const size_t tests = static_cast<size_t>(
      std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.Tested(); }));
  const bool simulated =
      std::any_of(judged.begin(), judged.end(), [](const Judgement& j) { return !j.exact; });
  std::vector<std::string> lines;
  lines.push_back("判定: " + HolmText(tests, 0.05) + "。" +
                  (flagged == 0 ? std::string("どれも偶然の範囲です。")
                                : DecimalText(flagged) + " 件が偶然では説明しにくい結果です。"));
  lines.push_back("p 値: 公平な抽選で当選金が実際以上になる確率 (" +
                  (simulated ? "シミュレーション " + DecimalText(options.replicates) +
                                   " 回, seed " + DecimalText(options.seed)
                             : std::string("厳密計算")) +
                  ")。");
  // What the history cannot rule out: the smallest edge a test of each bet
  // type would see, for the largest basket of that type (fewer rows need a
  // larger edge).
  std::string edges;
  for (BetType bet : {BetType::Straight, BetType::Box, BetType::Set, BetType::Mini}) {
    const Judgement* largest = nullptr;
    for (size_t k = 0; k < judged.size() && k < bets.size(); ++k) {
      if (bets[k] == bet && judged[k].detectable > 0 &&
          (largest == nullptr || judged[k].paid > largest->paid)) {
        largest = &judged[k];
      }
    }
    if (largest == nullptr) continue;
    edges += (edges.empty() ? "" : ", ") + std::string(BetTypeCaption(bet)) + " " +
             FixedText(largest->detectable, 2) + " 倍";
  }
  if (!edges.empty()) {
    lines.push_back("この履歴で見分けられる差 (当選金が期待値の何倍から): " + edges +
                    "。それより小さい優位は、あってもこの履歴では否定も肯定もできません。");
  }
  return lines;
}

}  // namespace kav34
