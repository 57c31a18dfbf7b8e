#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/adnet/AdObject.h"

namespace engine::adnet {

// Network A: object-style banners (an adaptive full-width size), medium rectangles,
// interstitials and rewarded videos, an application-wide mute, and a mediation report naming
// each mediated adapter with its state (0 not ready, 1 initialised).
class NetworkA {
 public:
  using AdapterStates = std::vector<std::pair<std::string, int>>;

  virtual ~NetworkA() = default;
  // `done` runs once the SDK is up, with the mediation report.
  virtual void Initialize(Callback<const AdapterStates&> done) = 0;
  virtual void SetAppMuted(bool muted) = 0;
  // A banner view of the adaptive size for the full screen width, at the top or the bottom.
  virtual std::unique_ptr<AdObject> CreateBanner(const std::string& unitId, BannerAnchor anchor) = 0;
  // A medium rectangle view at the centre.
  virtual std::unique_ptr<AdObject> CreateRectangle(const std::string& unitId) = 0;
  virtual std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace engine::adnet
