#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales a canvas with the screen: the canvas keeps the reference resolution's proportions along
// the matched axis. matchWidthOrHeight 0 keeps the width (a tall phone shows more height), 1 keeps
// the height (a tablet shows more width), and values between blend the two in log space, so 0.5
// treats halving and doubling alike.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  float ScaleFactor(Vec2 screenPixels) const { return ScaleFactor(screenPixels, referenceResolution, matchWidthOrHeight); }
  static float ScaleFactor(Vec2 screenPixels, Vec2 reference, float match);
};

}  // namespace engine
