#pragma once
#include <memory>
#include <string>

#include "engine/adnet/AdObject.h"

namespace engine::adnet {

// Network B: banner views of a fixed height, interstitials and rewarded videos. A failed show
// is reported through failedToLoad (the SDK has one error callback per ad).
class NetworkB {
 public:
  virtual ~NetworkB() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void AddTestDevice(const std::string& deviceId) = 0;
  // A banner view `height` points high, across the screen.
  virtual std::unique_ptr<AdObject> CreateBanner(const std::string& unitId, int height) = 0;
  virtual std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId) = 0;
  // The screen height in the network's points (custom banner positions are measured in them).
  virtual int ScreenHeight() const = 0;
};

}  // namespace engine::adnet
