#pragma once
#include <string>

#include "sdk/promo/SelfAdCampaign.h"

namespace KV {

class KVSelfAdUtils {
 public:
  // Opens the campaign's store page: on Android with the configuration's direct_gp switch the
  // store app's page of the package, otherwise the campaign's link through the system's URL
  // opener (an argument vector, never a shell).
  static void OpenAd(const SelfAdCampaign* adUnit);
  // A campaign's link may only be a web or store address.
  static bool OpenableStoreUrl(const std::string& url);
};

}  // namespace KV
