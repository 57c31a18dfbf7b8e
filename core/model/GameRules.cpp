/*
 * Plays moves and deals on a board and a game record that the caller owns. PlacePiece checks
 * everything before it changes anything, then lets Drop change the board and Apply add the gains
 * to the record. A caller that uses Drop directly has to call Apply itself, and the tray and the
 * piece count stay untouched on that path. Deal and SearchMoves read the same two objects, so they
 * see the state after the last move.
 */
#include "core/model/GameRules.h"

#include <algorithm>
#include <bit>

#include "core/config/ConfigConst.h"
#include "engine/base/Math.h"

namespace tess {

namespace {

// The board cells of the piece's star squares: a starred piece has a star on every star square
// of its table shape, turned with the piece.
uint64_t StarCells(const TraySlot& slot, int anchor) {
  // The star table is read without a range check, so a starred slot must hold a valid shape;
  // PlacePiece has made sure of that through PieceOf.
  if (!slot.star) return 0;
  ShapeMatrix stars = ConfigConst::CONTAINER_STAR[slot.shape];
  for (int t = 0; t < (slot.turns & 3); ++t) stars = RotateMatrixClockwise(stars);
  return PieceMask::FromMatrix(stars).CellsAt(anchor);
}

}  // namespace

const PieceMask* GameRules::PieceOf(const GameRecord& game, int slot) {
  if (slot < 0 || slot >= GameRecord::SLOTCOUNT) return nullptr;
  const TraySlot& piece = game.tray[slot];
  if (piece.Empty() || !ConfigConst::IsShape(piece.shape)) return nullptr;
  // Points into the shared shape tables, not into the slot, so it stays valid after the slot is
  // emptied.
  return &ShapeMasks::Get(piece.shape, piece.turns);
}

std::optional<GameRules::Move> GameRules::PlacePiece(BoardModel& board, GameRecord& game, int slot, int anchor) {
  const PieceMask* piece = PieceOf(game, slot);
  // The anchor range is checked first because shifting a 64-bit value by a negative count or by 64
  // or more is undefined.
  if (!piece || anchor < 0 || anchor >= BoardModel::CELLS) return std::nullopt;
  if (!(board.FitAnchors(*piece) & (uint64_t{1} << anchor))) return std::nullopt;
  TraySlot& placed = game.tray[slot];
  // The shape number doubles as the colour index. Shape and stars must be read before the slot is
  // reset below.
  Move move = Drop(board, *piece, anchor, placed.shape, StarCells(placed, anchor));
  move.slot = slot;
  placed = {};
  game.piecesPlaced = engine::SaturatingAdd(game.piecesPlaced, 1);
  move.trayEmptied = game.TrayCount() == 0;
  Apply(game, move);
  return move;
}

GameRules::Move GameRules::Drop(BoardModel& board, const PieceMask& piece, int anchor, int colorIndex,
                                uint64_t starCells) {
  Move move;
  move.shape = colorIndex;
  move.squares = piece.count;
  move.drop = board.Drop(piece, anchor, colorIndex, starCells);
  move.starCount = std::popcount(move.drop.starsCollected);
  // Asked after the lines have cleared, so a drop whose clears leave no block counts as emptying
  // the board.
  move.boardEmptied = board.IsEmpty();
  move.earnedBomb = move.drop.earnsBomb;
  move.earnedRow = move.drop.earnsRow;
  return move;
}

void GameRules::Apply(GameRecord& game, const Move& move) {
  game.score = engine::SaturatingAdd(game.score, move.Points());
  // Gains past a cap are lost: energy 58 plus 4 stars gives 60.
  game.energy = AddEnergy(game.energy, move.starCount);
  if (move.earnedBomb) game.propBomb = AddProp(game.propBomb);
  if (move.earnedRow) game.propRow = AddProp(game.propRow);
}

Dealer::Context GameRules::DealContext(const BoardModel& board, const GameRecord& game, uint64_t inUse) {
  return {.occupancy = board.Occupancy(),
          .score = game.score,
          .propRow = game.propRow,
          .propBomb = game.propBomb,
          .floor = game.piecesPlaced,
          .inUse = inUse};
}

void GameRules::Deal(const BoardModel& board, GameRecord& game, uint64_t inUse, RandomSource& random) {
  const Dealer::Shapes shapes = Dealer::GetContainerType(DealContext(board, game, inUse), board, random);
  for (int i = 0; i < GameRecord::SLOTCOUNT; ++i) {
    const int shape = shapes[i];
    game.tray[i] = {.shape = shape, .star = DrawStar(shape, false, random), .turns = 0};
  }
}

bool GameRules::DrawStar(int shape, bool hasStar, RandomSource& random) {
  if (!ConfigConst::IsShape(shape)) return false;
  const ShapeMatrix& stars = ConfigConst::CONTAINER_STAR[shape];
  bool starred = false;
  for (int r = 0; r < stars.Rows(); ++r)
    for (int c = 0; c < stars.Cols(); ++c) {
      if (!stars.At(r, c)) continue;
      const int draw = random.Range(0, 100);
      // Each star square overwrites the answer, so the last one decides: draws of 20 and then 70
      // leave an ordinary shape without its star. A shape with no star squares answers false even
      // when hasStar is set.
      starred = !(shape < ConfigConst::FIRSTQUESTSHAPE && !hasStar && draw >= 50);
    }
  return starred;
}

BoardModel::FitSearch GameRules::SearchMoves(const BoardModel& board, const GameRecord& game, bool canrotate) {
  std::array<BoardModel::TrayPiece, GameRecord::SLOTCOUNT> pieces;
  int n = 0;
  for (const TraySlot& slot : game.tray)
    if (!slot.Empty()) pieces[n++] = {slot.shape, slot.turns};
  return board.CheckAllCanPlace(std::span<const BoardModel::TrayPiece>(pieces.data(), n), canrotate);
}

}  // namespace tess
