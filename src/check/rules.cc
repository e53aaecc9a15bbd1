#include "check/rules.h"

#include <algorithm>

#include "core/text.h"

namespace kav34 {
namespace {

// The window's texts, each with its leading blank. The Numbers3 straight text
// keeps the hyphen-minus of the original window; Numbers4 uses the long-vowel
// mark. The five-star text is also what a one-digit number gets under box or
// set, even in Numbers3 where an ordinary miss shows three stars.
constexpr const char kStraight3[] = " ストレ-ト";
constexpr const char kStraight4[] = " ストレート";
constexpr const char kBoxSameOrder[] = " ボックスＳ";
constexpr const char kBoxOtherOrder[] = " ボックス";
constexpr const char kSetSameOrder[] = " セットＳ";
constexpr const char kSetOtherOrder[] = " セットＢ";
constexpr const char kMini[] = " ミニ";
constexpr const char kNoWin[] = " * * * * *";
constexpr const char kNoWinBox3[] = " * * *";

// Box k (1-based) of the row; a box the row does not have is empty.
const std::string& BoxText(const BoughtRow& row, int k) {
  static const std::string kEmpty;
  return k <= static_cast<int>(row.size()) ? row[static_cast<size_t>(k) - 1] : kEmpty;
}

// The same characters in any order (112 accepts 121 and 211).
bool SameCharacters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // As often in each: a few characters, counted in place.
  for (char c : a) {
    if (std::count(a.begin(), a.end(), c) != std::count(b.begin(), b.end(), c)) return false;
  }
  return true;
}

// The text shown for a win.
const char* WinText(GameKind game, HitKind kind) {
  switch (kind) {
    case HitKind::Straight:
      return game == GameKind::Numbers3 ? kStraight3 : kStraight4;
    case HitKind::BoxSameOrder:
      return kBoxSameOrder;
    case HitKind::BoxOtherOrder:
      return kBoxOtherOrder;
    case HitKind::SetSameOrder:
      return kSetSameOrder;
    case HitKind::SetOtherOrder:
      return kSetOtherOrder;
    case HitKind::Mini:
      return kMini;
    case HitKind::None:
      break;
  }
  return kNoWin;
}

}  // namespace

bool HasBetType(GameKind game, BetType bet) {
  return bet != BetType::Mini || game == GameKind::Numbers3;
}

bool Sellable(BetType bet, std::string_view number) {
  if (bet != BetType::Box && bet != BetType::Set) return true;
  return !std::all_of(number.begin(), number.end(), [&](char c) { return c == number.front(); });
}

const char* BetTypeCaption(BetType bet) {
  switch (bet) {
    case BetType::Straight:
      return "ストレート";
    case BetType::Box:
      return "ボックス";
    case BetType::Set:
      return "セット";
    case BetType::Mini:
      return "ミニ";
  }
  return "";
}

HitKind JudgeNumber(GameKind game, BetType bet, std::string_view winning, std::string_view number) {
  const size_t digits = static_cast<size_t>(Digits(game));
  if (winning.size() != digits || number.size() != digits) return HitKind::None;
  switch (bet) {
    case BetType::Straight:
      return number == winning ? HitKind::Straight : HitKind::None;
    case BetType::Box:
    case BetType::Set: {
      if (!Sellable(bet, number)) return HitKind::None;
      const bool box = bet == BetType::Box;
      if (number == winning) return box ? HitKind::BoxSameOrder : HitKind::SetSameOrder;
      if (SameCharacters(number, winning)) {
        return box ? HitKind::BoxOtherOrder : HitKind::SetOtherOrder;
      }
      return HitKind::None;
    }
    case BetType::Mini:
      // Only the tens and ones count.
      return game == GameKind::Numbers3 && number.substr(1) == winning.substr(1) ? HitKind::Mini
                                                                                 : HitKind::None;
  }
  return HitKind::None;
}

CheckOutcome JudgeRow(GameKind game, BetType bet, std::string_view winning, const BoughtRow& row) {
  const int digits = Digits(game);
  bool any_filled = false;
  for (int k = 1; k <= digits; ++k) any_filled = any_filled || !BoxText(row, k).empty();
  if (!any_filled) return CheckOutcome::EmptyRow();

  // The boxes as one number when each holds one character; a box holding
  // two must not pass for two positions, an empty one matches nothing. The
  // mini's hundreds box may hold anything: it stands for the drawn digit.
  // A winning number of the wrong length (a skipped draw, a damaged file)
  // is matched by nothing.
  const bool known = Len(winning) == digits;
  std::string number;
  bool whole = known;
  for (int k = 1; k <= digits && whole; ++k) {
    const std::string& box = BoxText(row, k);
    if (k == 1 && bet == BetType::Mini) {
      number += Mid(winning, 1, 1);
    } else if (Len(box) == 1) {
      number += box;
    } else {
      whole = false;
    }
  }
  // Compared character by character: the winning number as characters too.
  std::string drawn;
  for (int k = 1; known && k <= digits; ++k) drawn += Mid(winning, k, 1);
  const HitKind kind = whole && Len(number) == digits && number.size() == drawn.size()
                           ? JudgeNumber(game, bet, drawn, number)
                           : HitKind::None;
  if (kind != HitKind::None) return CheckOutcome::Result(kind, WinText(game, kind));

  if (bet == BetType::Box || bet == BetType::Set) {
    // Box and set misses show three stars on Numbers3, except for a number
    // of one repeated digit, which cannot be bought so.
    bool one_digit = true;
    for (int k = 2; k <= digits; ++k) one_digit = one_digit && BoxText(row, k) == BoxText(row, 1);
    if (!one_digit && game == GameKind::Numbers3) return CheckOutcome::Result(kNoWinBox3);
  }
  return CheckOutcome::Result(kNoWin);
}

std::vector<CheckOutcome> CheckRows(GameKind game, BetType bet, std::string_view winning,
                                    std::span<const BoughtRow> rows) {
  static const BoughtRow kNotGiven;
  std::vector<CheckOutcome> outcomes;
  for (int r = 0; r < kCheckRows; ++r) {
    const BoughtRow& row =
        r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : kNotGiven;
    outcomes.push_back(JudgeRow(game, bet, winning, row));
    if (outcomes.back().IsEmptyRow()) break;
  }
  return outcomes;
}

}  // namespace kav34
