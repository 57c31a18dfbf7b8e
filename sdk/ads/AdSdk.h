#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "sdk/ads/AdBannerPosition.h"
#include "sdk/util/RemoteMode.h"

namespace KV {

// The ad scheduler's public face, as the game calls it. This build starts no ad network: no
// video is ever ready, nothing is shown, and each call writes one line so a run shows what the
// game asked for.
class AdSdk {
 public:
  static constexpr const char* Tag = "[KV.AdSdk]";
  // Message bus names: every ad unit event (AdUnit*, AdEvent), an SDK error (AdSdkError),
  // a finished video no callback waited for (no arguments).
  static constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
  static constexpr const char* MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";
  static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";

  // Handed to every network at start-up; the host may set it before then.
  static AdBannerPosition BANNER_POSITION;
  // Which source the ad configuration comes from; the ad glue copies the SDK settings' mode in.
  static RemoteMode REMOTECONFIG_MODE;

  static void ShowBanner();
  static bool IsVideoReady();
  // `videoFinishCallback` runs once when a video has paid. It is kept, as a waiting callback is
  // kept until the next request replaces it; with no network nothing ever pays it.
  static void ShowRewardedVideo(engine::Callback<> videoFinishCallback = {});
  // `exclude`: network names not to use. With no network nothing is shown.
  static void ShowInterstitial(const std::vector<std::string>& exclude = {});

  // The callback a paying video would run (tests play the network's part with it).
  static engine::Callback<> rewardedVideoFinishCallback;
  // Stands in for the networks' loaded state (tests, and the simulated networks once they
  // come): when set, IsVideoReady answers what it answers. Nothing in the game sets it.
  static std::function<bool()> videoReadyProbe;
};

}  // namespace KV
