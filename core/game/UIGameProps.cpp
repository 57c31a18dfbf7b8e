// The game screen's side of the props: the prop and video buttons, gained props and the video
// offer when the tray is nearly stuck.
#include "core/control/UIControl.h"
#include "core/game/Board.h"
#include "core/game/GameReports.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataUser.h"
#include "sdk/ads/AdSdk.h"

namespace tess {

void UIGame::UsePropRow() {
  if (PropInputBlocked() || isTutorial) return;
  AimProp(Define::PropType::PropRow);
}

void UIGame::UsePropBomb() {
  if (PropInputBlocked() || isTutorial) return;
  AimProp(Define::PropType::PropBomb);
}

void UIGame::WatchVideoPropRow() {
  if (PropInputBlocked()) return;
  UIControl* control = UIControl::gUIControl.Get();
  if (!control) return;
  engine::Ref<UIGame> self(this);
  control->ShowVideoToPay([self] {
    if (!self || !self->mPropRow) return;
    self->mPropRow->AddEnery();
    self->AimProp(Define::PropType::PropRow);
    self->mPropRow->CloseVideoButton();
    reports::OnEvent("ADStatistics_GetRocket", "True");
  });
}

void UIGame::WatchVideoPropBomb() {
  if (PropInputBlocked()) return;
  UIControl* control = UIControl::gUIControl.Get();
  if (!control) return;
  engine::Ref<UIGame> self(this);
  control->ShowVideoToPay([self] {
    if (!self || !self->mPropBomb) return;
    self->mPropBomb->AddEnery();
    self->AimProp(Define::PropType::PropBomb);
    self->mPropBomb->CloseVideoButton();
    reports::OnEvent("ADStatistics_GetBomb", "True");
  });
}

void UIGame::AnimationGainPropRow(engine::Vec3 originalPosition) {
  Note("AnimationGainPropRow", 0, originalPosition);
  if (!mPropRow) return;
  if (!isTutorial)
    if (DataUser* user = DataUser::Instance()) user->SaveRow(mPropRow->mEneryCount);
  engine::Ref<UIGame> self(this);
  mPropRow->AnimationGainProp(true, originalPosition, [self] {
    if (self && self->mGuideCallback) self->mGuideCallback();
  });
}

void UIGame::AnimationGainPropBomb(engine::Vec3 originalPosition) {
  Note("AnimationGainPropBomb", 0, originalPosition);
  if (!mPropBomb) return;
  if (!isTutorial)
    if (DataUser* user = DataUser::Instance()) user->SaveBomb(mPropBomb->mEneryCount);
  engine::Ref<UIGame> self(this);
  mPropBomb->AnimationGainProp(false, originalPosition, [self] {
    if (self && self->mGuideCallback) self->mGuideCallback();
  });
}

void UIGame::ShowIntelligentVideoButton() {
  Note("ShowIntelligentVideoButton");
  if (!mPropRow || !mPropBomb) return;
  if (mPropRow->mEneryCount != 0 || mPropBomb->mEneryCount != 0 || !KV::AdSdk::IsVideoReady()) return;
  mPropRow->IntelligentOpenVideoButton();
  mPropBomb->IntelligentOpenVideoButton();
}

void UIGame::CloseVideoButton() {
  Note("CloseVideoButton");
  if (mPropRow) mPropRow->CloseVideoButton();
  if (mPropBomb) mPropBomb->CloseVideoButton();
}

void UIGame::CanclePropButton() {
  mCurrentPropType = Define::PropType::PropNone;
  if (mPropRow) mPropRow->ResetState();
  if (mPropBomb) mPropBomb->ResetState();
}

void UIGame::AnimationPropRocket(engine::Vec3 originalPosition, engine::Callback<> begincallback) {
  (void)originalPosition;
  // The rocket's flight is not in the game yet: the row starts emptying at once.
  if (begincallback) begincallback();
}

void UIGame::AnimationPropBomb(BoardCell* cell, engine::Callback<> finishcallback) {
  (void)cell;
  // The bomb's blast is not in the game yet: its cells empty at once.
  if (finishcallback) finishcallback();
}

bool UIGame::PropInputBlocked() const {
  if (mCurrentPropType != Define::PropType::PropNone || mGameOver || isRotateEnable) return true;
  if (mPlayer && !mPlayer->CanMoveContainer()) return true;
  return !mBoard || mBoard->CheckClearAllBlock(false);
}

void UIGame::AimProp(Define::PropType type) {
  mCurrentPropType = type;
  PropManager* other = type == Define::PropType::PropRow ? mPropBomb : mPropRow;
  if (other) other->TipNoPlacement(false);
}

}  // namespace tess
