#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/routine/Routine.h"
#include "sdk/ads/AdBase.h"
#include "sdk/util/Singleton.h"
#include "sdk/util/TimerUtils.h"

namespace engine {
class SceneObject;
}

namespace KV {

class AdConfig;
class AdSelfBase;
class SelfAdCampaign;  // sdk/promo

// Host callbacks of the scheduler.
using CreateAdItem = std::function<std::unique_ptr<AdBase>(const std::string& providerKey)>;
using CheckShowBanner = std::function<bool()>;
using CheckShowSelfAd = std::function<bool()>;
using AdBannerStateCallback = std::function<void(bool shown)>;
using AdBreakItemCallback = std::function<engine::SceneObject*()>;
// The host's decisions the scheduler asks for: is the user a child (the age gate), has the user
// rated the app (the rating prompt), is an app of this package id installed.
using IsChildUserCallback = std::function<bool()>;
using HasUserRatedCallback = std::function<bool()>;
using IsPackageInstalledCallback = std::function<bool(const std::string& packageId)>;
// The host's quit dialog, given the cross-promotion campaign to show in it (none: the plain one),
// and whether such a dialog is open now.
using OnShowQuitDialog = std::function<void(std::shared_ptr<SelfAdCampaign> adUnit)>;
using IsQuitDialogActive = std::function<bool()>;

// The ad mediation scheduler of one engine (a Singleton component, so it lives in the engine's
// slot and survives scene changes). AdSdk's static operations forward to it.
//
// Start-up (Init): wait for the ad configuration, open a forced redirect, skip this version,
// then start the configured networks one per frame in normal, mediation or child mode through
// the host's factory, and request ads by the configured policy: all networks at once, each
// retrying itself while its consecutive failures are below retry_times, or one network at a
// time in priority order, a failure handing over to the next after retry_interval.
//
// Showing: banners go to the loaded network of highest priority; interstitials, rewarded videos
// and rectangles to a weighted random choice by priority among the loaded ones. Interstitials
// wait a random delay, may be preceded by the ad-break overlay, and in their paced form follow
// a call counter or a cooldown. Every adapter event is handled one frame after its report, in
// its own routine, and broadcast on the message bus.
//
// Wall-clock times (the cooldown, the pause before a resume ad) come from `clock`, which tests
// replace; everything else runs on the engine's clock.
class AdScheduler : public Singleton<AdScheduler> {
 public:
  struct ShowDecision {
    bool any = false;
    std::string call;     // "ShowInterstitial", "ShowRewardedVideo", ...
    std::string outcome;  // the chosen network, or why none
    double time = 0;      // engine time
  };

  // The scheduler of the current engine when one exists; never makes one.
  static AdScheduler* Find();

  // --- start-up and requests ---
  void Init(engine::SceneObject* go, CreateAdItem item);
  void StartReqAds();
  void StartReqBannerOneByOne();
  void StartReqIntiOneByOne();
  void StartReqVideoOneByOne();
  AdBase* GetNextReqAd(const std::optional<std::vector<std::string>>& list, const AdBase* currentAd) const;
  void OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent);
  void DebugLog(std::string_view text) const;

  // --- showing ---
  void ShowBanner();
  void HideBanner();
  void CheckAndShowBanner();
  bool IsBannerActive();
  bool CanShowBanner() const;
  void ShowInterstitial(const std::vector<std::string>& exclude);
  void ShowSmartInterstitial(int times, const std::vector<std::string>& exclude);
  AdBase* GetShowInterstitialItem(const std::vector<std::string>& exclude);
  bool IsShowAdBreak(const AdBase* ad) const;
  bool IsVideoReady();
  int GetVideoReadyCount();
  void ShowRewardedVideo(engine::Callback<> videoFinishCallback);
  bool IsRectangleReady();
  void ShowRectangle(int x, int y);
  bool IsShowSelfAd();
  void ParseRecommendOpt();
  // Cross-promotion through the "own" unit: the recommended campaign for the gift icon (the
  // recommendation list in order, the one found moving to the end), a given campaign's
  // interstitial, and the quit request with the next interstitial campaign.
  std::shared_ptr<SelfAdCampaign> GetRecommendCampaign();
  void ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking);
  void ShowQuit();
  bool IsShowingQuitDialog() const { return isQuitDialogActiveCallback ? isQuitDialogActiveCallback() : false; }
  AdSelfBase* SelfAdUnit() const;
  void SetMute();
  void SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, float delay);
  bool IsLandscape() const { return isLandscape; }
  void DelayCallback(float delay, engine::Callback<> callback);
  void OnPause();
  void OnResume();

  // The index of the chosen candidate for a draw r from [0, total): the first whose running
  // total is >= r (interstitials, rectangles) or > r (`strict`, rewarded videos); -1 for none.
  static int PickWeighted(const std::vector<int32_t>& priorities, int r, bool strict);

  // The host's decisions (none installed: not a child, rated, nothing installed).
  bool IsChildUser() const { return isChildUserCallback ? isChildUserCallback() : false; }
  bool HasUserRated() const { return hasUserRatedCallback ? hasUserRatedCallback() : true; }

  // The last show call and what became of it (the ad inspector).
  const ShowDecision& LastDecision() const { return lastDecision_; }
  DateTime Now() const { return clock ? clock() : std::chrono::system_clock::now(); }

  // Fields, in the order of the design.
  std::vector<std::pair<std::string, std::unique_ptr<AdBase>>> adList;
  AdBase* currentBanner = nullptr;
  engine::SceneObject* canvasGo = nullptr;
  bool isInited = false;
  bool isAdInited = false;
  bool showSelfAd = false;
  bool isLandscape = false;
  DateTime pauseDT{};
  AdBase* selfAdWrapper = nullptr;
  std::vector<std::string> recommendAds;
  bool mute = false;
  engine::SceneObject* adBreakObj = nullptr;
  std::optional<std::vector<std::string>> bannerReqList, intiReqList, videoReqList;
  DateTime latelyShowIntiDT = DateTime::min();
  engine::Callback<> rewardedVideoFinishCallback;
  CreateAdItem createAdItemCallback;
  CheckShowBanner checkShowBannerCallback;
  CheckShowSelfAd checkShowSelfAdCallback;
  AdBannerStateCallback bannerStateCallback;
  AdBreakItemCallback adBreakItemCallback;
  IsChildUserCallback isChildUserCallback;
  HasUserRatedCallback hasUserRatedCallback;
  IsPackageInstalledCallback isPackageInstalledCallback;
  OnShowQuitDialog onShowQuitDialogCallback;
  IsQuitDialogActive isQuitDialogActiveCallback;
  std::function<DateTime()> clock;

  // The request rules of one ad kind (banners, interstitials, videos share one procedure).
  struct KindRules;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class Mode { Normal, Mediation, Child };

  engine::Routine ConfigWait();
  engine::Routine StartNetworks(Mode mode);
  engine::Routine EventRoutine(AdBase* ad, AdBase::AdEvent adEvent);
  engine::Routine RetryRoutine(AdBase* failed, const KindRules& rules);
  engine::Routine ShowInterstitialRoutine(AdBase* ad);
  engine::Routine DelayRoutine(float delay, engine::Callback<> callback);
  void ForcedRedirect(const AdConfig& config);
  void StartReqOneByOne(const KindRules& rules);
  void FinishVideo();
  bool AdsBlockedByRating(const AdConfig& config) const;
  AdBase* ChooseWeighted(const std::vector<AdBase*>& candidates, const std::vector<int32_t>& priorities, bool strict);
  AdBase* FindAd(const std::string& name) const;
  engine::SceneObject* AdBreakOverlay();
  void Decide(std::string call, std::string outcome);

  engine::Random random_;
  ShowDecision lastDecision_;
};

}  // namespace KV
