#pragma once
#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics2D;

// A 2-D hit area on its scene object's layer. It follows the object's world transform
// (position, rotation about z, scale) and ignores z: hit tests are flat. Only colliders that
// are enabled on an active object, and whose object is not waiting to be destroyed, are found.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // True when the world point lies inside or on the edge of the area.
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // Where a ray from `origin` along the unit vector `direction` first meets the area, as a
  // distance along the ray; zero when the origin is inside; none when it misses within
  // `maxDistance`.
  virtual std::optional<float> RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const = 0;
  // The world-space box around the area (for debug drawing and broad tests).
  virtual Rect WorldBounds() const = 0;

  int Layer() const;

  // The area's centre relative to the object's origin, in the object's local units.
  Vec2 offset{};

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  Physics2D* registry_ = nullptr;
  size_t registryIndex_ = 0;
};

}  // namespace engine
