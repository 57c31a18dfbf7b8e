#pragma once
#include "engine/base/Coroutine.h"
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// A multi-frame routine: a C++20 coroutine started on a component with StartRoutine. It runs at
// once up to its first wait, then resumes in the frame phase its wait belongs to:
//
//   co_await NextFrame();          the routine phase of the next frame
//   co_await WaitFrames(n);        the routine phase n frames later (n <= 0: the next frame)
//   co_await WaitSeconds(s);       the first routine phase whose frame time is >= now + s
//                                  (never the same frame)
//   co_await WaitFixedStep();      right after the next fixed step's FixedUpdate hooks
//   co_await WaitUntil(pred);      the first routine phase, from the next frame on, where pred()
//   co_await OtherRoutine();       runs the nested routine at once and resumes when it ends
//
// Write a co_await as its own statement (or `auto v = co_await x;`): g++ 12 miscompiles one that
// sits inside a larger expression with temporaries.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it nested.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Identifies a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  explicit operator bool() const { return Running(); }

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineState> state_;
};

enum class WaitKind : uint8_t { None, Frames, Seconds, FixedStep, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  int frames = 1;
  double seconds = 0;
  std::function<bool()> until;
};

// The awaitable behind every wait: records what the routine waits for in its shared state.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {{WaitKind::Frames, 1, 0, {}}}; }
inline WaitAwaiter WaitFrames(int n) { return {{WaitKind::Frames, n < 1 ? 1 : n, 0, {}}}; }
inline WaitAwaiter WaitSeconds(double s) { return {{WaitKind::Seconds, 1, s, {}}}; }
inline WaitAwaiter WaitFixedStep() { return {{WaitKind::FixedStep, 1, 0, {}}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {{WaitKind::Until, 1, 0, std::move(pred)}}; }

}  // namespace engine
