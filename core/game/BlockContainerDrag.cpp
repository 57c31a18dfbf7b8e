// The tray piece's input: press, the per-frame step, fit and preview, settling, going back and
// the turn. The frame table is in BlockContainer.h.
#include <cmath>

#include "audio/speaker/Speaker.h"
#include "core/config/Define.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/NewBlock.h"
#include "core/game/NewShadow.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace tess {

namespace {

// The first finger as the tray reads it: the mouse button or the first touch.
struct Pointer {
  bool pressStarted = false;
  bool held = false;
  bool released = false;
  engine::Vec2 position{};
};

// Merges mouse button 0 and the first touch. With no finger down the phase is Canceled, which
// matches none of the tests, so the mouse alone decides.
Pointer ReadPointer(const engine::Input& in) {
  Pointer p;
  const bool touch = in.TouchCount() > 0;
  const engine::TouchPhase phase = touch ? in.GetTouch(0).phase : engine::TouchPhase::Canceled;
  p.pressStarted = in.GetMouseButtonDown(0) || (touch && phase == engine::TouchPhase::Began);
  p.held = in.GetMouseButton(0) || (touch && phase == engine::TouchPhase::Moved);
  p.released = in.GetMouseButtonUp(0) || (touch && phase == engine::TouchPhase::Ended);
  p.position = touch ? in.GetTouch(0).position : in.MousePosition();
  return p;
}

}  // namespace

void BlockContainer::Update() {
  const Pointer p = ReadPointer(GetEngine().GetInput());
  if (!p.pressStarted || !mBoxCollider || !mBoxCollider->IsActiveAndEnabled()) return;
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const engine::Vec3 world = camera->ScreenToWorldPoint({p.position.x, p.position.y, 0});
  if (mBoxCollider->OverlapPoint({world.x, world.y})) OnPress();
}

// Marks the piece as held; the change of look waits for LateUpdate, which sees the same frame's
// pressStarted and calls UpdateClickState.
void BlockContainer::OnPress() {
  if (PressBlocked()) return;
  if (Player* tray = Tray()) tray->SetCurrenBlockContainer(this);
  isMatched = false;
  canMove = true;
  // While this is true and canRotate is on, the gesture still counts as a tap.
  IsRotating = true;
  // The slide-in must not pull a piece the finger already holds.
  GetEngine().Get<engine::Tweens>().Kill(GetSceneObject());
  if (engine::SceneObject* slot = GetSceneObject()->Parent()) slot->SetAsLastSibling();
  if (Speaker* speaker = Speaker::Instance()) speaker->PlayClickBlock();
}

void BlockContainer::LateUpdate() {
  const Pointer p = ReadPointer(GetEngine().GetInput());
  if (ScreenHalted() || !canMove) {
    // Only the held piece can have anything to undo; the other pieces rest as they are.
    if (p.released) {
      Player* tray = Tray();
      if (tray && tray->mCurrentBlockContainer == this) tray->PauseGame();
    }
    isClickToPoint = false;
    // Clearing canMove ends the drag for good: if the game resumes with the finger still down, the
    // piece waits for a new press.
    canMove = false;
    return;
  }
  if (p.pressStarted) {
    isClickToPoint = true;
    beginDragPosition = p.position;
    UpdateClickState(canRotate);
  }
  if (p.held && isClickToPoint) {
    endDragPosition = p.position;
    // The limit is tested per axis: a move of (79, 79) is still a tap, (80, 0) is a drag. Once
    // IsRotating is false, moving back to the start does not make it a tap again.
    if (canRotate && IsRotating) {
      const engine::Vec2 moved = endDragPosition - beginDragPosition;
      if (std::fabs(moved.x) >= TAPDISTANCE || std::fabs(moved.y) >= TAPDISTANCE) {
        IsRotating = false;
        UpdateClickState(false);
      }
    }
    if (!canRotate || !IsRotating) ClickScaleAndMove(endDragPosition);
  }
  if (p.released) Release();
}

// A tap is tested before a fit, and anything else slides back. rest runs when a tween ends, when
// the piece may be gone, so it checks a Ref.
void BlockContainer::Release() {
  if (Player* tray = Tray()) tray->SetCurrenBlockContainer(nullptr);
  engine::Ref<BlockContainer> self(this);
  auto rest = [self] {
    if (self) self->RecoverClickState();
  };
  if (canRotate && IsRotating) Rotate(rest);
  else if (isMatched) Dead();
  else GoBackOriginalPosition(rest);
  // Also reached after Dead, so the piece must outlive the Destroy call there until Release
  // returns.
  isClickToPoint = false;
  canMove = false;
}

// True means the gesture may still be a tap, so only the rotate markers are asked to hide. False
// enters drag mode.
void BlockContainer::UpdateClickState(bool canrotate) {
  if (canrotate) {
    if (UIGame* game = Game()) game->HideRotateTemp();
  } else {
    ShowShadows(true);
    engine::TweenScale(*GetSceneObject(), 1.f, DRAGSCALESECONDS);
    SetTouchSize(MAXWIDTH);
    SetSquareColliders(true);
    SetSquaresLoose(true);
  }
  // Stays off until RecoverClickState, which also keeps presses out during the slide back and the
  // turn.
  SetTouchArea(false);
}

void BlockContainer::ClickScaleAndMove(engine::Vec2 clickposition) {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const engine::Vec3 world = camera->ScreenToWorldPoint({clickposition.x, clickposition.y, 0});
  // Placed from the finger each time, not moved by a difference, so an earlier snap to the cells
  // adds no error. A finger at world y 1 puts the piece at 3.1.
  GetSceneObject()->SetPosition({world.x, world.y + LIFT, DRAGZ});
  CheckMatchByFirstBlock();
}

void BlockContainer::CheckMatchByFirstBlock() {
  if (!firstBlock) return;
  UIGame* game = Game();
  Board* board = game ? game->mBoard : nullptr;
  firstBlock->CheckMatch();
  if (board && firstBlock->isFilled &&
      board->CheckPlacingMoving(firstBlock->mMatchBoardCell.Get(), firstBlock, this)) {
    // The old cells are hidden before the new list replaces them; otherwise they would keep their
    // shadow.
    ClearPreview();
    matchBoardCellList = board->tempMatchCells;
    // Cell i takes its look from square i, so both lists must share one order.
    for (size_t i = 0; i < matchBoardCellList.size() && i < blockList.size(); ++i)
      matchBoardCellList[i]->ShowShadow(*blockList[i]);
    game->CheckRemoveTemp(containerType);
    isMatched = true;
    SitOnLandingCells();
    return;
  }
  // Undone only on the step from fit to no fit, not on every frame without one.
  if (isMatched) {
    ClearPreview();
    if (game) game->RecoverRemoveTemp();
  }
  isMatched = false;
}

// Over a place where it fits, the held piece is drawn exactly on the squares it would settle on:
// a piece floating a few pixels off its own landing preview reads as two pieces. The finger
// still decides the place: the next move starts again from the finger's position.
void BlockContainer::SitOnLandingCells() {
  BoardCell* cell = firstBlock ? firstBlock->mMatchBoardCell.Get() : nullptr;
  if (!cell) return;
  const engine::Vec3 offset = cell->GetSceneObject()->Position() - firstBlock->GetSceneObject()->Position();
  engine::SceneObject& self = *GetSceneObject();
  const engine::Vec3 at = self.Position();
  self.SetPosition({at.x + offset.x, at.y + offset.y, at.z});
}

// BeginMove and EndMove must stay paired, so no path may return between them. The board takes the
// squares first, then the state is updated, then the callback runs while the piece still exists,
// and CheckPlaceHintOrOver comes after all three.
void BlockContainer::Dead() {
  if (Speaker* speaker = Speaker::Instance()) speaker->PlayPutOnBoard();
  UIGame* game = Game();
  // Everything the drop changes, down to the end-of-move save, is one transaction.
  if (game) game->BeginMove();
  const std::vector<BoardCell*> cells = std::move(matchBoardCellList);
  matchBoardCellList.clear();
  isMatched = false;
  if (game && game->mBoard) {
    game->mBoard->PlacePiece(*this, cells, GetSceneObject()->Position());
    // The recoloured cells were the ones just cleared; recovering them later would hand a stale
    // colour to whatever square settles there next.
    game->mBoard->tempChangeCells.clear();
  } else {
    for (BoardCell* cell : cells) cell->ShowBlock();
  }
  if (game) game->UpdateState(mBlockCount, true);
  if (mDeadCallback) {
    // A copy, so the callback survives if it replaces mDeadCallback while running.
    engine::Callback<BlockContainer*> dead = mDeadCallback;
    dead(this);
  }
  if (game) {
    game->HideRotateConfirm();
    game->CheckPlaceHintOrOver(true);
    game->EndMove();
  }
  GetEngine().GetScene().Destroy(GetSceneObject());
}

void BlockContainer::PauseRecoverState() {
  if (isMatched) {
    ClearPreview();
    if (UIGame* game = Game()) game->RecoverRemoveTemp();
  }
  isMatched = false;
  // A drag-scale still running would grow the piece again after it is back at rest.
  GetEngine().Get<engine::Tweens>().Kill(GetSceneObject());
  RecoverClickState();
  SetSquaresLoose(false);
  ShowShadows(false);
}

void BlockContainer::GoBackOriginalPosition(engine::Callback<> finishCallback) {
  SetSquaresLoose(false);
  ShowShadows(false);
  engine::SceneObject& self = *GetSceneObject();
  engine::TweenLocalMove(self, {0, 0, 0}, BACKSECONDS);
  engine::TweenScale(self, originalScale, BACKSECONDS).OnComplete(std::move(finishCallback));
}

// Sets exact rest values, whatever a tween left behind, and opens the piece to presses again.
void BlockContainer::RecoverClickState() {
  if (UIGame* game = Game()) game->ShowRotate();
  engine::SceneObject* self = GetSceneObject();
  self->SetLocalScale(originalScale);
  self->SetLocalPosition({0, 0, 0});
  SetTouchSize(MAXWIDTH * originalScale.x);
  SetSquareColliders(false);
  SetTouchArea(true);
}

void BlockContainer::Rotate(engine::Callback<> finishCallback) {
  // Read before mRotationType advances: a piece at A0 turns to -90 and becomes A90. Type and
  // matrix change at once; the picture follows in the tween.
  const float target = TurnTarget(mRotationType);
  mRotationType = NextRotation(mRotationType);
  mMatrix = RotateMatrixCounterClockwise(mMatrix);
  if (Player* tray = Tray()) tray->NoteTurn(this);
  ReDealBlock();
  engine::Ref<BlockContainer> self(this);
  engine::TweenLocalRotate(*GetSceneObject(), target, TURNSECONDS)
      .OnComplete([self, finish = std::move(finishCallback)] {
        if (!self) return;
        self->RotateBlocks();
        if (UIGame* game = self->Game()) game->UpdateRotateState(self.Get());
        if (finish) finish();
      });
}

void BlockContainer::ReDealBlock() {
  // A quarter turn on a grid of 8: squares at (0, 0) and (0, 1) are handed (0, 7) and (1, 7), a
  // row turned into a column. The list order and firstBlock stay as they were.
  for (NewBlock* b : blockList) b->ReDeal(b->mColumn, 7 - b->mRow);
}

// The piece has turned a quarter clockwise, so each square and shadow turns 90 the other way to
// keep its face upright.
void BlockContainer::RotateBlocks() {
  for (NewBlock* b : blockList) b->GetSceneObject()->SetLocalRotation(b->GetSceneObject()->LocalRotation() + 90);
  for (NewShadow* s : shadowList) s->GetSceneObject()->SetLocalRotation(s->GetSceneObject()->LocalRotation() + 90);
}

// --- internals

engine::Camera* BlockContainer::MainCamera() {
  if (!camera_ || !camera_->IsActiveAndEnabled()) camera_ = engine::Camera::Main(GetEngine());
  return camera_.Get();
}

bool BlockContainer::PressBlocked() const {
  Player* tray = Tray();
  if (tray && !tray->CanMoveContainer()) return true;
  UIGame* game = Game();
  return game && (game->GetPauseState() || game->mGameOver || game->mCurrentPropType != Define::PropType::PropNone);
}

// A prop being aimed blocks a press but does not halt a drag already under way.
bool BlockContainer::ScreenHalted() const {
  UIGame* game = Game();
  return game && (game->GetPauseState() || game->mGameOver);
}

// Hides the cell shadows only; the callers that drop a fit also call RecoverRemoveTemp.
void BlockContainer::ClearPreview() {
  for (BoardCell* cell : matchBoardCellList) cell->HideShadow();
  matchBoardCellList.clear();
}

}  // namespace tess
