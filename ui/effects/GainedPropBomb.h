#pragma once
#include "ui/effects/GainedProp.h"

namespace tess {

// The bomb's gain, on the "GainedPropBomb" template.
class GainedPropBomb : public GainedProp {
 public:
  static GainedPropBomb* Create(engine::SceneObject* parent) {
    return CreateFrom<GainedPropBomb>(parent, "GainedPropBomb");
  }
};

}  // namespace tess
