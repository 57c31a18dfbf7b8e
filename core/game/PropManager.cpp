#include "core/game/PropManager.h"

#include <algorithm>
#include <string>

#include "data/player/DataQuest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace tess {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void PropManager::Init(int enery, int max, Define::PropType type) {
  MMAX = max;
  mEneryCount = std::clamp(enery, 0, max);  // a stored stock outside the limits counts as its bound
  mType = type;
  UpdateState();
}

void PropManager::UpdateState() {
  if (mAvailableCount) mAvailableCount->text = std::to_string(mEneryCount) + "/" + std::to_string(MMAX);
  TipNoPlacement(false);
  SetShown(mOpenObject, mEneryCount > 0);
  SetShown(mMask, mEneryCount <= 0);
  CloseVideoButton();
}

void PropManager::AddEnery() {
  ++mEneryCount;
  if (DataQuest* quests = DataQuest::Instance()) {
    if (mType == Define::PropType::PropBomb) quests->AddBomb(1);
    else quests->AddRocket(1);
  }
  mEneryCount = std::min(mEneryCount, MMAX);
}

void PropManager::UseProp() {
  mEneryCount = std::max(mEneryCount - 1, 0);
  if (DataQuest* quests = DataQuest::Instance()) {
    if (mType == Define::PropType::PropBomb) quests->UseBomb();
    else quests->UseRocket();
  }
  UpdateState();
}

void PropManager::AnimationGainProp(bool isRowProp, engine::Vec3 originalPosition,
                                    engine::Callback<> tutrialCallback) {
  (void)isRowProp;
  (void)originalPosition;
  AddEnery();
  // The flying gain effect is not in the game yet: the gain arrives at the button at once.
  Arrive(tutrialCallback);
}

void PropManager::TipNoPlacement(bool tip) { SetShown(mTipParticle, tip); }

void PropManager::IntelligentOpenVideoButton() {
  if (mEneryCount > 0) return;
  SetShown(mVideoObject, true);
  SetShown(mOpenObject, false);
}

void PropManager::CloseVideoButton() { SetShown(mVideoObject, false); }

void PropManager::ResetState() {
  isMatched = false;
  endDragPosition = RESTPOSITION;
}

void PropManager::Arrive(const engine::Callback<>& tutrialCallback) {
  if (mEneryParticle1) mEneryParticle1->Play();
  if (mEneryParticle2) mEneryParticle2->Play();
  UpdateState();
  if (tutrialCallback) tutrialCallback();
}

}  // namespace tess
