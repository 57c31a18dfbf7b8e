/*
 * Checks the board rules against boards whose outcome can be worked out by hand. A cell is bit row
 * * 8 + column of a 64-bit mask, so expected results are written as masks and compared whole.
 * Boards come from rows of text or from SetCell. Pieces come from ShapeMasks by shape number and
 * quarter turns, then go into Drop, the fit queries or the tray searches. One test instead sweeps
 * many generated boards, comparing the occupancy-only functions with the full model. The PieceMask
 * tests check the shape tables that the other tests rely on.
 */
#include "core/model/BoardModel.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "core/config/ConfigConst.h"
#include "tests/core/model/BoardText.h"

namespace tess {
namespace {

using testing::BoardFrom;
using testing::MaskFrom;
using CT = ConfigConst::CONTAINER_TYPE;
// ShapeMasks, TrayPiece and the shape lists take plain ints, and a scoped enum does not convert by
// itself.
constexpr int I(CT t) { return static_cast<int>(t); }

TEST(BoardModelTest, LineScoreTable) {
  struct Case {
    int lines, points, word;
  };
  // The word index is lines - 2, so a single line gives -1, no word. Points and word both stop
  // growing at six lines: nine lines still give 180 and 4.
  const Case cases[] = {{1, 10, -1}, {2, 30, 0}, {3, 60, 1}, {4, 100, 2}, {5, 150, 3}, {6, 180, 4}, {9, 180, 4}};
  for (const Case& c : cases) {
    auto reward = BoardModel::GetRewardLine(c.lines);
    EXPECT_EQ(reward.points, c.points) << c.lines << " lines";
    EXPECT_EQ(reward.word, c.word) << c.lines << " lines";
  }
}

TEST(BoardModelTest, FindsFullRowsAndColumnsInAscendingBits) {
  // Rows 2 and 6 set bits 2 and 6 of the row byte, 0b01000100; columns 0 and 7 set the outer bits
  // of the column byte. Had the two been swapped, the expected values would not match.
  uint64_t occ = BoardModel::RowMask(2) | BoardModel::RowMask(6) | BoardModel::ColumnMask(0) |
                 BoardModel::ColumnMask(7);
  auto lines = BoardModel::FindLines(occ);
  EXPECT_EQ(lines.rows, 0b01000100);
  EXPECT_EQ(lines.columns, 0b10000001);
  EXPECT_EQ(lines.Count(), 4);
  // Seven of eight squares are not a line, so a row with one gap counts as nothing.
  EXPECT_EQ(BoardModel::FindLines(BoardModel::RowMask(3) & ~BoardModel::Mask(3, 7)).Count(), 0);
}

TEST(BoardModelTest, DropCompletingRowTwoAndColumnFiveClearsFifteenCellsAndCollectsTheCrossingStarOnce) {
  // Row 2 lacks (2,5); column 5 lacks (2,5) too: a single square there completes both.
  BoardModel b = BoardFrom({
      ".....#..",
      ".....#..",
      "#####*##",
      ".....#..",
      ".....#..",
      ".....#..",
      ".....#..",
      ".....#..",
  });
  // The text can only mark a star on a square, so the crossing cell is freed here. Row 2 and
  // column 5 then both wait for that one cell.
  b.SetCell(2, 5, false, -1, false);
  // A second star, lying in row 2 but not in column 5, shows that stars already on the board are
  // collected along with the one the piece brings.
  b.SetCell(2, 4, true, 3, true);
  uint64_t starAtCross = BoardModel::Mask(2, 5);
  // The star of the piece is passed as a board mask, already moved to the cell where it lands, not
  // as a position within the piece.
  auto drop = b.Drop(ShapeMasks::Get(I(CT::R1_1)), BoardModel::Bit(2, 5), I(CT::R1_1), starAtCross);
  EXPECT_EQ(drop.lines.rows, 1 << 2);
  EXPECT_EQ(drop.lines.columns, 1 << 5);
  // 8 + 8 squares share the crossing cell, so the union holds 15.
  EXPECT_EQ(std::popcount(drop.lines.Cells()), 15);
  EXPECT_EQ(drop.linePoints, 30);
  EXPECT_EQ(drop.word, 0);
  // Two lines earn the row clearer and not the bomb; the bomb appears at three lines in
  // PropsEarnedByBigDrops.
  EXPECT_TRUE(drop.earnsRow);
  EXPECT_FALSE(drop.earnsBomb);
  EXPECT_EQ(drop.starsCollected, starAtCross | BoardModel::Mask(2, 4));
  EXPECT_TRUE(b.IsEmpty());
  // Stars have a mask of their own, so an empty occupancy does not prove they went too. One left
  // behind would belong to a free cell.
  EXPECT_EQ(b.Stars(), 0u);
}

// The search's occupancy-only path must play exactly the rules' drop: the same cells cleared on
// every board, for every orientation of every shape at every fit.
TEST(BoardModelTest, OccupancyOnlyPathAgreesWithTheModelsDrop) {
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  auto next = [&] {  // splitmix64: boards of every kind, the same in every run
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  // Special masks first (empty, full, lone lines, lines missing one cell), then random fills
  // from sparse to nearly full.
  std::vector<uint64_t> boards = {0, BoardModel::ALL, BoardModel::RowMask(0), BoardModel::RowMask(7),
                                  BoardModel::ColumnMask(0), BoardModel::ColumnMask(7),
                                  BoardModel::RowMask(3) & ~BoardModel::Mask(3, 6),
                                  BoardModel::ColumnMask(4) & ~BoardModel::Mask(7, 4),
                                  BoardModel::RowMask(5) | BoardModel::ColumnMask(2)};
  for (int i = 0; i < 200; ++i) {
    uint64_t m = next();
    // Each AND with a fresh random word halves the expected fill: i % 3 gives zero, one or two of
    // them.
    for (int thin = i % 3; thin > 0; --thin) m &= next();  // about 50 %, 25 % or 12 % full
    if (i % 4 == 3) m |= next() | next();                  // about 90 % full
    boards.push_back(m);
  }
  int placements = 0;
  for (uint64_t occupied : boards) {
    // The shortcut is compared with the row and column search on the bare board first, so a
    // mismatch here points at line finding rather than at placing.
    EXPECT_EQ(BoardModel::FullLineCells(occupied), BoardModel::FindLines(occupied).Cells()) << std::hex << occupied;
    BoardModel model;
    for (int bit = 0; bit < BoardModel::CELLS; ++bit)
      if (occupied >> bit & 1) model.SetCell(bit / 8, bit % 8, true, 0, false);
    for (int shape = 0; shape < ConfigConst::SHAPECOUNT; ++shape)
      for (int turns = 0; turns < 4; ++turns) {
        const PieceMask& piece = ShapeMasks::Get(shape, turns);
        // fits &= fits - 1 clears the lowest set bit, so the loop visits each legal anchor once,
        // in ascending order, and ends when the mask is zero.
        for (uint64_t fits = model.FitAnchors(piece); fits; fits &= fits - 1) {
          const int anchor = std::countr_zero(fits);
          // Drop changes the board it is called on. The copy lets every placement start from the
          // same position.
          BoardModel after = model;
          after.Drop(piece, anchor, shape);
          // The first mismatch ends the test, since one wrong rule would otherwise print thousands
          // of failures. The message gives the board in hex, enough to rebuild it.
          ASSERT_EQ(BoardModel::SettleOccupancy(occupied, piece.CellsAt(anchor)), after.Occupied())
              << "board " << std::hex << occupied << std::dec << ", shape " << shape << " turned " << turns
              << " at " << anchor;
          ++placements;
        }
      }
  }
  EXPECT_GT(placements, 10000);  // the boards leave room for many fits, not only the full ones
}

// The cases step from one line to three to six. One line earns no prop; three and six earn the
// bomb alone, so the bomb replaces the row clearer instead of adding to it.
TEST(BoardModelTest, PropsEarnedByBigDrops) {
  struct Case {
    const char* name;
    uint64_t before;
    CT shape;
    int row, col;
    int points;
    bool bomb, rowClearer;
  };
  // Three rows waiting for a vertical three-line in column 0.
  uint64_t threeRows = (BoardModel::RowMask(0) | BoardModel::RowMask(1) | BoardModel::RowMask(2)) &
                       ~BoardModel::ColumnMask(0);
  // Three rows and three columns waiting for a 3 x 3 square in the top-left corner.
  uint64_t cross = (BoardModel::RowMask(0) | BoardModel::RowMask(1) | BoardModel::RowMask(2) |
                    BoardModel::ColumnMask(0) | BoardModel::ColumnMask(1) | BoardModel::ColumnMask(2)) &
                   ~MaskFrom({"###", "###", "###"});
  const Case cases[] = {
      {"one row", BoardModel::RowMask(7) & ~BoardModel::Mask(7, 0), CT::T1_1, 7, 0, 10, false, false},
      {"three rows", threeRows, CT::T3_1, 0, 0, 60, true, false},
      {"three rows and three columns", cross, CT::T9_1, 0, 0, 180, true, false},
  };
  for (const Case& c : cases) {
    BoardModel b;
    // The squares are set one by one without line checks, so a board may be prepared in any state;
    // lines are settled only by the Drop that follows.
    ForEachCell(c.before, [&](int r, int col) { b.SetCell(r, col, true, 0, false); });
    auto drop = b.Drop(ShapeMasks::Get(I(c.shape)), BoardModel::Bit(c.row, c.col), I(c.shape));
    EXPECT_EQ(drop.linePoints, c.points) << c.name;
    EXPECT_EQ(drop.earnsBomb, c.bomb) << c.name;
    EXPECT_EQ(drop.earnsRow, c.rowClearer) << c.name;
  }
  // The cross is dropped on again for its word: the 3 x 3 square completes six lines, and six
  // lines give word 4.
  BoardModel b;
  ForEachCell(cross, [&](int r, int col) { b.SetCell(r, col, true, 0, false); });
  EXPECT_EQ(b.Drop(ShapeMasks::Get(I(CT::T9_1)), 0, I(CT::T9_1)).word, 4);
}

TEST(BoardModelTest, DropThatDoesNotFitChangesNothing) {
  BoardModel b = BoardFrom({"#"});
  // The flat pair needs (0,0) and (0,1), and (0,0) is taken. The result must report no lines and
  // the board must keep its single square.
  auto drop = b.Drop(ShapeMasks::Get(I(CT::T2_2)), 0, 2);
  EXPECT_EQ(drop.lines.Count(), 0);
  EXPECT_EQ(b.Occupied(), 1u);
  // An anchor that would wrap past the right edge is not a placement.
  b.Drop(ShapeMasks::Get(I(CT::T2_2)), BoardModel::Bit(3, 7), 2);
  // Bit(3, 7) is 31, and the next bit, 32, is (4, 0). Both are free, so a test of the bits alone
  // would accept the pair split over two rows; the anchor mask has to refuse it.
  EXPECT_EQ(b.Occupied(), 1u);
}

TEST(BoardModelTest, OccupancyIsIntegerPercent) {
  BoardModel b;
  EXPECT_EQ(b.Occupancy(), 0);
  EXPECT_TRUE(b.IsEmpty());
  // The low 32 bits are rows 0 to 3, half of the 64 cells.
  ForEachCell(uint64_t{0xFFFFFFFF}, [&](int r, int c) { b.SetCell(r, c, true, 0, false); });
  EXPECT_EQ(b.Occupancy(), 50);
  b.SetCell(0, 0, false, -1, false);
  EXPECT_EQ(b.Occupancy(), 48);  // 31 * 100 / 64
  EXPECT_FALSE(b.IsEmpty());
}

TEST(BoardModelTest, FitCountsStopAtTwoAndFirstFitIsInBoardOrder) {
  BoardModel full = BoardFrom({"########", "########", "########", "########", "########",
                               "########", "########", "####.###"});
  EXPECT_EQ(full.CountFits(ShapeMasks::Get(I(CT::T1_1))), 1);
  EXPECT_EQ(full.FirstFit(ShapeMasks::Get(I(CT::T1_1))), BoardModel::Bit(7, 4));
  EXPECT_EQ(full.CountFits(ShapeMasks::Get(I(CT::T2_2))), 0);
  BoardModel empty;
  // A 3 x 3 square has 6 * 6 = 36 places on an empty board, yet the count reports 2: callers learn
  // none, one or several, not the true number.
  EXPECT_EQ(empty.CountFits(ShapeMasks::Get(I(CT::T9_1))), 2);
  EXPECT_EQ(empty.FirstFit(ShapeMasks::Get(I(CT::T5_1))), 0);
  // The upright five needs rows 3 to 7, which just fits; from row 4 it would reach row 8.
  EXPECT_TRUE(empty.FitsAt(ShapeMasks::Get(I(CT::T5_1)), 3, 7));
  EXPECT_FALSE(empty.FitsAt(ShapeMasks::Get(I(CT::T5_1)), 4, 7));  // would leave the board
  // Shape -1 stands for no piece, and it must fit nowhere, even on an empty board.
  EXPECT_FALSE(empty.Fits(ShapeMasks::Get(-1)));
}

// A tray holding only a vertical four-line while the only gap is a horizontal four-gap.
BoardModel HorizontalGapBoard() {
  // The free cells are (3,2) to (3,5) and the lone corner (7,7). An upright piece of two or more
  // squares fits nowhere, while a flat four has exactly one place.
  return BoardFrom({"########", "########", "########", "##....##", "########", "########",
                    "########", "#######."});
}

TEST(BoardModelTest, GameOverSearchWithAndWithoutRotation) {
  BoardModel b = HorizontalGapBoard();
  BoardModel::TrayPiece tray[] = {{I(CT::T4_1), 0}};
  // The flag says whether turns may be tried. Without it the upright four has no place, so both
  // the count and the hint are zero, and AnyFits must agree.
  auto plain = b.CheckAllCanPlace(tray, false);
  EXPECT_EQ(plain.result, 0);
  EXPECT_EQ(plain.hint, 0u);
  EXPECT_FALSE(b.AnyFits(tray, false));

  auto turned = b.CheckAllCanPlace(tray, true);
  // Turned flat, the four has one place, and the hint is the mask of the cells it would cover
  // there.
  EXPECT_EQ(turned.result, 1);
  EXPECT_EQ(turned.hint, MaskFrom({"", "", "", "..####.."}));
  EXPECT_TRUE(b.AnyFits(tray, true));
}

TEST(BoardModelTest, SearchHintIsTheFirstFitOfTheFirstFittingPiece) {
  BoardModel b = HorizontalGapBoard();
  BoardModel::TrayPiece tray[] = {{I(CT::T4_1), 0}, {I(CT::T1_1), 0}, {I(CT::T2_2), 0}};
  auto s = b.CheckAllCanPlace(tray, true);
  // Alone in the tray this piece scored 1 with turns allowed. Here it is expected to count 0,
  // because other pieces fit as they lie and turns are not counted then.
  EXPECT_EQ(s.perPiece[0], 0);
  // The single square has five places and the flat pair three; each is capped at 2, so the sum is
  // 0 + 2 + 2 = 4.
  EXPECT_EQ(s.perPiece[1], 2);
  EXPECT_EQ(s.perPiece[2], 2);
  EXPECT_EQ(s.result, 4);
  EXPECT_EQ(s.fittingPieces, 2);
  EXPECT_EQ(s.hint, BoardModel::Mask(3, 2));
}

TEST(BoardModelTest, TurnedPieceIsSearchedInItsOwnOrientation) {
  // A T2_2 turned once stands vertical; only a vertical gap takes it.
  BoardModel b = BoardFrom({"###.####", "###.####", "########", "########", "########",
                            "########", "########", "########"});
  BoardModel::TrayPiece asDealt[] = {{I(CT::T2_2), 0}};
  BoardModel::TrayPiece turned[] = {{I(CT::T2_2), 1}};
  // The second member of a tray piece is the quarter turns it already has. The search must start
  // from that orientation even when further turns are not allowed.
  EXPECT_FALSE(b.AnyFits(asDealt, false));
  EXPECT_TRUE(b.AnyFits(turned, false));
  EXPECT_TRUE(b.AnyFits(asDealt, true));
}

TEST(BoardModelTest, CheckCreatContainerOKTriesTheTableShapesUnturned) {
  BoardModel b = HorizontalGapBoard();
  int vertical[] = {I(CT::T4_1), I(CT::T5_1)};
  int withHorizontal[] = {I(CT::T4_1), I(CT::T4_2)};
  // Both shapes stand upright and would fit only if turned. Adding T4_2, the flat four, is enough
  // for a yes: one fitting shape decides.
  EXPECT_FALSE(b.CheckCreatContainerOK(vertical));
  EXPECT_TRUE(b.CheckCreatContainerOK(withHorizontal));
}

TEST(BoardModelTest, MaxSquareRemoveTakesTheFirstOfTiedWindows) {
  // Two separate 4 x 4 blocks of 5 squares each: top-left and bottom-right. The top-left one
  // comes first in board order.
  BoardModel b = BoardFrom({"##......", "##......", "#.......", "........", "........",
                            "......##", "......##", ".......#"});
  // The result holds the squares found inside the window, not the window's 16 cells, so free cells
  // stay out of the mask.
  EXPECT_EQ(b.GetMaxSquareRemove(), MaskFrom({"##", "##", "#"}));
  EXPECT_EQ(BoardModel().GetMaxSquareRemove(), 0u);
  // A window that gains one square wins over the earlier tie.
  b.SetCell(4, 7, true, 0, false);
  // The square at (4,7) lies in the bottom-right window, which now holds six against five. Board
  // order decides only between equals.
  EXPECT_EQ(std::popcount(b.GetMaxSquareRemove()), 6);
}

TEST(PieceMaskTest, EveryOrientationKeepsTheSquaresAndStaysInside) {
  for (int s = 0; s < ConfigConst::SHAPECOUNT; ++s)
    for (int k = 0; k < 4; ++k) {
      const PieceMask& p = ShapeMasks::Get(s, k);
      EXPECT_EQ(p.count, ConfigConst::CONTAINER_SHAPES[s].Count()) << s << "/" << k;
      // A piece of R rows and C columns has (9 - R) * (9 - C) anchors on an 8 x 8 board: an
      // upright four has 5 * 8 = 40.
      EXPECT_EQ(std::popcount(p.anchors), (9 - p.matrix.Rows()) * (9 - p.matrix.Cols())) << s << "/" << k;
    }
  EXPECT_EQ(ShapeMasks::Get(I(CT::T4_1), 1).matrix, ConfigConst::CONTAINER_SHAPES[I(CT::T4_2)]);
  // Turns wrap round in both directions, so -1 must be the same as 3.
  EXPECT_EQ(ShapeMasks::Get(I(CT::T4_1), -1).matrix, ShapeMasks::Get(I(CT::T4_1), 3).matrix);
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {
TEST(PieceMaskTest, DistinctOrientations) {
  struct Case {
    CT shape;
    int distinct;
  };
  // The count is of turns that look different: a single square and the 3 x 3 square have one, and
  // a pair has two, flat and upright.
  const Case cases[] = {{CT::T1_1, 1}, {CT::T9_1, 1}, {CT::T4_5, 1}, {CT::T2_2, 2}, {CT::T4_6, 2},
                        {CT::R5_8, 1}, {CT::T4_3, 4}, {CT::R5_9, 2}};
  for (const Case& c : cases) EXPECT_EQ(ShapeMasks::Distinct(I(c.shape)), c.distinct) << I(c.shape);
}
}  // namespace
}  // namespace tess
