#pragma once
#include <memory>
#include <string>

#include "engine/adnet/NetworkA.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdCallbackGate.h"

namespace KV {

// Network A: banners, interstitials, rewarded videos and medium rectangles. A banner view is
// kept across hide and show; an interstitial loads again on its own object after each close;
// a rewarded video is replaced by a new request after each close, paid or not.
//
// Two guards go beyond the network's own contract, because a misbehaving SDK would otherwise
// leave the game without ads of a kind for the rest of the run: a show that fails asks for a
// new ad (as a close would), and a video whose reward came but whose close never does is
// closed by the adapter RewardCloseGraceSeconds after the reward.
class AdAdmob : public AdBase {
 public:
  static constexpr double RewardCloseGraceSeconds = 5;

  std::string ToString() const override { return "admob"; }
  void OnInit() override;
  void RequestBanner() override;
  void RequestRectangle() override;
  void RequestInterstitial() override;
  void RequestVideo() override;
  void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsBannerLoaded() override { return bannerLoaded; }
  bool IsInterstitalLoaded() override { return interstitial && interstitial->IsLoaded(); }
  bool IsVideoLoaded() override { return rewardVideo && rewardVideo->IsLoaded(); }
  void SetMute() override;
  bool IsRectangleLoaded() override { return rectangleLoaded; }
  void ShowRectangle(int x, int y) override;
  void HideRectangle() override;
  bool IsSupportReqOneByOne() override { return true; }

  std::unique_ptr<engine::adnet::AdObject> bannerView;
  std::unique_ptr<engine::adnet::AdObject> rectangleView;
  std::unique_ptr<engine::adnet::AdObject> interstitial;
  std::unique_ptr<engine::adnet::AdObject> rewardVideo;
  bool inited = false;
  bool muted = false;
  bool getReward = false;
  std::string testDeviceId;

 protected:
  engine::adnet::NetworkA& Network();
  // Network A is up: applies the mute and marks the adapter initialised.
  virtual void OnNetworkReady(const engine::adnet::NetworkA::AdapterStates& states);
  engine::adnet::AdRequest NewRequest() const;

 private:
  void LoadInterstitial();
  void CloseVideo();
  void LoadRectangle(const engine::adnet::AdObject* view);

  std::shared_ptr<AdCallbackGate> bannerGate_, rectangleGate_, interstitialGate_, videoGate_;
  double videoRequestTime_ = 0;
  double rectangleRequestTime_ = 0;
};

class AdAdmob2 : public AdAdmob {
 public:
  std::string ToString() const override { return "admob2"; }
};

class AdAdmob3 : public AdAdmob {
 public:
  std::string ToString() const override { return "admob3"; }
};

// Network A with its mediation: once up, it logs each mediated adapter's state and reports
// medation_inited, which starts the scheduler's requests in mediation mode.
class AdAdmobM : public AdAdmob {
 public:
  std::string ToString() const override { return "admobm"; }
  bool IsMediationClass() override { return true; }

 protected:
  void OnNetworkReady(const engine::adnet::NetworkA::AdapterStates& states) override;
};

}  // namespace KV
