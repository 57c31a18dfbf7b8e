/*
 * Owns the frame loop and the lifetime of the scene, the routine scheduler and the services. Frame
 * makes this engine the thread's current one and then calls them in a fixed order, so code run
 * from a hook finds it through Current. The constructor remembers the engine that was current
 * before, and the destructor puts it back if this one was current.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {
namespace {
thread_local Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config)
    : previous_(gCurrent),
      config_(std::move(config)),
      resources_(config_.assetRoot),
      random_(config_.seed),
      routines_(std::make_unique<RoutineScheduler>(clock_)) {
  screen_.width = config_.screenWidth;
  screen_.height = config_.screenHeight;
  screen_.safeArea = {0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
  gCurrent = this;
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  Engine* outer = gCurrent;
  gCurrent = this;
  quitting_ = true;
  scene_.reset();     // OnDisable / OnDestroy while the services still exist
  // Scene teardown calls Routines().StopAll for its components, so the scheduler must outlive the
  // scene.
  routines_.reset();
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!services_.empty()) services_.pop_back();
  gCurrent = outer == this ? previous_ : outer;
}

Engine* Engine::Current() { return gCurrent; }
void Engine::MakeCurrent() { gCurrent = this; }

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> s) {
  if (auto it = serviceIndex_.find(type); it != serviceIndex_.end()) {
    auto pos = std::find_if(services_.begin(), services_.end(), [&](const auto& p) { return p.get() == it->second; });
    // The replacement takes the old service's place in the list, which keeps the phase order.
    // s.get() has to be read before the move below empties s.
    it->second = s.get();
    *pos = std::move(s);
    return;
  }
  serviceIndex_[type] = s.get();
  services_.push_back(std::move(s));
}

bool Engine::AnyServiceBusy() const {
  return std::any_of(services_.begin(), services_.end(), [](const auto& s) { return s->Busy(); });
}

void Engine::Frame(double dt) {
  gCurrent = this;
  clock_.BeginFrame(dt);
  input_.Sample();
  // size() is read again on each pass, so a service first made by Get during a phase joins that
  // phase's walk.
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnInput();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnDeliver();
  while (clock_.NextFixedStep()) {
    scene_->RunFixedUpdate();
    routines_->AfterFixedStep();
  }
  scene_->RunStart();
  scene_->RunUpdate();
  routines_->AfterUpdate();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnTweens(clock_.DeltaTime());
  scene_->RunLateUpdate();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnRender();
  scene_->FlushDestroyed();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnFrameEnd();
}

void Engine::StepFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void Engine::StepSeconds(double seconds, double dt) {
  // The 1e-9 spares an extra frame when rounding leaves the clock a hair short of the target.
  const double end = clock_.Time() + seconds - 1e-9;
  while (clock_.Time() < end) Frame(dt);
}

void Engine::ApplicationPause(bool paused) {
  paused_ = paused;
  gCurrent = this;
  scene_->BroadcastApplicationPause(paused);
}

}  // namespace engine
