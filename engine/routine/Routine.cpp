/*
 * Moves control between nested coroutines and keeps the shared RoutineState pointing at the
 * innermost one, which is what the scheduler resumes. An awaited child takes over its parent's
 * state and returns control to the parent at its end; a wait only files its request there.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  h_.promise().state = parent.promise().state;
  h_.promise().continuation = parent;
  if (auto* s = h_.promise().state) s->leaf = h_;
  return h_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Control then goes on to the final suspend, so an awaiting parent resumes as if the child had
  // ended normally.
  Log::Error("routine: an exception escaped a routine; the routine ends here");
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->done && !s->stopRequested;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = std::move(request);
  s->waitPending = true;
}

}  // namespace engine
