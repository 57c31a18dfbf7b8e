#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (local units) centred on `offset`; rotated and scaled, it is any
// parallelogram the object's transform makes of it.
class BoxCollider2D : public Collider2D {
 public:
  bool OverlapPoint(Vec2 worldPoint) const override;
  std::optional<float> RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  Rect WorldBounds() const override;
  // The four world corners, counter-clockwise from the local bottom-left (the debug overlay
  // draws turned boxes with them).
  void WorldCorners(Vec2 out[4]) const;

  Vec2 size{1, 1};
};

}  // namespace engine
