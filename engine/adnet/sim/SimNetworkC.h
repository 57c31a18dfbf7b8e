#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/adnet/NetworkC.h"
#include "engine/adnet/sim/SimAdObject.h"
#include "engine/adnet/sim/SimAdWorld.h"

namespace engine::adnet {

// Network C, simulated. A full-screen placement starts loading the first time the app asks
// whether it is ready, loads again as soon as a show begins, and after a failed load tries
// again RetrySeconds later on its own. A placement whose id contains "video" or "reward" (any
// case) is a rewarded placement, as the network's dashboard would have it: its shows end
// Finished when watched to the end and Skipped otherwise; other placements end Finished.
class SimNetworkC : public NetworkC {
 public:
  static constexpr double RetrySeconds = 10;

  explicit SimNetworkC(SimAdWorld& world) : world_(world) {}

  bool IsSupported() const override { return world_.ProfileOf(Network::C).supported; }
  bool IsInitialized() const override { return initialized_; }
  void SetMetaData(const std::string& category, const std::map<std::string, std::string>& values) override;
  void Initialize(const std::string& appId, Listener listener) override;

  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement) override;

  void LoadBanner(const std::string& placement, Callback<> loaded, Callback<const std::string&> failed) override;
  void SetBannerPosition(BannerAnchor anchor) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerLoaded() const override { return banner_ && banner_->IsLoaded(); }

  const std::string& AppId() const { return appId_; }
  const std::map<std::string, std::map<std::string, std::string>>& MetaData() const { return metaData_; }
  static bool IsRewardedPlacement(const std::string& placement);

 private:
  struct Placement {
    bool loaded = false;
    bool loading = false;
  };

  void StartLoad(const std::string& id);
  void OnShowPhase(const std::string& id, SimAdWorld::ShowPhase phase, bool& rewarded);

  SimAdWorld& world_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool initialized_ = false;
  bool initializing_ = false;
  std::string appId_;
  Listener listener_;
  std::map<std::string, std::map<std::string, std::string>> metaData_;
  std::map<std::string, Placement> placements_;
  std::unique_ptr<SimAdObject> banner_;
  BannerAnchor bannerAnchor_ = BannerAnchor::Bottom;
};

}  // namespace engine::adnet
