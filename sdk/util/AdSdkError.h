#pragma once
#include <cstdint>

namespace KV {

// The argument of "MESSAGE_ADSDK_ERROR_EVENT", broadcast by the ad scheduler and heard by
// analytics (which is why it lives below the ad library).
enum class AdSdkError : int32_t {
  undefine = 0,
  fetch_remoteconfig_error = 1,
  interstitial_show_nofill = 2,
  rewardvideo_show_nofill = 3,
};

}  // namespace KV
