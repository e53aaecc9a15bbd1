// What the data set's JSON and CSV readers share: the bet types and their
// names in each form, the bounds of every field and how a fault is worded.
// A fault names the field as the source calls it ("prize.box", "box_payout")
// and shows the value as the source wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/dataset.h"

namespace kav34::dataset {

// The bet types in the shipped form's column order; Numbers4 has no mini.
struct PayoutKind {
  std::string_view name;         // the shipped form's column, the JSON list's key under "prize"
  std::string_view json_name;    // as a JSON fault names it
  std::string_view source_name;  // the data set's CSV column
  std::optional<long long> SourceDraw::*member;
};
inline constexpr PayoutKind kPayoutKinds[] = {
    {"straight", "prize.straight", "straight_payout", &SourceDraw::straight},
    {"box", "prize.box", "box_payout", &SourceDraw::box},
    {"set_straight", "prize.set_straight", "set_straight_payout", &SourceDraw::set_straight},
    {"set_box", "prize.set_box", "set_box_payout", &SourceDraw::set_box},
    {"mini", "prize.mini", "mini_payout", &SourceDraw::mini},
};
inline int PayoutKindCount(GameKind game) { return game == GameKind::Numbers3 ? 5 : 4; }
// The game as the data set names it: "numbers3", "numbers4".
inline std::string_view GameId(GameKind game) {
  return game == GameKind::Numbers3 ? "numbers3" : "numbers4";
}

bool IsDrawNumber(long long n);
bool IsPayout(long long n);
// "YYYY-MM-DD", a day of the calendar.
bool IsDate(std::string_view text);
// Plain ASCII digits as their number (a number too large for long long
// gives its largest value); false for anything else.
bool WholeNumberText(std::string_view text, long long* n);

// A value for a message: printable ASCII as it stands, any other byte as
// '?', cut after kShownChars characters. Quoted() adds double quotes.
inline constexpr size_t kShownChars = 24;
std::string Shown(std::string_view text);
std::string Quoted(std::string_view text);

// The faults, worded once: "<name> が … ではありません (<shown>)".
std::string DrawFault(std::string_view name, std::string_view shown);
std::string PayoutFault(std::string_view name, std::string_view shown);
std::string DigitFault(std::string_view name, std::string_view shown);
std::string DateFault(std::string_view name, std::string_view shown);
using RangeFault = std::string (*)(std::string_view name, std::string_view shown);

// The winning number from its text, its digits or both (nullopt: not in the
// source): `digits` must be `count` digits; the text must be `count` digits
// or, with digits given, may have lost its leading zeros; both must agree.
// Returns the fault, or "" with *number set.
std::string WinningNumber(std::optional<std::string_view> text,
                          std::optional<std::string_view> digits, int count,
                          std::string_view text_name, std::string_view digits_name,
                          std::string* number);

// The fault of a draw number not above the last one read, or "".
std::string OrderFault(const std::vector<SourceDraw>& draws, int draw, std::string_view name);

// "結果のデータではありません (<why>)".
Status NotResults(std::string_view why);

// The JSON list of the data set's API (body as received, byte order mark
// and all).
Status ReadJsonList(std::string_view body, GameKind game, std::vector<SourceDraw>* draws);

}  // namespace kav34::dataset
