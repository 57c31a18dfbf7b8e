#pragma once
#include <string>

namespace KV {

// An ad unit as the message bus carries it to listeners below the ad library (analytics hears
// every ad event): what they may ask of it is its network name. Every ad unit (AdBase, sdk/ads)
// is one, and the scheduler broadcasts with this type:
//   Messenger::Broadcast<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, ad, event);
class AdUnit {
 public:
  virtual ~AdUnit() = default;
  // The network name ("admob", "pnet2", "own"): it keys the unit's configuration entries and is
  // its analytics ad type.
  virtual std::string ToString() const = 0;
};

}  // namespace KV
