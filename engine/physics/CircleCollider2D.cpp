/*
 * Tests points and rays against a circle in world space, working out the centre and radius anew
 * from the object's current transform on each query.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

Vec2 CircleCollider2D::WorldCentre() const { return GetSceneObject()->LocalToWorld().Apply(offset).xy(); }

float CircleCollider2D::WorldRadius() const {
  const Affine2 m = GetSceneObject()->LocalToWorld();
  // These are the lengths of the two transformed axes, so rotation and mirroring leave them alone:
  // scales of 2 and 3 turn a radius of 0.5 into 1.5.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::abs(radius) * std::max(sx, sy);
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
  const float r = WorldRadius();
  if (r == 0) return false;
  const Vec2 d = worldPoint - WorldCentre();
  // A relative slack keeps a point on the rim inside despite rounding.
  return d.x * d.x + d.y * d.y <= r * r * (1 + 1e-5f);
}

std::optional<float> CircleCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
  if (OverlapPoint(origin)) return 0.f;
  const float r = WorldRadius();
  const Vec2 m = origin - WorldCentre();
  const float b = m.x * direction.x + m.y * direction.y;
  const float c = m.x * m.x + m.y * m.y - r * r;
  // Without this return a circle behind the origin would give a negative root, which the final
  // clamp would turn into a hit at distance 0.
  if (b > 0) return std::nullopt;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // The nearer root of t² + 2bt + c = 0, which holds only for a unit direction. From (-3, 0) along
  // (1, 0) to a unit circle at the origin: b = -3, c = 8, disc = 1, t = 2.
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  return std::max(t, 0.f);
}

Rect CircleCollider2D::WorldBounds() const {
  const Vec2 c = WorldCentre();
  const float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine
