/*
 * Plays a bomb's drop and blast on one sequence, then destroys the effect object. Creat puts the
 * parts in their starting state and Bomb builds the timeline, so Creat comes first. The timeline
 * copies the part pointers, and a template may lack any of the parts without the blast or the
 * caller's action being lost.
 */
#include "ui/effects/UIEFBomb.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/EffectTemplates.h"

namespace tess {

UIEFBomb* UIEFBomb::Creat(engine::SceneObject* parent) {
  engine::SceneObject* object = SpawnEffect(parent, "UIEFBomb");
  UIEFBomb* bomb = object ? object->GetComponent<UIEFBomb>() : nullptr;
  if (!bomb) return nullptr;
  if (bomb->mBomb) bomb->mBomb->SetLocalScale({2, 2, 2});
  if (bomb->mRange) bomb->mRange->SetActive(true);
  return bomb;
}

void UIEFBomb::Bomb(engine::Callback<> finishCallback) {
  engine::SceneObject* self = GetSceneObject();
  engine::Sequence s = GetEngine().Get<engine::Tweens>().CreateSequence(self);
  engine::SceneObject* bomb = mBomb;
  engine::SceneObject* range = mRange;
  if (bomb) {
    s.Insert(0, engine::TweenScale(*bomb, 1, BLASTAT).OnComplete([range] {
      if (range) range->SetActive(false);
    }));
    // Two half turns of 0.4 s each, first to -180 and then to -360 degrees, fill the same 0.8 s as
    // the shrinking.
    s.Insert(0, engine::TweenLocalRotate(*bomb, -180, BLASTAT / 2, engine::RotateMode::Beyond360));
    s.Insert(BLASTAT / 2, engine::TweenLocalRotate(*bomb, -360, BLASTAT / 2, engine::RotateMode::Beyond360));
  }
  engine::ParticleSystem* sparks = mEffect01;
  engine::ParticleSystem* smoke = mEffect02;
  auto blast = [bomb, range, sparks, smoke, finishCallback] {
    if (bomb) bomb->SetActive(false);
    // The area is hidden here as well as after the bomb's scale tween, so it also goes dark when
    // the template has no bomb.
    if (range) range->SetActive(false);
    if (sparks) sparks->Play();
    if (smoke) smoke->Play();
    if (finishCallback) finishCallback();
  };
  // With sparks, the blast hangs on the start of their 2 s scale tween, which also keeps the
  // object in being until 2.8 s. Without them, a callback and an empty interval take over both
  // jobs.
  if (sparks) {
    s.Insert(BLASTAT, engine::TweenScale(*sparks->GetSceneObject(), 2, SECONDS - BLASTAT).OnStart(blast));
  } else {
    s.InsertCallback(BLASTAT, blast);
    s.AppendInterval(SECONDS - BLASTAT);
  }
  s.AppendCallback([self] { self->GetScene().Destroy(self); });
}

}  // namespace tess
