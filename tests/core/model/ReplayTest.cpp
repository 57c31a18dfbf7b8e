#include <gtest/gtest.h>

#include "core/config/ConfigConst.h"
#include "core/model/BoardModel.h"
#include "core/model/Dealer.h"
#include "core/model/GameRules.h"

namespace tess {
namespace {

// A seeded game played by a simple bot on the rules alone (GameRules, as the game screen plays a
// move): each turn it places the first tray piece that fits, at its first fit; props, rotation
// and quests stay out. The final board, score and move count are folded into one hash, so any
// change to the deal, the fits, the clearing or the scoring shows up here.
struct ReplayResult {
  uint64_t hash = 0;
  int score = 0;
  int moves = 0;
};

ReplayResult Replay(uint64_t seed, int maxMoves) {
  engine::Random seeded(seed);
  EngineRandomSource random(seeded);
  BoardModel board;
  GameRecord game;
  ReplayResult result;
  while (result.moves < maxMoves) {
    if (game.TrayCount() == 0) GameRules::Deal(board, game, 0, random);
    bool placed = false;
    for (int slot = 0; slot < GameRecord::SLOTCOUNT && !placed; ++slot) {
      const PieceMask* piece = GameRules::PieceOf(game, slot);
      const int anchor = piece ? board.FirstFit(*piece) : -1;
      placed = anchor >= 0 && GameRules::PlacePiece(board, game, slot, anchor).has_value();
    }
    if (!placed) break;
    ++result.moves;
  }
  result.score = game.score;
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
  EXPECT_EQ(a.moves, 11);
  EXPECT_EQ(a.score, 77);
  EXPECT_EQ(a.hash, 89903799007939122ULL);
}

}  // namespace
}  // namespace tess
