#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace {

// A store in the temporary folder (set TMPDIR to measure another disk), filled like a player's:
// the saved game, quests and a few dozen small keys.
class BenchStore {
 public:
  BenchStore() : prefs_(std::make_unique<engine::PlayerPrefs>(folder_.Path())) {
    for (int i = 0; i < 40; ++i) prefs_->SetInt("flag" + std::to_string(i), i);
    prefs_->SetString("DataQuest", std::string(2500, 'q'));
    prefs_->Save();
  }
  engine::PlayerPrefs& Prefs() { return *prefs_; }

 private:
  // Declared first, so the store is closed before its folder goes.
  test_support::TempFolder folder_{"tess-prefs-bench"};
  std::unique_ptr<engine::PlayerPrefs> prefs_;
};

// The game's save point: board, tray and score records, each stored whole, as one transaction.
void BM_SavePointBatchOfFiveStrings(benchmark::State& state) {
  BenchStore store;
  auto& prefs = store.Prefs();
  const std::string board(1400, 'b'), tray(120, 't'), element(300, 'e');
  int move = 0;
  for (auto _ : state) {
    ++move;
    engine::PlayerPrefs::Batch batch(prefs);
    prefs.SetString("DataUserSave", board + std::to_string(move));
    prefs.Save();
    prefs.SetString("DataUserSave", tray + std::to_string(move));
    prefs.Save();
    prefs.SetString("DataUserSave", element + std::to_string(move));
    prefs.Save();
    prefs.SetString("BigData", element + std::to_string(move));
    prefs.Save();
    prefs.SetString("DataStatistics", tray + std::to_string(move));
    prefs.Save();
  }
}

void BM_OneIntWriteAndCommit(benchmark::State& state) {
  BenchStore store;
  auto& prefs = store.Prefs();
  int value = 0;
  for (auto _ : state) {
    prefs.SetInt("Prefs_AgeGate_Age", ++value);
    prefs.Save();
  }
}

// Reads come from memory; this shows they stay far below a frame.
void BM_ReadString(benchmark::State& state) {
  BenchStore store;
  auto& prefs = store.Prefs();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("DataQuest"));
}

// Google Benchmark reports means; the goal is about the slow tail of single commits, so these
// time every iteration and report its percentiles as counters.
template <class Body>
void TimeEachIteration(benchmark::State& state, Body body) {
  std::vector<double> samples;
  samples.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = samples.back();
}

void BM_SavePointPercentiles(benchmark::State& state) {
  BenchStore store;
  auto& prefs = store.Prefs();
  const std::string record(1400, 'b');
  int move = 0;
  TimeEachIteration(state, [&] {
    ++move;
    engine::PlayerPrefs::Batch batch(prefs);
    for (const char* key : {"DataUserSave", "DataUserSave", "DataUserSave", "BigData", "DataStatistics"}) {
      prefs.SetString(key, record + std::to_string(move));
      prefs.Save();
    }
  });
}

void BM_IntCommitPercentiles(benchmark::State& state) {
  BenchStore store;
  auto& prefs = store.Prefs();
  int value = 0;
  TimeEachIteration(state, [&] {
    prefs.SetInt("Prefs_AgeGate_Age", ++value);
    prefs.Save();
  });
}

}  // namespace

BENCHMARK(BM_SavePointBatchOfFiveStrings);
BENCHMARK(BM_OneIntWriteAndCommit);
BENCHMARK(BM_ReadString);
BENCHMARK(BM_SavePointPercentiles)->Iterations(5000);
BENCHMARK(BM_IntCommitPercentiles)->Iterations(5000);
