/*
 * Answers from a campaign's picture lists whether something can be shown and which local file to
 * show next. The readiness queries latch their result in the campaign's flags, while the two
 * getters look at the pictures themselves.
 */
#include "sdk/promo/SelfAdCampaign.h"

#include <algorithm>

#include "sdk/util/KVLog.h"
#include "sdk/util/Utils.h"

namespace KV {

bool SelfAdCampaign::AnyLoaded(const std::vector<SelfAdAssetPtr>& assets, bool& flag) const {
  if (packageInstalled) return flag;
  // Null entries are skipped and one loaded picture is enough; nothing here sets the flag back to
  // false.
  if (std::any_of(assets.begin(), assets.end(), [](const SelfAdAssetPtr& a) { return a && a->isLoaded; }))
    flag = true;
  return flag;
}

bool SelfAdCampaign::IsIconLoaded() { return AnyLoaded(assetsIcon, iconLoaded); }
bool SelfAdCampaign::IsPortraitLoaded() { return AnyLoaded(assetsPortrait, portraitLoaded); }
bool SelfAdCampaign::IsLandscapeLoaded() { return AnyLoaded(assetsLandscape, landscapeLoaded); }

bool SelfAdCampaign::IsInterstitialLoaded(bool isPortrait) {
  return isPortrait ? IsPortraitLoaded() : IsLandscapeLoaded();
}

std::string SelfAdCampaign::GetIconUnit() {
  auto it = std::find_if(assetsIcon.begin(), assetsIcon.end(), [](const SelfAdAssetPtr& a) { return a && a->isLoaded; });
  if (it == assetsIcon.end()) return {};
  // Copied before the erase, which invalidates `it`. With A unloaded and B and C loaded, B is
  // returned and the order becomes A, C, B.
  SelfAdAssetPtr icon = *it;
  assetsIcon.erase(it);
  assetsIcon.push_back(icon);
  KVLog::Debug(KVLog::TAG, "GetIconUnit " + icon->ToString());
  return icon->assetUrl;
}

std::string SelfAdCampaign::GetInterstitial(bool isPortrait) {
  std::vector<SelfAdAsset*> loaded;
  for (const SelfAdAssetPtr& a : isPortrait ? assetsPortrait : assetsLandscape)
    if (a && a->isLoaded) loaded.push_back(a.get());
  if (loaded.empty()) return {};
  return loaded[static_cast<size_t>(Utils::GetRandomInt(static_cast<int>(loaded.size())))]->assetUrl;
}

}  // namespace KV
