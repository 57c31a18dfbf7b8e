#include "sdk/ads/AdSdk.h"

#include <utility>

#include "sdk/util/KVLog.h"

namespace KV {

AdBannerPosition AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
RemoteMode AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings;
engine::Callback<> AdSdk::rewardedVideoFinishCallback;
std::function<bool()> AdSdk::videoReadyProbe;

void AdSdk::ShowBanner() { KVLog::Info(Tag, "[2094] ShowBanner: no ad network in this build, nothing shown"); }

bool AdSdk::IsVideoReady() {
  if (videoReadyProbe) return videoReadyProbe();
  KVLog::Debug(Tag, "[2094] IsVideoReady: no ad network in this build, false");
  return false;
}

void AdSdk::ShowRewardedVideo(engine::Callback<> videoFinishCallback) {
  rewardedVideoFinishCallback = std::move(videoFinishCallback);
  KVLog::Info(Tag, "[2094] ShowRewardedVideo: no ad network in this build, no video shown");
}

void AdSdk::ShowInterstitial(const std::vector<std::string>& exclude) {
  KVLog::Info(Tag, "[2094] ShowInterstitial: no ad network in this build, nothing shown (excluded: " +
                       std::to_string(exclude.size()) + ")");
}

}  // namespace KV
