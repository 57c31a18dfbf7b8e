/*
 * Owns the tree of objects through roots_ and drives component hooks from flat lists of raw
 * pointers, components_ and toStart_. A registered component waits in toStart_ until RunStart can
 * start it, and the fixed, normal and late updates reach only started ones. Destroy marks its
 * target at once, so later steps skip it, but frees nothing. FlushDestroyed runs the teardown
 * hooks, then purges the raw pointers, then releases the memory, and that order must hold.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  // Everything is marked before the first hook runs, so CallEnable refuses these components during
  // teardown.
  for (auto& root : roots_) MarkDestroy(root.get());
  for (auto& root : roots_) TearDown(root.get());
  ++generation_;
  components_.clear();
  toStart_.clear();
  roots_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
  SceneObject* raw = o.get();
  Attach(std::move(o), parent);
  return raw;
}

SceneObject* Scene::CreateRectObject(std::string name, SceneObject* parent) {
  SceneObject* o = CreateObject(std::move(name), parent);
  o->MakeRect();
  return o;
}

void Scene::Attach(std::unique_ptr<SceneObject> o, SceneObject* parent, int index) {
  o->parent_ = parent;
  o->RefreshHierarchyActive();
  auto& list = parent ? parent->children_ : roots_;
  // With children [a, b], index 1 gives [a, o, b]; -1 or 5 gives [a, b, o].
  if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(o));
  else list.insert(list.begin() + index, std::move(o));
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject* o) {
  auto& list = o->parent_ ? o->parent_->children_ : roots_;
  // o must be in the list its parent_ selects. The caller receives ownership, and dropping the
  // result frees the whole subtree.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  o->parent_ = nullptr;
  return owned;
}

void Scene::Register(Component* c) {
  ++generation_;
  components_.push_back(c);
  toStart_.push_back(c);
}

void Scene::Awaken(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  c->Awake();
}

void Scene::CallEnable(Component* c) {
  if (c->enabledCalled_ || c->destroyPending_) return;
  c->enabledCalled_ = true;
  c->OnEnable();
}

void Scene::CallDisable(Component* c) {
  // Done before the check because a component whose OnEnable never ran can still own routines.
  engine_.Routines().StopAll(c);
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  MarkDestroy(object);
  destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  componentDestroyQueue_.push_back(component);
}

void Scene::MarkDestroy(SceneObject* o) {
  o->destroyPending_ = true;
  for (auto& c : o->components_) c->destroyPending_ = true;
  for (auto& child : o->children_) MarkDestroy(child.get());
}

void Scene::Clear() {
  // Destroy only queues, so roots_ does not change under this loop. Only the root's own
  // persistent_ counts.
  for (auto& root : roots_)
    if (!root->persistent_) Destroy(root.get());
}

SceneObject* Scene::Find(std::string_view pathOrName) const {
  // "Panel/Button" splits into the root "Panel" and the rest "Button". A bare name that is not the
  // root's goes through FindDeep, whose hit must be active in the hierarchy; a path result is
  // returned without that check.
  size_t slash = pathOrName.find('/');
  std::string_view first = pathOrName.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyPending_ || !root->activeSelf_) continue;
    if (slash == std::string_view::npos) {
      if (root->name_ == first) return root.get();
      if (auto* deep = root->FindDeep(first); deep && deep->ActiveInHierarchy()) return deep;
    } else if (root->name_ == first) {
      if (auto* o = root->Find(pathOrName.substr(slash + 1))) return o;
    }
  }
  return nullptr;
}

template <class Step>
void Scene::StepStarted(Step step) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // A component added in the Update of frame 5 can start in frame 6, after that frame's fixed
    // steps, so it gets Update in frame 6 and FixedUpdate from frame 7 at the earliest.
    if (c->started_ && c->enabled_ && !c->destroyPending_ && c->object_->ActiveInHierarchy()) step(c);
  }
}

void Scene::RunFixedUpdate() {
  StepStarted([](Component* c) { c->FixedUpdate(); });
}

void Scene::RunStart() {
  if (toStart_.empty()) return;
  std::vector<Component*> batch;
  // Components added by a Start land in the emptied toStart_ and wait for the next frame.
  batch.swap(toStart_);
  for (Component* c : batch) {
    if (c->destroyPending_ || c->started_) continue;
    if (c->enabled_ && c->awoken_ && c->object_->ActiveInHierarchy()) {
      c->started_ = true;
      c->Start();
    } else {
      toStart_.push_back(c);  // starts in the first frame it is enabled
    }
  }
}

void Scene::RunUpdate() {
  StepStarted([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
  StepStarted([](Component* c) { c->LateUpdate(); });
}

void Scene::BroadcastApplicationPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->awoken_ && !c->destroyPending_ && c->object_->ActiveInHierarchy()) c->OnApplicationPause(paused);
  }
}

void Scene::TearDown(Component* c) {
  if (c->destroyed_) return;
  CallDisable(c);
  engine_.Routines().StopAll(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  anyDestroyed_ = true;
}

void Scene::TearDown(SceneObject* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) TearDown(o->components_[i].get());
  for (size_t i = 0; i < o->children_.size(); ++i) TearDown(o->children_[i].get());
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<SceneObject>> objects;
    for (SceneObject* o : destroyQueue_) objects.emplace_back(o);
    destroyQueue_.clear();
    std::vector<Ref<Component>> comps;
    for (Component* c : componentDestroyQueue_) comps.emplace_back(c);
    componentDestroyQueue_.clear();

    for (auto& r : comps)
      if (auto* c = r.Get()) TearDown(c);
    for (auto& r : objects)
      if (auto* o = r.Get()) TearDown(o);

    if (anyDestroyed_) {
      auto dead = [](Component* c) { return c->destroyed_; };
      // Raw pointers leave both lists before the owning unique_ptrs below free the components.
      std::erase_if(components_, dead);
      std::erase_if(toStart_, dead);
      anyDestroyed_ = false;
      ++generation_;
    }
    for (auto& r : comps) {
      if (Component* c = r.Get()) {
        auto& list = c->object_->components_;
        std::erase_if(list, [&](const auto& p) { return p.get() == c; });
      }
    }
    // Releasing one object may free a later entry inside its subtree; that entry's Ref then reads
    // none.
    for (auto& r : objects)
      if (SceneObject* o = r.Get()) Detach(o);  // the unique_ptr frees the subtree here
  }
}

}  // namespace engine
