#pragma once
#include <string>

#include "engine/base/Callback.h"

namespace engine {
class Component;
}

namespace KV {

// The app-analytics service's check of its own dependencies, as the ad glue waits for it at
// start-up. A phone's service answers from another thread; this build has no such service, so
// a stand-in answers after a short delay drawn from the run's seed (a seeded run starts the
// same way every time) with the status the SDK settings record names ("Available" unless an
// operator says otherwise).
class AppAnalyticsDependencies {
 public:
  static constexpr const char* Available = "Available";
  // The stand-in's delay lies in [kMinDelay, kMaxDelay) seconds of the frame clock.
  static constexpr float kMinDelay = 0.1f;
  static constexpr float kMaxDelay = 0.4f;

  // Starts the check on `owner` (its routines carry the wait, so destroying the owner drops the
  // answer) and runs `done` with the status on the main thread.
  static void CheckAndFixDependenciesAsync(engine::Component& owner, engine::Callback<std::string> done);
  // The delay the stand-in waits in a run of this seed.
  static float StandInDelay(unsigned long long seed);
};

}  // namespace KV
