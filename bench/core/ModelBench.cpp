#include <benchmark/benchmark.h>

#include <vector>

#include "core/config/ConfigConst.h"
#include "core/model/BoardModel.h"
#include "core/model/Dealer.h"

namespace tess {
namespace {

// Crowded boards (about 75 % full, no full line) with trays of three dealt shapes, from a fixed
// seed, so every run measures the same positions.
struct Position {
  BoardModel board;
  std::array<BoardModel::TrayPiece, 3> tray;
};

std::vector<Position> CrowdedPositions(int count) {
  engine::Random random(2024);
  std::vector<Position> out;
  while (static_cast<int>(out.size()) < count) {
    Position p;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (random.Range(0, 100) < 75) p.board.SetCell(r, c, true, 0, false);
    if (p.board.FullLines().Count()) continue;
    for (auto& piece : p.tray) piece = {random.Range(0, ConfigConst::SHAPECOUNT), random.Range(0, 4)};
    out.push_back(p);
  }
  return out;
}

void BM_AnyTrayPieceFitsTurnedOrNot(benchmark::State& state) {
  auto positions = CrowdedPositions(256);
  size_t i = 0;
  int fits = 0;
  for (auto _ : state) {
    const Position& p = positions[i++ & 255];
    fits += p.board.AnyFits(p.tray, true);
  }
  benchmark::DoNotOptimize(fits);
  state.counters["fitting"] = static_cast<double>(fits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnyTrayPieceFitsTurnedOrNot);

// The worst case: nothing fits, so all twelve orientations are tested.
void BM_AnyTrayPieceFitsNoneFits(benchmark::State& state) {
  auto positions = CrowdedPositions(256);
  std::vector<Position> stuck;
  for (const auto& p : positions)
    if (!p.board.AnyFits(p.tray, true)) stuck.push_back(p);
  if (stuck.empty()) {
    state.SkipWithError("no stuck position");
    return;
  }
  size_t i = 0;
  int fits = 0;
  for (auto _ : state) {
    const Position& p = stuck[i++ % stuck.size()];
    fits += p.board.AnyFits(p.tray, true);
  }
  benchmark::DoNotOptimize(fits);
}
BENCHMARK(BM_AnyTrayPieceFitsNoneFits);

void BM_ModelCheckAllCanPlaceWithRotation(benchmark::State& state) {
  auto positions = CrowdedPositions(256);
  size_t i = 0;
  uint64_t sink = 0;
  for (auto _ : state) {
    const Position& p = positions[i++ & 255];
    sink += p.board.CheckAllCanPlace(p.tray, true).hint;
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ModelCheckAllCanPlaceWithRotation);

void BM_DealDecision(benchmark::State& state) {
  auto positions = CrowdedPositions(256);
  engine::Random seeded(99);
  EngineRandomSource random(seeded);
  size_t i = 0;
  int sink = 0;
  for (auto _ : state) {
    const Position& p = positions[i++ & 255];
    Dealer::Context context{.occupancy = p.board.Occupancy(), .score = 1200, .floor = 30, .inUse = ~uint64_t{0}};
    sink += Dealer::GetContainerType(context, p.board, random)[0];
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_DealDecision);

}  // namespace
}  // namespace tess
