// The game screen's side of the props: the prop and video buttons, gained props and the video
// offer when the tray is nearly stuck.
#include <algorithm>

#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/GameReports.h"
#include "core/game/MaskManager.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataUser.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdSdk.h"
#include "ui/effects/UIEFBomb.h"
#include "ui/effects/UIEFRocket.h"

namespace tess {

void UIGame::UsePropRow() {
  if (PropInputBlocked() || isTutorial) return;
  AimProp(Define::PropType::PropRow);
}

void UIGame::UsePropBomb() {
  if (PropInputBlocked() || isTutorial) return;
  AimProp(Define::PropType::PropBomb);
}

void UIGame::WatchVideoPropRow() { WatchVideoForProp(Define::PropType::PropRow, "ADStatistics_GetRocket"); }

void UIGame::WatchVideoPropBomb() { WatchVideoForProp(Define::PropType::PropBomb, "ADStatistics_GetBomb"); }

void UIGame::AnimationGainPropRow(engine::Vec3 originalPosition) { GainProp(Define::PropType::PropRow, originalPosition); }

void UIGame::AnimationGainPropBomb(engine::Vec3 originalPosition) {
  GainProp(Define::PropType::PropBomb, originalPosition);
}

void UIGame::ShowIntelligentVideoButton() {
  if (!mPropRow || !mPropBomb) return;
  if (mPropRow->mEneryCount != 0 || mPropBomb->mEneryCount != 0 || !KV::AdSdk::IsVideoReady()) return;
  mPropRow->IntelligentOpenVideoButton();
  mPropBomb->IntelligentOpenVideoButton();
}

void UIGame::CloseVideoButton() {
  if (mPropRow) mPropRow->CloseVideoButton();
  if (mPropBomb) mPropBomb->CloseVideoButton();
}

void UIGame::CanclePropButton() {
  mCurrentPropType = Define::PropType::PropNone;
  if (mMaskManager) mMaskManager->ResetState();
  if (mPropRow) mPropRow->ResetState();
  if (mPropBomb) mPropBomb->ResetState();
}

void UIGame::AnimationPropRocket(engine::Vec3 originalPosition, engine::Callback<> begincallback) {
  if (mMaskManager) mMaskManager->ResetState();
  UIEFRocket* rocket = mBoard ? UIEFRocket::Create(EffectParent()) : nullptr;
  if (!rocket) {
    if (begincallback) begincallback();  // nothing to show: the row still empties
    return;
  }
  const float middle = (mBoard->GetPosition(0, 3).x + mBoard->GetPosition(0, 4).x) / 2;
  rocket->GetSceneObject()->SetPosition({middle, originalPosition.y, originalPosition.z});
  rocket->Fly(mBoard->GetPosition(0, Board::ROWCOLUMN - 1).x, std::move(begincallback));
}

void UIGame::AnimationPropBomb(BoardCell* cell, engine::Callback<> finishcallback) {
  if (mMaskManager) mMaskManager->ResetState();
  UIEFBomb* bomb = mBoard && cell ? UIEFBomb::Creat(EffectParent()) : nullptr;
  if (!bomb) {
    if (finishcallback) finishcallback();  // nothing to show: the cells still empty
    return;
  }
  auto inner = [](int v) { return std::clamp(v, 1, Board::ROWCOLUMN - 2); };
  bomb->GetSceneObject()->SetPosition(mBoard->GetPosition(inner(cell->mRow), inner(cell->mColumn)));
  bomb->Bomb(std::move(finishcallback));
}

engine::SceneObject* UIGame::EffectParent() const { return mConsistParent ? mConsistParent : GetSceneObject(); }

void UIGame::ClearEffects() {
  engine::SceneObject* parent = EffectParent();
  if (parent == GetSceneObject()) return;
  // An effect of the last game must not land in this one: destroying it ends its timeline
  // without its actions.
  for (const auto& child : parent->Children()) parent->GetScene().Destroy(child.get());
}

bool UIGame::PropInputBlocked() const {
  if (mCurrentPropType != Define::PropType::PropNone || mGameOver || isRotateEnable) return true;
  if (mPlayer && !mPlayer->CanMoveContainer()) return true;
  return !mBoard || mBoard->CheckClearAllBlock(false);
}

PropManager* UIGame::PropOf(Define::PropType type) const {
  return type == Define::PropType::PropRow ? mPropRow : mPropBomb;
}

// A paid video charges the prop by one and aims it at once.
void UIGame::WatchVideoForProp(Define::PropType type, const char* paidEvent) {
  if (PropInputBlocked()) return;
  if (!mDialogActions.showVideoToPay) return;
  engine::Ref<UIGame> self(this);
  mDialogActions.showVideoToPay([self, type, paidEvent] {
    PropManager* prop = self ? self->PropOf(type) : nullptr;
    if (!prop) return;
    prop->AddEnery();
    self->AimProp(type);
    prop->CloseVideoButton();
    reports::OnEvent(paidEvent, "True");
  });
}

// A prop won on the board: outside the tutorial its new count is stored; it flies to its button,
// then a waiting tutorial step runs.
void UIGame::GainProp(Define::PropType type, engine::Vec3 originalPosition) {
  const bool row = type == Define::PropType::PropRow;
  PropManager* prop = PropOf(type);
  if (!prop) return;
  if (!isTutorial) {
    if (DataUser* user = DataUser::Instance()) {
      if (row)
        user->SaveRow(prop->mEneryCount);
      else
        user->SaveBomb(prop->mEneryCount);
    }
  }
  engine::Ref<UIGame> self(this);
  prop->AnimationGainProp(row, originalPosition, [self] {
    if (self && self->mGuideCallback) self->mGuideCallback();
  });
}

void UIGame::AimProp(Define::PropType type) {
  // Everything but the board dims, and a pointer shows how to aim.
  if (mMaskManager) type == Define::PropType::PropRow ? mMaskManager->GuideRowProp() : mMaskManager->GuideBombProp();
  mCurrentPropType = type;
  PropManager* other = type == Define::PropType::PropRow ? mPropBomb : mPropRow;
  if (other) other->TipNoPlacement(false);
}

}  // namespace tess
