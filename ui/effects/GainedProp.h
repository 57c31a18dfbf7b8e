#pragma once
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace tess {

// A gained prop's icon bursting out where it was won, in front of a glow and turning rays, then
// flying to its prop button. It lasts 3 s whatever the distance; at the end it plays the star
// sound, runs the caller's action and destroys itself. GainedPropRow and GainedPropBomb are
// this effect on their own templates.
class GainedProp : public engine::Component {
 public:
  static constexpr float SECONDS = 3;

  void AnimateGainReward(engine::SceneObject* endTransform, engine::Callback<> finishCallback);

  engine::Image* mBg01 = nullptr;
  engine::Image* mBg02 = nullptr;
  engine::SceneObject* mPropIcon = nullptr;

 protected:
  // The template `name` under `parent`: its origin and whole scale, the glow, the rays and the
  // icon at scale zero, waiting for AnimateGainReward.
  template <class Effect>
  static Effect* CreateFrom(engine::SceneObject* parent, const char* name);
  static GainedProp* Spawn(engine::SceneObject* parent, const char* name);
};

template <class Effect>
Effect* GainedProp::CreateFrom(engine::SceneObject* parent, const char* name) {
  return static_cast<Effect*>(Spawn(parent, name));
}

}  // namespace tess
