#pragma once
#include "engine/adnet/AdNetTypes.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/adnet/sim/SimProfile.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSimulation.h"

namespace tess::testing {

// The game's tests run the whole SDK over the simulated networks, as the game does; these shape
// what the networks answer and play the viewer's part.
enum class AdFill { Instant, None };

// Every load of all three networks fills after a fiftieth of a second, or none ever fills.
inline void ShapeSimAds(engine::Engine& engine, AdFill fill) {
  engine::adnet::SimNetworkProfile p;
  p.fillRate = fill == AdFill::Instant ? 1.0 : 0.0;
  p.latencyMin = p.latencyMax = 0.02;
  p.initLatency = 0.02;
  p.watchToEnd = 1.0;
  engine::adnet::SimProfile profile;
  profile.name = fill == AdFill::Instant ? "instant" : "none";
  profile.a = profile.b = profile.c = p;
  engine.Get<engine::adnet::SimAdWorld>().SetProfile(profile);
}

// From now on the networks fill, and every network asks for a video again: true once one is
// loaded (a few frames, after the SDK's start-up when it has not run yet).
inline bool LoadVideoNow(engine::Engine& engine) {
  ShapeSimAds(engine, AdFill::Instant);
  for (int frame = 0; frame < 120 && !KV::AdScheduler::Find(); ++frame) engine.StepFrames(1);
  KV::AdScheduler* scheduler = KV::AdScheduler::Find();
  if (!scheduler) return false;
  engine.StepFrames(static_cast<int>(scheduler->adList.size()) + 2);  // the networks start one a frame
  for (auto& [key, ad] : scheduler->adList) ad->StartReqRewardedVideo();
  for (int frame = 0; frame < 30 && !KV::AdSdk::IsVideoReady(); ++frame) engine.StepFrames(1);
  // The network's object says loaded a frame or two before its adapter has heard so.
  engine.StepFrames(3);
  return KV::AdSdk::IsVideoReady();
}

// From now on the networks fill, any ad on screen is closed, and every network asks for each
// kind again; a few frames pass. False before the SDK's start-up has started the scheduler.
inline bool LoadAdsNow(engine::Engine& engine) {
  ShapeSimAds(engine, AdFill::Instant);
  auto& world = engine.Get<engine::adnet::SimAdWorld>();
  if (world.Showing()) world.WatchToEndNow();
  KV::AdScheduler* scheduler = KV::AdScheduler::Find();
  if (!scheduler) return false;
  scheduler->StartReqAds();
  engine.StepFrames(10);
  return true;
}

// The interstitials the networks were asked to show and did show so far.
inline int InterstitialsShown(engine::Engine& engine) {
  int shown = 0;
  for (const auto& show : engine.Get<engine::adnet::SimAdWorld>().Shows())
    shown += show.kind == engine::adnet::AdKind::Interstitial && show.id != 0;
  return shown;
}

// The viewer watches the rewarded video on screen to its end, and the payment runs. False when
// no video is on screen.
inline bool PayVideoOnScreen(engine::Engine& engine) {
  if (!KV::WatchSimulatedVideoToEnd(engine)) return false;
  engine.StepFrames(KV::kWatchedVideoPaymentFrames);
  return true;
}

}  // namespace tess::testing
