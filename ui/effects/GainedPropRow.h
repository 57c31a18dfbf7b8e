#pragma once
#include "ui/effects/GainedProp.h"

namespace tess {

// The row clearer's gain, on the "GainedPropRow" template.
class GainedPropRow : public GainedProp {
 public:
  static GainedPropRow* Create(engine::SceneObject* parent) { return CreateFrom<GainedPropRow>(parent, "GainedPropRow"); }
};

}  // namespace tess
