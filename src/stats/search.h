// Same-number search: earlier draws whose winning number begins with a
// pattern of leading digits, and the list lines the search window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"

namespace kav34 {

// Enter in the pattern box searches the whole history oldest first; the
// search button searches from a chosen draw newest first. The two also
// space their list lines differently.
enum class MatchOrder { OldestFirst, NewestFirst };
enum class SearchKind { Enter, Button };

struct Match {
  int draw = 0;
  // The digits after the pattern when the pattern is shorter than the number;
  // the stored payout text when the pattern is the whole number.
  std::string value;
};

// A pattern can be searched when it is not empty and starts with a digit; a
// later non-digit is accepted and simply never matches.
bool IsValidPattern(std::string_view pattern);

// The pattern followed by an asterisk for each digit it leaves open: "1**",
// "12*", "123" for D = 3.
std::string DisplayPattern(std::string_view pattern, int digits);

// The draws first..count of the game whose winning number begins with the
// pattern (1 to D characters), in the chosen order. Draws below 1 do not
// exist and are skipped; a first draw above the count finds nothing.
std::vector<Match> MatchDraws(const GameData& g, std::string_view pattern, int first,
                              MatchOrder order);

// The list text of match k (1-based, list order) of n matches of a pattern of
// pattern_length characters. No line (nullopt) for a whole-number match whose
// payout text has a length the game has no pattern for, an empty one
// included; such a match still counts in n.
std::optional<std::string> MatchLine(GameKind game, SearchKind kind, int pattern_length, int k,
                                     const Match& match, int n);

// What the window shows for a match list: the count label ("007個"), the list
// lines (the "該当無" lines when nothing matched) and whether the yen caption
// applies (whole-number matches found).
struct MatchListView {
  std::string count_label;
  std::vector<std::string> lines;
  bool shows_payouts = false;
};
MatchListView BuildMatchList(GameKind game, SearchKind kind, int pattern_length,
                             const std::vector<Match>& matches);

}  // namespace kav34
