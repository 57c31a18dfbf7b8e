#pragma once
#include <memory>
#include <string>

#include "engine/adnet/NetworkB.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdCallbackGate.h"

namespace KV {

// Network B: banners, interstitials and rewarded videos (no rectangles, no mute). A hidden
// banner is thrown away and a new one requested at once; interstitials and videos load again
// on their own object after each close. A failed show comes back as the ad's error, and so
// goes through the load-failure rules. A video that paid and never reports its close is
// closed by the adapter RewardCloseGraceSeconds after the reward, so the next one loads.
class AdFacebook : public AdBase {
 public:
  static constexpr double RewardCloseGraceSeconds = 5;

  std::string ToString() const override { return "fb"; }
  void Init(engine::SceneObject* go, EventCallback callback) override;
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestVideo() override;
  void AddTestDevice(const std::string& deviceId) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsBannerLoaded() override { return bannerLoaded; }
  bool IsInterstitalLoaded() override { return interstitialLoaded; }
  bool IsVideoLoaded() override { return videoLoaded; }
  bool IsSupportReqOneByOne() override { return true; }

  std::unique_ptr<engine::adnet::AdObject> bannerAd;
  std::unique_ptr<engine::adnet::AdObject> interstitialAd;
  std::unique_ptr<engine::adnet::AdObject> rewardedVideoAd;
  bool videoLoaded = false;
  bool inited = false;
  int32_t notchHeight = 40;

 protected:
  engine::adnet::NetworkB& Network();

 private:
  void CloseVideo();
  void WatchVideoLoad();
  static void Dispose(std::unique_ptr<engine::adnet::AdObject>& ad);

  std::shared_ptr<AdCallbackGate> bannerGate_, interstitialGate_, videoGate_;
  double interstitialRequestTime_ = 0;
  double videoRequestTime_ = 0;
};

class AdFacebook2 : public AdFacebook {
 public:
  std::string ToString() const override { return "fb2"; }
};

class AdFacebook3 : public AdFacebook {
 public:
  std::string ToString() const override { return "fb3"; }
};

}  // namespace KV
