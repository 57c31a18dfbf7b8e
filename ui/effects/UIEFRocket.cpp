/*
 * Runs the rocket's growth and its sweep along the row on one sequence, then destroys the effect
 * object. Create hides the rocket by scaling it to zero and Fly brings it out, so Fly is called on
 * what Create returned. The caller's action runs with or without a rocket.
 */
#include "ui/effects/UIEFRocket.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/EffectTemplates.h"

namespace tess {

UIEFRocket* UIEFRocket::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = SpawnEffect(parent, "UIEFRocket");
  UIEFRocket* rocket = object ? object->GetComponent<UIEFRocket>() : nullptr;
  if (!rocket) return nullptr;
  if (rocket->mRocket) rocket->mRocket->SetLocalScale({0, 0, 0});
  if (rocket->mRange) rocket->mRange->SetActive(true);
  return rocket;
}

void UIEFRocket::Fly(float destinationX, engine::Callback<> beginCallback) {
  engine::SceneObject* self = GetSceneObject();
  engine::Sequence s = GetEngine().Get<engine::Tweens>().CreateSequence(self);
  if (mRocket) {
    engine::SceneObject* range = mRange;
    // Growth lasts from 0.1 to 0.6 s and the flight from 0.4 to 0.9 s, so the rocket is still
    // growing for its first 0.2 s of travel. The lit row goes dark when the growth ends, not when
    // the flight begins.
    s.Insert(GROWAT, engine::TweenScale(*mRocket, 1, GROWSECONDS).SetEase(engine::Ease::OutBack).OnComplete([range] {
      if (range) range->SetActive(false);
    }));
    s.Insert(FLYAT, engine::TweenMoveX(*mRocket, destinationX, FLYSECONDS)
                        .SetEase(engine::Ease::Linear)
                        .OnStart([beginCallback] {
                          if (beginCallback) beginCallback();
                        }));
  } else {
    // A template without a rocket still clears its row on time.
    s.InsertCallback(FLYAT, [beginCallback] {
      if (beginCallback) beginCallback();
    });
    s.AppendInterval(FLYSECONDS);
  }
  s.AppendCallback([self] { self->GetScene().Destroy(self); });
}

}  // namespace tess
