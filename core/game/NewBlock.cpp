/*
 * Keeps one square of a tray piece: its place in the matrix, its face and the free board cell
 * beneath it. Init brings the square to rest with its collider off, its size tight and no match,
 * while the picture comes separately from SetSprite. CheckMatch looks up the board cell under the
 * square and leaves the answer in isFilled and mMatchBoardCell, which change together.
 */
#include "core/game/NewBlock.h"

#include <string>

#include "core/config/LayerManager.h"
#include "core/game/BlockSprites.h"
#include "core/game/BoardCell.h"
#include "core/game/GameTemplates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace tess {

NewBlock* NewBlock::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = InstantiateGameTemplateAtRest("NewBlock", parent);
  // Null when the template gives no object, so the caller has to check.
  return object ? object->GetComponent<NewBlock>() : nullptr;
}

void NewBlock::Init(int row, int column, float xcoodinate, float ycoodinate, int typeindex) {
  mHasStar = false;
  isFilled = false;
  mMatchBoardCell = nullptr;
  mTypeIndex = typeindex;
  GetSceneObject()->SetAnchoredPosition({xcoodinate, ycoodinate});
  // Shares the path of a later re-deal, so the object's name keeps up with its place: row 1,
  // column 2 gives "Block-1-2".
  ReDeal(row, column);
  // Wipes out any alpha left by SetAlpha.
  if (mFaceImage) mFaceImage->color = engine::Color::White();
  CloseCollider();
  SetTight();
}

void NewBlock::SetSprite(std::string_view spriteName) {
  mInitSprict = FindBlockSprite(GetEngine(), spriteName);
  if (mFaceImage) {
    mFaceImage->color = engine::Color::White();
    mFaceImage->sprite = mInitSprict;
  }
}

void NewBlock::SetAlpha(float alpha) {
  if (alpha < 0 || alpha > 1 || !mFaceImage) return;
  mFaceImage->color.a = alpha;
}

void NewBlock::SetTight() { GetSceneObject()->SetSizeDelta({TIGHTSIZE, TIGHTSIZE}); }
void NewBlock::SetLoose() { GetSceneObject()->SetSizeDelta({LOOSESIZE, LOOSESIZE}); }

void NewBlock::OpenCollider() {
  if (mCircleCollider) mCircleCollider->SetEnabled(true);
}

void NewBlock::CloseCollider() {
  if (mCircleCollider) mCircleCollider->SetEnabled(false);
}

void NewBlock::ReDeal(int row, int column) {
  mRow = row;
  mColumn = column;
  GetSceneObject()->SetName("Block-" + std::to_string(row) + "-" + std::to_string(column));
}

void NewBlock::CheckMatch() {
  // Only this one point is tested, so a square whose edge overlaps a cell does not match it until
  // the point itself is inside.
  const engine::Vec3 at = GetSceneObject()->Position();
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(GetEngine(), {at.x, at.y}, LayerManager::BoardMask);
  if (!hit) {
    isFilled = false;
    mMatchBoardCell = nullptr;
    return;
  }
  BoardCell* cell = hit->GetComponent<BoardCell>();
  if (!cell) return;  // a frame or marker on the board layer: keep what the last cell said
  if (!cell->mHasBlock && !cell->isTutorialFilled) {
    isFilled = true;
    mMatchBoardCell = cell;
  } else {
    isFilled = false;
    mMatchBoardCell = nullptr;
  }
}

}  // namespace tess
