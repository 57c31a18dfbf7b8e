#pragma once
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Callback.h"
#include "engine/runtime/EngineService.h"

namespace engine {
class Engine;
}

namespace engine::adnet {

// Hands work from any thread to the main thread: an ad network SDK may call its callbacks on a
// thread of its own, and everything above the engine expects them on the main one. Work posted
// is run in the frame's delivery phase, in the order it was posted, exactly once; work posted
// while the queue delivers waits for the next frame. The main thread is the one that made the
// queue (the engine's).
//
// Reached as engine.Get<MainThreadQueue>().
class MainThreadQueue : public EngineService {
 public:
  explicit MainThreadQueue(Engine& engine);

  // Thread-safe.
  void Post(Callback<> work);
  // At once when called on the main thread, else posted.
  void RunOnMain(Callback<> work);
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  void OnDeliver() override;
  bool Busy() const override;

 private:
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::deque<Callback<>> posted_;
};

}  // namespace engine::adnet
