#pragma once
#include <array>
#include <optional>

#include "core/model/BoardModel.h"

namespace app {

// A move as the driver plays it: the tray slot and the board cell under the piece's first
// square (the square a drag aims with), plus the matrix anchor it comes from.
struct BotMove {
  int slot = 0;
  int row = 0;
  int column = 0;
  int anchor = 0;  // bit of the matrix's top-left cell
};

// Plays one move ahead on the rules model: of every placement of every tray piece as it stands,
// the one that scores most; ties go to the emptier board, then to fewer free cells boxed in on
// all four sides, then to the first found (slots in order, anchors in board order).
class GreedyBot {
 public:
  // `tray` holds the shape index of each slot, -1 for an empty one. None when nothing fits.
  static std::optional<BotMove> Choose(const tess::BoardModel& board, const std::array<int, 3>& tray);
  // Free cells whose four neighbours are all filled or off the board.
  static int BoxedInCells(uint64_t occupied);
};

}  // namespace app
