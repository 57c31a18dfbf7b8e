/*
 * Turns a screen size into a canvas scale factor by blending the width and height ratios in log
 * space.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // With match 0.5, ratios of 2 and 0.5 have logs 1 and -1, which blend to 0 and give factor 1.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

}  // namespace engine
