/*
 * Makes network B's ad objects on the shared world; each passes a final `true` in its definition
 * that network A's objects leave out.
 */
#include "engine/adnet/sim/SimNetworkB.h"

#include "engine/adnet/sim/SimAdObject.h"

namespace engine::adnet {

std::unique_ptr<AdObject> SimNetworkB::CreateBanner(const std::string& unitId, int height) {
  // Banners start at the bottom with the caller's height as given, without the clamping that
  // network A applies.
  return std::make_unique<SimAdObject>(
      world_, SimAdObject::Def{Network::B, AdKind::Banner, unitId, BannerSpot{BannerAnchor::Bottom, 0, 0}, height, true});
}

std::unique_ptr<AdObject> SimNetworkB::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<SimAdObject>(world_, SimAdObject::Def{Network::B, AdKind::Interstitial, unitId, {}, 0, true});
}

std::unique_ptr<AdObject> SimNetworkB::CreateRewarded(const std::string& unitId) {
  return std::make_unique<SimAdObject>(world_, SimAdObject::Def{Network::B, AdKind::Rewarded, unitId, {}, 0, true});
}

}  // namespace engine::adnet
