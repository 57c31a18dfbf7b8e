// The game screen's star energy: collected stars fill it, six of them pay one rotation charge,
// and a paid rotation lets the tray turn pieces until the next placement.
#include <algorithm>
#include <string>

#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "core/model/GameRules.h"
#include "data/player/DataQuest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/GainedStar.h"

namespace tess {

namespace {
void Play(engine::ParticleSystem* particles) {
  if (particles) particles->Play();
}

std::string ChargesText(int charges) { return std::to_string(charges) + "/" + std::to_string(ConfigConst::ROTATIONUPPER); }
}  // namespace

// The energy is the record's at once, so the move's save and its search for a turned fit count
// it; the rotate control shows it when the star lands.
void UIGame::AnimationGainStar(engine::Vec3 originalPosition, bool isright, bool istop) {
  AddEneryCount();
  engine::Ref<UIGame> self(this);
  auto land = [self] {
    if (!self) return;
    Play(self->mEneryStar1);
    Play(self->mEneryStar2);
    self->UpdateStarRotateState();
  };
  GainedStar* star = GainedStar::Create(EffectParent());
  if (!star) {
    if (Speaker* speaker = Speaker::Instance()) speaker->PlayGetStar();
    land();
    return;
  }
  star->GetSceneObject()->SetPosition(originalPosition);
  star->AnimateGainReward(mRotateTransform, isright, istop, land);
}

void UIGame::AddEneryCount() {
  if (DataQuest* quests = DataQuest::Instance()) ShowQuestUnlocked(quests->AddStar(1));
  mEneryCount = GameRules::AddEnergy(mEneryCount, 1);
}

void UIGame::UpdateStarRotateState() {
  if (mRotateImage) mRotateImage->SetFillAmount(static_cast<float>(mEneryCount % MERGENUM) / MERGENUM);
  if (mCanRotateCount) mCanRotateCount->text = ChargesText(RotationCharges());
  if (mRotateButton) mRotateButton->SetActive(mEneryCount >= MERGENUM && !isRotateEnable);
}

void UIGame::Rotate() {
  if (mCurrentPropType != Define::PropType::PropNone || mGameOver || isRotateEnable) return;
  if (mPlayer && !mPlayer->CanMoveContainer()) return;
  // The rotation is part of the move that places a piece: its tally and the energy it costs
  // reach the store with that move's save.
  OpenMove();
  if (DataQuest* quests = DataQuest::Instance()) ShowQuestUnlocked(quests->AddRotate(1));
  if (Speaker* speaker = Speaker::Instance()) speaker->PlayRotate();
  mEneryCount = std::max(mEneryCount - MERGENUM, 0);
  // Only the count changes now; the ring keeps its fill until the next energy update.
  if (mCanRotateCount) mCanRotateCount->text = ChargesText(RotationCharges());
  if (mPlayer) mPlayer->ShowRotateButton();
  if (mRotateButton) mRotateButton->SetActive(false);
  isRotateEnable = true;
  Play(mEneryUsing);
  Play(mEneryStar1);
  Play(mEneryStar2);
}

void UIGame::HideRotateTemp() {
  if (mPlayer) mPlayer->HideRotateButtonTemp();
}

void UIGame::HideRotateConfirm() {
  if (mRotateButton && mEneryCount >= MERGENUM) mRotateButton->SetActive(true);
  if (mPlayer) mPlayer->HideRotateButtonConfirm();
  isRotateEnable = false;
}

void UIGame::ShowRotate() {
  if (isRotateEnable && mPlayer) mPlayer->ShowRotateButton();
}

void UIGame::UpdateRotateState(BlockContainer* container) {
  if (mBoard) mBoard->CheckCanPlaceAfterRotate(container);
}

}  // namespace tess
