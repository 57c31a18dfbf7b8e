#pragma once
#include <string>

#include "sdk/util/AdEvent.h"
#include "sdk/util/AdUnit.h"

namespace KV {

// The common face of an ad unit (one network's adapter). It reports AdBase::AdEvent values to the
// scheduler, which broadcasts them on "MESSAGE_ADSDK_EVENT" as (AdUnit*, AdEvent).
class AdBase : public AdUnit {
 public:
  using AdEvent = KV::AdEvent;
  static constexpr const char* TAG = "[KV.AdBase]";

  std::string ToString() const override { return "adbase"; }
};

}  // namespace KV
