#include "engine/time/Clock.h"

namespace engine {

void Clock::BeginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  if (realDelta > kMaximumDeltaTime) realDelta = kMaximumDeltaTime;
  ++frameCount_;
  unscaledDeltaTime_ = realDelta;
  unscaledTime_ += realDelta;
  deltaTime_ = realDelta * timeScale_;
  time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
  // A tiny tolerance keeps 0.02-second steps exact against frame times summed in binary.
  if (fixedTime_ + kFixedDeltaTime > time_ + 1e-9) return false;
  fixedTime_ += kFixedDeltaTime;
  ++fixedStepCount_;
  return true;
}

}  // namespace engine
