/*
 * Answers the dependency check with the settings record's status, or "Available" without a record,
 * after a delay computed from the engine's seed. The wait runs as a routine on the owner
 * component, which then calls back.
 */
#include "sdk/ads/AppAnalyticsDependencies.h"

#include <utility>

#include "engine/base/Random.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "sdk/util/KVSdkSettings.h"

namespace KV {

namespace {

// Its own random source: drawing from the engine's would change the pieces a seeded run deals.
constexpr unsigned long long kSeedSalt = 0xa5a11c5ULL;

// The status and the callback are taken by value because the coroutine outlives the call that
// starts it; references would dangle across the wait.
engine::Routine AnswerLater(float delay, std::string status, engine::Callback<std::string> done) {
  co_await engine::WaitSeconds(delay);
  if (done) done(status);
}

}  // namespace

float AppAnalyticsDependencies::StandInDelay(unsigned long long seed) {
  engine::Random random(seed ^ kSeedSalt);
  return random.Range(kMinDelay, kMaxDelay);
}

void AppAnalyticsDependencies::CheckAndFixDependenciesAsync(engine::Component& owner,
                                                            engine::Callback<std::string> done) {
  const KVSdkSettings* settings = KVSdkSettings::Instance();
  std::string status = settings ? settings->appAnalyticsStatus : std::string(Available);
  const float delay = StandInDelay(owner.GetEngine().Config().seed);
  owner.StartRoutine(AnswerLater(delay, std::move(status), std::move(done)));
}

}  // namespace KV
