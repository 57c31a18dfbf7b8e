#pragma once
#include <string>
#include <typeinfo>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Engine;
class SceneObject;

// A behaviour attached to a scene object. The engine calls these hooks, and only these:
//
//   Awake                 once, when the component is added to an object that is active in the
//                         hierarchy, or else when the object first becomes active
//   OnEnable              after Awake, and whenever the component or its object becomes active
//   Start                 once, in the start phase of the first frame in which it is enabled
//                         (a component added during a frame starts in the next one)
//   FixedUpdate           at every fixed step (50 per second) while enabled
//   Update                every frame while enabled
//   LateUpdate            every frame while enabled, after every Update, routine and tween
//   OnApplicationPause    when the app is paused (true) or resumed (false); to every awake component
//   OnDisable             when the component or its object stops being active, and before OnDestroy
//   OnDestroy             once, at the end of the frame in which its object (or it) was destroyed
//
// The phases of one frame are fixed in Engine::Frame. Deactivating or destroying the owner
// stops every routine it started.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject* GetSceneObject() const { return object_; }
  Engine& GetEngine() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::AddComponent() {
  return object_->AddComponent<T>();
}
}  // namespace engine
