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

class NoLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string&) override { return false; }
};

Folder& TheFolder() { return Folder::Shared(); }

void BM_RunStartUp(benchmark::State& state) {
  NoLauncher launcher;
  for (auto _ : state) {
    SharedState s;
    s.RootDir = TheFolder().root();
    RunStartUp(s, launcher);
    if (s.N3Count != kMaxDraw || s.N4Count != kMaxDraw) state.SkipWithError("bad start-up");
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

void BM_SaveDrawHistory(benchmark::State& state) {
  NoLauncher launcher;
  SharedState s;
  s.RootDir = TheFolder().root();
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
