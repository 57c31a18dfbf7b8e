// The tray drag through the real screen: finger events in screen pixels, the engine stepped
// frame by frame. The table follows the frame table above BlockContainer.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game/NewShadow.h"
#include "data/player/DataUser.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenTest;
using TrayDragTest = ScreenTest;

// At rest means three things at once: the resting scale, no offset from the parent slot, and the
// collider switched on again. A press switches the collider off, so a piece that looks back in
// place but can't be grabbed doesn't pass. The tolerances absorb float error left by the slide.
bool AtRest(const BlockContainer* piece) {
  const engine::SceneObject* o = piece->GetSceneObject();
  const engine::Vec3 p = o->LocalPosition();
  return std::fabs(o->LocalScale().x - BlockContainer::RESTSCALE) < 1e-4f && std::fabs(p.x) < 1e-3f &&
         std::fabs(p.y) < 1e-3f && piece->mBoxCollider->Enabled();
}

// Placed: the squares are on the board and the piece is gone. Turned: the piece is back in its
// slot, a quarter turn on. Back: it is in its slot unturned, with board and score untouched.
enum class Ending { Placed, Turned, Back };

struct DragCase {
  const char* name;
  bool rotation;     // a rotation was paid: the tray's pieces show their markers
  float move;        // pixels from the press, before the release (ignored for a drag)
  bool drag;         // the finger drags the piece's first square over `row`, `column`
  int row, column;   // (0, 7) leaves the second square of the two off the board
  bool pauseFirst;   // a dialog opens over the screen before the release
  Ending ending;
};

// One row per line of the frame table; the piece is T2_2 (two squares side by side) in slot 0.
const DragCase kDragCases[] = {
    {"tap, rotation off: back to rest", false, 0, false, 0, 0, false, Ending::Back},
    {"tap, rotation on: turns", true, 0, false, 0, 0, false, Ending::Turned},
    {"79 px, rotation on: still a tap", true, 79, false, 0, 0, false, Ending::Turned},
    {"80 px, rotation on: a drag, never a turn", true, 80, false, 0, 0, false, Ending::Back},
    {"drag onto a fit, rotation off", false, 0, true, 4, 2, false, Ending::Placed},
    {"drag onto a fit, rotation on", true, 0, true, 4, 2, false, Ending::Placed},
    {"drag onto no fit", false, 0, true, 0, 7, false, Ending::Back},
    {"drag onto no fit, rotation on", true, 0, true, 0, 7, false, Ending::Back},
    {"release after a dialog opened", false, 0, true, 4, 2, true, Ending::Back},
};

// Each row gets a new rig on a fresh data folder, so no score, paid rotation or open dialog
// carries over. The single square in slot 1 keeps the tray from running empty when the pair is
// placed.
TEST_F(TrayDragTest, EveryLineOfTheFrameTableEndsAsItSays) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    rig = std::make_unique<testing::ScreenRig>(testing::ScreenRig::DataDir());
    rig->SetBoard({});
    rig->SetTray({I(CT::T2_2), I(CT::T1_1)});
    UIGame* game = rig->game;
    if (c.rotation) {
      // Rotate needs its price in hand, so the count is set to exactly MERGENUM first.
      game->mEneryCount = UIGame::MERGENUM;
      game->Rotate();
      ASSERT_TRUE(rig->Piece(0)->canRotate);
    }
    // Held as a Ref, not a raw pointer, because the Placed case asks whether the piece still
    // exists after the release.
    engine::Ref<BlockContainer> piece = rig->Piece(0);
    const int scoreBefore = game->mTotalScore;
    engine::Vec2 at;
    if (c.drag) {
      at = rig->DragTo(0, c.row, c.column);
    } else {
      // The finger moves along x only, so the distance from the press is exactly `move`: 79 still
      // counts as a tap, 80 is already a drag.
      at = rig->SlotPoint(0);
      rig->Press(at);
      at.x += c.move;
      rig->Move(at);
    }
    // The tap and drag branches both end with the finger down, so in every case the piece must be
    // the current one here.
    EXPECT_TRUE(rig->player->mCurrentBlockContainer == piece.Get());
    // The finger is over (4, 2), where the pair would fit; the later release must still place
    // nothing, since the piece was already let go.
    if (c.pauseFirst) {
      rig->control->ShowPause();
      EXPECT_TRUE(rig->player->CanMoveContainer()) << "opening a dialog lets go of the piece";
    }
    rig->Release(at);
    // Longer than the 0.2 s slide back, so the endings are judged after the movement is over.
    rig->e.StepSeconds(0.3);
    EXPECT_TRUE(rig->player->CanMoveContainer());
    switch (c.ending) {
      case Ending::Placed:
        EXPECT_FALSE(piece) << "a placed piece is destroyed";
        EXPECT_EQ(rig->Rows()[4], "..##....");
        // One point for each of the two squares; row 4 holds nothing else, so no line clears and
        // adds to it.
        EXPECT_EQ(game->mTotalScore, scoreBefore + 2);
        break;
      case Ending::Turned:
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->mRotationType, ROTATION::A90);
        EXPECT_FLOAT_EQ(piece->GetSceneObject()->LocalRotation(), -90);
        EXPECT_TRUE(AtRest(piece.Get()));
        break;
      case Ending::Back:
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->mRotationType, ROTATION::A0);
        EXPECT_TRUE(AtRest(piece.Get()));
        // Rows 4 and 0 are the two rows that the table's drags aim at.
        EXPECT_EQ(rig->Rows()[4], "........");
        EXPECT_EQ(rig->Rows()[0], "........");
        EXPECT_EQ(game->mTotalScore, scoreBefore);
        break;
    }
    // isFilled marks the preview and is separate from mHasBlock, so it must be off even on cells
    // where the pair has just landed.
    for (const auto& row : rig->board->allBoardCellList)
      for (const BoardCell* cell : row) EXPECT_FALSE(cell->isFilled) << "no preview is left behind";
  }
}

TEST_F(TrayDragTest, ThePieceFloatsAboveTheFingerAndPreviewsWhereItFits) {
  rig->SetBoard({});
  rig->SetTray({I(CT::T2_2)});
  BlockContainer* piece = rig->Piece(0);
  const engine::Vec2 start = rig->SlotPoint(0);
  rig->Press(start);
  // Read before DragTo, which presses the slot again itself, so the count covers this press alone.
  EXPECT_EQ(rig->Sounds("PlayClickBlock"), 1);
  EXPECT_FALSE(piece->mBoxCollider->Enabled());
  const engine::Vec2 finger = rig->DragTo(0, 4, 2);
  const engine::Vec3 fingerWorld = rig->camera->ScreenToWorldPoint({finger.x, finger.y, 0});
  // DragTo allows for LIFT and for the first square's offset when it aims, so the finger ends
  // exactly LIFT below the piece's own position.
  EXPECT_NEAR(piece->GetSceneObject()->Position().y - fingerWorld.y, BlockContainer::LIFT, 1e-3);
  EXPECT_FLOAT_EQ(piece->GetSceneObject()->LocalScale().x, 1);
  EXPECT_EQ(piece->GetBlockList()[0]->GetSceneObject()->SizeDelta().x, NewBlock::LOOSESIZE);
  EXPECT_TRUE(piece->shadowList[0]->mShadow->ActiveSelf());
  EXPECT_TRUE(piece->isMatched);
  ASSERT_EQ(piece->matchBoardCellList.size(), 2u);
  EXPECT_TRUE(rig->board->allBoardCellList[4][2]->isFilled);
  EXPECT_TRUE(rig->board->allBoardCellList[4][3]->isFilled);

  // Off the board the preview goes and the piece floats over the finger again; over the fit it
  // comes back.
  rig->Move({finger.x, finger.y - 900});
  EXPECT_FALSE(piece->isMatched);
  EXPECT_FALSE(rig->board->allBoardCellList[4][2]->isFilled);
  // The height is measured from the finger's new place: without a match the piece follows the
  // finger and no longer holds to the cells.
  const engine::Vec3 below = rig->camera->ScreenToWorldPoint({finger.x, finger.y - 900, 0});
  EXPECT_NEAR(piece->GetSceneObject()->Position().y - below.y, BlockContainer::LIFT, 1e-3);
  rig->Move(finger);
  EXPECT_TRUE(rig->board->allBoardCellList[4][3]->isFilled);
}

TEST_F(TrayDragTest, OverAFitTheHeldPieceSitsExactlyOnItsLandingPreview) {
  rig->SetBoard({});
  rig->SetTray({I(CT::T4_5)});
  BlockContainer* piece = rig->Piece(0);
  rig->Press(rig->SlotPoint(0));
  const engine::Vec2 finger = rig->DragTo(0, 3, 3);
  // Anywhere the same cells stay under the squares (up to nearly half a cell off), the piece is
  // drawn on them, not a few pixels beside its preview.
  for (const engine::Vec2 nudge : {engine::Vec2{0, 0}, engine::Vec2{25, -12}, engine::Vec2{-30, 30}, engine::Vec2{12, 0}}) {
    SCOPED_TRACE(::testing::Message() << "nudged " << nudge.x << ", " << nudge.y);
    // Each nudge is taken from the first finger position, so they don't add up.
    rig->Move({finger.x + nudge.x, finger.y + nudge.y});
    ASSERT_TRUE(piece->isMatched);
    // The two lists run in parallel: cell i is where square i lands, which the loop below relies
    // on.
    ASSERT_EQ(piece->matchBoardCellList.size(), piece->GetBlockList().size());
    for (size_t i = 0; i < piece->matchBoardCellList.size(); ++i) {
      const engine::Vec3 square = piece->GetBlockList()[i]->GetSceneObject()->Position();
      const engine::Vec3 cell = piece->matchBoardCellList[i]->GetSceneObject()->Position();
      EXPECT_NEAR(square.x, cell.x, 1e-3) << "square " << i;
      EXPECT_NEAR(square.y, cell.y, 1e-3) << "square " << i;
    }
  }
}

TEST_F(TrayDragTest, APieceThatDoesNotFitSlidesBackInAFifthOfASecondAndTheBoardStaysAsItWas) {
  rig->SetBoard({"", "", "", "", "...#"});
  rig->SetTray({I(CT::T2_2)});
  BlockContainer* piece = rig->Piece(0);
  const std::vector<std::string> before = rig->Rows();
  rig->spy->requests.clear();
  rig->Release(rig->DragTo(0, 4, 2));  // the second square would land on the square at (4, 3)
  EXPECT_FALSE(piece->isMatched);
  // About halfway through the slide; the next 0.12 s brings the total to 0.22 s, just past its
  // end.
  rig->e.StepSeconds(0.1);
  EXPECT_FALSE(AtRest(piece)) << "still on its way back";
  rig->e.StepSeconds(0.12);
  EXPECT_TRUE(AtRest(piece));
  EXPECT_EQ(piece->GetBlockList()[0]->GetSceneObject()->SizeDelta().x, NewBlock::TIGHTSIZE);
  EXPECT_FALSE(piece->shadowList[0]->mShadow->ActiveSelf());
  EXPECT_EQ(rig->Rows(), before);
  // UpdateState carries the points, so no call means that the failed drop scored nothing.
  EXPECT_EQ(rig->spy->Count("UpdateState"), 0);
}

// Row 4 has six squares and a gap at columns 2 and 3, so the pair completes it. Row 5 has one
// square and stays incomplete, which shows that only the completed line is recoloured.
TEST_F(TrayDragTest, ALineClearGivesItsPointsBeforeTheSquaresAndTheLineShowsThePieceColourWhileHeld) {
  rig->SetBoard({"", "", "", "", "##..####", "#"});
  rig->SetTray({I(CT::T2_2), I(CT::T1_1)});
  const engine::Vec2 at = rig->DragTo(0, 4, 2);
  EXPECT_EQ(rig->board->allBoardCellList[4][0]->mColorIndex, I(CT::T2_2)) << "line preview";
  EXPECT_EQ(rig->board->allBoardCellList[5][0]->mColorIndex, 7) << "not on a clearing line";
  // Drops the calls made while dragging, so index 0 is the first one caused by the release.
  rig->spy->requests.clear();
  rig->Release(at);
  ASSERT_GE(rig->spy->Count("UpdateState"), 2);
  EXPECT_EQ(rig->spy->requests[0].name, "UpdateState");
  // The line's 10 points come first, then 2 for the squares placed, which makes the total of 12.
  EXPECT_EQ(rig->spy->requests[0].value, 10);
  EXPECT_EQ(rig->spy->requests[1].value, 2);
  EXPECT_EQ(rig->game->mTotalScore, 12);
  EXPECT_EQ(rig->Rows()[4], "........");
  EXPECT_EQ(rig->Sounds("PlayPutOnBoard"), 1);
  EXPECT_EQ(rig->Sounds("PlayRemoveBlock"), 1);
  EXPECT_EQ(rig->board->Validate(), "");
}

TEST_F(TrayDragTest, ATurnedPairStandsUpright_FitsAsAColumnAndIsMarkedByItsTurnedMatrix) {
  // No two free cells side by side in any row, long free runs down the columns, no full line.
  rig->SetBoard({"#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", ".#.#.#.#"});
  rig->SetTray({I(CT::T2_2), I(CT::T2_2)});
  UIGame* game = rig->game;
  game->mEneryCount = UIGame::MERGENUM;
  // Marks the pair while it still lies flat: it needs two free neighbours in a row, and no row has
  // them.
  game->CheckPlaceHintOrOver(false);
  BlockContainer* piece = rig->Piece(0);
  EXPECT_FALSE(piece->isPlaceable);
  game->Rotate();
  const engine::Vec2 at = rig->SlotPoint(0);
  // Rotate only switches the mode on; this tap, with no movement between press and release, does
  // the turn.
  rig->Press(at);
  rig->Release(at);
  rig->e.StepSeconds(0.25);
  EXPECT_EQ(piece->mMatrix.Rows(), 2);
  EXPECT_EQ(piece->mMatrix.Cols(), 1);
  EXPECT_TRUE(piece->isPlaceable) << "marked again with the turned matrix";
  // The piece itself is turned by -90, so a world rotation of 0 means that each square is turned
  // back against it.
  EXPECT_FLOAT_EQ(piece->GetBlockList()[0]->GetSceneObject()->Rotation(), 0) << "pictures stay upright";
  const engine::Vec3 top = piece->GetBlockList()[0]->GetSceneObject()->Position();
  const engine::Vec3 bottom = piece->GetBlockList()[1]->GetSceneObject()->Position();
  EXPECT_NEAR(top.x, bottom.x, 1e-3);
  EXPECT_GT(top.y, bottom.y);

  // Column 5 is free in rows 2 and 3, so the upright pair fills one cell in each. Both rows keep
  // free cells, so nothing clears.
  rig->Drop(0, 2, 5);
  EXPECT_EQ(rig->Rows()[2], "#.#.###.");
  EXPECT_EQ(rig->Rows()[3], "#.#.###.");
  EXPECT_FALSE(game->isRotateEnable) << "a placement ends rotation mode";
  EXPECT_FALSE(rig->Piece(1)->canRotate);
}

TEST_F(TrayDragTest, PressesAreIgnoredWhilePausedOverOrAimingAProp) {
  rig->SetBoard({"#"});
  rig->SetTray({I(CT::T2_2)});
  UIGame* game = rig->game;
  const engine::Vec2 at = rig->SlotPoint(0);
  // Releases at the end, so the next check starts with the finger up.
  auto pressAndCheck = [&](const char* why) {
    rig->Press(at);
    EXPECT_TRUE(rig->player->CanMoveContainer()) << why;
    EXPECT_FALSE(rig->Piece(0)->canMove) << why;
    rig->Release(at);
  };
  // One blocking state at a time, each undone before the next, so a refusal has a single cause.
  // The dialog comes last because it stays open.
  game->mCurrentPropType = Define::PropType::PropBomb;
  pressAndCheck("a prop is aimed");
  game->CanclePropButton();
  game->mGameOver = true;
  pressAndCheck("the game is over");
  game->mGameOver = false;
  rig->control->ShowPause();
  pressAndCheck("a dialog is open");
}

TEST_F(TrayDragTest, TheAppGoingToTheBackgroundPutsTheHeldPieceBackAtRest) {
  rig->SetBoard({});
  rig->SetTray({I(CT::T2_2)});
  BlockContainer* piece = rig->Piece(0);
  const engine::Vec2 at = rig->DragTo(0, 4, 2);
  ASSERT_TRUE(piece->isMatched);
  rig->e.ApplicationPause(true);
  EXPECT_TRUE(rig->player->CanMoveContainer());
  // No frame runs between the pause and this check, so the piece must be back at once, without the
  // usual slide.
  EXPECT_TRUE(AtRest(piece));
  EXPECT_FALSE(rig->board->allBoardCellList[4][2]->isFilled);
  rig->e.ApplicationPause(false);
  // The finger lifts over cells that would have fitted; the piece is no longer held, so nothing
  // may land.
  rig->Release(at);
  rig->e.StepSeconds(0.3);
  EXPECT_EQ(rig->Rows()[4], "........");
  EXPECT_TRUE(AtRest(piece));
}

}  // namespace
}  // namespace tess
