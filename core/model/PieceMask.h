#pragma once
#include <array>
#include <cstdint>

#include "core/config/ConfigConst.h"
#include "core/config/ShapeMatrix.h"

namespace tess {

// The free cells of a board and where free horizontal runs of each length start (bit row * 8 +
// column). Made once per question, so a piece tests one mask per run of its squares, not one per
// square.
struct FreeRuns {
  // startOf[k]: cells that begin k free cells in a row. No piece is wider than MAXSIDE.
  std::array<uint64_t, ShapeMatrix::MAXSIDE + 1> startOf{};

  constexpr explicit FreeRuns(uint64_t freeCells) {
    startOf[0] = ~uint64_t{0};
    startOf[1] = freeCells;
    for (int k = 2; k <= ShapeMatrix::MAXSIDE; ++k) startOf[k] = startOf[k - 1] & (freeCells >> (k - 1));
  }
};

// One orientation of a piece as bit masks over the 8 x 8 board (bit order is board order).
// `anchors` holds every top-left position at which the whole matrix lies inside the board, so a
// run never wraps into the next row. `runs` are the matrix's horizontal runs of squares, each as
// its bit offset from the anchor and its length, in matrix order.
struct PieceMask {
  struct Run {
    uint8_t offset = 0;
    uint8_t length = 0;
  };
  ShapeMatrix matrix;
  uint64_t cells = 0;  // the squares at anchor (0, 0)
  uint64_t anchors = 0;
  std::array<Run, 16> runs{};
  int runCount = 0;
  int count = 0;  // squares

  static constexpr PieceMask FromMatrix(const ShapeMatrix& m) {
    PieceMask p;
    p.matrix = m;
    if (m.Rows() <= 0 || m.Cols() <= 0) return p;
    for (int r = 0; r < m.Rows(); ++r)
      for (int c = 0; c < m.Cols(); ++c) {
        if (!m.At(r, c)) continue;
        p.cells |= uint64_t{1} << (r * 8 + c);
        ++p.count;
        if (c > 0 && m.At(r, c - 1)) {
          ++p.runs[p.runCount - 1].length;
        } else {
          p.runs[p.runCount++] = {static_cast<uint8_t>(r * 8 + c), 1};
        }
      }
    for (int r = 0; r + m.Rows() <= 8; ++r)
      for (int c = 0; c + m.Cols() <= 8; ++c) p.anchors |= uint64_t{1} << (r * 8 + c);
    return p;
  }

  // Anchors at which every square lands on a free cell; the lowest set bit is the first fit a
  // row-by-row search would find.
  constexpr uint64_t FitAnchors(const FreeRuns& free) const {
    uint64_t fits = anchors;
    for (int k = 0; k < runCount; ++k) fits &= free.startOf[runs[k].length] >> runs[k].offset;
    return fits;
  }
  constexpr uint64_t FitAnchors(uint64_t freeCells) const { return FitAnchors(FreeRuns(freeCells)); }
  // The squares of the piece laid with its matrix's top-left at `anchor`.
  constexpr uint64_t CellsAt(int anchor) const { return cells << anchor; }
};

// The four orientations of every table shape, built at compile time: index k is the table matrix
// turned clockwise k times, as a tray piece turns.
class ShapeMasks {
 public:
  static const PieceMask& Get(int shape, int clockwiseTurns = 0) {
    if (!ConfigConst::IsShape(shape)) return kNone;  // no squares, no anchors: never fits
    return kMasks[shape][clockwiseTurns & 3];
  }
  // How many different orientations a shape has (1, 2 or 4): turns repeat with that period.
  static int Distinct(int shape) { return ConfigConst::IsShape(shape) ? kDistinct[shape] : 0; }

 private:
  static constexpr PieceMask kNone{};
  static constexpr std::array<std::array<PieceMask, 4>, ConfigConst::SHAPECOUNT> kMasks = [] {
    std::array<std::array<PieceMask, 4>, ConfigConst::SHAPECOUNT> out{};
    for (int s = 0; s < ConfigConst::SHAPECOUNT; ++s) {
      ShapeMatrix m = ConfigConst::CONTAINER_SHAPES[s];
      for (int k = 0; k < 4; ++k) {
        out[s][k] = PieceMask::FromMatrix(m);
        m = RotateMatrixClockwise(m);
      }
    }
    return out;
  }();
  static constexpr std::array<int, ConfigConst::SHAPECOUNT> kDistinct = [] {
    std::array<int, ConfigConst::SHAPECOUNT> out{};
    for (int s = 0; s < ConfigConst::SHAPECOUNT; ++s)
      out[s] = kMasks[s][1].matrix == kMasks[s][0].matrix ? 1
               : kMasks[s][2].matrix == kMasks[s][0].matrix ? 2 : 4;
    return out;
  }();
};

}  // namespace tess
