#pragma once
#include <set>
#include <string>

#include "engine/adnet/NetworkC.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdCallbackGate.h"

namespace KV {

// Network C: placement-style. The network loads interstitial and
// video placements itself; the adapter only asks whether one is ready, shows it, and reports
// the show's result (no close for videos, nothing re-requested). Created for the provider key
// "pnet" but named "pnet2", so its configuration entries are built from "pnet2". A show result
// is taken once per show; the master volume is saved before a show and restored after it.
class AdPlacementNet : public AdBase {
 public:
  std::string ToString() const override { return "pnet2"; }
  void OnInit() override;
  void RequestBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsBannerLoaded() override;
  bool IsInterstitalLoaded() override;
  bool IsVideoLoaded() override;
  void SetMute() override;

  bool mute = false;
  float volume = 1;

 protected:
  engine::adnet::NetworkC& Network();

 private:
  void Show(const std::string& placement);
  void OnShowResult(const std::string& placement, engine::adnet::NetworkC::ShowResult result);
  std::string KindOf(const std::string& placement) const;

  std::shared_ptr<AdCallbackGate> bannerGate_;
  std::set<std::string> showing_;
};

}  // namespace KV
