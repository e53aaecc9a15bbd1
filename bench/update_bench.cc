// Reading the whole public data set of results (both games, draws 1-7054):
// its JSON list (about 2 MB) and the shipped CSV, each next to copying the
// same bytes, and writing the shipped CSV back (export --full).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/dataset_fixtures.h"
#include "update/dataset.h"

namespace kav34 {
namespace {

constexpr GameKind kGames[] = {GameKind::Numbers3, GameKind::Numbers4};

// The bodies of both games, index 0 Numbers3.
struct Bodies {
  std::string json[2], csv[2];
  size_t JsonBytes() const { return json[0].size() + json[1].size(); }
  size_t CsvBytes() const { return csv[0].size() + csv[1].size(); }
};

const Bodies& TheBodies() {
  static const Bodies bodies = [] {
    Bodies b;
    for (int g = 0; g < 2; ++g) {
      b.json[g] = testing::DataSetJson(kGames[g], testing::ShippedDataSet(kGames[g]));
      b.csv[g] = testing::ShippedResultsCsv(kGames[g]);
    }
    return b;
  }();
  return bodies;
}

void Parse(benchmark::State& state, const std::string (&bodies)[2], size_t bytes) {
  for (auto _ : state) {
    for (int g = 0; g < 2; ++g) {
      std::vector<SourceDraw> draws;
      if (!ParseDataSet(bodies[g], kGames[g], &draws).ok() || draws.size() != 7054)
        state.SkipWithError("bad data set");
      benchmark::DoNotOptimize(draws.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The baseline: the same bytes copied into a new string, as a download's
// body is taken.
void Copy(benchmark::State& state, const std::string (&bodies)[2], size_t bytes) {
  for (auto _ : state) {
    for (const std::string& body : bodies) {
      std::string copy(body);
      benchmark::DoNotOptimize(copy.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ParseDataSetJson(benchmark::State& state) {
  Parse(state, TheBodies().json, TheBodies().JsonBytes());
}
BENCHMARK(BM_ParseDataSetJson)->Unit(benchmark::kMillisecond);

void BM_CopyDataSetJson(benchmark::State& state) {
  Copy(state, TheBodies().json, TheBodies().JsonBytes());
}
BENCHMARK(BM_CopyDataSetJson)->Unit(benchmark::kMillisecond);

void BM_ParseDataSetCsv(benchmark::State& state) {
  Parse(state, TheBodies().csv, TheBodies().CsvBytes());
}
BENCHMARK(BM_ParseDataSetCsv)->Unit(benchmark::kMillisecond);

void BM_CopyDataSetCsv(benchmark::State& state) {
  Copy(state, TheBodies().csv, TheBodies().CsvBytes());
}
BENCHMARK(BM_CopyDataSetCsv)->Unit(benchmark::kMillisecond);

void BM_WriteDataSetCsv(benchmark::State& state) {
  for (auto _ : state) {
    for (GameKind game : kGames) {
      std::string csv = DataSetCsv(game, testing::ShippedDataSet(game));
      benchmark::DoNotOptimize(csv.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheBodies().CsvBytes()));
}
BENCHMARK(BM_WriteDataSetCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav34

BENCHMARK_MAIN();
