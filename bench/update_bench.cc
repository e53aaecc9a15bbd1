// Reading the whole public data set of results (both games, draws 1-7054):
// its JSON list (about 2 MB) and the shipped CSV, each next to copying the
// same bytes, and writing the shipped CSV back (export --full).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/install.h"
#include "support/dataset_fixtures.h"
#include "update/dataset.h"
#include "update/merge.h"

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

// A results update when the folder is up to date: the whole JSON data set of
// both games parsed and merged with the stored histories, which already
// hold every draw and payout (nothing is written). Paired with
// BM_CopyDataSetJson, the bytes taken as a download's body.
void BM_UpdateNothingNew(benchmark::State& state) {
  SharedState s;
  for (GameKind game : kGames) {
    const ResultList& draws = DefaultResults(game);
    GameData& g = s.Game(game);
    EnsureDrawCapacity(s, game, static_cast<int>(draws.size()));
    for (size_t k = 0; k < draws.size(); ++k) {
      g.Numbers.Set(k + 1, draws[k].first);
      g.Payouts.Set(k + 1, draws[k].second);
    }
    g.Count = static_cast<int>(draws.size());
    g.Details = DefaultDetails(game);
  }
  const DateTime now{};
  for (auto _ : state) {
    for (int g = 0; g < 2; ++g) {
      std::vector<SourceDraw> draws;
      if (!ParseDataSet(TheBodies().json[g], kGames[g], &draws).ok()) state.SkipWithError("bad");
      const MergeOutcome merged = ApplyDataSet(s, kGames[g], draws, now);
      if (merged.added != 0 || merged.filled != 0 || !merged.saved.ok())
        state.SkipWithError("the update changed something");
      benchmark::DoNotOptimize(merged.conflicts.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheBodies().JsonBytes()));
}
BENCHMARK(BM_UpdateNothingNew)->Unit(benchmark::kMillisecond);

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
