// The scheduler's cross-promotion calls: the recommended campaign, a campaign's interstitial and
// the quit request, all through the "own" unit.
#include <algorithm>

#include "engine/platform/Platform.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/ads/AdSelfBase.h"

namespace KV {
namespace {

bool ScreenIsPortrait(engine::Engine& engine) { return engine.Get<engine::Platform>().IsPortrait(); }

}  // namespace

// Gives null both when selfAdWrapper is null and when it is not an AdSelfBase, so callers test the
// result.
AdSelfBase* AdScheduler::SelfAdUnit() const { return dynamic_cast<AdSelfBase*>(selfAdWrapper); }

std::shared_ptr<SelfAdCampaign> AdScheduler::GetRecommendCampaign() {
  AdSelfBase* unit = SelfAdUnit();
  if (!unit) return nullptr;
  const bool portrait = ScreenIsPortrait(GetEngine());
  // The first showable campaign wins and its id moves to the back: from a, b, c with a
  // unavailable, b is returned and the list becomes a, c, b.
  for (auto it = recommendAds.begin(); it != recommendAds.end(); ++it) {
    std::shared_ptr<SelfAdCampaign> campaign = unit->TryGetAdCampaign(*it, portrait);
    if (!campaign) continue;
    // Copied first because erase destroys the element; returning straight after keeps the
    // invalidated iterator from being used.
    std::string id = *it;
    recommendAds.erase(it);
    recommendAds.push_back(std::move(id));
    return campaign;
  }
  return nullptr;
}

void AdScheduler::ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking) {
  if (AdSelfBase* unit = SelfAdUnit()) unit->ShowInterstitial(std::move(campaign), tracking);
}

void AdScheduler::ShowQuit() {
  AdSelfBase* unit = SelfAdUnit();
  // Without a unit or a campaign the callback still runs, with null.
  std::shared_ptr<SelfAdCampaign> campaign = unit ? unit->GetInterstitialCampaign(ScreenIsPortrait(GetEngine())) : nullptr;
  if (onShowQuitDialogCallback) onShowQuitDialogCallback(std::move(campaign));
}

}  // namespace KV
