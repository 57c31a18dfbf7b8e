#pragma once
#include <array>
#include <cstdint>

#include "core/config/ShapeMatrix.h"

namespace tess {

// One orientation of a piece as bit masks over the 8 x 8 board (bit row * 8 + column, so bit
// order is board order). `anchors` holds every top-left position at which the whole matrix lies
// inside the board; `offsets` are the squares' bit offsets from the anchor in matrix order.
struct PieceMask {
  ShapeMatrix matrix;
  uint64_t cells = 0;  // the squares at anchor (0, 0)
  uint64_t anchors = 0;
  std::array<uint8_t, 25> offsets{};
  int count = 0;

  static PieceMask FromMatrix(const ShapeMatrix& m);

  // Anchors at which every square lands on a free cell; bit order is board order, so the lowest
  // set bit is the first fit a row-by-row search would find.
  uint64_t FitAnchors(uint64_t freeCells) const {
    uint64_t fits = anchors;
    for (int k = 0; k < count && fits; ++k) fits &= freeCells >> offsets[k];
    return fits;
  }
  // The squares of the piece laid with its matrix's top-left at `anchor`.
  uint64_t CellsAt(int anchor) const { return cells << anchor; }
};

// The four orientations of every table shape, built once: index k is the table matrix turned
// clockwise k times, as a tray piece turns.
class ShapeMasks {
 public:
  static const PieceMask& Get(int shape, int clockwiseTurns = 0);
};

}  // namespace tess
