#pragma once
#include "engine/adnet/AdNetTypes.h"

namespace engine::adnet {

// One ad of network A or B: a banner view, a rectangle, an interstitial or a rewarded video.
// Set `handlers` before Load. Destroying the object (or Destroy) drops every callback that
// has not arrived yet.
class AdObject {
 public:
  virtual ~AdObject() = default;

  // Starts loading; the answer comes later through loaded or failedToLoad (or, from a faulty
  // network, never). A second Load replaces the first.
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Banners: shows the view at its spot. Full-screen ads: presents the loaded ad, or does
  // nothing when none is loaded.
  virtual void Show() = 0;
  // Banners only: hides the view; it stays loaded.
  virtual void Hide() = 0;
  virtual void SetSpot(BannerSpot spot) = 0;
  // False once destroyed.
  virtual bool IsValid() const = 0;
  virtual void Destroy() = 0;

  AdHandlers handlers;
};

}  // namespace engine::adnet
