#include "sdk/promo/KVSelfAdUtils.h"

#include "engine/platform/Platform.h"
#include "engine/platform/UrlScheme.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/util/KVAndroidUtils.h"
#include "sdk/util/KVLog.h"

namespace KV {

bool KVSelfAdUtils::OpenableStoreUrl(const std::string& url) {
  const std::string scheme = engine::UrlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "market";
}

void KVSelfAdUtils::OpenAd(const SelfAdCampaign* adUnit) {
  engine::Engine* engine = engine::Engine::Current();
  if (!adUnit || !engine) return;
  engine::Platform& platform = engine->Get<engine::Platform>();
  const AdConfig* config = AdConfig::Instance();
  if (platform.IsAndroid() && config && config->directGPAppDetail) {
    KVAndroidUtils::OpenGooglePlayAppDetail(adUnit->id);
    return;
  }
  // The document's links were checked when the campaign was built; this keeps a campaign made
  // any other way from opening anything else.
  if (!OpenableStoreUrl(adUnit->url)) {
    KVLog::Warning(KVLog::TAG, "KVSelfAdUtils: not opening \"" + adUnit->url + "\": not a web or store link");
    return;
  }
  platform.OpenURL(adUnit->url);
}

}  // namespace KV
