#pragma once
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace tess {

// The bomb firing: the aimed 3 x 3 area lights up, the bomb drops in from twice its size
// spinning a full turn, and at 0.8 s it bursts into sparks and smoke and the caller's action
// runs (the cells are blown away). Over after 2.8 s, when it destroys itself.
class UIEFBomb : public engine::Component {
 public:
  static constexpr float BLASTAT = 0.8f, SECONDS = 2.8f;

  // The "UIEFBomb" template under `parent`: the bomb at scale 2, the area lit. (The name is
  // the game's own spelling.)
  static UIEFBomb* Creat(engine::SceneObject* parent);
  void Bomb(engine::Callback<> finishCallback);

  engine::SceneObject* mRange = nullptr;
  engine::SceneObject* mBomb = nullptr;
  engine::ParticleSystem* mEffect01 = nullptr;
  engine::ParticleSystem* mEffect02 = nullptr;
};

}  // namespace tess
