#pragma once
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Clock;
class Component;

struct RoutineState {
  std::coroutine_handle<> leaf;  // the innermost coroutine, the one waiting
  WaitRequest wait;
  int64_t waitFrame = 0;         // frame count when the wait began
  int64_t waitFixedStep = 0;     // fixed step count when the wait began
  double waitUntilTime = 0;
  bool waitPending = false;     // a wait was just requested and is stamped when control returns
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  const Component* owner = nullptr;
  Routine top;
};

// Runs every started routine in the frame phase its wait belongs to.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(const Component* owner, Routine routine);
  void Stop(RoutineHandle& handle);
  void StopAll(const Component* owner);

  // Frame phases.
  void AfterFixedStep();
  void AfterUpdate();

  int Count() const;

 private:
  void Resume(RoutineState& s);
  void Compact();
  bool Due(const RoutineState& s) const;

  const Clock& clock_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  int depth_ = 0;  // > 0 while a phase walks the list
};

}  // namespace engine
