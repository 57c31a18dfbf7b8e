#pragma once
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace tess {

// A collected star flying from its cleared cell to the rotation control along a curve that
// bows away from the target and drops onto it. It plays the star sound, runs the caller's
// action and destroys itself when it lands: at most 1.5 s after it starts.
class GainedStar : public engine::Component {
 public:
  static constexpr float MAXDELAY = 0.1f;

  // The "GainedStar" template under `parent`, at its origin and whole scale.
  static GainedStar* Create(engine::SceneObject* parent);
  // `isright` and `istop` say where on the board the star starts (far from or near to the
  // control), which draws its flight time: 1.2..1.4 s when both, 1.0..1.2 s when neither, else
  // 1.1..1.3 s.
  void AnimateGainReward(engine::SceneObject* endTransform, bool isright, bool istop, engine::Callback<> finishCallback);
};

}  // namespace tess
