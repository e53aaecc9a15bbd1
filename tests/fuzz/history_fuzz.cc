// A draw history file as start-up loads it from the data folder. Odd-sized
// inputs go to the Numbers4 file, even-sized ones to the Numbers3 file.
#include "core/datafiles.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  fuzz::WriteDataFile(HistoryFile(game), fuzz::Bytes(data, size));

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  int records = -1;
  const Status loaded = LoadDrawHistory(s, game, &records);

  // What was read stays, addressable by its draw number; the other game is
  // left alone.
  FUZZ_CHECK(records >= 0);
  if (records > 0) {
    FUZZ_CHECK(s.Game(game).Numbers.size() > static_cast<size_t>(records));
    FUZZ_CHECK(s.Game(game).Payouts.size() > static_cast<size_t>(records));
  }
  FUZZ_CHECK(s.Game(OtherGame(game)).Numbers.empty() && s.Game(OtherGame(game)).Payouts.empty());
  // The one-pass reading of ASCII files reads exactly as the general reader.
  DrawColumn numbers, payouts;
  int general_records = -1;
  const Status general = ReadHistoryWithReader(fuzz::Bytes(data, size), HistoryFile(game), &numbers,
                                               &payouts, &general_records);
  FUZZ_CHECK(general.ok() == loaded.ok() && general.message() == loaded.message());
  FUZZ_CHECK(general_records == records);
  for (int k = 1; k <= records; ++k) {
    FUZZ_CHECK(numbers[k] == s.Game(game).Numbers[k] && payouts[k] == s.Game(game).Payouts[k]);
  }
  FUZZ_CHECK(s.Game(game).Count == 0);
  // A history that did not read is never overwritten in this run.
  FUZZ_CHECK(loaded.ok() == s.Folder.UnreadableFiles.empty());
  if (!loaded.ok()) {
    FUZZ_CHECK(s.Folder.UnreadableFiles.count(s.Folder.DataDir + HistoryFile(game)) == 1);
    FUZZ_CHECK(loaded.message().rfind(HistoryFile(game), 0) == 0);
  }
  return 0;
}
