/*
 * Turns a shape matrix into bit masks of its squares and of the anchors that keep it on the board.
 * The catalog holds four turns of each table shape; it is built on the first Get and only read
 * afterwards.
 */
#include "core/model/PieceMask.h"

#include "core/config/ConfigConst.h"

namespace tess {

PieceMask PieceMask::FromMatrix(const ShapeMatrix& m) {
  PieceMask p;
  p.matrix = m;
  for (int r = 0; r < m.Rows(); ++r)
    for (int c = 0; c < m.Cols(); ++c)
      if (m.At(r, c)) {
        int off = r * 8 + c;
        p.cells |= uint64_t{1} << off;
        p.offsets[p.count++] = static_cast<uint8_t>(off);
      }
  if (m.Rows() == 0 || m.Cols() == 0 || m.Rows() > 8 || m.Cols() > 8) return p;
  // A matrix of 2 rows and 3 columns gets anchor rows 0 to 6 and columns 0 to 5, 42 in all.
  for (int r = 0; r + m.Rows() <= 8; ++r)
    for (int c = 0; c + m.Cols() <= 8; ++c) p.anchors |= uint64_t{1} << (r * 8 + c);
  return p;
}

namespace {
struct Catalog {
  std::array<std::array<PieceMask, 4>, ConfigConst::SHAPECOUNT> masks;
  PieceMask none;
  Catalog() {
    for (int s = 0; s < ConfigConst::SHAPECOUNT; ++s) {
      ShapeMatrix m = ConfigConst::CONTAINER_SHAPES[s];
      for (int k = 0; k < 4; ++k) {
        masks[s][k] = PieceMask::FromMatrix(m);
        m = RotateMatrixClockwise(m);
      }
    }
  }
};
const Catalog& TheCatalog() {
  static const Catalog catalog;
  return catalog;
}
}  // namespace

const PieceMask& ShapeMasks::Get(int shape, int clockwiseTurns) {
  const Catalog& c = TheCatalog();
  if (!ConfigConst::IsShape(shape)) return c.none;  // no squares, no anchors: never fits
  // Negative turns wrap too: -1 becomes 3.
  return c.masks[shape][((clockwiseTurns % 4) + 4) % 4];
}

}  // namespace tess
