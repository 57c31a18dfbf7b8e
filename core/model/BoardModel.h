#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "core/model/PieceMask.h"

namespace tess {

// The rules of the 8 x 8 board with no scene in it: occupancy as a 64-bit mask (bit row * 8 +
// column, so bit order is board order), the colour index and star of every cell, line detection,
// every fit search and the continue's 4 x 4 window. The board component, the bot, simulations and
// benchmarks all ask this class, so the rules exist once.
class BoardModel {
 public:
  static constexpr int ROWCOLUMN = 8;
  static constexpr int CELLS = 64;
  static constexpr uint64_t ALL = ~uint64_t{0};

  static constexpr int Bit(int row, int column) { return row * ROWCOLUMN + column; }
  static constexpr uint64_t Mask(int row, int column) { return uint64_t{1} << Bit(row, column); }
  static constexpr bool InRange(int row, int column) {
    return row >= 0 && row < ROWCOLUMN && column >= 0 && column < ROWCOLUMN;
  }
  static constexpr uint64_t RowMask(int row) { return uint64_t{0xFF} << (row * 8); }
  static constexpr uint64_t ColumnMask(int column) { return uint64_t{0x0101010101010101} << column; }

  // --- cells (out-of-range reads answer empty; out-of-range writes are ignored)
  void Reset();
  bool HasBlock(int row, int column) const;
  bool HasStar(int row, int column) const;
  int ColorIndex(int row, int column) const;
  void SetCell(int row, int column, bool hasBlock, int colorIndex, bool hasStar);
  uint64_t Occupied() const { return occupied_; }
  uint64_t Stars() const { return stars_; }
  uint64_t FreeCells() const { return ~occupied_; }

  // --- lines
  struct Lines {
    uint8_t rows = 0;     // bit r: row r is full
    uint8_t columns = 0;  // bit c: column c is full
    int RowCount() const { return std::popcount(rows); }
    int ColumnCount() const { return std::popcount(columns); }
    int Count() const { return RowCount() + ColumnCount(); }
    uint64_t Cells() const;
  };
  static Lines FindLines(uint64_t occupied);
  Lines FullLines() const { return FindLines(occupied_); }

  struct RewardLine {
    int points = 0;
    int word = -1;  // praise animation index; -1 shows none
  };
  static RewardLine GetRewardLine(int lines);

  // What a drop of a piece does under the rules (the bot's and the simulations' move).
  struct DropResult {
    Lines lines;
    uint64_t starsCollected = 0;
    int linePoints = 0;
    int word = -1;
    bool earnsBomb = false;
    bool earnsRow = false;
  };
  // Settles `piece` with its top-left at `anchor` (which must be a fit), clears full lines and
  // collects their stars. `starCells` are the board cells of the piece's starred squares.
  DropResult Drop(const PieceMask& piece, int anchor, int colorIndex, uint64_t starCells = 0);
  // Clears every full row and column as a drop does, collecting their stars, and answers what
  // that scores and earns (the drop's second half, also used on a board laid out directly).
  DropResult ClearFullLines();

  // --- the search's own path: occupancy alone. A look-ahead over placements needs only where
  // blocks are; playing a move on a copy of the model would copy its colours and stars with it
  // (80 bytes) at every placement.
  // The occupancy after `cells` are settled and every row and column they fill is cleared.
  static constexpr uint64_t SettleOccupancy(uint64_t occupied, uint64_t cells) {
    const uint64_t settled = occupied | cells;
    return settled & ~FullLineCells(settled);
  }
  // The cells of every full row and column, without a loop: a row is full when its eight bits
  // folded together leave its first bit set, a column when its eight rows folded together do.
  static constexpr uint64_t FullLineCells(uint64_t occupied) {
    uint64_t rows = occupied & (occupied >> 1);
    rows &= rows >> 2;
    rows &= rows >> 4;
    rows = (rows & ColumnMask(0)) * 0xFF;
    uint64_t columns = occupied & (occupied >> 8);
    columns &= columns >> 16;
    columns &= columns >> 32;
    columns = (columns & RowMask(0)) * ColumnMask(0);
    return rows | columns;
  }

  // --- fill
  int Occupancy() const { return std::popcount(occupied_) * 100 / CELLS; }
  bool IsEmpty() const { return occupied_ == 0; }

  // --- fit searches over the occupancy mask
  uint64_t FitAnchors(const PieceMask& piece) const { return piece.FitAnchors(FreeRuns(~occupied_)); }
  bool Fits(const PieceMask& piece) const { return FitAnchors(piece) != 0; }
  // Number of fits, stopping once it exceeds one (0, 1 or 2).
  int CountFits(const PieceMask& piece) const;
  // The first fit's anchor in board order, or -1.
  int FirstFit(const PieceMask& piece) const;
  // Whether the matrix laid with its top-left on (row, column) covers only free cells.
  bool FitsAt(const PieceMask& piece, int row, int column) const;
  // Any table shape of the list fits unturned.
  bool CheckCreatContainerOK(std::span<const int> shapes) const;

  struct TrayPiece {
    int shape = -1;
    int clockwiseTurns = 0;  // the piece's turn state (0 = as in the table)
  };
  // Does any tray piece fit as it stands, or, with `canrotate`, after turning?
  bool AnyFits(std::span<const TrayPiece> tray, bool canrotate) const;

  struct FitSearch {
    int result = 0;                 // sum of the pieces' fit counts (each capped at 2), or 1/0 after turning
    std::array<int, 3> perPiece{};  // each piece's capped count as it stands
    int fittingPieces = 0;
    uint64_t hint = 0;              // the first placement found by the search
  };
  // The tray-wide search the game-over test runs: each piece as it stands (counts capped at 2),
  // then, if none fits and `canrotate`, each piece turned counter-clockwise one to three times
  // until the first fit. At most three pieces are looked at.
  FitSearch CheckAllCanPlace(std::span<const TrayPiece> tray, bool canrotate) const;
  // The same search over pieces given as orientations: [i][0] piece i as it stands, [i][t] the
  // piece turned counter-clockwise t times.
  using Orientations = std::array<const PieceMask*, 4>;
  FitSearch CheckAllCanPlace(std::span<const Orientations> tray, bool canrotate) const;

  // The cells of the fullest 4 x 4 window (first in board order among ties); 0 on an empty board.
  uint64_t GetMaxSquareRemove() const;

 private:
  uint64_t occupied_ = 0;
  uint64_t stars_ = 0;
  std::array<int8_t, CELLS> colors_ = DefaultColors();

  static constexpr std::array<int8_t, CELLS> DefaultColors() {
    std::array<int8_t, CELLS> c{};
    c.fill(-1);
    return c;
  }
};

// Cells of a mask in board order, as (row, column) pairs, for callers that walk them.
template <class F>
void ForEachCell(uint64_t mask, F&& f) {
  while (mask) {
    int bit = std::countr_zero(mask);
    f(bit / BoardModel::ROWCOLUMN, bit % BoardModel::ROWCOLUMN);
    mask &= mask - 1;
  }
}

}  // namespace tess
