// The end-of-move save point and a score update, each measured per call so that the counters
// report the 50th and 99th percentiles and the worst call, not only the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace {

// A mid-game position: half the board filled with colours and a few stars, a full tray.
tess::DataUser::SavePoint MidGame(int move) {
  tess::DataUser::SavePoint p;
  p.boardBlockList.assign(8, std::vector<bool>(8, false));
  p.boardTypeList.assign(8, std::vector<int>(8, -1));
  p.boardStarList.assign(8, std::vector<bool>(8, false));
  for (int i = 0; i < 32; ++i) {
    const int cell = (i * 5 + move) % 64;
    p.boardBlockList[cell / 8][cell % 8] = true;
    p.boardTypeList[cell / 8][cell % 8] = (i + move) % 37;
    p.boardStarList[cell / 8][cell % 8] = i % 7 == 0;
  }
  p.containerTypeList = {move % 37, 7, 21};
  p.containerStarList = {true, false, false};
  p.blockfloor = move;
  p.score = move * 13;
  p.enerycount = move % 6;
  p.row = 1;
  p.bomb = 2;
  return p;
}

template <class Operation>
void MeasureEachCall(benchmark::State& state, Operation operation) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int n = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    operation(n++);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void BM_SavePoint(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  test_support::TempFolder folder("tess-bench-data");
  engine::Engine engine(engine::EngineConfig{.dataDir = folder.Path()});
  tess::DataUser& user = *tess::DataUser::Instance();
  std::vector<tess::DataUser::SavePoint> moves;
  for (int i = 0; i < 64; ++i) moves.push_back(MidGame(i));
  MeasureEachCall(state, [&](int n) { user.SaveMove(moves[n % moves.size()]); });
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMicrosecond);

// One score change as the game makes it: the saved game's score and the quest tally.
void BM_ScoreUpdate(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  test_support::TempFolder folder("tess-bench-data");
  engine::Engine engine(engine::EngineConfig{.dataDir = folder.Path()});
  tess::DataUser& user = *tess::DataUser::Instance();
  tess::DataQuest& quests = *tess::DataQuest::Instance();
  user.SaveMove(MidGame(1));
  MeasureEachCall(state, [&](int n) {
    user.SetBestScore(n * 10);
    quests.AddScore(10);
  });
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ScoreUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
