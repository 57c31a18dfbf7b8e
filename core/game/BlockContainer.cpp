/*
 * Builds a dealt piece and holds the small switches its drag uses. Create makes the object, Init
 * sets it to rest scale and slides it in, and GenerateBlock fills it with a square and a shadow
 * per occupied cell of its shape. The drag steps then read and turn the lists, matrix and
 * firstBlock set up here. The piece finds its tray and game through its parents, and either can be
 * absent.
 */
#include "core/game/BlockContainer.h"

#include "core/config/ConfigConst.h"
#include "core/game/GameTemplates.h"
#include "core/model/GameRules.h"
#include "core/game/NewBlock.h"
#include "core/game/NewShadow.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"

namespace tess {

// Returns null when the parent, the template or its component is missing. cb is kept as
// mDeadCallback and runs once the piece has settled.
BlockContainer* BlockContainer::Create(engine::SceneObject* parent, int type, bool hasStar,
                                       engine::Callback<BlockContainer*> cb) {
  if (!parent) return nullptr;
  engine::SceneObject* object = InstantiateGameTemplate(parent->GetEngine(), "BlockContainer", parent);
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  auto* piece = object->GetComponent<BlockContainer>();
  if (!piece) return nullptr;
  piece->Init();
  piece->GenerateBlock(type, hasStar, std::move(cb));
  return piece;
}

void BlockContainer::Init() {
  originalScale = {RESTSCALE, RESTSCALE, RESTSCALE};
  engine::SceneObject* self = GetSceneObject();
  self->SetLocalScale(originalScale);
  // 400 * 0.4 gives a touch square of side 160 at rest.
  SetTouchSize(MAXWIDTH * RESTSCALE);
  self->SetAnchoredPosition({SLIDEX, 0});
  engine::TweenLocalMove(*self, {0, 0, 0}, SLIDESECONDS).SetEase(engine::Ease::OutQuad);
}

void BlockContainer::GenerateBlock(int _type, bool _hasStar, engine::Callback<BlockContainer*> cb) {
  blockList.clear();
  shadowList.clear();
  matchBoardCellList.clear();
  HideRotateButtonTemp();
  SetTouchArea(true);
  canRotate = false;
  mHasStar = false;
  mBlockCount = 0;
  mDeadCallback = std::move(cb);
  mRotationType = ROTATION::A0;
  // A stored shape outside the table must not index past it; the single square stands in.
  containerType = ConfigConst::IsShape(_type) ? _type : 0;
  mMatrix = ConfigConst::CONTAINER_SHAPES[containerType];
  const ShapeMatrix& stars = ConfigConst::CONTAINER_STAR[containerType];
  const std::string plain = ConfigConst::BlockSpriteName(containerType);
  const std::string starred = ConfigConst::StarSpriteName(containerType);
  EngineRandomSource random(GetEngine().GetRandom());
  // The draw has the last word: mHasStar turns true only when it says yes and the star table marks
  // a square that was made.
  const bool hasStar = GameRules::DrawStar(containerType, _hasStar, random);
  engine::SceneObject* parent = mBlockParent ? mBlockParent : GetSceneObject();
  for (int r = 0; r < mMatrix.Rows(); ++r)
    for (int c = 0; c < mMatrix.Cols(); ++c) {
      if (!mMatrix.At(r, c)) continue;
      NewBlock* block = NewBlock::Create(parent);
      NewShadow* shadow = NewShadow::Create(parent);
      // A cell counts only when both halves exist, which keeps both lists and mBlockCount in step.
      if (!block || !shadow) continue;
      const float x = SquareX(c, mMatrix.Cols());
      const float y = SquareY(r, mMatrix.Rows());
      block->Init(r, c, x, y, containerType);
      shadow->Init(r, c, x, y);
      // Each shadow moves ahead of the squares in sibling order, so it is drawn beneath them.
      shadow->GetSceneObject()->SetAsFirstSibling();
      if (hasStar && stars.At(r, c)) {
        block->SetStar();
        block->SetSprite(starred);
        mHasStar = true;
      } else {
        block->SetSprite(plain);
      }
      blockList.push_back(block);
      shadowList.push_back(shadow);
      ++mBlockCount;
    }
  // The first occupied cell in row order; fitting and snapping measure from it.
  firstBlock = blockList.empty() ? nullptr : blockList.front();
}

void BlockContainer::ShowRotateButton() {
  if (mRotateButton) mRotateButton->SetActive(true);
  canRotate = true;
}

// canRotate is left alone: a press can hide the button and still end as a turn.
void BlockContainer::HideRotateButtonTemp() {
  if (mRotateButton) mRotateButton->SetActive(false);
}

void BlockContainer::HideRotateButtonConfirm() {
  HideRotateButtonTemp();
  canRotate = false;
}

void BlockContainer::SetAblePlace() {
  isPlaceable = true;
  for (NewBlock* b : blockList) b->SetAlpha(1);
}

// PressBlocked does not read isPlaceable, so the flag and the dimming do not themselves stop a
// press.
void BlockContainer::SetUnablePlace() {
  isPlaceable = false;
  for (NewBlock* b : blockList) b->SetAlpha(0.5f);
}

// An odd count has its middle column at 0: three columns give -80, 0, 80. An even count straddles
// it by half a step: two give -40, 40.
float BlockContainer::SquareX(int column, int cols) {
  return cols % 2 ? (column - (cols - 1) / 2) * STEP : (column - cols / 2) * STEP + STEP / 2;
}

// Rows count downwards while y grows upwards, so the sign flips: two rows give 40, then -40.
float BlockContainer::SquareY(int row, int rows) {
  return rows % 2 ? ((rows - 1) / 2 - row) * STEP : (rows / 2 - row) * STEP - STEP / 2;
}

// Absolute angles, not steps. Clockwise is negative, and A180 ends on 90, the same heading as
// -270.
float BlockContainer::TurnTarget(ROTATION from) {
  switch (from) {
    case ROTATION::A0: return -90;
    case ROTATION::A90: return -180;
    case ROTATION::A180: return 90;
    case ROTATION::A270: return 0;
    default: return -90;
  }
}

ShapeMatrix BlockContainer::RotateMatrixCounterClockwise(const ShapeMatrix& oldMatrix) {
  return RotateMatrixClockwise(oldMatrix);
}

// --- internals

Player* BlockContainer::Tray() const { return GetSceneObject()->GetComponentInParent<Player>(); }

UIGame* BlockContainer::Game() const {
  Player* tray = Tray();
  return tray ? tray->mUIGame.Get() : nullptr;
}

void BlockContainer::SetTouchSize(float side) {
  if (mBoxCollider) mBoxCollider->size = {side, side};
}

void BlockContainer::SetTouchArea(bool on) {
  if (mBoxCollider) mBoxCollider->SetEnabled(on);
}

void BlockContainer::ShowShadows(bool show) {
  for (NewShadow* s : shadowList) show ? s->ShowShadow() : s->HideShadow();
}

void BlockContainer::SetSquaresLoose(bool loose) {
  for (NewBlock* b : blockList) loose ? b->SetLoose() : b->SetTight();
}

void BlockContainer::SetSquareColliders(bool on) {
  for (NewBlock* b : blockList) on ? b->OpenCollider() : b->CloseCollider();
}

}  // namespace tess
