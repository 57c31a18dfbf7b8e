/*
 * Collects callbacks under a mutex and runs them when OnDeliver is called. On the main thread
 * RunOnMain skips the queue, so its work can overtake work posted earlier.
 */
#include "engine/adnet/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine::adnet {

MainThreadQueue::MainThreadQueue(Engine&) : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(Callback<> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
}

void MainThreadQueue::RunOnMain(Callback<> work) {
  if (!work) return;
  if (IsMainThread()) work();
  else Post(std::move(work));
}

void MainThreadQueue::OnDeliver() {
  std::deque<Callback<>> ready;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets the work run without the lock, so a callback may Post without
    // deadlocking.
    ready.swap(posted_);
  }
  for (auto& work : ready) {
    // A std::exception from one callback is logged here so that those behind it still run.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadQueue: posted work threw: ") + e.what());
    }
  }
}

bool MainThreadQueue::Busy() const {
  std::lock_guard lock(mutex_);
  return !posted_.empty();
}

}  // namespace engine::adnet
