#pragma once
#include <cstdint>

namespace engine {

// The engine clock. Frame time advances once per frame by the frame's delta; fixed steps run at
// 50 per second against it. Headless runs step it by hand, so "three frames later" is exact.
class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // a long stall runs at most this much

  double Time() const { return time_; }
  float DeltaTime() const { return static_cast<float>(deltaTime_); }
  double UnscaledTime() const { return unscaledTime_; }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedStepCount_; }
  double FixedTime() const { return fixedTime_; }
  float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  float TimeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Called by the engine at the start of a frame.
  void BeginFrame(double realDelta);
  // True while another fixed step is due this frame; advances the fixed clock when it is.
  bool NextFixedStep();

 private:
  double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
  double fixedTime_ = 0, timeScale_ = 1;
  int64_t frameCount_ = 0, fixedStepCount_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace engine
