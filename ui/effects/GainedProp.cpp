/*
 * Spawns a gained prop effect and plays it as one timed sequence. Spawn must come first: it hides
 * the pictures at scale zero, and AnimateGainReward grows them from there. They pop up from 0 to
 * 0.3 s, the glow and rays fade from 1.5 to 2.5 s, and the whole object flies from 2 to 3 s, after
 * which the closing callback destroys it.
 */
#include "ui/effects/GainedProp.h"

#include "audio/speaker/Speaker.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/effects/EffectTemplates.h"

namespace tess {

namespace {
constexpr engine::Vec3 kZero{0, 0, 0};

// The target is white at zero alpha, so a tinted image also drifts towards white as it fades.
engine::TweenHandle FadeOut(engine::Tweens& tweens, engine::Image* image, float seconds) {
  return tweens.To<engine::Color>(
      image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; },
      engine::Color{1, 1, 1, 0}, seconds);
}
}  // namespace

// CreateFrom casts the result to its Effect unchecked, so `name` must be a template that carries
// that type.
GainedProp* GainedProp::Spawn(engine::SceneObject* parent, const char* name) {
  engine::SceneObject* object = SpawnEffect(parent, name);
  GainedProp* effect = object ? object->GetComponent<GainedProp>() : nullptr;
  if (!effect) return nullptr;
  for (engine::Image* bg : {effect->mBg01, effect->mBg02})
    if (bg) bg->GetSceneObject()->SetLocalScale(kZero);
  if (effect->mPropIcon) effect->mPropIcon->SetLocalScale(kZero);
  return effect;
}

void GainedProp::AnimateGainReward(engine::SceneObject* endTransform, engine::Callback<> finishCallback) {
  engine::SceneObject* self = GetSceneObject();
  const engine::Vec3 start = self->Position();
  // Without a target the effect flies back to its own start. With a target at z 0, end.z is -5 and
  // the flight starts from z -7.
  const engine::Vec3 end = (endTransform ? endTransform->Position() : start) + engine::Vec3{0, 0, -5};
  const float z = end.z - 2;
  self->SetPosition({start.x, start.y + 0.5f, z});

  engine::Tweens& tweens = GetEngine().Get<engine::Tweens>();
  engine::Sequence s = tweens.CreateSequence(self);
  if (mBg01) s.Insert(0, engine::TweenScale(*mBg01->GetSceneObject(), 1, 0.3f));
  if (mBg02) {
    engine::SceneObject* rays = mBg02->GetSceneObject();
    // The rays keep turning past the sequence's end; they die with the effect.
    s.Insert(0, engine::TweenScale(*rays, 1, 0.3f).OnStart([rays] {
      // Started from OnStart rather than inserted, so its 4 s don't stretch the 3 s sequence; at
      // 90 degrees a second the rays have turned about 270 by the end.
      engine::TweenLocalRotate(*rays, -360, 4, engine::RotateMode::Beyond360).SetEase(engine::Ease::Linear);
    }));
  }
  if (mPropIcon) s.Insert(0, engine::TweenScale(*mPropIcon, 1.3f, 0.3f));
  if (mBg01) s.Insert(1.5f, FadeOut(tweens, mBg01, 1));
  if (mBg02) s.Insert(1.5f, FadeOut(tweens, mBg02, 1));
  engine::SceneObject* icon = mPropIcon;
  s.Insert(2, engine::TweenPath(*self, {{start.x + 0.5f, start.y + 0.5f, z}, end}, 1, engine::PathType::CatmullRom, 10)
                  .OnStart([icon] {
                    if (icon) engine::TweenScale(*icon, 1, 1);
                  }));
  // Lands at 3 s, since the flight (2 + 1) ends last. Destroy comes after finishCallback, so the
  // effect still exists while the caller's action runs.
  s.AppendCallback([self, finishCallback] {
    if (Speaker* speaker = Speaker::Instance()) speaker->PlayGetStar();
    if (finishCallback) finishCallback();
    self->GetScene().Destroy(self);
  });
}

}  // namespace tess
