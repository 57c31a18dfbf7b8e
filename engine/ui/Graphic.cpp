#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void Graphic::Awake() { GetSceneObject()->MakeRect(); }

Color Graphic::DrawColor() const {
  const float a = color.a * tint.a * crossAlpha * CanvasGroup::InheritedAlpha(GetSceneObject());
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, a};
}

bool Graphic::ContainsWorldPoint(Vec2 p) const {
  Vec3 c[4];
  GetSceneObject()->WorldCorners(c);
  // Inside a convex quad: the same side of all four edges (either winding, edges included).
  bool anyNeg = false, anyPos = false;
  for (int i = 0; i < 4; ++i) {
    const float s = Cross(c[i].xy(), c[(i + 1) % 4].xy(), p);
    anyNeg |= s < 0;
    anyPos |= s > 0;
  }
  if (anyNeg && anyPos) return false;
  // A degenerate (zero-area) rect holds nothing.
  return Cross(c[0].xy(), c[1].xy(), c[2].xy()) != 0;
}

}  // namespace engine
