/*
 * Checks a whole move on a board and a game record together. PlacePiece takes a tray slot and an
 * anchor bit, puts the piece down, clears lines, and updates score, energy, props, piece count and
 * tray; a refused move returns no value and must leave both objects as they were. Deal then
 * refills an emptied tray, and SearchMoves confirms that play can go on.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigConst.h"
#include "core/model/GameRules.h"
#include "tests/core/model/BoardText.h"

namespace tess {
namespace {

using CT = ConfigConst::CONTAINER_TYPE;
using testing::BoardFrom;
constexpr int I(CT t) { return static_cast<int>(t); }

// Fills slots from the left and leaves the rest at their default, empty. The list must not be
// longer than the tray, as nothing checks it.
GameRecord TrayOf(std::initializer_list<TraySlot> slots) {
  GameRecord game;
  int i = 0;
  for (const TraySlot& slot : slots) game.tray[i++] = slot;
  return game;
}

TEST(GameRulesTest, APlacementScoresClearsCollectsAndEarnsAsTheGameDoes) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> board;
    TraySlot piece;
    int anchor;
    int energyBefore, rowBefore, bombBefore;
    int points, energy, row, bomb;
    bool emptied;
  };
  // Points are squares placed plus line points, plus 200 when the board ends empty. The row and
  // column case gives 1 + 30 + 200 = 231, the three rows 3 + 60 + 200 = 263. Each collected star
  // adds one energy, so 59 and two stars stop at 60. The lone squares outside the lines are there
  // to keep the 200 out.
  const Case cases[] = {
      {"two squares, no line", {"", "", "", "", "", "", "", "#"}, {I(CT::T2_2)}, 0, 0, 0, 0, 2, 0, 0, 0, false},
      {"a row with a star", {"", "", "", "", "", "", "#", "*######."}, {I(CT::T1_1)}, 63, 3, 0, 0, 11, 4, 0, 0, false},
      {"the board emptied", {"", "", "", "", "##..####"}, {I(CT::T2_2)}, 34, 0, 0, 0, 212, 0, 0, 0, true},
      {"a row and a column earn a row clearer",
       {"...#", "...#", "...#", "...#", "...#", "...#", "...#", "###.####"}, {I(CT::T1_1)}, 59, 0, 0, 0, 231, 0, 1, 0, true},
      {"three rows earn a bomb, capped at two",
       {"", "", "", "", "", "#######.", "#######.", "#######."}, {I(CT::T3_1)}, 47, 0, 0, 2, 263, 0, 0, 2, true},
      {"the energy stops at sixty", {"", "", "", "", "", "", "#", "**#####."}, {I(CT::T1_1)}, 63, 59, 0, 0, 11, 60, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardModel board = BoardFrom(c.board);
    GameRecord game = TrayOf({c.piece, {I(CT::T9_1)}});
    game.energy = c.energyBefore;
    game.propRow = c.rowBefore;
    game.propBomb = c.bombBefore;
    const std::optional<GameRules::Move> move = GameRules::PlacePiece(board, game, 0, c.anchor);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->Points(), c.points);
    EXPECT_EQ(game.score, c.points);
    EXPECT_EQ(game.energy, c.energy);
    EXPECT_EQ(game.propRow, c.row);
    EXPECT_EQ(game.propBomb, c.bomb);
    EXPECT_EQ(move->boardEmptied, c.emptied);
    EXPECT_EQ(board.IsEmpty(), c.emptied);
    EXPECT_TRUE(game.tray[0].Empty());
    EXPECT_EQ(game.piecesPlaced, 1);
    EXPECT_FALSE(move->trayEmptied) << "the big square is still in the tray";
  }
}

TEST(GameRulesTest, TheScoreAndThePieceCountStopAtTheLimitInsteadOfWrapping) {
  BoardModel board;
  GameRecord game = TrayOf({{I(CT::T2_2)}, {I(CT::T1_1)}});
  // One below the largest int: the pair's two points would pass it, and signed overflow is
  // undefined in C++. The piece count already stands at the limit.
  game.score = 2147483647 - 1;
  game.piecesPlaced = 2147483647;
  ASSERT_TRUE(GameRules::PlacePiece(board, game, 0, 0));
  EXPECT_EQ(game.score, 2147483647);
  EXPECT_EQ(game.piecesPlaced, 2147483647);
  ASSERT_TRUE(GameRules::PlacePiece(board, game, 1, 63));
  EXPECT_EQ(game.score, 2147483647);
}

TEST(GameRulesTest, AnEmptySlotOrAPlaceThatDoesNotFitChangesNothing) {
  BoardModel board = BoardFrom({"#"});
  GameRecord game = TrayOf({{I(CT::T1_1)}});
  const BoardModel boardBefore = board;
  // In order: a taken cell, an empty slot, anchors before and after the board, and slots past
  // either end of the tray. Cell 5 is free, so in the slot cases only the slot can be the reason
  // for refusal.
  for (auto [slot, anchor] : {std::pair{0, 0}, {1, 5}, {0, -1}, {0, 64}, {3, 5}, {-1, 5}}) {
    SCOPED_TRACE(::testing::Message() << slot << "@" << anchor);
    EXPECT_FALSE(GameRules::PlacePiece(board, game, slot, anchor).has_value());
    EXPECT_EQ(board.Occupied(), boardBefore.Occupied());
    EXPECT_EQ(game.piecesPlaced, 0);
    EXPECT_EQ(game.tray[0].shape, I(CT::T1_1));
  }
}

TEST(GameRulesTest, ATurnedStarredPieceCarriesItsStarToTheTurnedSquare) {
  // T4_1 is the upright four with its star on its top square; a clockwise quarter turn lays it
  // flat with the star on its right end.
  BoardModel board;
  GameRecord game = TrayOf({{.shape = I(CT::T4_1), .star = true, .turns = 1}});
  ASSERT_TRUE(GameRules::PlacePiece(board, game, 0, BoardModel::Bit(2, 2)).has_value());
  EXPECT_EQ(board.Occupied(), BoardModel::RowMask(2) & ~BoardModel::Mask(2, 0) & ~BoardModel::Mask(2, 1) &
                                  ~BoardModel::Mask(2, 6) & ~BoardModel::Mask(2, 7));
  // The top square of the upright four becomes column 3 of the flat one; from anchor column 2 that
  // is column 5.
  EXPECT_EQ(board.Stars(), BoardModel::Mask(2, 5));
}

TEST(GameRulesTest, TheLastPieceEmptiesTheTrayAndADealFillsItWithAFit) {
  BoardModel board;
  GameRecord game = TrayOf({{I(CT::T1_1)}});
  const auto move = GameRules::PlacePiece(board, game, 0, 0);
  ASSERT_TRUE(move.has_value());
  EXPECT_TRUE(move->trayEmptied);
  // A fixed seed makes the deal the same in every run.
  engine::Random seeded(5);
  EngineRandomSource random(seeded);
  GameRules::Deal(board, game, 0, random);
  EXPECT_EQ(game.TrayCount(), 3);
  // Turns are not allowed here, so at least one dealt piece must fit as it lies.
  EXPECT_TRUE(GameRules::SearchMoves(board, game, false).result > 0);
}

}  // namespace
}  // namespace tess
