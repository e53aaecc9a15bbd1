/*
 * Runs the statistics subcommands appearance, digitcount, pairs and search. Each one parses G and
 * its own arguments, reports bad input through UsageError, then computes over the stored numbers
 * of c.s.Game(game) up to its Count. The counting and listing are done by the stats functions;
 * these handlers only choose the draw range and format the result, printing either a plain text
 * layout or, when c.csv is set, a header record followed by CSV records.
 */
#include <algorithm>

#include "app/cli_commands.h"
#include "core/csv.h"
#include "core/text.h"
#include "stats/appearance.h"
#include "stats/digit_count.h"
#include "stats/pairs.h"
#include "stats/search.h"

namespace kav34 {

int CmdAppearance(CliContext& c, const CliArgs& args) {
  GameKind game;
  int requested = 0;
  if (args.size() != 2 || !ParseGame(args[0], &game)) {
    return UsageError(c, "appearance: expected G R");
  }
  // R must be one of kAppearanceRanges. EffectiveRange may shorten it to what the stored draws
  // allow.
  if (!ParseInt(args[1], &requested) ||
      std::find(kAppearanceRanges.begin(), kAppearanceRanges.end(), requested) ==
          kAppearanceRanges.end()) {
    return UsageError(c, "appearance: R must be 10, 50, 100, 500 or 1000");
  }
  const int count = c.s.Game(game).Count;
  const int range = EffectiveRange(requested, count);
  if (c.csv) {
    // The range in every record, since it may be shorter than asked for.
    std::vector<std::string> header = {"from", "to", "digit"};
    for (int p = 1; p <= Digits(game); ++p) header.push_back("place" + DecimalText(p));
    header.push_back("total");
    c.out << CsvRecord(header);
  }
  // Fewer than 10 draws fill no range: there is no table to show.
  if (range == 0) return 0;
  // The range ends at the latest draw: Count 6000 and range 100 give draws 5901-6000.
  const int start = count - range + 1;
  const DigitAppearanceTable table =
      CountDigitAppearances(c.s.Game(game).Numbers, start, count, Digits(game));
  if (c.csv) {
    // One record per digit 0-9, with a count for each place and the digit's total over all places.
    for (int d = 0; d < 10; ++d) {
      std::vector<std::string> record = {DecimalText(start), DecimalText(count), DecimalText(d)};
      for (int p = 0; p < table.digits; ++p) record.push_back(DecimalText(table.count[p][d]));
      record.push_back(DecimalText(table.total[d]));
      c.out << CsvRecord(record);
    }
    return 0;
  }
  c.out << "range: " << start << "-" << count << "\n";
  for (int d = 0; d < 10; ++d) {
    c.out << d;
    for (int p = 0; p < table.digits; ++p) c.out << " " << table.count[p][d];
    c.out << " " << table.total[d] << "\n";
  }
  return 0;
}

int CmdDigitCount(CliContext& c, const CliArgs& args) {
  GameKind game;
  int start = 0;
  if (args.size() != 2 || !ParseGame(args[0], &game) || !ParseInt(args[1], &start)) {
    return UsageError(c, "digitcount: expected G START");
  }
  const LeadingDigitColumns columns =
      BuildLeadingDigitColumns(c.s.Game(game).Numbers, start, c.s.Game(game).Count, Digits(game));
  if (c.csv) {
    // The rows as the list shows them, top row first; a blank cell is an
    // empty field.
    std::vector<std::string> record = {"row"};
    for (int d = 0; d < 10; ++d) record.push_back(DecimalText(d));
    c.out << CsvRecord(record);
    // Rows are written from columns.rows down to 1, and row r is at index r-1 of each column.
    for (int row = columns.rows; row >= 1; --row) {
      record = {DecimalText(row)};
      for (const std::vector<std::string>& column : columns.cells) {
        // TrimBlanks turns the padded text of a blank cell into an empty field.
        record.emplace_back(TrimBlanks(column[static_cast<size_t>(row - 1)]));
      }
      c.out << CsvRecord(record);
    }
    return 0;
  }
  c.out << CountLine(columns) << "\n";
  for (const std::string& line : CountTableLines(columns)) c.out << line << "\n";
  return 0;
}

int CmdPairs(CliContext& c, const CliArgs& args) {
  GameKind game;
  int start = 0;
  if (args.size() != 3 || !ParseGame(args[0], &game) || !ParseInt(args[1], &start)) {
    return UsageError(c, "pairs: expected G START upper|middle|lower");
  }
  PairKind kind;
  // middle is accepted only for Numbers4; for any other game it falls through to the usage error.
  if (args[2] == "upper") {
    kind = PairKind::Upper;
  } else if (args[2] == "lower") {
    kind = PairKind::Lower;
  } else if (args[2] == "middle" && game == GameKind::Numbers4) {
    kind = PairKind::Middle;
  } else {
    return UsageError(c, "pairs: the pair is upper, lower or (Numbers4 only) middle");
  }
  // PairFirstCharacter picks the position in each number where the pair starts.
  const PairCounts pairs = CountPairs(c.s.Game(game).Numbers, start, c.s.Game(game).Count,
                                      PairFirstCharacter(kind, Digits(game)));
  if (c.csv) {
    // Record j: the counts of the pairs j0 … j9 and their total.
    std::vector<std::string> record = {"first"};
    for (int k = 0; k < 10; ++k) record.push_back(DecimalText(k));
    record.push_back("total");
    c.out << CsvRecord(record);
    for (int j = 0; j < 10; ++j) {
      record = {DecimalText(j)};
      for (int k = 0; k < 10; ++k) {
        // Counts are laid out ten per first digit, so the pair "37" is at index 37.
        record.push_back(DecimalText(pairs.count[static_cast<size_t>(10 * j + k)]));
      }
      record.push_back(DecimalText(pairs.total[static_cast<size_t>(j)]));
      c.out << CsvRecord(record);
    }
    return 0;
  }
  for (int j = 0; j < 10; ++j) {
    for (int k = 0; k < 10; ++k) c.out << pairs.count[static_cast<size_t>(10 * j + k)] << " ";
    c.out << "total=" << pairs.total[static_cast<size_t>(j)] << "\n";
  }
  return 0;
}

int CmdSearch(CliContext& c, const CliArgs& args) {
  GameKind game;
  if (args.size() < 2 || !ParseGame(args[0], &game)) {
    return UsageError(c, "search: expected G PATTERN [--from S]");
  }
  const std::string& pattern = args[1];
  if (!IsValidPattern(pattern) || Len(pattern) > Digits(game)) {
    return UsageError(c, "search: PATTERN is 1 to " + std::to_string(Digits(game)) +
                             " characters starting with a digit");
  }
  SearchKind kind = SearchKind::Enter;
  int from = 1;
  // With --from S the search is newest first from S; without it, it runs oldest first from draw 1.
  // An unparsable S falls through to the usage error because args.size() is then 4.
  if (args.size() == 4 && args[2] == "--from" && ParseInt(args[3], &from)) {
    kind = SearchKind::Button;
  } else if (args.size() != 2) {
    return UsageError(c, "search: expected G PATTERN [--from S]");
  }
  const MatchOrder order =
      kind == SearchKind::Enter ? MatchOrder::OldestFirst : MatchOrder::NewestFirst;
  const std::vector<Match> matches = MatchDraws(c.s.Game(game), pattern, from, order);
  if (c.csv) {
    // Every match in list order, also those whose payout the list cannot
    // show; nothing found gives the header alone.
    const bool whole = Len(pattern) == Digits(game);
    c.out << CsvRecord({"no", "draw", whole ? "payout_yen" : "following_digits"});
    for (size_t k = 0; k < matches.size(); ++k) {
      c.out << CsvRecord({DecimalText(static_cast<long long>(k + 1)), DecimalText(matches[k].draw),
                          matches[k].value});
    }
    return 0;
  }
  const MatchListView view = BuildMatchList(game, kind, Len(pattern), matches);
  c.out << view.count_label << "\n";
  for (const std::string& line : view.lines) c.out << line << "\n";
  return 0;
}

}  // namespace kav34
