#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "sdk/ads/AdSelfBase.h"
#include "sdk/promo/SelfAdCampaign.h"

namespace KV {

class SelfAd;
class SelfAdInterstitial;

// The cross-promotion ad unit, network "own": the scheduler starts it like any network, and it
// starts the campaign set-up with the "own_opts" URLs of the ad configuration. Its only ad is a
// portrait interstitial of a campaign whose picture is on disk; it reports only the close.
class SelfAdWrapper : public AdSelfBase {
 public:
  static constexpr int BANNER_HEIGHT = 100;
  static constexpr const char* InterstitialTemplate = "KVAdsWindow";

  std::string ToString() const override { return "own"; }
  void Init(engine::SceneObject* go, EventCallback callback) override;
  void ChangeParent(engine::SceneObject* go) override;
  void ShowBanner() override;
  void HideBanner() override {}
  bool IsBannerLoaded() override { return false; }
  bool IsInterstitalLoaded() override;
  void ShowInterstitial() override;
  void ShowInterstitial(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking) override;
  std::shared_ptr<SelfAdCampaign> TryGetAdCampaign(const std::string& id, bool isPortrait) override;
  std::shared_ptr<SelfAdCampaign> GetInterstitialCampaign(bool isPortrait) override;

  SelfAd* selfAd = nullptr;
  engine::SceneObject* canvasGo = nullptr;
  engine::Ref<SelfAdInterstitial> uiInterstitial;
};

}  // namespace KV
