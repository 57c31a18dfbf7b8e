/*
 * Switches the game screen's dimming masks, button glows and pointers between a few fixed looks,
 * and runs the fade that darkens and brightens the board. The guide calls go through Show, which
 * sets its masks and pointers from one Looks value, so nothing of the previous look stays on.
 * isGuiding rises with a guide call and falls in ResetState. The fade is a routine of its own that
 * a change of look does not stop.
 */
#include "core/game/MaskManager.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tess {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A pointer shown again starts its loop from the beginning.
void Restart(engine::SceneObject* pointer) {
  if (!pointer) return;
  pointer->SetActive(false);
  pointer->SetActive(true);
}
}  // namespace

void MaskManager::Show(const Looks& l) {
  SetShown(mTopMask, l.top);
  SetShown(mBottomMask, l.bottom);
  SetShown(mCentermask, l.centre);
  SetShown(mMaskPlayer, l.player);
  SetShown(mRotationMask, l.rotation);
  SetShown(mRowPropMask, l.rowProp);
  SetShown(mBombPropMask, l.bombProp);
  SetShown(mRowPropGuide, l.rowGuide);
  SetShown(mBombPropGuide, l.bombGuide);
}

void MaskManager::ResetState() {
  Show({});
  ShowTip("");
  // A board fade under way ends by itself (this may be called from its own finish action).
  if (mBoardMask) SetShown(mBoardMask->GetSceneObject(), false);
  isGuiding = false;
}

void MaskManager::GuidePutBlock() {
  Show({.top = true, .centre = true, .bombGuide = true});
  isGuiding = true;
}

void MaskManager::GuideRowProp() {
  // The pointer is left out of this look because Restart switches it on itself; Show has by then
  // hidden the bomb's pointer.
  Show({.top = true, .bottom = true, .centre = true, .player = true, .rowProp = true});
  Restart(mRowPropGuide);
  isGuiding = true;
}

void MaskManager::GuideBombProp() {
  Show({.top = true, .bottom = true, .centre = true, .player = true, .bombProp = true});
  Restart(mBombPropGuide);
  isGuiding = true;
}

void MaskManager::ShowTip(const std::string& words) {
  if (!mTip) return;
  mTip->text = words;
  SetShown(mTip->GetSceneObject(), !words.empty());
}

void MaskManager::AdaptItself(float efficient) {
  // Sets the scale outright rather than multiplying it, so repeated calls do not add up.
  if (mMaskPlayer) mMaskPlayer->SetLocalScale({efficient, efficient, efficient});
}

void MaskManager::AnimationBoardmask(engine::Callback<> finishcallback) {
  // Ends an earlier fade first, since two routines writing the same alpha would make the board
  // flicker.
  StopRoutine(boardMaskRoutine_);
  boardMaskRoutine_ = StartRoutine(FadeBoardMask(std::move(finishcallback)));
}

engine::Routine MaskManager::FadeBoardMask(engine::Callback<> finishcallback) {
  engine::Image* mask = mBoardMask;
  if (mask) {
    mask->color = {0, 0, 0, 0};
    mask->GetSceneObject()->SetActive(true);
  }
  const engine::Clock& clock = GetEngine().GetClock();
  // Stepped on the frame clock, so the darkest moment comes exactly two seconds after the start.
  const double start = clock.Time();
  while (true) {
    co_await engine::NextFrame();
    // Capped at 1 so a late frame still lands exactly on BOARDMASKALPHA. Halfway, at one second, t
    // is 0.5, the ease gives about 0.29 and the alpha is about 0.17.
    const float t = std::min(1.f, static_cast<float>((clock.Time() - start) / DARKENSECONDS));
    if (mask) mask->color.a = BOARDMASKALPHA * engine::EaseValue(engine::Ease::InSine, t);
    if (t >= 1) break;
  }
  // Runs on timing alone, even with no mask wired, so a caller waiting for it still moves on.
  if (finishcallback) finishcallback();
  const double back = clock.Time();
  while (true) {
    co_await engine::NextFrame();
    const float t = std::min(1.f, static_cast<float>((clock.Time() - back) / BRIGHTENSECONDS));
    if (mask) mask->color.a = BOARDMASKALPHA * (1 - engine::EaseValue(engine::Ease::OutSine, t));
    if (t >= 1) break;
  }
  if (mask) mask->GetSceneObject()->SetActive(false);
}

}  // namespace tess
