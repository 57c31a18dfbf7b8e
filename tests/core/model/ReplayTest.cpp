#include <gtest/gtest.h>

#include "core/config/ConfigConst.h"
#include "core/model/BoardModel.h"
#include "core/model/Dealer.h"

namespace tess {
namespace {

// A seeded game played by a greedy bot on the model alone: each turn it places the first tray
// piece that fits, at its first fit; props, rotation and quests stay out. The final board, score
// and move count are folded into one hash, so any change to the deal, the fits or the clearing
// shows up here.
struct ReplayResult {
  uint64_t hash = 0;
  int score = 0;
  int moves = 0;
};

ReplayResult Replay(uint64_t seed, int maxMoves) {
  engine::Random seeded(seed);
  EngineRandomSource random(seeded);
  BoardModel board;
  ReplayResult result;
  std::vector<int> tray;
  int floor = 0;
  while (result.moves < maxMoves) {
    if (tray.empty()) {
      Dealer::Context context{.occupancy = board.Occupancy(), .score = result.score, .floor = floor};
      auto shapes = Dealer::GetContainerType(context, board, random);
      tray.assign(shapes.begin(), shapes.end());
    }
    bool placed = false;
    for (size_t i = 0; i < tray.size() && !placed; ++i) {
      const PieceMask& piece = ShapeMasks::Get(tray[i]);
      int anchor = board.FirstFit(piece);
      if (anchor < 0) continue;
      auto drop = board.Drop(piece, anchor, tray[i]);
      result.score += drop.linePoints + piece.count;
      if (board.IsEmpty()) result.score += 200;
      tray.erase(tray.begin() + static_cast<long>(i));
      ++floor;
      placed = true;
    }
    if (!placed) break;
    ++result.moves;
  }
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  mix(board.Occupied());
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) mix(static_cast<uint64_t>(board.ColorIndex(r, c) + 1));
  mix(static_cast<uint64_t>(result.score));
  mix(static_cast<uint64_t>(result.moves));
  result.hash = h;
  return result;
}

TEST(ReplayTest, ASeededGameEndsTheSameWayEveryRun) {
  ReplayResult a = Replay(20261222, 400);
  ReplayResult b = Replay(20261222, 400);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.score, b.score);
  EXPECT_NE(Replay(20261223, 400).hash, a.hash);
  // Recorded from this build; a change here means the deal or the rules changed.
  EXPECT_EQ(a.moves, 20);
  EXPECT_EQ(a.score, 135);
  EXPECT_EQ(a.hash, 14098749902845999861ULL);
}

}  // namespace
}  // namespace tess
