// A window layout file as start-up loads it. Odd-sized inputs go to the
// Numbers4 file, even-sized ones to the Numbers3 file.
#include <limits>

#include "core/datafiles.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  fuzz::WriteDataFile(LayoutFile(game), fuzz::Bytes(data, size));

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  // A mark in every slot shows which ones the load replaced; no file value
  // (at most nine digits) can be it.
  constexpr int kMark = std::numeric_limits<int>::min();
  s.Game(game).LayoutTop.fill(kMark);
  s.Game(game).LayoutLeft.fill(kMark);
  const Status loaded = LoadLayout(s, game);

  FUZZ_CHECK(loaded.ok() == s.Folder.UnreadableFiles.empty());
  if (!loaded.ok()) FUZZ_CHECK(loaded.message().rfind(LayoutFile(game), 0) == 0);
  // The file fills slots 1 to 100 in order: all of them when it reads, those
  // before the faulty line when it does not. Nothing else changes.
  const LayoutTable& top = s.Game(game).LayoutTop;
  const LayoutTable& left = s.Game(game).LayoutLeft;
  const auto replaced = [&](size_t slot) { return top[slot] != kMark && left[slot] != kMark; };
  const auto untouched = [&](size_t slot) { return top[slot] == kMark && left[slot] == kMark; };
  size_t filled = 1;
  while (filled < top.size() && replaced(filled)) ++filled;
  FUZZ_CHECK(filled == (loaded.ok() ? kLayoutFileSlots + 1 : filled));
  FUZZ_CHECK(filled <= kLayoutFileSlots + 1);
  FUZZ_CHECK(untouched(0));
  for (size_t slot = filled; slot < top.size(); ++slot) FUZZ_CHECK(untouched(slot));
  for (int v : s.Game(OtherGame(game)).LayoutTop) FUZZ_CHECK(v == 0);
  for (int v : s.Game(OtherGame(game)).LayoutLeft) FUZZ_CHECK(v == 0);
  return 0;
}
