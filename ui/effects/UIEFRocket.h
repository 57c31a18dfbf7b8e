#pragma once
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace tess {

// The row clearer firing: the aimed row lights up, the rocket grows in at the row's left end
// and sweeps right along it; as it sets off the caller's action runs (the row starts to
// empty). Over after 0.9 s, when it destroys itself.
class UIEFRocket : public engine::Component {
 public:
  static constexpr float GROWAT = 0.1f, GROWSECONDS = 0.5f;
  static constexpr float FLYAT = 0.4f, FLYSECONDS = 0.5f;

  // The "UIEFRocket" template under `parent`: the rocket at scale zero, the row lit.
  static UIEFRocket* Create(engine::SceneObject* parent);
  // Sweeps the rocket to the world x `destinationX`; `beginCallback` runs as it sets off.
  void Fly(float destinationX, engine::Callback<> beginCallback);

  engine::SceneObject* mRange = nullptr;
  engine::SceneObject* mRocket = nullptr;
};

}  // namespace tess
