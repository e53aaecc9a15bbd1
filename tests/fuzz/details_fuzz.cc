// A payout file (the dates and other payouts of the draws) as start-up loads
// it from the data folder. Odd-sized inputs go to the Numbers4 file,
// even-sized ones to the Numbers3 file.
#include "core/datafiles.h"
#include "core/text.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  fuzz::WriteDataFile(DetailsFile(game), fuzz::Bytes(data, size));

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  const Status loaded = LoadDrawDetails(s, game);
  const std::vector<DrawDetails>& details = s.Game(game).Details;
  // The one-pass reading of ASCII files reads exactly as the general reader.
  std::vector<DrawDetails> general;
  const Status read =
      ReadDetailsWithReader(fuzz::Bytes(data, size), DetailsFile(game), game, &general);
  FUZZ_CHECK(read.ok() == loaded.ok() && read.message() == loaded.message());
  FUZZ_CHECK(!read.ok() || general == details);
  if (!loaded.ok()) {
    // Nothing of a file that did not read counts, and it is never overwritten.
    FUZZ_CHECK(details.empty());
    FUZZ_CHECK(s.Folder.UnreadableFiles.count(s.Folder.DataDir + DetailsFile(game)) == 1);
    FUZZ_CHECK(loaded.message().rfind(DetailsFile(game), 0) == 0);
    return 0;
  }
  FUZZ_CHECK(!details.empty() && details.size() <= static_cast<size_t>(kMaxDraw) + 1);
  for (size_t k = 1; k < details.size(); ++k) {
    const DrawDetails& d = details[k];
    FUZZ_CHECK(d.date == 0 || IsoDateText(d.date).size() == 10);
    for (int yen : {d.box, d.set_straight, d.set_box, d.mini}) {
      FUZZ_CHECK(yen == DrawDetails::kUnknown || (yen >= 0 && yen <= kMaxDetailYen));
    }
    if (game == GameKind::Numbers4) FUZZ_CHECK(d.mini == DrawDetails::kUnknown);
  }
  // What was read is written back in the same form and reads back the same.
  std::string bytes;
  FUZZ_CHECK(DetailsWriter(game, details).Encode(DetailsFile(game), &bytes).ok());
  std::vector<DrawDetails> again;
  FUZZ_CHECK(ReadDetailsBytes(bytes, DetailsFile(game), game, &again).ok());
  FUZZ_CHECK(again == details);
  return 0;
}
