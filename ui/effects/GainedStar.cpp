/*
 * Sends a collected star along a curve to a target and removes it once it lands. Create spawns the
 * template, and AnimateGainReward builds a sequence on the star's own object: a random delay, the
 * path, then a landing callback. That callback holds copies of what it needs and destroys the
 * object last, so the star must not be used after the caller's action has run.
 */
#include "ui/effects/GainedStar.h"

#include "audio/speaker/Speaker.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/EffectRandom.h"
#include "ui/effects/EffectTemplates.h"

namespace tess {

GainedStar* GainedStar::Create(engine::SceneObject* parent) {
  engine::SceneObject* object = SpawnEffect(parent, "GainedStar");
  return object ? object->GetComponent<GainedStar>() : nullptr;
}

void GainedStar::AnimateGainReward(engine::SceneObject* endTransform, bool isright, bool istop,
                                   engine::Callback<> finishCallback) {
  engine::SceneObject* self = GetSceneObject();
  const engine::Vec3 start = self->Position();
  // Without a target the star ends over its own starting point, and the landing callback still
  // runs. For a target at z 0, the star starts at z -7 and lands at z -5.
  const engine::Vec3 end = (endTransform ? endTransform->Position() : start) + engine::Vec3{0, 0, -5};
  const float z = end.z - 2;
  self->SetPosition({start.x, start.y, z});
  const engine::Vec3 scale = self->LocalScale();
  // The first waypoint pulls the curve outwards, away from the target and a little up.
  const float g = (start.x - end.x) / 5;
  // Flying from x 10 to x 0, g is 2, so the waypoint is at x 8 and 0.4 above the start. With the
  // target on the right, g is negative and the waypoint is below the start.
  const engine::Vec3 bow{start.x - g, start.y + 0.2f * g, z};

  engine::Random random = EffectRandom(*self, GetEngine().GetClock().FrameCount());
  float seconds = 0;
  if (isright && istop) seconds = random.Range(1.2f, 1.4f);
  else if (!isright && !istop) seconds = random.Range(1.0f, 1.2f);
  else seconds = random.Range(1.1f, 1.3f);
  const float delay = random.Range(0.f, MAXDELAY);

  engine::Sequence flight = GetEngine().Get<engine::Tweens>().CreateSequence(self);
  flight.Insert(delay, engine::TweenPath(*self, {bow, end}, seconds, engine::PathType::CatmullRom, 10)
                           .SetEase(engine::Ease::InSine));
  flight.AppendCallback([self, scale, finishCallback] {
    self->SetLocalScale(scale);
    if (Speaker* speaker = Speaker::Instance()) speaker->PlayGetStar();
    if (finishCallback) finishCallback();
    self->GetScene().Destroy(self);
  });
}

}  // namespace tess
