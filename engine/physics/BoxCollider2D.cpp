#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Points exactly on an edge count as inside; the slack absorbs the rounding of the inverse
// transform, so a point on the edge of a rotated box is not lost to a few ulps.
constexpr float kEdgeSlack = 1e-5f;

bool Degenerate(const Affine2& m) { return m.a * m.d - m.b * m.c == 0; }

}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  const Affine2 toWorld = GetSceneObject()->LocalToWorld();
  if (Degenerate(toWorld)) return false;  // scaled to nothing: no area to hit
  const Vec3 local = toWorld.Inverse().Apply(worldPoint);
  const float hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
  const float sx = std::max(hx, 1.f) * kEdgeSlack, sy = std::max(hy, 1.f) * kEdgeSlack;
  return std::abs(local.x - offset.x) <= hx + sx && std::abs(local.y - offset.y) <= hy + sy;
}

std::optional<float> BoxCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
  if (OverlapPoint(origin)) return 0.f;
  const Affine2 toWorld = GetSceneObject()->LocalToWorld();
  if (Degenerate(toWorld)) return std::nullopt;
  // An affine map keeps the ray's parameter, so the slab test runs in local space and its t is
  // the world distance along the unit direction.
  const Affine2 toLocal = toWorld.Inverse();
  const Vec3 o = toLocal.Apply(origin);
  const Vec2 d = toLocal.ApplyVector(direction);
  const float lo[2] = {offset.x - std::abs(size.x) / 2, offset.y - std::abs(size.y) / 2};
  const float hi[2] = {offset.x + std::abs(size.x) / 2, offset.y + std::abs(size.y) / 2};
  const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y};
  float tNear = 0, tFar = maxDistance;
  for (int axis = 0; axis < 2; ++axis) {
    if (ds[axis] == 0) {
      if (os[axis] < lo[axis] || os[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - os[axis]) / ds[axis], t1 = (hi[axis] - os[axis]) / ds[axis];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  return tNear;
}

void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
  const Affine2 m = GetSceneObject()->LocalToWorld();
  const float hx = size.x / 2, hy = size.y / 2;
  const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(offset + local[i]).xy();
}

Rect BoxCollider2D::WorldBounds() const {
  Vec2 corners[4];
  WorldCorners(corners);
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (Vec2 p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
