// pair_runs [--runs N] [--env NAME=VALUE]... -- A ... -- B ...
//
// Runs the whole processes A and B in turn, N times each (A B A B …, so a
// change of the machine's load falls on both), and prints one line of
// key=value pairs: each program's median wall time and the spread of its
// middle half (milliseconds), its largest peak resident set (KiB), and the
// ratios A/B of the median times and of the peak resident sets. A `{root}`
// in an argument is replaced by a data folder holding two 9999-draw
// histories, made for the run. Every run must exit 0.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_data.h"

namespace {

struct Run {
  double ms = 0;
  long rss_kib = 0;
};

Run RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    // Only the measured program's own output is of no interest here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pair_runs: %s failed (status %d)\n", args[0].c_str(), status);
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  return Run{std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

struct Summary {
  double median = 0, low = 0, high = 0;  // the middle half
  long rss_kib = 0;
};

Summary Summarise(std::vector<Run> runs) {
  std::vector<double> ms;
  Summary s;
  for (const Run& r : runs) {
    ms.push_back(r.ms);
    s.rss_kib = std::max(s.rss_kib, r.rss_kib);
  }
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  s.median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  s.low = ms[n / 4];
  s.high = ms[(3 * n) / 4 == n ? n - 1 : (3 * n) / 4];
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 11;
  std::vector<std::string> env;
  std::vector<std::vector<std::string>> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--env" && i + 1 < argc) {
      env.emplace_back(argv[++i]);
    } else if (arg == "--") {
      programs.emplace_back();
    } else if (!programs.empty()) {
      programs.back().push_back(arg);
    } else {
      std::fprintf(stderr, "usage: pair_runs [--runs N] [--env NAME=VALUE]... -- A... -- B...\n");
      return 2;
    }
  }
  if (programs.size() != 2 || programs[0].empty() || programs[1].empty()) {
    std::fprintf(stderr, "usage: pair_runs [--runs N] [--env NAME=VALUE]... -- A... -- B...\n");
    return 2;
  }
  for (std::vector<std::string>& program : programs) {
    for (std::string& a : program) {
      if (const size_t at = a.find("{root}"); at != std::string::npos) {
        a.replace(at, 6, kav34::bench::Folder::Shared().root());
      }
    }
  }
  std::vector<Run> a, b;
  // One run of each first, unmeasured: the file cache and the fonts warm.
  RunOnce(programs[0], env);
  RunOnce(programs[1], env);
  for (int k = 0; k < runs; ++k) {
    a.push_back(RunOnce(programs[0], env));
    b.push_back(RunOnce(programs[1], env));
  }
  const Summary sa = Summarise(a), sb = Summarise(b);
  std::printf(
      "a_ms=%.1f a_low=%.1f a_high=%.1f a_rss_kib=%ld b_ms=%.1f b_low=%.1f b_high=%.1f "
      "b_rss_kib=%ld time_ratio=%.2f rss_ratio=%.2f runs=%d\n",
      sa.median, sa.low, sa.high, sa.rss_kib, sb.median, sb.low, sb.high, sb.rss_kib,
      sa.median / sb.median, static_cast<double>(sa.rss_kib) / static_cast<double>(sb.rss_kib),
      runs);
  return 0;
}
