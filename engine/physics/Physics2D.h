#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class Collider2D;
class Engine;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// Flat hit tests against the 2-D hit areas of the running scene.
//
// Which collider answers: the topmost, that is the one drawn last. Drawing follows the scene
// walk (roots in order, each object before its children, children in sibling order), so a later
// sibling is above an earlier one and a child above its parent; of two colliders on one object
// the one added later is on top. Lists come topmost first.
//
// Colliders register themselves while enabled on an active object; the tests look only at the
// registered ones and order just the hits, so a miss costs one shape test per collider.
class Physics2D : public EngineService {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // The topmost collider on a layer of `layerMask` that holds the point, or none.
  static Collider2D* OverlapPoint(Engine& engine, Vec2 worldPoint, int layerMask = LayerMask::kEverything);
  // Every such collider, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 worldPoint,
                                                  int layerMask = LayerMask::kEverything);
  // The nearest collider met by the ray within `distance` (a ray from inside a collider meets it
  // at distance 0; ties go to the topmost). A zero direction makes it a point test at `origin`.
  static RaycastHit2D Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                              int layerMask = LayerMask::kEverything);

  // Layer names for LayerMask::GetMask and NameToLayer: "Default" is 0 and "UI" 5 until renamed.
  void SetLayerName(int layer, std::string name);
  int NameToLayer(std::string_view name) const;
  std::string LayerName(int layer) const;

  // True when `upper` draws above `lower` (see the order above).
  static bool DrawsAbove(const Collider2D& upper, const Collider2D& lower);

  int RegisteredCount() const { return static_cast<int>(colliders_.size()); }

 private:
  friend class Collider2D;
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  std::vector<Collider2D*> Hits(Vec2 worldPoint, int layerMask) const;
  static bool Eligible(const Collider2D& collider, int layerMask);

  std::vector<Collider2D*> colliders_;
  std::array<std::string, LayerMask::kLayerCount> layerNames_;
};

}  // namespace engine
