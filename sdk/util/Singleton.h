#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace KV {

// "tess::DataUser" for tess::DataUser: the C++ qualified name of a type.
std::string TypeFullName(const std::type_info& type);

namespace detail {
void LogSingletonAfterQuit(const std::string& typeName);
void LogSingletonNoEngine(const std::string& typeName);
void LogSingletonDuplicates();
void LogSingletonCreated(const std::string& typeName, const std::string& objectName);
void LogSingletonReused(const std::string& objectName);
}  // namespace detail

// The one instance of a component class T (T derives Singleton<T>): found among the scene's
// active objects or made on first use on an object of its own that survives scene changes.
// The instance and the quit flag live in the current engine's slot for T, so every engine
// starts with fresh singletons. Once an instance of T is destroyed, T::Instance() answers none
// for the rest of that engine's run: a manager asked for from another object's teardown must
// not be brought back to life.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance();

 protected:
  Singleton() = default;
  ~Singleton() override;
  // Marks T as gone as soon as its teardown runs, so components torn down after it at quit
  // already hear none. A T that overrides OnDestroy calls this one too; if it forgets, the
  // destructor still marks T, only later.
  void OnDestroy() override;

 private:
  static std::recursive_mutex& Lock();
  static T* FindOrCreate(engine::Engine& engine);
  void MarkDestroyed();
};

template <class T>
T* Singleton<T>::Instance() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    detail::LogSingletonNoEngine(TypeFullName(typeid(T)));
    return nullptr;
  }
  auto& slot = engine->Singleton(typeid(T));
  // A new object made while the engine tears its scene down would be lost in the teardown.
  if (slot.applicationIsQuitting || (engine->IsQuitting() && !slot.instance)) {
    detail::LogSingletonAfterQuit(TypeFullName(typeid(T)));
    return nullptr;
  }
  std::lock_guard lock(Lock());
  if (!slot.instance) slot.instance = FindOrCreate(*engine);
  return static_cast<T*>(slot.instance);
}

template <class T>
T* Singleton<T>::FindOrCreate(engine::Engine& engine) {
  const std::vector<T*> found = engine.GetScene().FindObjectsOfType<T>();
  if (found.size() > 1) {
    detail::LogSingletonDuplicates();
    return found.front();
  }
  if (found.size() == 1) {
    detail::LogSingletonReused(found.front()->GetSceneObject()->Name());
    return found.front();
  }
  const std::string typeName = TypeFullName(typeid(T));
  engine::SceneObject* holder = engine.GetScene().CreateObject("(singleton) " + typeName);
  holder->SetPersistent(true);
  // Awake may already ask for the instance; the slot is filled by whoever gets there first.
  T* created = holder->AddComponent<T>();
  detail::LogSingletonCreated(typeName, holder->Name());
  return created;
}

template <class T>
void Singleton<T>::OnDestroy() {
  MarkDestroyed();
}

template <class T>
Singleton<T>::~Singleton() {
  MarkDestroyed();
}

template <class T>
void Singleton<T>::MarkDestroyed() {
  // Any destroyed instance counts, the one in the slot or a stray duplicate.
  if (!GetSceneObject()) return;
  auto& slot = GetEngine().Singleton(typeid(T));
  slot.applicationIsQuitting = true;
  if (slot.instance == this) slot.instance = nullptr;
}

template <class T>
std::recursive_mutex& Singleton<T>::Lock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace KV
