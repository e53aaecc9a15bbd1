// Winning-check rules: one bought row against the winning number of a draw,
// for each bet type, and the texts that announce the outcome. Pure functions
// on texts; the check only classifies and never computes a prize.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state.h"

namespace kav34 {

// Numbers4 has no Mini.
enum class BetType { Straight, Box, Set, Mini };

// False for Mini on Numbers4.
bool HasBetType(GameKind game, BetType bet);

// Whether `number` can be bought as `bet`: a number of one repeated digit
// is not sold as box or set.
bool Sellable(BetType bet, std::string_view number);

// "ストレート", "ボックス", "セット", "ミニ".
const char* BetTypeCaption(BetType bet);

// What a bought number wins on a draw.
enum class HitKind {
  None,           // no win
  Straight,       // straight
  BoxSameOrder,   // box, digits in the drawn order
  BoxOtherOrder,  // box, another order
  SetSameOrder,   // set, straight part
  SetOtherOrder,  // set, box part
  Mini,           // mini (Numbers3): the last two digits in order
};

// The one classification of a win, for the check window, the ledger and the
// backtest: `number` bought as `bet` against the drawn `winning`, both
// Digits(game) characters compared character by character (any other
// length wins nothing). A number of one repeated digit wins nothing as box
// or set (it cannot be bought so); mini wins nothing on Numbers4.
HitKind JudgeNumber(GameKind game, BetType bet, std::string_view winning, std::string_view number);

// The rows of the check window; rows past this are never judged.
inline constexpr int kCheckRows = 5;

// The box texts of one bought row, leftmost digit first; each is empty or
// one character.
using BoughtRow = std::vector<std::string>;

// Either EmptyRow (no box of the row is filled) or the result text shown
// beside the row.
class CheckOutcome {
 public:
  static CheckOutcome EmptyRow() { return CheckOutcome(true, std::string()); }
  static CheckOutcome Result(std::string text) { return CheckOutcome(false, std::move(text)); }

  static CheckOutcome Result(HitKind kind, std::string text) {
    CheckOutcome outcome(false, std::move(text));
    outcome.kind_ = kind;
    return outcome;
  }

  bool IsEmptyRow() const { return empty_row_; }
  // The result text; empty for EmptyRow.
  const std::string& Text() const { return text_; }
  // What the row won (None also for EmptyRow).
  HitKind Kind() const { return kind_; }
  // As the window shows it: the text (which names the kind).
  bool operator==(const CheckOutcome& other) const {
    return empty_row_ == other.empty_row_ && text_ == other.text_;
  }

 private:
  CheckOutcome(bool empty_row, std::string text) : empty_row_(empty_row), text_(std::move(text)) {}
  bool empty_row_;
  std::string text_;
  HitKind kind_ = HitKind::None;
};

// Judges one row. `winning` is the draw's number, Digits(game) characters;
// any other length never wins. Box texts are compared as texts, so a
// non-digit never matches a digit. Missing boxes count as empty, boxes past
// Digits(game) are ignored, and a box holding more than one character
// matches nothing. Mini on Numbers4 never wins.
CheckOutcome JudgeRow(GameKind game, BetType bet, std::string_view winning, const BoughtRow& row);

// Judges rows 1, 2, … in order and stops after the first EmptyRow, which is
// the last entry when there is one; rows after it are not judged. Rows not
// handed in count as empty, so fewer than kCheckRows filled rows always end
// with an EmptyRow; rows past kCheckRows are ignored.
std::vector<CheckOutcome> CheckRows(GameKind game, BetType bet, std::string_view winning,
                                    std::span<const BoughtRow> rows);

}  // namespace kav34
