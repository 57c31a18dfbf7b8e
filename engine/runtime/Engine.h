#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/EngineService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Clock.h"

namespace engine {

struct EngineConfig {
  std::string assetRoot = TESS_ASSET_DIR;
  // The player's data folder (the preference store lives there); empty means the XDG data
  // home's "tessarine" folder.
  std::string dataDir;
  // The package identifier the platform reports.
  std::string packageId = "com.tessarine.blocks";
  uint64_t seed = 0x7e55a21e5eedULL;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

struct ScreenInfo {
  int width = 1080, height = 1920;  // pixels
  Rect safeArea{0, 0, 1080, 1920};   // pixels, origin bottom-left
  float dpi = 420;
  bool Portrait() const { return height >= width; }
};

// The engine context: clock, input, scene, routines, templates, resources, the random source and
// the services. One function owns the frame (Frame); its order is the contract everything else
// relies on.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame is running or that was made last on this thread. Singletons and the
  // SDK's static facades find their engine through it.
  static Engine* Current();
  void MakeCurrent();

  // One frame of `dt` seconds:
  //   1. sample input, then services' OnInput (UI pointer events)
  //   2. deliver completed asynchronous work (services' OnDeliver)
  //   3. fixed steps at 50 per second: FixedUpdate hooks, then routines waiting for a fixed step
  //   4. Start for components that have not started
  //   5. Update
  //   6. routines waiting for a frame, seconds or a condition
  //   7. tweens (services' OnTweens)
  //   8. LateUpdate
  //   9. render (services' OnRender)
  //  10. deferred destroys, then services' OnFrameEnd
  void Frame(double dt);
  // Frames of 1/60 s each.
  void StepFrames(int n, double dt = 1.0 / 60.0);
  // Frames of `dt` until at least `seconds` have passed.
  void StepSeconds(double seconds, double dt = 1.0 / 60.0);

  // App pause and resume, as the platform reports them.
  void ApplicationPause(bool paused);
  bool IsPaused() const { return paused_; }
  // Set while the engine is being torn down (the app quits).
  bool IsQuitting() const { return quitting_; }

  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  Input& GetInput() { return input_; }
  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Routines() { return *routines_; }
  Templates& GetTemplates() { return templates_; }
  Resources& GetResources() { return resources_; }
  Random& GetRandom() { return random_; }
  const EngineConfig& Config() const { return config_; }
  ScreenInfo& Screen() { return screen_; }
  const ScreenInfo& Screen() const { return screen_; }

  // A service of class T, made with T(Engine&) on first use.
  template <class T>
  T& Get();
  template <class T>
  T* Find() const;
  // Installs a service (a backend chosen by the app); replaces one of the same class.
  template <class T>
  T& Install(std::unique_ptr<T> service);
  bool AnyServiceBusy() const;

  // Per-engine slots for the SDK's singletons: keyed by type, kept apart from statics.
  struct SingletonSlot {
    Component* instance = nullptr;
    bool applicationIsQuitting = false;
  };
  SingletonSlot& Singleton(std::type_index type) { return singletons_[type]; }

 private:
  void AddService(std::type_index type, std::unique_ptr<EngineService> s);

  Engine* previous_;
  EngineConfig config_;
  Clock clock_;
  Input input_;
  Templates templates_;
  Resources resources_;
  Random random_;
  ScreenInfo screen_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::unordered_map<std::type_index, EngineService*> serviceIndex_;
  std::unordered_map<std::type_index, SingletonSlot> singletons_;
  std::unique_ptr<Scene> scene_;
  bool paused_ = false;
  bool quitting_ = false;
};

template <class T>
T& Engine::Get() {
  if (auto* s = Find<T>()) return *s;
  auto owned = std::make_unique<T>(*this);
  T& ref = *owned;
  AddService(typeid(T), std::move(owned));
  return ref;
}

template <class T>
T* Engine::Find() const {
  auto it = serviceIndex_.find(typeid(T));
  return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& Engine::Install(std::unique_ptr<T> service) {
  T& ref = *service;
  AddService(typeid(T), std::move(service));
  return ref;
}

}  // namespace engine
