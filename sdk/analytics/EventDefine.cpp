/*
 * Maps the three SDK errors that have an event name to their "SdkError:" text, such as
 * "SdkError:ShowInti_Nofill", and gives nullopt for the rest.
 */
#include "sdk/analytics/EventDefine.h"

namespace KV {

std::optional<std::string> EventDefine::SdkErrorEventKey(AdSdkError error) {
  const char* name = nullptr;
  switch (error) {
    case AdSdkError::fetch_remoteconfig_error: name = SdkError_Remoteconfig_Fetch; break;
    case AdSdkError::interstitial_show_nofill: name = SdkError_ShowInti_Nofill; break;
    case AdSdkError::rewardvideo_show_nofill: name = SdkError_ShowRewardVideo_Nofill; break;
    default: return std::nullopt;
  }
  return std::string("SdkError:") + name;
}

}  // namespace KV
