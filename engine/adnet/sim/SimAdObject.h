#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/adnet/AdObject.h"
#include "engine/adnet/sim/SimAdWorld.h"

namespace engine::adnet {

// One simulated ad of network A, B or C: a load answers after the profile's latency with an ad
// or with the no-fill message (or, hanging, never); a full-screen show is presented by the
// world; a banner is a view the overlay draws while it is loaded and shown.
class SimAdObject : public AdObject {
 public:
  struct Def {
    Network network = Network::A;
    AdKind kind = AdKind::Banner;
    std::string unit;
    BannerSpot spot;
    int height = 50;                  // banners and rectangles, in points
    bool showFailureIsError = false;  // network B reports a failed show through failedToLoad
  };

  SimAdObject(SimAdWorld& world, Def def);
  ~SimAdObject() override;

  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return state_->loaded; }
  void Show() override;
  void Hide() override;
  void SetSpot(BannerSpot spot) override;
  bool IsValid() const override { return state_->valid; }
  void Destroy() override;

  const AdRequest& LastRequest() const { return lastRequest_; }

 private:
  struct State {
    bool loaded = false;
    bool valid = true;
    uint64_t generation = 0;
  };

  void OnShowPhase(SimAdWorld::ShowPhase phase);

  SimAdWorld& world_;
  Def def_;
  std::shared_ptr<State> state_;
  std::shared_ptr<SimAdWorld::BannerView> view_;  // banners and rectangles
  AdRequest lastRequest_;
};

}  // namespace engine::adnet
