/*
 * Keeps the 8 by 8 board as two 64-bit masks, occupied and starred cells, beside one colour per
 * cell, and applies drops and line clears to them. Row r is byte r of a mask and column c is bit c
 * of that byte, so line tests become byte operations. Drop puts a piece down and hands over to
 * ClearFullLines, which removes full lines and works out the reward. The fit searches change
 * nothing: they ask each piece for its possible anchors among the empty cells. A change to a cell
 * has to keep both masks and the colour in step.
 */
#include "core/model/BoardModel.h"

#include "core/config/ConfigConst.h"

namespace tess {

void BoardModel::Reset() {
  occupied_ = 0;
  stars_ = 0;
  colors_ = DefaultColors();
}

// A cell off the board reads as having no block, so false alone does not mean a piece may go
// there.
bool BoardModel::HasBlock(int row, int column) const {
  return InRange(row, column) && (occupied_ & Mask(row, column));
}

bool BoardModel::HasStar(int row, int column) const {
  return InRange(row, column) && (stars_ & Mask(row, column));
}

int BoardModel::ColorIndex(int row, int column) const {
  return InRange(row, column) ? colors_[Bit(row, column)] : -1;
}

void BoardModel::SetCell(int row, int column, bool hasBlock, int colorIndex, bool hasStar) {
  if (!InRange(row, column)) return;
  uint64_t m = Mask(row, column);
  occupied_ = hasBlock ? occupied_ | m : occupied_ & ~m;
  stars_ = hasStar ? stars_ | m : stars_ & ~m;
  // An index that is not a shape is stored as -1, the same value ColorIndex gives for a cell off
  // the board.
  colors_[Bit(row, column)] = static_cast<int8_t>(ConfigConst::IsShape(colorIndex) ? colorIndex : -1);
}

uint64_t BoardModel::Lines::Cells() const {
  uint64_t cells = 0;
  for (int i = 0; i < ROWCOLUMN; ++i) {
    if (rows & (1u << i)) cells |= RowMask(i);
    if (columns & (1u << i)) cells |= ColumnMask(i);
  }
  return cells;
}

BoardModel::Lines BoardModel::FindLines(uint64_t occupied) {
  Lines lines;
  // Starts with every column full; ANDing in each row leaves a bit set only if that column is
  // filled in all eight rows.
  uint8_t columns = 0xFF;
  for (int r = 0; r < ROWCOLUMN; ++r) {
    uint8_t row = static_cast<uint8_t>(occupied >> (r * 8));
    if (row == 0xFF) lines.rows |= static_cast<uint8_t>(1u << r);
    columns &= row;
  }
  lines.columns = columns;
  return lines;
}

BoardModel::RewardLine BoardModel::GetRewardLine(int lines) {
  static constexpr RewardLine kTable[] = {{0, -1}, {10, -1}, {30, 0}, {60, 1}, {100, 2}, {150, 3}, {180, 4}};
  if (lines <= 0) return kTable[0];
  // Six or more lines share the last entry, which also keeps the index inside the table.
  return kTable[lines >= 6 ? 6 : lines];
}

BoardModel::DropResult BoardModel::Drop(const PieceMask& piece, int anchor, int colorIndex,
                                        uint64_t starCells) {
  DropResult result;
  // A refused drop, here or on overlap below, returns before anything on the board changes.
  if (anchor < 0 || anchor >= CELLS || !(piece.anchors & (uint64_t{1} << anchor))) return result;
  uint64_t cells = piece.CellsAt(anchor);
  if (cells & occupied_) return result;
  occupied_ |= cells;
  stars_ |= starCells & cells;
  ForEachCell(cells, [&](int r, int c) { colors_[Bit(r, c)] = static_cast<int8_t>(colorIndex); });
  return ClearFullLines();
}

BoardModel::DropResult BoardModel::ClearFullLines() {
  DropResult result;
  result.lines = FindLines(occupied_);
  uint64_t cleared = result.lines.Cells();
  // Stars are read before the masks are cleared, or the collected ones would be lost.
  result.starsCollected = stars_ & cleared;
  occupied_ &= ~cleared;
  stars_ &= ~cleared;
  ForEachCell(cleared, [&](int r, int c) { colors_[Bit(r, c)] = -1; });

  RewardLine reward = GetRewardLine(result.lines.Count());
  result.linePoints = reward.points;
  result.word = reward.word;
  // Three parallel lines earn the bomb, which rules out the row prop. One row with one column is 2
  // lines: 30 points and the row prop; three rows with one column are 4 lines: 100 points and the
  // bomb only.
  result.earnsBomb = result.lines.RowCount() >= 3 || result.lines.ColumnCount() >= 3;
  result.earnsRow = !result.earnsBomb && result.lines.RowCount() > 0 && result.lines.ColumnCount() > 0;
  return result;
}

int BoardModel::CountFits(const PieceMask& piece) const {
  uint64_t fits = FitAnchors(piece);
  if (!fits) return 0;
  // Clearing the lowest set bit leaves something only if there are several fits, so 2 means two or
  // more.
  return (fits & (fits - 1)) ? 2 : 1;
}

int BoardModel::FirstFit(const PieceMask& piece) const {
  uint64_t fits = FitAnchors(piece);
  return fits ? std::countr_zero(fits) : -1;
}

bool BoardModel::FitsAt(const PieceMask& piece, int row, int column) const {
  if (piece.count == 0 || row < 0 || column < 0) return false;
  // Bounds come before the mask test: a piece 3 wide at column 6 would need column 8 and is
  // refused.
  if (row + piece.matrix.Rows() > ROWCOLUMN || column + piece.matrix.Cols() > ROWCOLUMN) return false;
  return (piece.CellsAt(Bit(row, column)) & occupied_) == 0;
}

bool BoardModel::CheckCreatContainerOK(std::span<const int> shapes) const {
  const FreeRuns free(~occupied_);
  for (int shape : shapes)
    if (ShapeMasks::Get(shape).FitAnchors(free)) return true;
  return false;
}

bool BoardModel::AnyFits(std::span<const TrayPiece> tray, bool canrotate) const {
  const FreeRuns free(~occupied_);
  for (const TrayPiece& p : tray) {
    if (ShapeMasks::Get(p.shape, p.clockwiseTurns).FitAnchors(free)) return true;
    if (!canrotate) continue;
    // Starts at 1 because the current turn was just tried, and stops at the distinct count to skip
    // turns that look the same.
    for (int t = 1, n = ShapeMasks::Distinct(p.shape); t < n; ++t)
      if (ShapeMasks::Get(p.shape, p.clockwiseTurns + t).FitAnchors(free)) return true;
  }
  return false;
}

BoardModel::FitSearch BoardModel::CheckAllCanPlace(std::span<const TrayPiece> tray, bool canrotate) const {
  std::array<Orientations, 3> pieces{};
  const size_t n = tray.size() < 3 ? tray.size() : 3;
  // One counter-clockwise turn is three clockwise ones.
  for (size_t i = 0; i < n; ++i)
    for (int t = 0; t < 4; ++t) pieces[i][t] = &ShapeMasks::Get(tray[i].shape, tray[i].clockwiseTurns - t);
  return CheckAllCanPlace(std::span<const Orientations>(pieces.data(), n), canrotate);
}

// Sums each piece's capped count over at most three pieces: counts 2, 0 and 1 give result 3 with
// two fitting pieces. The hint is the first fit of the first piece that has one. Entry 0 of each
// piece must be set, and all four when rotation is allowed.
BoardModel::FitSearch BoardModel::CheckAllCanPlace(std::span<const Orientations> tray, bool canrotate) const {
  FitSearch search;
  const FreeRuns free(~occupied_);
  const size_t n = tray.size() < 3 ? tray.size() : 3;
  for (size_t i = 0; i < n; ++i) {
    const PieceMask& piece = *tray[i][0];
    uint64_t fits = piece.FitAnchors(free);
    int count = !fits ? 0 : ((fits & (fits - 1)) ? 2 : 1);
    search.perPiece[i] = count;
    if (count) {
      ++search.fittingPieces;
      if (!search.hint) search.hint = piece.CellsAt(std::countr_zero(fits));
    }
    search.result += count;
  }
  if (search.result > 0 || !canrotate) return search;
  for (size_t i = 0; i < n; ++i)
    for (int t = 1; t <= 3; ++t) {
      const PieceMask& turned = *tray[i][t];
      if (uint64_t fits = turned.FitAnchors(free)) {
        search.hint = turned.CellsAt(std::countr_zero(fits));
        // A fit found only by turning reports 1, while the per-piece counts stay 0.
        search.result = 1;
        return search;
      }
    }
  return search;
}

uint64_t BoardModel::GetMaxSquareRemove() const {
  constexpr uint64_t kWindow = 0x0F0F0F0FULL;
  uint64_t best = 0;
  int bestCount = 0;
  // Corners stop at 4 so the 4 by 4 window stays on the board. Ties keep the earlier window, and
  // an empty board gives 0.
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      uint64_t cells = occupied_ & (kWindow << Bit(i, j));
      int count = std::popcount(cells);
      if (count > bestCount) {
        bestCount = count;
        best = cells;
      }
    }
  return best;
}

}  // namespace tess
