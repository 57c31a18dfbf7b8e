#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"

namespace KV {

class SelfAdCampaign;  // sdk/promo

// The cross-promotion ad unit ("own") as the scheduler sees it. Campaigns and their store live
// in the cross-promotion library, which stands above the ad layer, so the scheduler reaches
// them through this unit and holds them only as opaque pointers.
class AdSelfBase : public AdBase {
 public:
  using AdBase::ShowInterstitial;
  // Shows the interstitial of that campaign; `tracking` names the surface that asked.
  virtual void ShowInterstitial(std::shared_ptr<SelfAdCampaign> /*adUnit*/, const std::string& /*tracking*/) {}
  // The campaign of package `id` if it may be shown now in that orientation, else none.
  virtual std::shared_ptr<SelfAdCampaign> TryGetAdCampaign(const std::string& /*id*/, bool /*isPortrait*/) {
    return nullptr;
  }
  // The next campaign, round robin, with a full-screen picture of that orientation, else none.
  virtual std::shared_ptr<SelfAdCampaign> GetInterstitialCampaign(bool /*isPortrait*/) { return nullptr; }
};

}  // namespace KV
