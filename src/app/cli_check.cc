// payouts and check. A command line that can never be right (wrong game,
// bet type or row shape) is a usage error with status 2; a draw that the
// history does not hold is reported on stderr with status 1, because the
// same command line works once the draw is entered.
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "check/rules.h"
#include "core/csv.h"
#include "core/text.h"
#include "stats/payout_lines.h"

namespace kav34 {
namespace {

bool ParseBetType(const std::string& text, BetType* bet) {
  if (text == "straight")
    *bet = BetType::Straight;
  else if (text == "box")
    *bet = BetType::Box;
  else if (text == "set")
    *bet = BetType::Set;
  else if (text == "mini")
    *bet = BetType::Mini;
  else
    return false;
  return true;
}

// "1,,3" gives the boxes "1", "" and "3".
BoughtRow SplitRow(const std::string& text) {
  BoughtRow boxes;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    boxes.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return boxes;
    start = comma + 1;
  }
}

}  // namespace

int CmdPayouts(CliContext& c, const CliArgs& args) {
  GameKind game;
  if (args.size() != 1 || !ParseGame(args[0], &game)) {
    return UsageError(c, "payouts: expected the game, 3 or 4");
  }
  // Like the list window: a skipped draw, or a payout of a length the list
  // has no column for, gives no line.
  if (c.csv) c.out << CsvRecord({"draw", "number", "payout_yen"});
  for (int draw = 1; draw <= c.s.Game(game).Count; ++draw) {
    auto line = PayoutListLine(c.s.Game(game), draw);
    if (!line) continue;
    if (c.csv) {
      const size_t k = static_cast<size_t>(draw);
      c.out << CsvRecord({DecimalText(draw), c.s.Game(game).Numbers[k], c.s.Game(game).Payouts[k]});
    } else {
      c.out << *line << "\n";
    }
  }
  return 0;
}

int CmdCheck(CliContext& c, const CliArgs& args) {
  GameKind game;
  int draw = 0;
  BetType bet;
  if (args.size() < 3) return UsageError(c, "check: expected G DRAW TYPE ROW...");
  if (!ParseGame(args[0], &game)) return UsageError(c, "check: the game must be 3 or 4");
  if (!ParseInt(args[1], &draw)) return UsageError(c, "check: DRAW must be a number");
  if (!ParseBetType(args[2], &bet)) {
    return UsageError(c, "check: TYPE must be straight, box, set or mini");
  }
  if (!HasBetType(game, bet)) return UsageError(c, "check: mini is a Numbers3 bet");
  if (args.size() - 3 > static_cast<size_t>(kCheckRows)) {
    return UsageError(c, "check: at most " + DecimalText(kCheckRows) + " rows");
  }
  const int digits = Digits(game);
  std::vector<BoughtRow> rows;
  for (size_t k = 3; k < args.size(); ++k) {
    rows.push_back(SplitRow(args[k]));
    if (static_cast<int>(rows.back().size()) != digits) {
      return UsageError(c, "check: row '" + args[k] + "' needs " + DecimalText(digits) +
                               " boxes separated by ','");
    }
    for (const std::string& box : rows.back()) {
      if (Len(box) > 1) {
        return UsageError(
            c, "check: box '" + box + "' of row '" + args[k] + "' holds more than one character");
      }
    }
  }

  const int count = c.s.Game(game).Count;
  if (draw < 1 || draw > count) {
    c.err << "kav34-cli: check: draw " << draw << " is not in 1.." << count << "\n";
    return 1;
  }
  const std::string_view winning = c.s.Game(game).Numbers[static_cast<size_t>(draw)];
  // A skipped draw has no number to check against; judging against it would
  // call every row a miss.
  if (Len(winning) != digits || !IsAsciiDigits(winning)) {
    c.err << "kav34-cli: check: draw " << draw << " has no winning number\n";
    return 1;
  }

  const std::vector<CheckOutcome> outcomes = CheckRows(game, bet, winning, rows);
  if (c.csv) {
    // The first empty row has an empty result, as its row of the window.
    c.out << CsvRecord({"row", "result"});
    for (size_t r = 0; r < outcomes.size(); ++r) {
      c.out << CsvRecord(
          {DecimalText(static_cast<long long>(r + 1)), TrimBlanks(outcomes[r].Text())});
    }
    return 0;
  }
  for (size_t r = 0; r < outcomes.size(); ++r) {
    if (outcomes[r].IsEmptyRow()) {
      c.out << "empty: " << r + 1 << "\n";
    } else {
      c.out << outcomes[r].Text() << "\n";
    }
  }
  return 0;
}

}  // namespace kav34
