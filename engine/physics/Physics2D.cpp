/*
 * Keeps a list of registered colliders and answers point and ray queries by scanning all of it.
 * Each collider stores its own slot in the list, so it can be removed without a search, but
 * removal shuffles the list and its order means nothing. Draw order is therefore worked out from
 * the scene tree at query time, and only when several hits compete. Both kinds of query pass a
 * collider through Eligible before testing its shape.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Where a collider stands in the drawing order: the sibling indices from its root down to its
// object, compared lexicographically (a child draws after its parent), then its index among the
// object's components for two colliders on one object.
struct DrawKey {
  std::vector<int> objectPath;
  int component = 0;
  bool operator>(const DrawKey& other) const {
    // Vector comparison puts a prefix first, so the paths {0}, {0, 1}, {0, 2}, {1} run from bottom
    // to top.
    if (objectPath != other.objectPath) return objectPath > other.objectPath;
    return component > other.component;
  }
};

DrawKey KeyOf(const Collider2D& collider) {
  const SceneObject* object = collider.GetSceneObject();
  DrawKey key;
  // The walk goes from the object up to its root, so the path must be reversed before it can be
  // compared from the root down.
  for (const SceneObject* o = object; o; o = o->Parent()) key.objectPath.push_back(o->SiblingIndex());
  std::reverse(key.objectPath.begin(), key.objectPath.end());
  const auto& components = object->Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &collider) key.component = static_cast<int>(i);
  return key;
}

}  // namespace

Physics2D::Physics2D(Engine& /*engine*/) {
  layerNames_[0] = "Default";
  layerNames_[5] = "UI";
}

Physics2D::~Physics2D() {
  // Colliders that outlive the service must not call back into it: their destructor unregisters
  // through this pointer when it is set.
  for (Collider2D* c : colliders_) c->registry_ = nullptr;
}

void Physics2D::Register(Collider2D* collider) {
  if (collider->registry_ == this) return;
  // A collider sits in one registry at a time, since it has room for a single slot index.
  if (collider->registry_) collider->registry_->Unregister(collider);
  collider->registry_ = this;
  collider->registryIndex_ = colliders_.size();
  colliders_.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
  if (collider->registry_ != this) return;
  const size_t index = collider->registryIndex_;
  // The last collider fills the freed slot and has its index corrected. When the removed collider
  // is itself the last, both assignments change nothing and the pop removes it. Clearing registry_
  // at the end makes a second call return early.
  colliders_[index] = colliders_.back();
  colliders_[index]->registryIndex_ = index;
  colliders_.pop_back();
  collider->registry_ = nullptr;
}

bool Physics2D::Eligible(const Collider2D& collider, int layerMask) {
  const SceneObject* object = collider.GetSceneObject();
  return LayerMask::Contains(layerMask, object->Layer()) && collider.IsActiveAndEnabled() &&
         !object->DestroyPending();
}

bool Physics2D::DrawsAbove(const Collider2D& upper, const Collider2D& lower) {
  return KeyOf(upper) > KeyOf(lower);
}

std::vector<Collider2D*> Physics2D::Hits(Vec2 worldPoint, int layerMask) const {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : colliders_)
    if (Eligible(*c, layerMask) && c->OverlapPoint(worldPoint)) hits.push_back(c);
  if (hits.size() > 1) {
    // Each key is built once per hit, because building one walks the parents and the components;
    // doing that inside the sort's comparison would repeat the walk.
    std::vector<std::pair<DrawKey, Collider2D*>> keyed;
    keyed.reserve(hits.size());
    for (Collider2D* c : hits) keyed.emplace_back(KeyOf(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) hits[i] = keyed[i].second;
  }
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Engine& engine, Vec2 worldPoint, int layerMask) {
  const auto hits = engine.Get<Physics2D>().Hits(worldPoint, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Engine& engine, Vec2 worldPoint, int layerMask) {
  return engine.Get<Physics2D>().Hits(worldPoint, layerMask);
}

RaycastHit2D Physics2D::Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance, int layerMask) {
  const float length = direction.Length();
  if (length == 0 || !std::isfinite(length)) {
    Collider2D* top = OverlapPoint(engine, origin, layerMask);
    return top ? RaycastHit2D{top, origin, 0.f} : RaycastHit2D{};
  }
  const Vec2 unit = direction / length;
  // A negative, infinite or NaN distance means a practically unlimited ray, not an empty one.
  const float reach = std::isfinite(distance) && distance >= 0 ? distance : 1e30f;
  RaycastHit2D best;
  for (Collider2D* c : engine.Get<Physics2D>().colliders_) {
    if (!Eligible(*c, layerMask)) continue;
    const auto t = c->RayDistance(origin, unit, reach);
    if (!t) continue;
    const bool nearer = !best || *t < best.distance;
    // Exact equality is enough for the common tie: every collider that holds the origin reports
    // exactly 0, so the topmost of them wins whatever the list order.
    const bool tieAbove = best && *t == best.distance && DrawsAbove(*c, *best.collider);
    if (nearer || tieAbove) best = {c, origin + unit * *t, *t};
  }
  return best;
}

void Physics2D::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < LayerMask::kLayerCount) layerNames_[layer] = std::move(name);
}

int Physics2D::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < LayerMask::kLayerCount; ++i)
    if (layerNames_[i] == name) return i;
  return -1;
}

std::string Physics2D::LayerName(int layer) const {
  return layer >= 0 && layer < LayerMask::kLayerCount ? layerNames_[layer] : std::string{};
}

}  // namespace engine
