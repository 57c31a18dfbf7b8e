/*
 * Keeps started routines in a list and resumes those whose wait has come due. Resume hands control
 * to the leaf coroutine and, once it comes back, stamps the new wait with the clock. Stopping a
 * suspended routine destroys its frame at once, while a running one is only flagged and is
 * released by Resume. Finished entries leave the list through Compact, which does nothing while a
 * Resume is on the stack.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Clock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed here, so locals of still-suspended routines are released.
  routines_.clear();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
  RoutineHandle handle;
  if (!routine.Valid()) return handle;
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  state->top = std::move(routine);
  state->top.h_.promise().state = state.get();
  state->leaf = state->top.h_;
  handle.state_ = state;
  routines_.push_back(state);
  Resume(*state);  // runs at once up to its first wait
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
  if (auto s = handle.state_.lock()) {
    if (s->running) {
      s->stopRequested = true;  // the frame is released once it gives control back
    } else if (!s->done) {
      // done is set before the frame goes, so a destructor in it that calls Stop or StopAll finds
      // nothing left to release for this routine.
      s->done = true;
      s->top = Routine();
    }
  }
  handle.state_.reset();
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : routines_) {
    if (s->owner != owner || s->done) continue;
    if (s->running) {
      s->stopRequested = true;
    } else {
      s->done = true;
      s->top = Routine();
    }
  }
  Compact();
}

void RoutineScheduler::Resume(RoutineState& s) {
  ++depth_;
  s.running = true;
  s.waitPending = false;
  s.wait.kind = WaitKind::None;
  s.leaf.resume();
  s.running = false;
  if (s.waitPending) {
    s.waitFrame = clock_.FrameCount();
    s.waitFixedStep = clock_.FixedStepCount();
    s.waitUntilTime = clock_.Time() + s.wait.seconds;
  }
  if (s.stopRequested || s.done) {
    s.done = true;
    s.top = Routine();
  }
  --depth_;
}

bool RoutineScheduler::Due(const RoutineState& s) const {
  const int64_t frame = clock_.FrameCount();
  switch (s.wait.kind) {
    case WaitKind::Frames:
      // WaitFrames(3) stamped in frame 10 is due once the frame count reaches 13.
      return frame - s.waitFrame >= s.wait.frames;
    case WaitKind::Seconds:
      // The frame test keeps WaitSeconds(0) out of the frame that asked for it; the 1e-9 absorbs
      // rounding in the clock's time.
      return frame > s.waitFrame && clock_.Time() >= s.waitUntilTime - 1e-9;
    case WaitKind::Until:
      return frame > s.waitFrame && (!s.wait.until || s.wait.until());
    case WaitKind::FixedStep:
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::AfterFixedStep() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = routines_[i];
    if (!s->done && s->wait.kind == WaitKind::FixedStep && clock_.FixedStepCount() > s->waitFixedStep)
      Resume(*s);
  }
  Compact();
}

void RoutineScheduler::AfterUpdate() {
  // The count is taken first: a routine started during the walk has already run to its first wait.
  // Indexing survives the reallocation its push_back may cause.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = routines_[i];
    if (!s->done && Due(*s)) Resume(*s);
  }
  Compact();
}

int RoutineScheduler::Count() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(routines_, [](const auto& s) { return s->done; });
}

}  // namespace engine
