/*
 * Finds the draws whose winning number starts with a digit pattern and builds the text the search
 * window lists for them. MatchDraws keeps, for each hit, either the digits after the pattern or
 * the stored payout. BuildMatchList then numbers the hits and asks MatchLine for each line, so it
 * must receive the same pattern length that was searched. A rest-digit line is spaced by RestGap.
 * A payout line takes its spacing and grouping from kPayoutForms, chosen by game, payout length,
 * search kind and the total number of matches.
 */
#include "stats/search.h"

#include <algorithm>

#include "core/text.h"
#include "stats/ranges.h"

namespace kav34 {
namespace {

constexpr const char kCountSuffix[] = "個";
constexpr const char kNoMatchCountLabel[] = "000個";
// The seven lines shown instead of the list when nothing matched.
constexpr const char* kNoMatchLines[] = {
    " ", " ", "    該当無", " ", "         該当無", " ", "              該当無",
};

// Blanks between the draw number and a payout, and the payout's pattern, by
// the payout's length and whether more than ten draws matched.
struct PayoutForm {
  GameKind game;
  std::optional<SearchKind> kind;  // empty: both searches
  int length;
  int gap_short, gap_long;  // n <= 10, n > 10
  const char* pattern_short;
  const char* pattern_long;
};
// The first form whose game and length match wins, provided its kind is empty or equals the search
// kind. Only Numbers4 five-digit payouts differ by kind. Example: a Numbers3 payout "119800"
// (length 6) with 12 matches gets 2 blanks and "00,00#".
constexpr PayoutForm kPayoutForms[] = {
    {GameKind::Numbers3, std::nullopt, 4, 6, 4, "0,00#", "0,00#"},
    {GameKind::Numbers3, std::nullopt, 5, 5, 3, "00,00#", "00,00#"},
    {GameKind::Numbers3, std::nullopt, 6, 4, 2, "000,00#", "00,00#"},
    {GameKind::Numbers4, SearchKind::Enter, 5, 8, 6, "00,00#", "00,00#"},
    {GameKind::Numbers4, SearchKind::Button, 5, 8, 5, "0,00#", "0,00#"},
    {GameKind::Numbers4, std::nullopt, 6, 6, 4, "000,00#", "000,00#"},
    {GameKind::Numbers4, std::nullopt, 7, 4, 2, "0,000,00#", "0,000,00#"},
};

// Blanks between the draw number and the rest digits: the fewer digits the
// pattern leaves, the further right they stand under the value caption.
int RestGap(GameKind game, int pattern_length) {
  // Numbers3 pattern "1" gives 3 blanks and "12" gives 4; Numbers4 adds one more.
  return pattern_length + (game == GameKind::Numbers3 ? 2 : 3);
}

}  // namespace

bool IsValidPattern(std::string_view pattern) {
  // Only the first character is checked.
  return !pattern.empty() && pattern[0] >= '0' && pattern[0] <= '9';
}

std::string DisplayPattern(std::string_view pattern, int digits) {
  // A pattern longer than the number gets no asterisks, since the count is clamped at 0.
  return std::string(pattern) +
         std::string(static_cast<size_t>(std::max(digits - Len(pattern), 0)), '*');
}

std::vector<Match> MatchDraws(const GameData& g, std::string_view pattern, int first,
                              MatchOrder order) {
  std::vector<Match> matches;
  const int digits = Digits(g.Kind);
  const int length = Len(pattern);
  // An empty pattern, or one longer than the number, finds nothing.
  if (length < 1 || length > digits) return matches;
  const auto& numbers = g.Numbers;
  const auto& payouts = g.Payouts;
  const DrawSpan span = ClampDraws(numbers, first, g.Count);
  for (int i = span.from; i <= span.to; ++i) {
    const std::string_view number = numbers[static_cast<size_t>(i)];
    // Byte prefix first: it rules out nearly every draw without building text.
    if (number.compare(0, pattern.size(), pattern) != 0) continue;
    Match match{i, {}};
    // With D = 4, pattern "12" and number "1234", the value is the two characters from position 3:
    // "34".
    if (length < digits) {
      match.value = Mid(number, length + 1, digits - length);
    } else if (static_cast<size_t>(i) < payouts.size()) {
      match.value = payouts[static_cast<size_t>(i)];
    }
    matches.push_back(std::move(match));
  }
  // Matches are gathered oldest first, so reversing them gives newest first.
  if (order == MatchOrder::NewestFirst) std::reverse(matches.begin(), matches.end());
  return matches;
}

std::optional<std::string> MatchLine(GameKind game, SearchKind kind, int pattern_length, int k,
                                     const Match& match, int n) {
  const std::string head = FormatPattern(k, "00#");
  const std::string draw = FormatPattern(match.draw, "000#");
  if (pattern_length < Digits(game)) {
    const int gap_after_index = kind == SearchKind::Enter ? 3 : 2;
    return head + std::string(gap_after_index, ' ') + draw +
           std::string(static_cast<size_t>(RestGap(game, pattern_length)), ' ') + match.value;
  }
  const int length = Len(match.value);
  for (const PayoutForm& form : kPayoutForms) {
    if (form.game != game || form.length != length) continue;
    if (form.kind && *form.kind != kind) continue;
    // n counts every match, including those without a line, so all lines of one list share the
    // same spacing.
    const bool few = n <= 10;
    return head + "  " + draw +
           std::string(static_cast<size_t>(few ? form.gap_short : form.gap_long), ' ') +
           FormatPattern(match.value, few ? form.pattern_short : form.pattern_long);
  }
  return std::nullopt;
}

MatchListView BuildMatchList(GameKind game, SearchKind kind, int pattern_length,
                             const std::vector<Match>& matches) {
  MatchListView view;
  const int n = static_cast<int>(matches.size());
  if (n == 0) {
    view.count_label = kNoMatchCountLabel;
    view.lines.assign(std::begin(kNoMatchLines), std::end(kNoMatchLines));
    return view;
  }
  view.count_label = FormatPattern(n, "00#") + kCountSuffix;
  // Set whenever the pattern is the whole number, even if every line was dropped.
  view.shows_payouts = pattern_length >= Digits(game);
  view.lines.reserve(matches.size());
  // k counts matches, not lines: if match 2 has no line, the list reads 001, 003.
  for (int k = 1; k <= n; ++k) {
    if (auto line =
            MatchLine(game, kind, pattern_length, k, matches[static_cast<size_t>(k - 1)], n)) {
      view.lines.push_back(std::move(*line));
    }
  }
  return view;
}

}  // namespace kav34
