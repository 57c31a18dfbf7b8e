#pragma once

namespace engine {

// A subsystem that the engine owns and calls at fixed points of the frame (tweens, HTTP
// delivery, audio, rendering). Services live in the engine context, never in statics, so a test
// can run two engines. Each phase is called for every service in the order they were created.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnInput() {}          // right after input is sampled (UI pointer events)
  virtual void OnDeliver() {}        // completed asynchronous work, on the main thread
  virtual void OnTweens(float /*dt*/) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}       // after the destroy flush
  // True while the service has something in flight (a tween, a download), so the desktop shell
  // keeps drawing frames.
  virtual bool Busy() const { return false; }
};

}  // namespace engine
