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

// Boxes `first` to `last` against the same positions of the winning digits,
// box by box: a box holding two characters must not pass for two positions.
bool SameOrder(const BoughtRow& row, const std::vector<std::string>& winning, int first, int last) {
  for (int k = first; k <= last; ++k) {
    if (BoxText(row, k) != winning[static_cast<size_t>(k) - 1]) return false;
  }
  return true;
}

// True when the D boxes hold the winning digits in some order. Comparing the
// sorted box texts with the sorted digits tries every order at once and
// handles repeated winning digits (112 accepts 121 and 211).
bool AnyOrder(const BoughtRow& row, std::vector<std::string> winning) {
  std::vector<std::string> boxes;
  for (int k = 1; k <= static_cast<int>(winning.size()); ++k) boxes.push_back(BoxText(row, k));
  std::sort(boxes.begin(), boxes.end());
  std::sort(winning.begin(), winning.end());
  return boxes == winning;
}

}  // namespace

bool HasBetType(GameKind game, BetType bet) {
  return bet != BetType::Mini || game == GameKind::Numbers3;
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

CheckOutcome JudgeRow(GameKind game, BetType bet, std::string_view winning, const BoughtRow& row) {
  const int digits = Digits(game);
  bool any_filled = false;
  for (int k = 1; k <= digits; ++k) any_filled = any_filled || !BoxText(row, k).empty();
  if (!any_filled) return CheckOutcome::EmptyRow();

  // A winning number of the wrong length (a skipped draw, a damaged file)
  // is matched by nothing; every box is compared with exactly one digit.
  std::vector<std::string> w;
  if (Len(winning) == digits) {
    for (int k = 1; k <= digits; ++k) w.push_back(Mid(winning, k, 1));
  }
  const bool known = !w.empty();
  const bool numbers3 = game == GameKind::Numbers3;

  switch (bet) {
    case BetType::Straight:
      if (known && SameOrder(row, w, 1, digits)) {
        return CheckOutcome::Result(numbers3 ? kStraight3 : kStraight4);
      }
      return CheckOutcome::Result(kNoWin);
    case BetType::Box:
    case BetType::Set: {
      const bool box = bet == BetType::Box;
      int same_as_first = 0;
      for (int k = 2; k <= digits; ++k) {
        if (BoxText(row, k) == BoxText(row, 1)) ++same_as_first;
      }
      // A number of one repeated digit cannot be bought as box or set.
      if (same_as_first == digits - 1) return CheckOutcome::Result(kNoWin);
      if (known && SameOrder(row, w, 1, digits)) {
        return CheckOutcome::Result(box ? kBoxSameOrder : kSetSameOrder);
      }
      if (known && AnyOrder(row, w)) {
        return CheckOutcome::Result(box ? kBoxOtherOrder : kSetOtherOrder);
      }
      return CheckOutcome::Result(numbers3 ? kNoWinBox3 : kNoWin);
    }
    case BetType::Mini:
      // Only the tens and ones count; the hundreds box may hold anything.
      if (numbers3 && known && SameOrder(row, w, 2, 3)) return CheckOutcome::Result(kMini);
      return CheckOutcome::Result(kNoWin);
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
