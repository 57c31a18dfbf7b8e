#pragma once
#include "engine/base/Callback.h"
#include "sdk/ads/AdBannerPosition.h"

namespace KV {

// The ad scheduler's public face, as the game calls it. This build starts no ad network: no
// video is ever ready, nothing is shown, and each call writes one line so a run shows what the
// game asked for.
class AdSdk {
 public:
  static constexpr const char* Tag = "[KV.AdSdk]";

  // Handed to every network at start-up; the host may set it before then.
  static AdBannerPosition BANNER_POSITION;

  static void ShowBanner();
  static bool IsVideoReady();
  // `videoFinishCallback` runs once when a video has paid. It is kept, as a waiting callback is
  // kept until the next request replaces it; with no network nothing ever pays it.
  static void ShowRewardedVideo(engine::Callback<> videoFinishCallback = {});

  // The callback a paying video would run (tests play the network's part with it).
  static engine::Callback<> rewardedVideoFinishCallback;
};

}  // namespace KV
