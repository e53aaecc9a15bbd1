// Start-up of `kav34 --smoke` over two 9999-draw histories next to a
// minimal Qt program showing one empty window, both as whole processes on
// the offscreen platform. Reports wall time per start and the peak
// resident memory of the child (max_rss_kib).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_data.h"

namespace {

// Runs the program and returns its peak resident set in KiB (-1 on failure).
long RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  long rss = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    rss = RunOnce(args);
    auto end = std::chrono::steady_clock::now();
    if (rss < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["max_rss_kib"] = static_cast<double>(rss);
}

void BM_Kav34Smoke(benchmark::State& state) {
  Measure(state, {KAV34_DESKTOP, "--root", kav34::bench::Folder::Shared().root(), "--smoke"});
}
BENCHMARK(BM_Kav34Smoke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MinimalQtWindow(benchmark::State& state) { Measure(state, {KAV34_MINIMAL_QT}); }
BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
