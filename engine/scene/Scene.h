#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

// The loaded scene: its root objects, every component in creation order, and the queue of
// objects to destroy at the end of the frame. Walks go over a snapshot, so what is made during
// a walk joins at the next frame and what is destroyed stays readable until the flush.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A UI object: one with rectangle fields.
  SceneObject* CreateRectObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; the object and its subtree read as none after that.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys every root that is not persistent (a scene change).
  void Clear();

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  // The first active object of that name (or "a/b" path from a root).
  SceneObject* Find(std::string_view pathOrName) const;
  // Components of class T (or derived) on objects active in the hierarchy, enabled or not, in
  // creation order. The per-class lists are kept until a component is added or removed, so a
  // lookup made every frame (the main camera, the canvases) costs only its own matches.
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }

  // --- frame phases, called by Engine::Frame in its order
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastApplicationPause(bool paused);
  void FlushDestroyed();

 private:
  friend class SceneObject;
  friend class Component;

  void Register(Component* c);
  // Runs `step` on each started, enabled component of an active object that is not waiting to be
  // destroyed, in the order they joined; one that joins during the walk waits for the next frame.
  template <class Step>
  void StepStarted(Step step);
  void Awaken(Component* c);
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  void MarkDestroy(SceneObject* o);
  void TearDown(SceneObject* o);
  void TearDown(Component* c);
  std::unique_ptr<SceneObject> Detach(SceneObject* o);
  void Attach(std::unique_ptr<SceneObject> o, SceneObject* parent, int index = -1);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; compacted at the flush
  std::vector<Component*> toStart_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool anyDestroyed_ = false;

  struct TypeCache {
    uint64_t generation = ~0ULL;
    std::vector<void*> items;  // each a T* of the cache's class
  };
  uint64_t generation_ = 0;    // bumped whenever a component joins or leaves
  mutable std::unordered_map<std::type_index, TypeCache> typeCache_;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  TypeCache& cache = typeCache_[typeid(T)];
  if (cache.generation != generation_) {
    cache.items.clear();
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) cache.items.push_back(t);
    cache.generation = generation_;
  }
  std::vector<T*> out;
  for (void* item : cache.items) {
    T* t = static_cast<T*>(item);
    const Component* c = t;
    if (!c->destroyPending_ && c->GetSceneObject()->ActiveInHierarchy()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
