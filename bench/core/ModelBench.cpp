#include <benchmark/benchmark.h>

#include <bit>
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

// Boards about 55 % full with no full line, each with three dealt shapes as they stand: the middle
// of a game, where a look-ahead has the most placements to go through.
std::vector<Position> HalfFullPositions(int count) {
  engine::Random random(55);
  std::vector<Position> out;
  while (static_cast<int>(out.size()) < count) {
    Position p;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (random.Range(0, 100) < 55) p.board.SetCell(r, c, true, random.Range(0, 7), false);
    if (p.board.FullLines().Count()) continue;
    for (auto& piece : p.tray) piece = {random.Range(0, ConfigConst::SHAPECOUNT), 0};
    out.push_back(p);
  }
  return out;
}

constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// Every way to play out the tray: each order of the three pieces, each at every fit on the board
// the earlier ones left (lines cleared). Answers the number of placements made.
int64_t PlayOutOnOccupancy(uint64_t occupied, const std::array<const PieceMask*, 3>& pieces, int depth,
                           const int* order) {
  const PieceMask& piece = *pieces[order[depth]];
  int64_t placements = 0;
  for (uint64_t fits = piece.FitAnchors(~occupied); fits; fits &= fits - 1) {
    const uint64_t after = BoardModel::SettleOccupancy(occupied, piece.CellsAt(std::countr_zero(fits)));
    ++placements;
    if (depth < 2) placements += PlayOutOnOccupancy(after, pieces, depth + 1, order);
  }
  return placements;
}

// The same search playing each move on a copy of the whole model (colours and stars included).
int64_t PlayOutOnModel(const BoardModel& board, const std::array<const PieceMask*, 3>& pieces, int depth,
                       const int* order) {
  const PieceMask& piece = *pieces[order[depth]];
  int64_t placements = 0;
  for (uint64_t fits = board.FitAnchors(piece); fits; fits &= fits - 1) {
    BoardModel after = board;
    after.Drop(piece, std::countr_zero(fits), 0);
    ++placements;
    if (depth < 2) placements += PlayOutOnModel(after, pieces, depth + 1, order);
  }
  return placements;
}

template <bool kOccupancyOnly>
void PlayOutEveryPlacementOfThreePieces(benchmark::State& state) {
  const auto positions = HalfFullPositions(64);
  size_t i = 0;
  int64_t placements = 0;
  for (auto _ : state) {
    const Position& p = positions[i++ & 63];
    const std::array<const PieceMask*, 3> pieces{&ShapeMasks::Get(p.tray[0].shape), &ShapeMasks::Get(p.tray[1].shape),
                                                 &ShapeMasks::Get(p.tray[2].shape)};
    for (const int* order : kOrders)
      placements += kOccupancyOnly ? PlayOutOnOccupancy(p.board.Occupied(), pieces, 0, order)
                                   : PlayOutOnModel(p.board, pieces, 0, order);
  }
  benchmark::DoNotOptimize(placements);
  // Time per placement, the figure to hold against another engine's.
  state.counters["per_placement"] =
      benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["placements"] = static_cast<double>(placements) / static_cast<double>(state.iterations());
}

void BM_PlayOutThreePiecesOnOccupancy(benchmark::State& state) { PlayOutEveryPlacementOfThreePieces<true>(state); }
BENCHMARK(BM_PlayOutThreePiecesOnOccupancy);

void BM_PlayOutThreePiecesOnModelCopies(benchmark::State& state) { PlayOutEveryPlacementOfThreePieces<false>(state); }
BENCHMARK(BM_PlayOutThreePiecesOnModelCopies);

}  // namespace
}  // namespace tess
