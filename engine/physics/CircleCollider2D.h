#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` (local units) centred on `offset`. It stays round under a non-uniform
// scale: the radius grows with the larger of the object's two world scale factors.
class CircleCollider2D : public Collider2D {
 public:
  bool OverlapPoint(Vec2 worldPoint) const override;
  std::optional<float> RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  Rect WorldBounds() const override;

  // The centre and radius in world units.
  Vec2 WorldCentre() const;
  float WorldRadius() const;

  float radius = 0.5f;
};

}  // namespace engine
