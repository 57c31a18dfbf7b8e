#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "sdk/ads/AdBannerPosition.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/util/RemoteMode.h"

namespace engine {
class SceneObject;
}

namespace KV {

// The ad scheduler's public face: static operations that forward to the current engine's
// AdScheduler (see there for the rules). Until the game's start-up has started the scheduler
// (AdLogicManager's Init), no ad network runs: no video is ready and nothing is shown.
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

  // Start-up: `go` is the UI root, `item` the adapter factory. A second call only moves the
  // adapters to the new root and replaces the factory.
  static void Init(engine::SceneObject* go, CreateAdItem item);
  static bool isAdInited();
  static void SetCheckShowBanner(CheckShowBanner callback);
  static void SetCheckShowSelfAd(CheckShowSelfAd callback);
  static void SetAdBannerStateCallback(AdBannerStateCallback callback);
  static void SetAdBreakItemCallback(AdBreakItemCallback callback);
  // The host's decisions: the age gate's child answer, the rating prompt's rated state, and
  // whether an app is installed (the forced redirect).
  static void SetIsChildUserCallback(IsChildUserCallback callback);
  static void SetHasUserRatedCallback(HasUserRatedCallback callback);
  static void SetIsPackageInstalledCallback(IsPackageInstalledCallback callback);
  static void SetOnShowQuitDialog(OnShowQuitDialog callback);
  static void SetIsQuitDialogActive(IsQuitDialogActive callback);
  static void StartReqAds();

  static void ShowBanner();
  static void HideBanner();
  static void CheckAndShowBanner();
  static bool IsBannerActive();
  static bool CanShowBanner();
  // `exclude`: network names not to use.
  static void ShowInterstitial(const std::vector<std::string>& exclude = {});
  // The paced form; `times` is the caller's running counter.
  static void ShowSmartInterstitial(int times, const std::vector<std::string>& exclude = {});
  static bool IsVideoReady();
  static int GetVideoReadyCount();
  // `videoFinishCallback` runs once when a video has paid. It is kept until the next request
  // replaces it.
  static void ShowRewardedVideo(engine::Callback<> videoFinishCallback = {});
  static bool IsRectangleReady();
  static void ShowRectangle(int x, int y);
  static bool IsShowSelfAd();
  // Cross-promotion (see AdScheduler): none, nothing shown, while no scheduler runs.
  static std::shared_ptr<SelfAdCampaign> GetRecommendCampaign();
  static void ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking);
  static void ShowQuit();
  static bool IsShowingQuitDialog();
  static void SetMute();
  static void SetOrientation(bool isLandscape, bool hideBanner, bool forceReqAd, float delay);
  static bool IsLandscape();
  static void DelayCallback(float delay, engine::Callback<> callback);
  static bool IsChildUser();

 private:
  // The current engine's scheduler once Init has started it, else none.
  static AdScheduler* Running();
};

}  // namespace KV
