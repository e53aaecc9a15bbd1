// Start-up and history saving over two 9999-draw histories, next to merely
// reading the same bytes line by line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_data.h"
#include "core/datafiles.h"
#include "core/services.h"
#include "core/startup.h"
#include "core/text.h"

namespace kav34 {
namespace {

using bench::Folder;

Folder& TheFolder() { return Folder::Shared(); }

void BM_RunStartUp(benchmark::State& state) {
  NoLauncher launcher;
  for (auto _ : state) {
    SharedState s;
    s.Folder.RootDir = TheFolder().root();
    RunStartUp(s, launcher);
    if (s.Game(GameKind::Numbers3).Count != kMaxDraw ||
        s.Game(GameKind::Numbers4).Count != kMaxDraw)
      state.SkipWithError("bad start-up");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_RunStartUp)->Unit(benchmark::kMillisecond);

// Baseline: the same two history files read line by line with nothing parsed.
void BM_ReadHistoryBytesWithGetline(benchmark::State& state) {
  for (auto _ : state) {
    size_t total = 0;
    for (const char* name : {"WKAVD3.DAT", "WKAVD4.DAT"}) {
      std::ifstream in(TheFolder().data() + name, std::ios::binary);
      std::string line;
      while (std::getline(in, line)) total += line.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadHistoryBytesWithGetline)->Unit(benchmark::kMillisecond);

// Loading one 9999-draw history into the arrays, next to its baseline:
// std::ifstream reading the same file's bytes whole. A fresh state, as at
// start-up: the time includes touching the arrays' new memory, which the
// allocator returns to the system after every iteration.
void BM_LoadDrawHistory(benchmark::State& state) {
  for (auto _ : state) {
    SharedState s;
    s.Folder.DataDir = TheFolder().data();
    int records = 0;
    Status st = LoadDrawHistory(s, GameKind::Numbers4, &records);
    if (!st.ok() || records != kMaxDraw) state.SkipWithError("bad load");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_LoadDrawHistory)->Unit(benchmark::kMicrosecond);

// The same file loaded again into the state that holds it (as restoring a
// backup does): the arrays' memory is in use already.
void BM_ReloadDrawHistory(benchmark::State& state) {
  SharedState s;
  s.Folder.DataDir = TheFolder().data();
  for (auto _ : state) {
    int records = 0;
    Status st = LoadDrawHistory(s, GameKind::Numbers4, &records);
    if (!st.ok() || records != kMaxDraw) state.SkipWithError("bad load");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ReloadDrawHistory)->Unit(benchmark::kMicrosecond);

void BM_ReadHistoryFileWithIfstream(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(TheFolder().data() + "WKAVD4.DAT", std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadHistoryFileWithIfstream)->Unit(benchmark::kMicrosecond);

// The bytes already in memory: the one pass against the general reader
// (decoding, lines, then fields) that every file took before.
std::string HistoryFileBytes() {
  std::ifstream in(TheFolder().data() + "WKAVD4.DAT", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_ReadHistoryBytes(benchmark::State& state) {
  const std::string bytes = HistoryFileBytes();
  for (auto _ : state) {
    DrawColumn numbers, payouts;
    int records = 0;
    benchmark::DoNotOptimize(ReadHistoryBytes(bytes, "WKAVD4.DAT", &numbers, &payouts, &records));
  }
}
BENCHMARK(BM_ReadHistoryBytes)->Unit(benchmark::kMicrosecond);

void BM_ReadHistoryWithReader(benchmark::State& state) {
  const std::string bytes = HistoryFileBytes();
  for (auto _ : state) {
    DrawColumn numbers, payouts;
    int records = 0;
    benchmark::DoNotOptimize(
        ReadHistoryWithReader(bytes, "WKAVD4.DAT", &numbers, &payouts, &records));
  }
}
BENCHMARK(BM_ReadHistoryWithReader)->Unit(benchmark::kMicrosecond);

void BM_SaveDrawHistory(benchmark::State& state) {
  NoLauncher launcher;
  SharedState s;
  s.Folder.RootDir = TheFolder().root();
  RunStartUp(s, launcher);
  for (auto _ : state) {
    Status st = SaveDrawHistory(s, GameKind::Numbers4);
    if (!st.ok()) state.SkipWithError(st.message().c_str());
  }
}
BENCHMARK(BM_SaveDrawHistory)->Unit(benchmark::kMillisecond);

// Baseline for saving: the same bytes written with std::ofstream, no flush to disk.
void BM_WriteHistoryBytesWithOfstream(benchmark::State& state) {
  std::string bytes;
  {
    std::ifstream in(TheFolder().data() + "WKAVD4.DAT", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (auto _ : state) {
    std::ofstream out(TheFolder().data() + "plain.DAT", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
}
BENCHMARK(BM_WriteHistoryBytesWithOfstream)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
