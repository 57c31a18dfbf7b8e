/*
 * Tries each placement of the tray's pieces on a copy of the board and keeps the best. Choose
 * ranks the outcomes by a tuple whose last member comes from BoxedInCells, which counts over the
 * 64-bit occupancy mask with shifts instead of a loop over cells. Nothing is kept between calls.
 */
#include "app/headless/GreedyBot.h"

#include <bit>
#include <tuple>

#include "core/model/GameRules.h"
#include "core/model/PieceMask.h"

namespace app {

int GreedyBot::BoxedInCells(uint64_t occupied) {
  // A shift by one carries bits across rows: column 7 of row 0 (bit 7) would land on column 0 of
  // row 1 (bit 8). These masks drop such bits.
  constexpr uint64_t notColumn0 = ~tess::BoardModel::ColumnMask(0);
  constexpr uint64_t notColumn7 = ~tess::BoardModel::ColumnMask(7);
  const uint64_t freeCells = ~occupied;
  // A neighbour off the board counts as filled.
  const uint64_t leftFilled = ((occupied << 1) & notColumn0) | tess::BoardModel::ColumnMask(0);
  const uint64_t rightFilled = ((occupied >> 1) & notColumn7) | tess::BoardModel::ColumnMask(7);
  const uint64_t upFilled = (occupied << 8) | tess::BoardModel::RowMask(0);
  const uint64_t downFilled = (occupied >> 8) | tess::BoardModel::RowMask(7);
  return std::popcount(freeCells & leftFilled & rightFilled & upFilled & downFilled);
}

std::optional<BotMove> GreedyBot::Choose(const tess::BoardModel& board, const std::array<int, 3>& tray) {
  std::optional<BotMove> best;
  // Higher is better in every member.
  std::tuple<int, int, int> bestValue{};
  tess::GameRecord game;
  for (int slot = 0; slot < 3; ++slot) game.tray[slot].shape = tray[slot];
  for (int slot = 0; slot < 3; ++slot) {
    const tess::PieceMask* piece = tess::GameRules::PieceOf(game, slot);
    if (!piece || piece->count == 0) continue;
    uint64_t anchors = board.FitAnchors(*piece);
    while (anchors) {
      const int anchor = std::countr_zero(anchors);
      // Clears the lowest set bit: 0b1010 gives anchor 1 and leaves 0b1000.
      anchors &= anchors - 1;
      tess::BoardModel after = board;
      tess::GameRecord played = game;
      const std::optional<tess::GameRules::Move> move = tess::GameRules::PlacePiece(after, played, slot, anchor);
      if (!move) continue;
      const std::tuple<int, int, int> value{move->drop.linePoints + move->squares, -std::popcount(after.Occupied()),
                                            -BoxedInCells(after.Occupied())};
      if (best && value <= bestValue) continue;
      // With anchor 10 and offset 2 the first square is bit 12, so row 1, column 4.
      const int first = anchor + piece->runs[0].offset;
      best = BotMove{slot, first / 8, first % 8, anchor};
      bestValue = value;
    }
  }
  return best;
}

}  // namespace app
