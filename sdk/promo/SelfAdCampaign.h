#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/promo/SelfAdAsset.h"

namespace KV {

// One promoted app: its store link and its pictures. The loaded flags only ever go from false
// to true; a campaign of an app the player has installed never counts as loaded.
class SelfAdCampaign {
 public:
  bool IsIconLoaded();
  bool IsPortraitLoaded();
  bool IsLandscapeLoaded();
  bool IsInterstitialLoaded(bool isPortrait);
  // The local path of the first loaded icon, which then moves to the end of the list, so
  // successive calls rotate through the loaded icons; empty when none is loaded.
  std::string GetIconUnit();
  // The local path of a loaded full-screen picture of that orientation, picked at random; empty
  // when none is loaded.
  std::string GetInterstitial(bool isPortrait);

  std::vector<SelfAdAssetPtr> assetsPortrait;
  std::vector<SelfAdAssetPtr> assetsLandscape;
  std::vector<SelfAdAssetPtr> assetsIcon;
  std::string id;
  std::string title;
  std::string desc;
  std::string url;
  int32_t priority = 0;
  int32_t reward = 0;
  bool packageInstalled = false;
  bool portraitLoaded = false;
  bool landscapeLoaded = false;
  bool iconLoaded = false;

 private:
  bool AnyLoaded(const std::vector<SelfAdAssetPtr>& assets, bool& flag) const;
};

using SelfAdCampaignPtr = std::shared_ptr<SelfAdCampaign>;

}  // namespace KV
