/*
 * Simulates network B with little state of its own: a flag, a device list and a reference to the
 * world that its ads and screen size come from. That world must outlive this object.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/adnet/NetworkB.h"
#include "engine/adnet/sim/SimAdWorld.h"

namespace engine::adnet {

// Network B, simulated: initialises at once; a failed show comes back as an error.
class SimNetworkB : public NetworkB {
 public:
  explicit SimNetworkB(SimAdWorld& world) : world_(world) {}

  // Takes effect within the call, so neither the world's queue nor the profile's latency is
  // involved.
  void Initialize() override { inited_ = true; }
  bool IsInitialized() const override { return inited_; }
  // Ids are kept in call order, duplicates included.
  void AddTestDevice(const std::string& deviceId) override { testDevices_.push_back(deviceId); }
  std::unique_ptr<AdObject> CreateBanner(const std::string& unitId, int height) override;
  std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId) override;
  int ScreenHeight() const override { return world_.ScreenHeightPoints(); }

  const std::vector<std::string>& TestDevices() const { return testDevices_; }

 private:
  SimAdWorld& world_;
  bool inited_ = false;
  std::vector<std::string> testDevices_;
};

}  // namespace engine::adnet
