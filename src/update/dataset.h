// Reading the public data set of results that the stored histories are
// updated from: its version document, and the whole data set as a JSON list
// (its API), as its own CSV form, or in the form the program ships
// (data/numbers3_results.csv). Only reading: no network and no storing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// The bounds a data set is read within. Draw numbers rise strictly from
// element to element, so a data set holds at most kMaxSourceDraw draws.
inline constexpr int kMaxSourceDraw = 99999;
inline constexpr long long kMaxSourcePayoutYen = 100'000'000;

// One draw as a data set gives it. Payouts in yen; nullopt = unknown, or not
// sold (box and set of 333, 5555).
struct SourceDraw {
  int draw = 0;
  std::string date;    // "YYYY-MM-DD", or empty when the source has none
  std::string number;  // the winning number with its leading zeros, Digits(game) digits
  std::optional<long long> straight, box, set_straight, set_box, mini;  // mini: Numbers3 only

  friend bool operator==(const SourceDraw&, const SourceDraw&) = default;
};

// The latest draw named by the data set's version document, a JSON object:
// its "latest_draw_no", or its "draw_no" when it has no "latest_draw_no".
Status ParseVersionDocument(std::string_view body, int* latest_draw);

// A whole data set, JSON or CSV: after an optional UTF-8 byte order mark and
// blanks, '[' starts a JSON list of draws and '{' one draw alone (the
// service's latest.json), anything else is CSV with a header line.
// Draws come out in the source's order, each checked (number, date, payouts,
// a draw number above the one before); gaps are the caller's to judge. A
// refusal names the element or line in Japanese and leaves *draws empty.
Status ParseDataSet(std::string_view body, GameKind game, std::vector<SourceDraw>* draws);

// The form the program ships, one line per draw after the header
// "draw,date,number,straight,box,set_straight,set_box[,mini]" (UTF-8, LF;
// an unknown payout is an empty field). ParseDataSet reads it back.
std::string DataSetCsv(GameKind game, const std::vector<SourceDraw>& draws);

}  // namespace kav34
