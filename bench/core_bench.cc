// Start-up and history saving over two 9999-draw histories, next to merely
// reading the same bytes line by line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/datafiles.h"
#include "core/services.h"
#include "core/startup.h"
#include "core/text.h"

namespace kav34 {
namespace {

class NoLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string&) override { return false; }
};

// A data folder with two full histories, made once per process.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kav34-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    data_ = root_ + "/Program Files/KAV34/";
    std::filesystem::create_directories(data_);
    Write("WKAVD3.DAT", History(3));
    Write("WKAVD4.DAT", History(4));
    std::string settings;
    for (int k = 1; k <= 20; ++k) {
      settings += k == 7 || k == 8    ? "\" 9999\"\r\n"
                  : k == 9 || k == 10 ? "\"111000\"\r\n"
                                      : "\"\"\r\n";
    }
    Write("WKAVPW.DAT", settings);
    std::string layout;
    for (int k = 1; k <= 100; ++k) layout += "0,5780\r\n";
    Write("WKAVAD3.DAT", layout);
    Write("WKAVAD4.DAT", layout);
  }
  ~Folder() { std::filesystem::remove_all(root_); }
  const std::string& root() const { return root_; }
  const std::string& data() const { return data_; }

 private:
  static std::string History(int digits) {
    std::string out;
    for (int k = 1; k <= kMaxDraw; ++k) {
      std::string number = std::to_string(k * 7919 % (digits == 3 ? 1000 : 10000));
      number = std::string(digits - number.size(), '0') + number;
      out += "\"" + number + "\",\"" + std::to_string(1000 + k % 9000) + "00\"\r\n";
    }
    return out;
  }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(data_ + name, std::ios::binary) << bytes;
  }
  std::string root_, data_;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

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
