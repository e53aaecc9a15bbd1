#include "strategy/strategy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "core/text.h"
#include "predict/prediction.h"

namespace kav34 {
namespace {

constexpr int kMaxSearchCount = 1000;
constexpr int kMaxDigits = 4;

struct StrategyTexts {
  Strategy strategy;
  const char* name;
  const char* caption;
};

constexpr StrategyTexts kTexts[] = {
    {Strategy::kPrediction, "prediction", "予想 (1-3 口目)"},
    {Strategy::kPredictionRandom, "prediction_random", "予想 (4・5 口目, 乱数)"},
    {Strategy::kHot, "hot", "最近多かった数字"},
    {Strategy::kCold, "cold", "最近少なかった数字"},
    {Strategy::kOverdue, "overdue", "空白の長い番号"},
    {Strategy::kOverdueBox, "overdue_box", "空白の長い組合せ"},
    {Strategy::kRepeat, "repeat", "直前 5 回の番号"},
    {Strategy::kFollow, "follow", "前回の後に多い数字"},
    {Strategy::kFavourites, "favourites", "お気に入り"},
    {Strategy::kRandom, "random", "ランダム"},
};

const StrategyTexts& TextsOf(Strategy strategy) { return kTexts[static_cast<size_t>(strategy)]; }

using Rows = std::array<std::string, kStrategyRows>;
using DrawDigits = std::array<uint8_t, kMaxDigits>;

int Space(int digits) { return digits == 3 ? 1000 : 10000; }

// Writes `value` into `row` as its digits, leading zeros included.
void Spell(int value, std::string& row) {
  for (size_t p = row.size(); p-- > 0; value /= 10) row[p] = static_cast<char>('0' + value % 10);
}

DrawDigits DigitsOf(std::string_view number) {
  DrawDigits d{};
  for (size_t p = 0; p < number.size(); ++p) d[p] = static_cast<uint8_t>(number[p] - '0');
  return d;
}

int ValueOf(const DrawDigits& digits, int count) {
  int value = 0;
  for (int p = 0; p < count; ++p) value = value * 10 + digits[static_cast<size_t>(p)];
  return value;
}

// A number's box combination (its digits in ascending order) as a value.
int CombinationOf(const DrawDigits& digits, int count) {
  std::array<int, 10> times{};
  for (int p = 0; p < count; ++p) ++times[digits[static_cast<size_t>(p)]];
  int value = 0;
  for (int d = 0; d < 10; ++d) {
    for (int k = 0; k < times[static_cast<size_t>(d)]; ++k) value = value * 10 + d;
  }
  return value;
}

// How one strategy chooses: the rows of the coming draw from the held draws
// shown to it so far.
class Chooser {
 public:
  virtual ~Chooser() = default;
  // The rows of held draw `draw`; returns how many.
  virtual int Choose(int draw, Rows& rows) = 0;
  // The next held draw, once its rows are chosen.
  virtual void Show(const DrawDigits&) {}
};

// The ten digits in the order of their keys, the largest first. A key holds
// the digit in its lowest four bits, so no two are equal and equal scores
// rank the smaller digit first. Keys change a little from one draw to the
// next, so an insertion sort of the order as it was has little to move.
class DigitOrder {
 public:
  // |score| stays below 2^59.
  static int64_t Key(int64_t score, size_t digit) {
    return score * 16 + static_cast<int64_t>(9 - digit);
  }

  void Sort(const std::array<int64_t, 10>& keys) {
    for (size_t i = 1; i < order_.size(); ++i) {
      const uint8_t digit = order_[i];
      size_t j = i;
      for (; j > 0 && keys[order_[j - 1]] < keys[digit]; --j) order_[j] = order_[j - 1];
      order_[j] = digit;
    }
  }

  // Puts the first digits at position p of the rows.
  void Place(size_t p, Rows& rows) const {
    for (size_t r = 0; r < rows.size(); ++r) rows[r][p] = static_cast<char>('0' + order_[r]);
  }

 private:
  std::array<uint8_t, 10> order_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
};

// kHot and kCold: digit counts by position over the last `window` held
// draws, ranked by count and then by the last appearance.
class FrequentDigits : public Chooser {
 public:
  FrequentDigits(int digits, int window, bool most)
      : digits_(static_cast<size_t>(digits)), most_(most), window_(static_cast<size_t>(window)) {}

  int Choose(int, Rows& rows) override {
    for (size_t p = 0; p < digits_; ++p) orders_[p].Place(p, rows);
    return kStrategyRows;
  }

  void Show(const DrawDigits& d) override {
    ++held_;
    // Held draw h lies in slot (h - 1) mod window, where the draw that
    // leaves the window lay.
    DrawDigits& slot = window_draws_[static_cast<size_t>(held_ - 1) % window_];
    for (size_t p = 0; p < digits_; ++p) {
      if (static_cast<size_t>(held_) > window_) --counts_[p][slot[p]];
      ++counts_[p][d[p]];
      last_seen_[p][d[p]] = held_;
      // The count ranks first, the last appearance (a held draw's number,
      // far below 2^32) second.
      std::array<int64_t, 10> keys{};
      for (size_t e = 0; e < 10; ++e) {
        const int64_t score = (int64_t{counts_[p][e]} << 32) + last_seen_[p][e];
        keys[e] = DigitOrder::Key(most_ ? score : -score, e);
      }
      orders_[p].Sort(keys);
    }
    slot = d;
  }

 private:
  size_t digits_;
  bool most_;
  size_t window_;
  int held_ = 0;
  std::vector<DrawDigits> window_draws_ = std::vector<DrawDigits>(window_);
  std::array<std::array<int, 10>, kMaxDigits> counts_{};
  // The held draw (1-based) where each digit last came up at each position; 0: never.
  std::array<std::array<int, 10>, kMaxDigits> last_seen_{};
  std::array<DigitOrder, kMaxDigits> orders_;
};

// kFollow: how often digit b followed digit a at each position, ranked for
// every a.
class Followers : public Chooser {
 public:
  explicit Followers(int digits) : digits_(static_cast<size_t>(digits)) {}

  int Choose(int, Rows& rows) override {
    for (size_t p = 0; p < digits_; ++p) orders_[p][last_[p]].Place(p, rows);
    return kStrategyRows;
  }

  void Show(const DrawDigits& d) override {
    for (size_t p = 0; shown_ && p < digits_; ++p) {
      std::array<int, 10>& counts = follows_[p][last_[p]];
      ++counts[d[p]];
      std::array<int64_t, 10> keys{};
      for (size_t e = 0; e < 10; ++e) keys[e] = DigitOrder::Key(counts[e], e);
      orders_[p][last_[p]].Sort(keys);
    }
    last_ = d;
    shown_ = true;
  }

 private:
  size_t digits_;
  bool shown_ = false;
  DrawDigits last_{};
  // follows_[p][a][b]: how often b followed a at position p.
  std::array<std::array<std::array<int, 10>, 10>, kMaxDigits> follows_{};
  std::array<std::array<DigitOrder, 10>, kMaxDigits> orders_;
};

// kOverdue and kOverdueBox: the keys (numbers or box combinations sold as
// box) in the order of their last appearance, the longest ago first; keys
// never seen come before all, in ascending order. A key moves to the end
// when it comes up, so the first keys are those of the longest blank.
class Overdue : public Chooser {
 public:
  Overdue(int digits, bool box)
      : digits_(digits),
        box_(box),
        prev_(static_cast<size_t>(Space(digits)), kNone),
        next_(prev_.size(), kNone) {
    DrawDigits d{};
    for (int v = 0; v < Space(digits); ++v) {
      for (int p = digits - 1, rest = v; p >= 0; --p, rest /= 10) {
        d[static_cast<size_t>(p)] = static_cast<uint8_t>(rest % 10);
      }
      // A combination's digits ascend and are not all the same.
      if (!box || (CombinationOf(d, digits) == v && d[0] != d[static_cast<size_t>(digits - 1)])) {
        Append(v);
      }
    }
  }

  int Choose(int, Rows& rows) override {
    int n = 0;
    for (int key = head_; key != kNone && n < kStrategyRows; key = next_[Index(key)]) {
      Spell(key, rows[static_cast<size_t>(n++)]);
    }
    return n;
  }

  void Show(const DrawDigits& d) override {
    const int key = box_ ? CombinationOf(d, digits_) : ValueOf(d, digits_);
    if (prev_[Index(key)] == kNone && head_ != key) return;  // 777: not in the list
    if (tail_ == key) return;
    Unlink(key);
    Append(key);
  }

 private:
  static constexpr int kNone = -1;
  static size_t Index(int key) { return static_cast<size_t>(key); }

  void Append(int key) {
    prev_[Index(key)] = tail_;
    next_[Index(key)] = kNone;
    (tail_ == kNone ? head_ : next_[Index(tail_)]) = key;
    tail_ = key;
  }

  void Unlink(int key) {
    const int before = prev_[Index(key)], after = next_[Index(key)];
    (before == kNone ? head_ : next_[Index(before)]) = after;
    (after == kNone ? tail_ : prev_[Index(after)]) = before;
  }

  int digits_;
  bool box_;
  // The list, by key; kNone past either end.
  std::vector<int> prev_, next_;
  int head_ = kNone, tail_ = kNone;
};

// kRepeat: the last five held draws.
class LastNumbers : public Chooser {
 public:
  explicit LastNumbers(int digits) : digits_(digits) {}

  int Choose(int, Rows& rows) override {
    int n = 0;
    for (int k = 1; k <= std::min(shown_, kStrategyRows); ++k) {
      std::string& row = rows[static_cast<size_t>(n)];
      Spell(last_[static_cast<size_t>((shown_ - k) % kStrategyRows)], row);
      if (std::find(rows.begin(), rows.begin() + n, row) == rows.begin() + n) ++n;
    }
    return n;
  }

  void Show(const DrawDigits& d) override {
    last_[static_cast<size_t>(shown_++ % kStrategyRows)] = ValueOf(d, digits_);
  }

 private:
  int digits_;
  int shown_ = 0;
  std::array<int, kStrategyRows> last_{};  // held draw h in slot h mod 5 (0-based h)
};

class Favourites : public Chooser {
 public:
  explicit Favourites(const std::vector<std::string>& numbers) : numbers_(numbers) {}

  int Choose(int, Rows& rows) override {
    std::copy(numbers_.begin(), numbers_.end(), rows.begin());
    return static_cast<int>(numbers_.size());
  }

 private:
  const std::vector<std::string>& numbers_;
};

class RandomNumbers : public Chooser {
 public:
  explicit RandomNumbers(RandomSource& random) : random_(random) {}

  int Choose(int, Rows& rows) override {
    for (std::string& row : rows) {
      for (char& c : row) {
        const auto digit = static_cast<int>(10 * random_.Next());
        // A source that strays outside [0, 1) still gives a digit.
        c = static_cast<char>('0' + std::clamp(digit, 0, 9));
      }
    }
    return kStrategyRows;
  }

 private:
  RandomSource& random_;
};

// kPrediction and kPredictionRandom: the prediction of draws k-N..k-1 as
// the backtest makes it, from the history as the prediction window saw it
// before the draw (the same numbers with the count set back).
class PredictionRowsOf : public Chooser {
 public:
  PredictionRowsOf(const GameData& g, int search_count, bool random_rows, RandomSource& random)
      : seen_(g.Kind), search_count_(search_count), random_rows_(random_rows), random_(random) {
    seen_.Numbers = g.Numbers;
  }

  int Choose(int draw, Rows& rows) override {
    seen_.Count = draw - 1;
    const PredictionRows prediction =
        ComputePrediction(seen_, draw - search_count_, draw - 1, random_);
    const auto first = prediction.rows.begin() + (random_rows_ ? 3 : 0);
    const int count = random_rows_ ? 2 : 3;
    std::copy_n(first, count, rows.begin());
    return count;
  }

 private:
  GameData seen_;
  int search_count_;
  bool random_rows_;
  RandomSource& random_;
};

std::unique_ptr<Chooser> MakeChooser(Strategy strategy, const GameData& g,
                                     const StrategyOptions& options, RandomSource& random) {
  const int digits = Digits(g.Kind);
  switch (strategy) {
    case Strategy::kPrediction:
    case Strategy::kPredictionRandom:
      return std::make_unique<PredictionRowsOf>(g, options.search_count,
                                                strategy == Strategy::kPredictionRandom, random);
    case Strategy::kHot:
    case Strategy::kCold:
      return std::make_unique<FrequentDigits>(digits, options.search_count,
                                              strategy == Strategy::kHot);
    case Strategy::kOverdue:
    case Strategy::kOverdueBox:
      return std::make_unique<Overdue>(digits, strategy == Strategy::kOverdueBox);
    case Strategy::kRepeat:
      return std::make_unique<LastNumbers>(digits);
    case Strategy::kFollow:
      return std::make_unique<Followers>(digits);
    case Strategy::kFavourites:
      return std::make_unique<Favourites>(options.favourites);
    case Strategy::kRandom:
      return std::make_unique<RandomNumbers>(random);
  }
  return nullptr;
}

}  // namespace

const char* StrategyName(Strategy strategy) { return TextsOf(strategy).name; }

const char* StrategyCaption(Strategy strategy) { return TextsOf(strategy).caption; }

std::optional<Strategy> StrategyByName(std::string_view name) {
  for (const StrategyTexts& t : kTexts) {
    if (name == t.name) return t.strategy;
  }
  return std::nullopt;
}

bool MeantFor(GameKind game, Strategy strategy, BetType bet) {
  if (!HasBetType(game, bet)) return false;
  switch (strategy) {
    case Strategy::kOverdue:
      return bet == BetType::Straight || bet == BetType::Set;
    case Strategy::kOverdueBox:
      return bet == BetType::Box || bet == BetType::Set;
    default:
      return true;
  }
}

std::string StrategyOptionsProblem(GameKind game, Strategy strategy,
                                   const StrategyOptions& options) {
  if (options.search_count < 1 || options.search_count > kMaxSearchCount) {
    return "検索数は 1 から " + DecimalText(kMaxSearchCount) + " までです";
  }
  if (strategy != Strategy::kFavourites) return "";
  const std::vector<std::string>& numbers = options.favourites;
  if (numbers.empty() || numbers.size() > kStrategyRows) {
    return "お気に入りの番号は 1 から " + DecimalText(kStrategyRows) + " 個です";
  }
  for (auto it = numbers.begin(); it != numbers.end(); ++it) {
    if (!IsDigitText(*it, Digits(game))) {
      return "お気に入りの番号 " + *it + " は " + DecimalText(Digits(game)) +
             " 桁の数字ではありません";
    }
    if (std::find(numbers.begin(), it, *it) != it)
      return "お気に入りの番号 " + *it + " が二度あります";
  }
  return "";
}

struct StrategyWalk::State {
  const GameData& g;
  int from, to, search_count, digits;
  std::unique_ptr<Chooser> chooser;  // none when the options do not allow the strategy
  Rows rows;
  int next = 1;  // the next draw to walk
  int held = 0;  // draws shown to the chooser
};

StrategyWalk::StrategyWalk(Strategy strategy, const GameData& g, int from, int to,
                           const StrategyOptions& options, RandomSource& random)
    : state_(std::make_unique<State>(
          State{g,
                std::max(from, 1),
                std::min({to, g.Count, static_cast<int>(g.Numbers.size()) - 1}),
                options.search_count,
                Digits(g.Kind),
                nullptr,
                {}})) {
  if (!StrategyOptionsProblem(g.Kind, strategy, options).empty()) return;
  state_->chooser = MakeChooser(strategy, g, options, random);
  for (std::string& row : state_->rows) row.assign(static_cast<size_t>(state_->digits), '0');
}

StrategyWalk::~StrategyWalk() = default;

bool StrategyWalk::Step(int draws, const BuyRows& buy) {
  State& s = *state_;
  if (!s.chooser) return true;
  for (; draws > 0 && s.next <= s.to; --draws, ++s.next) {
    const int draw = s.next;
    const std::string_view number = s.g.Numbers[static_cast<size_t>(draw)];
    if (!IsDigitText(number, s.digits)) continue;
    if (draw >= s.from && s.held >= s.search_count) {
      const int count = s.chooser->Choose(draw, s.rows);
      buy(draw, std::span<const std::string>(s.rows.data(), static_cast<size_t>(count)));
    }
    s.chooser->Show(DigitsOf(number));
    ++s.held;
  }
  return s.next > s.to;
}

void WalkStrategy(Strategy strategy, const GameData& g, int from, int to,
                  const StrategyOptions& options, RandomSource& random, const BuyRows& buy) {
  StrategyWalk walk(strategy, g, from, to, options, random);
  while (!walk.Step(std::numeric_limits<int>::max(), buy)) {
  }
}

}  // namespace kav34
