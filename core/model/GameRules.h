#pragma once
#include <cstdint>
#include <optional>

#include "core/model/BoardModel.h"
#include "core/model/Dealer.h"
#include "core/model/GameRecord.h"
#include "core/model/RandomSource.h"

namespace tess {

// The rules of a move, once, for everything that plays one: the game screen, the headless bot,
// the benchmarks and the tests. Placing a piece settles it, clears the full lines, collects their
// stars into the energy, scores the lines and the squares (and the empty-board bonus), earns a
// prop for a big drop, and counts the piece as placed. The scene shows what it answers.
class GameRules {
 public:
  static constexpr int MERGENUM = 6;         // stars per rotation charge
  static constexpr int MAXENERGY = 60;       // ten charges
  static constexpr int PROPUPPER = 2;        // stock cap of each prop
  static constexpr int CLEARBONUS = 200;     // the board emptied by a drop

  struct Move {
    BoardModel::DropResult drop;
    int slot = -1;
    int shape = -1;
    int squares = 0;        // points for the piece's own squares
    int starCount = 0;      // stars collected from the cleared lines
    bool boardEmptied = false;
    bool earnedRow = false;   // a row clearer was earned (the stock may already be full)
    bool earnedBomb = false;
    bool trayEmptied = false;
    // Points of the whole move: lines, squares and the empty-board bonus.
    int Points() const { return drop.linePoints + squares + (boardEmptied ? CLEARBONUS : 0); }
  };

  // The piece of tray slot `slot` placed with its matrix's top-left on board bit `anchor`. None,
  // and nothing changes, when the slot is empty or the piece does not fit there. The board takes
  // the drop, the tray slot empties, the piece counts as placed and the record takes what the
  // move scored and earned (Apply).
  static std::optional<Move> PlacePiece(BoardModel& board, GameRecord& game, int slot, int anchor);
  // The board's half of a placement: `piece` (which must fit at `anchor`) settles in colour
  // `colorIndex` with stars on `starCells`, the full lines clear, and the answer says what that
  // scores and earns. The game screen plays its drops through this and shows the answer.
  static Move Drop(BoardModel& board, const PieceMask& piece, int anchor, int colorIndex, uint64_t starCells);
  // What a move scored and earned, added to the record.
  static void Apply(GameRecord& game, const Move& move);
  // The energy after collecting `stars` (it stops at MAXENERGY), and a prop stock after a gain
  // (it stops at PROPUPPER).
  static int AddEnergy(int energy, int stars) { return energy + stars < MAXENERGY ? energy + stars : MAXENERGY; }
  static int AddProp(int stock) { return stock + 1 < PROPUPPER ? stock + 1 : PROPUPPER; }
  // The piece of `slot` as it stands (its table shape turned by its turns).
  static const PieceMask* PieceOf(const GameRecord& game, int slot);
  // What a deal reads from the game of the moment; `inUse` has bit s set for a quest shape in use.
  static Dealer::Context DealContext(const BoardModel& board, const GameRecord& game, uint64_t inUse);
  // Three new pieces into the empty tray.
  static void Deal(const BoardModel& board, GameRecord& game, uint64_t inUse, RandomSource& random);
  // The end-of-move search over the tray (turned pieces count with `canrotate`): pure.
  static BoardModel::FitSearch SearchMoves(const BoardModel& board, const GameRecord& game, bool canrotate);
  // Whether a newly made piece of `shape` carries its star: one draw per star square of the
  // table shape (so the random stream does not depend on the shape family); quest shapes and
  // pieces restored with a star always carry it, the others on half of the draws.
  static bool DrawStar(int shape, bool hasStar, RandomSource& random);
  // Rotation charges the energy pays for.
  static int Charges(const GameRecord& game) { return game.energy / MERGENUM; }
};

}  // namespace tess
