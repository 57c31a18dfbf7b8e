/*
 * Stands in for network A by making ad objects that all work through the shared SimAdWorld, and by
 * answering Initialize through that world's queue after the profile's latency.
 */
#include "engine/adnet/sim/SimNetworkA.h"

#include <algorithm>
#include <utility>

#include "engine/adnet/sim/SimAdObject.h"

namespace engine::adnet {

void SimNetworkA::Initialize(Callback<const AdapterStates&> done) {
  // The report is fixed at the call, so a profile changed during the latency does not alter it.
  const AdapterStates states{{"SimMediatedB", 1}, {"SimMediatedC", world_.ProfileOf(Network::C).supported ? 1 : 0}};
  // `inited_` is set before `done` runs, and `alive_` drops the answer if this network is
  // destroyed first.
  world_.Schedule(Network::A, world_.ProfileOf(Network::A).initLatency, alive_, [this] {
    inited_ = true;
    return true;
  }, [done = std::move(done), states] {
    if (done) done(states);
  });
}

int SimNetworkA::AdaptiveBannerHeight() const {
  // 15% of the width, kept within 50 to 90: 360 points give 54, 320 give 50 (from 48), 800 give
  // 90.
  return std::clamp(world_.ScreenWidthPoints() * 15 / 100, 50, 90);
}

std::unique_ptr<AdObject> SimNetworkA::CreateBanner(const std::string& unitId, BannerAnchor anchor) {
  return std::make_unique<SimAdObject>(world_, SimAdObject::Def{Network::A, AdKind::Banner, unitId,
                                                                BannerSpot{anchor, 0, 0}, AdaptiveBannerHeight()});
}

std::unique_ptr<AdObject> SimNetworkA::CreateRectangle(const std::string& unitId) {
  return std::make_unique<SimAdObject>(
      world_, SimAdObject::Def{Network::A, AdKind::Rectangle, unitId, BannerSpot{BannerAnchor::Center, 0, 0}, 250});
}

std::unique_ptr<AdObject> SimNetworkA::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<SimAdObject>(world_, SimAdObject::Def{Network::A, AdKind::Interstitial, unitId, {}, 0});
}

std::unique_ptr<AdObject> SimNetworkA::CreateRewarded(const std::string& unitId) {
  return std::make_unique<SimAdObject>(world_, SimAdObject::Def{Network::A, AdKind::Rewarded, unitId, {}, 0});
}

}  // namespace engine::adnet
