#pragma once
#include <memory>

#include "engine/adnet/NetworkA.h"
#include "engine/adnet/sim/SimAdWorld.h"

namespace engine::adnet {

// Network A, simulated. Its mediation report names two mediated networks; the second is ready
// only when network C's profile says the platform is supported.
class SimNetworkA : public NetworkA {
 public:
  explicit SimNetworkA(SimAdWorld& world) : world_(world) {}

  void Initialize(Callback<const AdapterStates&> done) override;
  void SetAppMuted(bool muted) override { muted_ = muted; }
  std::unique_ptr<AdObject> CreateBanner(const std::string& unitId, BannerAnchor anchor) override;
  std::unique_ptr<AdObject> CreateRectangle(const std::string& unitId) override;
  std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId) override;

  bool Initialized() const { return inited_; }
  bool Muted() const { return muted_; }
  // The adaptive banner height for the screen's width, in points.
  int AdaptiveBannerHeight() const;

 private:
  SimAdWorld& world_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool inited_ = false;
  bool muted_ = false;
};

}  // namespace engine::adnet
