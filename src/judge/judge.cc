#include "judge/judge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <type_traits>
#include <utility>

#include "check/payouts.h"
#include "core/text.h"
#include "judge/fair_law.h"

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

// The value below which `share` of the range's values lie, without
// sorting everything: the k-th smallest put in its place.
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
  if (!is_wide_) {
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
  if (wide && !is_wide_) {
    // Every amount so far into 64 bits, this draw's too (even the first's).
    is_wide_ = true;
    wide_.assign(amounts_.begin(), amounts_.end());
    amounts_ = {};
  }
  if (!is_wide_) {
    amounts_.insert(amounts_.end(), odds.amounts.begin(), odds.amounts.end());
  } else {
    wide_.insert(wide_.end(), odds.amounts.begin(), odds.amounts.end());
  }
  most_ = std::max(most_, static_cast<uint32_t>(odds.amounts.size()));
}

void JudgeBook::DrawAmounts(size_t k, std::vector<long long>* out) const {
  const size_t end = k + 1 < starts_.size() ? starts_[k + 1] : Amounts();
  out->clear();
  for (size_t i = starts_[k]; i < end; ++i) out->push_back(Amount(i));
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
};

namespace {

// A year of the basket: draws like the book's last ones, taken at random.
// Needs j's draws. The points of the year's law (0: no year).
size_t YearOfBook(const JudgeBook& book, const JudgeOptions& options, Judgement* j) {
  if (options.year_draws <= 0 || j->draws == 0) return 0;
  const size_t draws = static_cast<size_t>(book.Draws());
  const size_t first = draws - std::min(draws, static_cast<size_t>(options.year_draws));
  double expected = 0, paid = 0;
  std::vector<long long> amounts;
  for (size_t k = first; k < draws; ++k) {
    book.DrawAmounts(k, &amounts);
    for (long long a : amounts) expected += static_cast<double>(a);
    paid += static_cast<double>(book.DrawPaid(k));
  }
  const double window = static_cast<double>(draws - first);
  expected /= book.Numbers();
  // What a year's basket costs: the window's average per draw.
  const double cost = paid * options.year_draws / window;
  const FairLaw year = FairLaw::Year(book, first, draws, options.year_draws);
  j->year_window = static_cast<int>(window);
  j->year_mean = options.year_draws * (expected - paid) / window;
  j->year_low = year.Quantile(0.025) - cost;
  j->year_high = year.Quantile(0.975) - cost;
  j->year_ahead = year.Above(cost);
  return year.Points();
}

// What a part of the judging costs, in work units (a thousand are about a
// frame): a law, a unit per 200 points of its lattice (at least one); a
// law of the edge search (4096 points, its draws grouped again now and
// then), 250.
int PartCost(size_t points) { return std::max(1, static_cast<int>(points / 200)); }
constexpr int kEdgeLawCost = 250;

}  // namespace

// One book's judging under way, a part at a time: the law of its winnings
// (the p-values, the range, the critical value), its year, its edges.
struct JudgeFamily::Run {
  Run(const JudgeBook& book, const JudgeOptions& options, bool edges = true)
      : book(book), options(options), edges(edges) {
    j.draws = book.Draws();
    j.paid = book.Paid();
    j.won = book.Won();
    j.expected = book.Expected();
    j.rate = j.paid == 0 ? 0 : static_cast<double>(j.won) / j.paid;
    done = j.draws == 0;
  }

  // Parts while `*budget` lasts, taking their cost off it (the first runs
  // whatever it costs); true when done.
  bool Step(int* budget) {
    for (bool first = true; !done && (first || *budget > 0); first = false) *budget -= Part();
    return done;
  }

  // The law first, then the year, then (if wanted) the edges a law at a
  // time; what the part cost.
  int Part() {
    if (!law_done) {
      // The law a stage at a time: the draws grouped (cost by their
      // count), then each stage by the lattice's length.
      if (!build) {
        build.emplace(book);
        build->Step();
        return std::max(1, j.draws / 8);
      }
      if (!build->Step()) return PartCost(build->Points());
      const FairLaw law = build->Take();
      build.reset();
      const double paid = static_cast<double>(j.paid), won = static_cast<double>(j.won);
      j.p_value = law.AtLeast(won);
      j.p_low = law.AtMost(won);
      j.p_error = law.Error();
      j.rate_low = law.Quantile(0.025) / paid;
      j.rate_high = law.Quantile(0.975) / paid;
      critical = law.Critical(options.test_level);
      // The edges' rough lattice: this one's, as coarse as 4096 points make it.
      rough_step = law.Step() * static_cast<long long>(std::max<size_t>(1, law.Points() / 4096));
      law_done = true;
      return PartCost(law.Points());
    }
    if (!year_done) {
      const size_t points = YearOfBook(book, options, &j);
      year_done = true;
      done = !edges;
      return PartCost(points);
    }
    if (!search) search.emplace(book, critical, std::vector<double>{0.5, 0.8}, rough_step);
    if (search->Step()) {
      j.detectable_half = search->Edges()[0];
      j.detectable = search->Edges()[1];
      done = true;
    }
    return kEdgeLawCost;
  }

  const JudgeBook& book;
  JudgeOptions options;
  Judgement j;
  bool edges;
  double critical = 0;
  long long rough_step = 0;
  std::optional<FairLawBuild> build;
  std::optional<EdgeSearch> search;
  bool law_done = false, year_done = false;
  bool done = false;
};

Judgement YearOf(const JudgeBook& book, const JudgeOptions& options) {
  Judgement j;
  j.draws = book.Draws();
  j.paid = book.Paid();
  j.won = book.Won();
  j.expected = book.Expected();
  j.rate = j.paid == 0 ? 0 : static_cast<double>(j.won) / j.paid;
  (void)YearOfBook(book, options, &j);
  return j;
}

std::string YearText(const Judgement& j, int year_draws) {
  return "1 年 (" + DecimalText(year_draws) + " 回) を最後の " + DecimalText(j.year_window) +
         " 回の配当で続けると: 平均 " + Yen(std::llround(j.year_mean)) + " 円, 95 % の範囲 " +
         Yen(std::llround(j.year_low)) + " 〜 " + Yen(std::llround(j.year_high)) +
         " 円, 勝ち越す確率 " + FixedText(j.year_ahead * 100, 1) + " % (公平な抽選)";
}

namespace {
// The smallest power of ten at or above ten times the error.
double Resolution(double error) {
  return std::pow(10.0, std::ceil(std::log10(std::max(error, 1e-300) * 10)));
}
}  // namespace

std::string PResolutionText(double error) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0e", Resolution(error));
  return text;
}

std::string PBoundText(double p, double error) {
  if (p < Resolution(error)) return "< " + PResolutionText(error);
  return PValueText(p);
}

Judgement Judge(const JudgeBook& book, const JudgeOptions& options) {
  JudgeFamily::Run run(book, options);
  for (int budget = 0; !run.Step(&budget);) budget = std::numeric_limits<int>::max();
  return run.j;
}

JudgeFamily::JudgeFamily(std::vector<JudgeBook> books, JudgeOptions options, double alpha,
                         const std::vector<bool>& edges)
    : JudgeFamily(books.size(), options, alpha) {
  for (size_t k = 0; k < books.size(); ++k) {
    Add(std::move(books[k]), edges.empty() || (k < edges.size() && edges[k]));
  }
}

std::vector<bool> JudgeFamily::LargestOfEachBet(const std::vector<JudgeBook>& books,
                                                const std::vector<BetType>& bets) {
  std::vector<bool> largest(books.size(), false);
  for (size_t k = 0; k < books.size() && k < bets.size(); ++k) {
    bool first = books[k].Paid() > 0;
    for (size_t i = 0; i < books.size() && i < bets.size() && first; ++i) {
      if (i == k || bets[i] != bets[k]) continue;
      first = books[i].Paid() < books[k].Paid() || (books[i].Paid() == books[k].Paid() && i > k);
    }
    largest[k] = first;
  }
  return largest;
}

JudgeFamily::JudgeFamily(size_t size, JudgeOptions options, double alpha)
    : size_(size), options_(options), alpha_(alpha) {
  options_.test_level = size == 0 ? alpha : alpha / static_cast<double>(size);
  results_.reserve(size);
}

void JudgeFamily::Add(JudgeBook book, bool edges) {
  waiting_.push_back(std::move(book));
  edges_.push_back(edges);
}

JudgeFamily::~JudgeFamily() = default;
JudgeFamily::JudgeFamily(JudgeFamily&&) noexcept = default;
JudgeFamily& JudgeFamily::operator=(JudgeFamily&&) noexcept = default;

bool JudgeFamily::Step(int work) {
  int budget = std::max(1, work);
  while (!Done() && budget > 0 && !waiting_.empty()) {
    if (!run_) run_ = std::make_unique<Run>(waiting_.front(), options_, edges_.front());
    if (!run_->Step(&budget)) break;
    results_.push_back(run_->j);
    run_.reset();
    waiting_.pop_front();  // judged: its draws are not needed any more
    edges_.pop_front();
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

std::string JudgementVerdict(const Judgement& j) {
  if (!j.Tested()) return "購入なし";
  if (j.flagged) return VerdictWords(true);
  if (j.Below()) return "偶然より悪い";
  if (j.Above()) return "範囲より上";
  return VerdictWords(false);
}

std::vector<std::string> JudgementCells(const Judgement& j) {
  auto percent = [](double rate) { return FixedText(rate * 100, 1) + " %"; };
  if (!j.Tested()) return {"0", "0", "0", "-", "-", "-", "購入なし", "-", "-", "-"};
  return {Yen(j.paid), Yen(j.won), Yen(std::llround(j.expected)), percent(j.rate),
          percent(j.rate_low) + " - " + percent(j.rate_high),
          // Below the range, its own p: that of the lower tail.
          j.Below() ? "下 " + PBoundText(j.p_low, j.p_error) : PBoundText(j.p_value, j.p_error),
          JudgementVerdict(j), Yen(std::llround(j.year_mean)),
          Yen(std::llround(j.year_low)) + " 〜 " + Yen(std::llround(j.year_high)),
          percent(j.year_ahead)};
}

std::vector<std::string> JudgementNotes(const std::vector<Judgement>& judged,
                                        const std::vector<BetType>& bets) {
  const int flagged = static_cast<int>(
      std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.flagged; }));
  const size_t tests = static_cast<size_t>(
      std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.Tested(); }));
  const size_t below = static_cast<size_t>(
      std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.Below(); }));
  const size_t above = static_cast<size_t>(std::count_if(
      judged.begin(), judged.end(), [](const Judgement& j) { return j.Above() && !j.flagged; }));
  double error = 0;
  for (const Judgement& j : judged) error = std::max(error, j.p_error);
  std::vector<std::string> lines;
  lines.push_back(
      "判定: " + HolmText(tests, 0.05) + "。" +
      (flagged == 0 ? std::string("偶然では説明しにくい結果はありません。")
                    : DecimalText(flagged) + " 件が偶然では説明しにくい結果です。") +
      (below == 0 ? std::string()
                  : DecimalText(below) +
                        " 件は回収率が偶然の 95 % 範囲より下です (偶然より悪い: p 値の欄は"
                        "下側 p 値, 補正なし)。") +
      (above == 0
           ? std::string()
           : DecimalText(above) + " 件は範囲より上ですが、検定の数で補正すると偶然の範囲です。"));
  lines.push_back(
      "p 値: 公平な抽選で当選金が実際以上になる確率 (下側 p 値: "
      "実際以下になる確率)。当選金の分布を "
      "100 円単位で厳密に計算 (" +
      PResolutionText(error) + " 未満の p 値は「< " + PResolutionText(error) + "」と表示)。");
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
    if (largest->detectable_half > 0) {
      edges += " (半々なら " + FixedText(largest->detectable_half, 2) + " 倍)";
    }
  }
  if (!edges.empty()) {
    lines.push_back("この履歴で 80 % の確率で見つかる差 (当たる回数が公平な抽選の何倍なら): " +
                    edges + "。それより小さい優位は、あってもこの履歴では否定も肯定もできません。");
  }
  return lines;
}

}  // namespace kav34
