// A prediction record file as the prediction window reads it. The input's
// size picks one of the four files (game and mode), so each list's capacity
// is reached.
#include "core/fileops.h"
#include "fuzz_support.h"
#include "predict/records.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  const PredictMode mode = size / 2 % 2 != 0 ? PredictMode::TenDraw : PredictMode::EveryDraw;
  const std::string name = RecordFile(game, mode);
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteDataFile(name, bytes);

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  // A fault of an earlier read is forgotten once the file reads cleanly.
  s.Folder.UnreadableFiles.insert(s.Folder.DataDir + name);
  RecordList list = {"left over"};
  const Status read = ReadRecordList(s, game, mode, &list);

  FUZZ_CHECK(list.size() <= static_cast<size_t>(RecordCapacity(game, mode)));
  FUZZ_CHECK(read.ok() == s.Folder.UnreadableFiles.empty());
  if (!read.ok()) FUZZ_CHECK(read.message().rfind(name, 0) == 0);
  for (const std::string& record : list) FUZZ_CHECK(fuzz::IsStrictUtf8(record));
  // Reading never changes the file, also when it holds more than the list
  // takes or does not read at all.
  FUZZ_CHECK(fuzz::ReadDataFile(name) == bytes);
  return 0;
}
