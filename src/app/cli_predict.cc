#include <cstdint>
#include <string>

#include "app/cli_commands.h"
#include "core/csv.h"
#include "core/services.h"
#include "core/text.h"
#include "predict/prediction.h"

namespace kav34 {

// predict G FROM TO [--seed N]: the five rows, one per line.
int CmdPredict(CliContext& c, const CliArgs& args) {
  CliArgs positional;
  std::optional<uint32_t> seed;
  if (!TakeOptions(c, "predict", args, &positional, &seed)) return 2;
  GameKind game;
  int from = 0, to = 0;
  if (positional.size() != 3 || !ParseGame(positional[0], &game) ||
      !ParseInt(positional[1], &from) || !ParseInt(positional[2], &to)) {
    return UsageError(c, "predict: expected G FROM TO [--seed N]");
  }
  // The window widens a short range to draw 1 by itself; here a range that
  // is not within the history is a typing mistake worth pointing out.
  const int count = c.s.Game(game).Count;
  if (from < 1 || from > to || to > count) {
    return UsageError(c, "predict: the range must satisfy 1 <= FROM <= TO <= " +
                             std::to_string(count) + " (the draw count)");
  }

  LcgRandom random = RandomFor(seed);
  PredictionRows rows = ComputePrediction(c.s.Game(game), from, to, random);
  if (c.csv) {
    c.out << CsvRecord({"row", "number"});
    for (size_t r = 0; r < rows.rows.size(); ++r) {
      c.out << CsvRecord({DecimalText(static_cast<long long>(r + 1)), rows.rows[r]});
    }
    return 0;
  }
  for (const std::string& row : rows.rows) c.out << row << "\n";
  return 0;
}

}  // namespace kav34
