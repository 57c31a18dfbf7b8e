/*
 * Moves, activates and reparents nodes of the scene tree and works out their transforms. World
 * values are computed on request by walking up the parents, so moving a parent needs no update of
 * its children. With rectangle fields the anchored position is what is stored, and the local
 * position follows from the parent's rectangle. Activity in the hierarchy is cached instead: the
 * subtree's flags are refreshed first, and the component hooks run after.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// The explicit clears are needed: members are destroyed in reverse order of declaration, which
// would take components_ before children_.
SceneObject::~SceneObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  components_.clear();
}

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = SiblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  auto self = std::move(list[from]);
  // The index counts after the removal: in A B C D, moving A to 2 leaves B C D and then gives B C
  // A D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child of each name and never backtracks: with two children "a", where just the
// second holds "b", "a/b" finds nothing. An empty path also gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::RefreshHierarchyActive() {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto& child : children_) child->RefreshHierarchyActive();
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool before = activeInHierarchy_;
  activeSelf_ = active;
  RefreshHierarchyActive();
  if (before != activeInHierarchy_) ActivationChanged(activeInHierarchy_);
}

// Walks by index, because a component or child added during a hook may reallocate the vector.
// Awaken comes before the first enable. A child whose own flag is off stays inactive either way,
// so it is skipped with its subtree.
void SceneObject::ActivationChanged(bool nowActive) {
  // Components of a destroyed object get no more hooks until the flush tears them down.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (nowActive) {
      if (!c->awoken_) scene_->Awaken(c);
      if (c->enabled_) scene_->CallEnable(c);
    } else {
      scene_->CallDisable(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->ActivationChanged(nowActive);
}

// Takes ownership of c. On an inactive object Awaken waits for ActivationChanged. enabled_ is read
// after Awaken, so a change made there counts.
void SceneObject::AddComponentInternal(Component* c) {
  c->object_ = this;
  components_.emplace_back(c);
  scene_->Register(c);
  if (ActiveInHierarchy()) {
    scene_->Awaken(c);
    if (c->enabled_ && !c->destroyPending_) scene_->CallEnable(c);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  const bool wasActive = activeInHierarchy_;
  // Taken before Detach, since it depends on the old parent chain.
  const Affine2 world = LocalToWorld();
  auto self = scene_->Detach(this);
  scene_->Attach(std::move(self), parent);  // refreshes the subtree's activity
  if (worldPositionStays) {
    const Affine2 local = (parent ? parent->WorldToLocal() : Affine2{}) * world;
    // The x scale is the length of (a, b), and the y scale carries the determinant's sign. With
    // a=0, b=2, c=-3, d=0 the scales are 2 and 6/2 = 3 and the rotation is 90 degrees. A zero x
    // scale gives a zero y scale instead of a division by zero.
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    const float det = local.a * local.d - local.b * local.c;
    localRotation_ = std::atan2(local.b, local.a) / kDeg2Rad;
    localScale_ = {sx, sx != 0 ? det / sx : 0, localScale_.z};
    SetLocalPosition({local.tx, local.ty, local.tz});
  }
  if (ActiveInHierarchy() != wasActive) ActivationChanged(!wasActive);
}

Vec2 SceneObject::ParentRectSize() const {
  return parent_ && parent_->isRect_ ? parent_->RectSize() : Vec2{};
}

Vec2 SceneObject::ParentPivotOffset() const {
  if (!parent_ || !parent_->isRect_) return {};
  Vec2 size = parent_->RectSize();
  return {-size.x * parent_->rect_.pivot.x, -size.y * parent_->rect_.pivot.y};
}

// Along x, with a 200-wide parent of pivot 0.5, anchors 0 and 1, own pivot 0.25 and anchored x 10:
// the anchors land at -100 and 100, the reference point at -50 and the result at -40.
Vec3 SceneObject::LocalPosition() const {
  if (!isRect_) return localPosition_;
  const Vec2 ps = ParentRectSize();
  const Vec2 pmin = ParentPivotOffset();
  const Vec2 amin = pmin + Vec2::Scale(rect_.anchorMin, ps);
  const Vec2 amax = pmin + Vec2::Scale(rect_.anchorMax, ps);
  const Vec2 ref = amin + Vec2::Scale(amax - amin, rect_.pivot);
  const Vec2 p = ref + rect_.anchoredPosition;
  return {p.x, p.y, rectZ_};
}

void SceneObject::SetLocalPosition(Vec3 p) {
  if (!isRect_) {
    localPosition_ = p;
    return;
  }
  const Vec3 now = LocalPosition();
  rect_.anchoredPosition += Vec2{p.x - now.x, p.y - now.y};
  rectZ_ = p.z;
}

Affine2 SceneObject::LocalToWorld() const {
  Affine2 local = Affine2::TRS(LocalPosition(), localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 SceneObject::Position() const {
  Affine2 m = LocalToWorld();
  return {m.tx, m.ty, m.tz};
}

void SceneObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float SceneObject::Rotation() const {
  float r = localRotation_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void SceneObject::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.f);
}

Vec3 SceneObject::LossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  return s;
}

void SceneObject::MakeRect() {
  if (isRect_) return;
  // Once isRect_ is set localPosition_ is no longer read, so the position is carried over into the
  // anchored position.
  const Vec3 p = localPosition_;
  isRect_ = true;
  rect_.anchoredPosition = {};
  SetLocalPosition(p);
}

// sizeDelta adds to the span between the anchors: anchors 0 and 1 in a 200-wide parent with -20
// give 180, while equal anchors give sizeDelta itself.
Vec2 SceneObject::RectSize() const {
  if (!isRect_) return {};
  return Vec2::Scale(rect_.anchorMax - rect_.anchorMin, ParentRectSize()) + rect_.sizeDelta;
}

Rect SceneObject::LocalRect() const {
  const Vec2 size = RectSize();
  return {-size.x * rect_.pivot.x, -size.y * rect_.pivot.y, size.x, size.y};
}

void SceneObject::WorldCorners(Vec3 out[4]) const {
  const Rect r = LocalRect();
  const Affine2 m = LocalToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin(), 0});
  out[1] = m.Apply({r.xMin(), r.yMax(), 0});
  out[2] = m.Apply({r.xMax(), r.yMax(), 0});
  out[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
