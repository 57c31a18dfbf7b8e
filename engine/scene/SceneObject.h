#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Scene;
class Engine;

// The rectangle fields of a UI object (anchors, pivot, anchored position, size), as fractions of
// the parent's rectangle and canvas units.
struct RectFields {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

// A node of the scene: name, active flag, parent, ordered children (sibling order is drawing
// order), a transform and components. A scene object with rectangle fields is a UI object whose
// local position follows from its anchors inside the parent's rectangle.
class SceneObject : public Object {
 public:
  ~SceneObject() override;

  // --- identity and hierarchy
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;
  SceneObject* Parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale as they were.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by name, or by a "a/b/c" path of names below this object.
  SceneObject* Find(std::string_view path) const;
  // The first object of that name anywhere below this object.
  SceneObject* FindDeep(std::string_view name) const;
  // "Root/Parent/Name".
  std::string Path() const;
  bool IsChildOf(const SceneObject* ancestor) const;

  // --- activity
  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date on every SetActive and SetParent, so the per-frame walks read a flag.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Kept when the scene is cleared (the singletons' holders).
  void SetPersistent(bool persistent) { persistent_ = persistent; }
  bool Persistent() const { return persistent_; }
  bool DestroyPending() const { return destroyPending_; }

  // --- components
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- transform (positions in world units; a UI object's canvas units are scaled by its canvas)
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

  // --- rectangle fields (UI)
  bool IsRect() const { return isRect_; }
  void MakeRect();  // gives the object rectangle fields (keeps its local position)
  RectFields& Rt() { return rect_; }
  const RectFields& Rt() const { return rect_; }
  Vec2 AnchoredPosition() const { return rect_.anchoredPosition; }
  void SetAnchoredPosition(Vec2 p) { rect_.anchoredPosition = p; }
  Vec2 SizeDelta() const { return rect_.sizeDelta; }
  void SetSizeDelta(Vec2 s) { rect_.sizeDelta = s; }
  // The rectangle in local units, relative to the pivot (Unity's RectTransform.rect).
  Rect LocalRect() const;
  Vec2 RectSize() const;
  // The four world corners: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec3 out[4]) const;

 private:
  friend class Scene;
  friend class Component;
  SceneObject(Scene& scene, std::string name);

  void AddComponentInternal(Component* c);
  void ActivationChanged(bool nowActive);
  void RefreshHierarchyActive();
  Vec2 ParentRectSize() const;
  Vec2 ParentPivotOffset() const;

  Scene* scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  int layer_ = 0;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  bool isRect_ = false;
  float rectZ_ = 0;
  RectFields rect_;
};

template <class T>
T* SceneObject::AddComponent() {
  auto* c = new T();
  AddComponentInternal(c);
  return c;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto walk = [&](auto& self, const SceneObject* o) -> void {
    if (!includeInactive && !o->activeSelf_) return;
    for (const auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : o->children_) self(self, child.get());
  };
  if (includeInactive || ActiveInHierarchy()) walk(walk, this);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
