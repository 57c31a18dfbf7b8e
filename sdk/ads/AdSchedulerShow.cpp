// The scheduler's showing rules: banners, interstitials (weighted choice, random delay, ad
// break, pacing), rewarded videos, rectangles, pause and resume, orientation.
#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/util/AdSdkError.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Messenger.h"

namespace KV {
namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool AdScheduler::AdsBlockedByRating(const AdConfig& config) const { return config.adAfterRate && !HasUserRated(); }

// ---------------------------------------------------------------------------------------------
// Banners

bool AdScheduler::CanShowBanner() const {
  // With no host callback set, banners are allowed.
  const bool can = checkShowBannerCallback ? checkShowBannerCallback() : true;
  DebugLog("CanShowBanner : " + Bool(can));
  return can;
}

// Shows the loaded banner with the highest priority. The comparison is strict, so on a tie the
// first unit in adList order stays: priorities 2, 5, 5 pick the second unit.
void AdScheduler::ShowBanner() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showBanner || AdsBlockedByRating(*config)) return;
  if (!CanShowBanner()) return;
  AdBase* choice = nullptr;
  for (auto& [key, ad] : adList) {
    if (!ad->IsBannerLoaded()) continue;
    DebugLog(" ad = " + ad->ToString() + ", IsBannerLoaded = " + Bool(true) +
             ", priority = " + std::to_string(ad->priorityBanner));
    if (!choice || ad->priorityBanner > choice->priorityBanner) choice = ad.get();
  }
  if (!choice) return;
  // Units are compared by name. If the choice is already the current banner it is not hidden
  // first, only shown again; a change of unit sends the state callback false and then true.
  if (currentBanner && currentBanner->ToString() != choice->ToString()) {
    DebugLog("Hide Current banner : " + currentBanner->ToString());
    HideBanner();
  }
  DebugLog("Refresh banner!");
  currentBanner = choice;
  choice->ShowBanner();
  if (bannerStateCallback) bannerStateCallback(true);
  Messenger::Broadcast<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, choice, AdEvent::banner_show);
}

// The state callback hears false even when no banner is up, so the host may get it repeatedly.
void AdScheduler::HideBanner() {
  if (bannerStateCallback) bannerStateCallback(false);
  if (!currentBanner) return;
  AdBase* hidden = currentBanner;
  // Cleared before the unit is called, so code that runs while it hides already sees no current
  // banner.
  currentBanner = nullptr;
  hidden->HideBanner();
}

void AdScheduler::CheckAndShowBanner() {
  // ShowBanner called directly would choose again and could swap the banner; this form leaves a
  // current one alone.
  if (!currentBanner) ShowBanner();
}

bool AdScheduler::IsBannerActive() { return currentBanner && currentBanner->IsBannerLoaded(); }

// ---------------------------------------------------------------------------------------------
// Weighted choice

int AdScheduler::PickWeighted(const std::vector<int32_t>& priorities, int r, bool strict) {
  // Walks the running sum until it passes r (strict) or reaches it (not strict). With weights 30
  // and 70 and r = 30, strict gives index 1 and the other form index 0. The sum is 64-bit so that
  // large weights cannot overflow it; -1 means r lies beyond the total.
  int64_t total = 0;
  for (size_t i = 0; i < priorities.size(); ++i) {
    total += priorities[i];
    if (strict ? total > r : total >= r) return static_cast<int>(i);
  }
  return -1;
}

AdBase* AdScheduler::ChooseWeighted(const std::vector<AdBase*>& candidates, const std::vector<int32_t>& priorities,
                                    bool strict) {
  if (candidates.empty()) return nullptr;
  int64_t total = 0;
  for (int32_t p : priorities) total += p;
  // A strict choice needs some weight to draw from, so candidates whose weights are all zero count
  // as no candidate.
  if (strict && total <= 0) return nullptr;
  // The 64-bit total is capped to fit the int that Range takes.
  const int r = total > 0 ? random_.Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX))) : 0;
  const int index = PickWeighted(priorities, r, strict);
  return index < 0 ? nullptr : candidates[index];
}

// ---------------------------------------------------------------------------------------------
// Interstitials

AdBase* AdScheduler::GetShowInterstitialItem(const std::vector<std::string>& exclude) {
  // A unit takes part only if it is loaded, has a priority above zero and its exact name is not
  // excluded, so priority 0 switches a network off for interstitials. The total here only feeds
  // the log; ChooseWeighted adds up the weights again.
  std::vector<AdBase*> candidates;
  std::vector<int32_t> priorities;
  int64_t total = 0;
  for (auto& [key, ad] : adList) {
    const bool loaded = ad->IsInterstitalLoaded();
    if (loaded && ad->priorityInterstitial > 0 && !Contains(exclude, ad->ToString())) {
      candidates.push_back(ad.get());
      priorities.push_back(ad->priorityInterstitial);
      total += ad->priorityInterstitial;
    }
    DebugLog("ad = " + ad->ToString() + ", IsInterstitalLoaded = " + Bool(loaded) +
             ", InterstitalPriority = " + std::to_string(ad->priorityInterstitial) + ", total = " + std::to_string(total));
  }
  return ChooseWeighted(candidates, priorities, false);
}

// The unit is chosen now but shown later by the routine. Of the three refusals only the missing
// fill is broadcast as an error; the switch and the rating rule are just noted through Decide.
void AdScheduler::ShowInterstitial(const std::vector<std::string>& exclude) {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial) return Decide("ShowInterstitial", "interstitials are off");
  if (AdsBlockedByRating(*config)) return Decide("ShowInterstitial", "not rated yet (ad_after_rate)");
  AdBase* ad = GetShowInterstitialItem(exclude);
  if (!ad) {
    Decide("ShowInterstitial", "no fill");
    Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::interstitial_show_nofill);
    return;
  }
  Decide("ShowInterstitial", ad->ToString());
  StartRoutine(ShowInterstitialRoutine(ad));
}

// Waits first, then mutes, covers the screen if this unit wants an ad break, shows the ad and
// records the time that ShowSmartInterstitial measures its cooldown from.
engine::Routine AdScheduler::ShowInterstitialRoutine(AdBase* ad) {
  const AdConfig* config = AdConfig::Instance();
  const int delay = config ? config->show_delay : 0;
  if (delay <= 0) {
    // Even without a delay the ad waits for the next frame, so it does not appear inside the
    // caller's own call.
    co_await engine::NextFrame();
  } else {
    const int seconds = random_.Range(0, delay);
    co_await engine::WaitSeconds(seconds);
  }
  // Read after the wait, so a SetMute made during the delay still counts.
  if (mute) ad->SetMute();
  engine::SceneObject* overlay = nullptr;
  const bool adBreak = IsShowAdBreak(ad);
  if (adBreak) {
    overlay = AdBreakOverlay();
    if (overlay) {
      overlay->SetAsLastSibling();
      overlay->SetActive(true);
    }
    // The one-second break is kept even when there is no overlay to show.
    co_await engine::WaitSeconds(1);
  }
  ad->ShowInterstitial();
  // Stamped after the show call, so the random delay and the ad break do not use up the cooldown.
  latelyShowIntiDT = Now();
  DebugLog("ShowIntiCD lately : " + TimerUtils::FormatDateTime(latelyShowIntiDT, "yyyy-MM-dd HH:mm:ss"));
  // adBreakObj may have changed during the wait; the overlay is touched only if it is still the
  // current one.
  if (overlay && adBreakObj == overlay) overlay->SetActive(false);
}

bool AdScheduler::IsShowAdBreak(const AdBase* ad) const {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !ad) return false;
  // Entries match as case-sensitive parts of the name: "net" matches a unit called "mynet2".
  const std::string name = ad->ToString();
  for (const std::string& part : config->adBreaks)
    if (name.find(part) != std::string::npos) return true;
  return false;
}

engine::SceneObject* AdScheduler::AdBreakOverlay() {
  // Built on first use and then reused, left inactive until the routine turns it on. If the
  // callback returns null, the next call asks it again.
  if (!adBreakObj && adBreakItemCallback && canvasGo) {
    adBreakObj = adBreakItemCallback();
    if (adBreakObj) {
      adBreakObj->SetParent(canvasGo, false);
      adBreakObj->SetLocalPosition({0, 0, 0});
      adBreakObj->SetLocalScale({1, 1, 1});
      adBreakObj->SetAsLastSibling();
      adBreakObj->SetActive(false);
    }
  }
  return adBreakObj;
}

void AdScheduler::ShowSmartInterstitial(int times, const std::vector<std::string>& exclude) {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial) return Decide("ShowSmartInterstitial", "interstitials are off");
  // In cooldown mode enough elapsed time shows the ad at once, whatever the count. Too little time
  // does not refuse it but falls through to the count rule: with show_cd 60, show_interval 3 and
  // 30 seconds gone, call 6 shows and call 7 does not.
  if (config->full_mode == AdConfig::FULL_MODE_CD) {
    // Never shown yet: the earliest time, so the first check always passes (and no overflow).
    const int64_t since = latelyShowIntiDT == DateTime::min()
                              ? INT64_MAX
                              : std::chrono::duration_cast<std::chrono::seconds>(Now() - latelyShowIntiDT).count();
    DebugLog("ShowIntiCD now:" + std::to_string(since));
    if (config->show_cd <= 0 || since >= config->show_cd) return ShowInterstitial(exclude);
  }
  // The test for zero or less must come first, as it guards the modulo against division by zero;
  // it also turns counting off. A count of 0 passes for any positive interval.
  if (config->show_interval <= 0 || times % config->show_interval != 0)
    return Decide("ShowSmartInterstitial", "paced: call " + std::to_string(times) + " is not a multiple of " +
                                               std::to_string(config->show_interval));
  ShowInterstitial(exclude);
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

bool AdScheduler::IsVideoReady() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRewardedVideo) return false;
  return std::any_of(adList.begin(), adList.end(), [](auto& entry) { return entry.second->IsVideoLoaded(); });
}

int AdScheduler::GetVideoReadyCount() {
  // Counts loaded units without looking at the showRewardedVideo switch, which IsVideoReady does
  // check.
  return static_cast<int>(
      std::count_if(adList.begin(), adList.end(), [](auto& entry) { return entry.second->IsVideoLoaded(); }));
}

void AdScheduler::ShowRewardedVideo(engine::Callback<> videoFinishCallback) {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRewardedVideo) return Decide("ShowRewardedVideo", "rewarded videos are off");
  std::vector<AdBase*> candidates;
  std::vector<int32_t> priorities;
  int64_t total = 0;
  for (auto& [key, ad] : adList) {
    const bool loaded = ad->IsVideoLoaded();
    // Unlike interstitials, units with priority 0 are kept as candidates, which is why the choice
    // below is strict: with weights 0 and 5, r = 0 skips the first unit and takes the second.
    if (loaded) {
      candidates.push_back(ad.get());
      priorities.push_back(ad->priorityVideo);
      total += ad->priorityVideo;
    }
    DebugLog(" ad = " + ad->ToString() + ", IsVideoLoaded = " + Bool(loaded) +
             ", priority = " + std::to_string(ad->priorityVideo) + ", total = " + std::to_string(total));
  }
  AdBase* ad = ChooseWeighted(candidates, priorities, true);
  if (!ad) {
    Decide("ShowRewardedVideo", "no fill");
    Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::rewardvideo_show_nofill);
    return;
  }
  Decide("ShowRewardedVideo", ad->ToString());
  if (mute) ad->SetMute();
  // Stored before the show call so that it is in place however soon the video ends. The early
  // returns above leave an earlier callback untouched and drop the new one.
  rewardedVideoFinishCallback = std::move(videoFinishCallback);
  ad->ShowRewardedVideo();
}

// ---------------------------------------------------------------------------------------------
// Rectangles

bool AdScheduler::IsRectangleReady() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRectangle) {
    DebugLog("IsRectangleReady is showRectangle: false");
    return false;
  }
  if (AdsBlockedByRating(*config)) {
    DebugLog("IsRectangleReady user not rated.");
    return false;
  }
  return std::any_of(adList.begin(), adList.end(), [](auto& entry) { return entry.second->IsRectangleLoaded(); });
}

void AdScheduler::ShowRectangle(int x, int y) {
  // This covers the config switch and the rating rule. It does not look at priorities, so a ready
  // rectangle still shows nothing if every loaded unit has priority 0.
  if (!IsRectangleReady()) return;
  std::vector<AdBase*> candidates;
  std::vector<int32_t> priorities;
  int64_t total = 0;
  for (auto& [key, ad] : adList) {
    const bool loaded = ad->IsRectangleLoaded();
    if (loaded && ad->priorityRectangle > 0) {
      candidates.push_back(ad.get());
      priorities.push_back(ad->priorityRectangle);
      total += ad->priorityRectangle;
    }
    DebugLog("ad = " + ad->ToString() + ", IsRectangleLoaded = " + Bool(loaded) +
             ", priorityRectangle = " + std::to_string(ad->priorityRectangle) + ", total = " + std::to_string(total));
  }
  if (AdBase* ad = ChooseWeighted(candidates, priorities, false)) ad->ShowRectangle(x, y);
}

// ---------------------------------------------------------------------------------------------
// Cross-promotion, mute, orientation, pause

bool AdScheduler::IsShowSelfAd() {
  // The host's answer overwrites the field; without a callback the stored value stands.
  if (checkShowSelfAdCallback) showSelfAd = checkShowSelfAdCallback();
  return showSelfAd;
}

void AdScheduler::ParseRecommendOpt() {
  const AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const AdConfigOpts opts = config->GetOpts("recommend_ads");
  const std::string ids = AdConfig::GetOptAsString(opts, "ids", "");
  // The list is used only when "exe" is above zero and there are ids.
  if (AdConfig::GetOptAsInt(opts, "exe", 0) <= 0 || ids.empty()) return;
  size_t parts = 0, start = 0;
  while (true) {
    const size_t slash = ids.find('/', start);
    // Splits at each slash and appends to what recommendAds already holds: "a/b/c" adds three ids,
    // and text without a slash adds one. The last part is pushed before the loop ends.
    recommendAds.push_back(ids.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    ++parts;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  DebugLog("ParseRecommendOpt recommendAds: " + std::to_string(recommendAds.size()) + ", ids_str: " + ids +
           ", ids: " + std::to_string(parts));
}

// Units are not told here; each is muted just before its next interstitial or rewarded video.
void AdScheduler::SetMute() { mute = true; }

void AdScheduler::SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, float delay) {
  isLandscape = landscape;
  DebugLog("SetOrientation isLandscape:" + Bool(landscape) + ",force:" + Bool(forceReqAd) + "hideBanner:" +
           Bool(hideBanner));
  if (hideBanner) HideBanner();
  // isAdInited is tested now, not when the delay ends, so a request made too early is dropped
  // rather than postponed.
  if (forceReqAd && isAdInited) DelayCallback(delay, [this] { StartReqAds(); });
}

void AdScheduler::OnApplicationPause(bool paused) {
  // The scheduler acts before its units, so a video started by OnResume begins before they receive
  // OnPause(false).
  if (paused) OnPause();
  else OnResume();
  for (auto& [key, ad] : adList) ad->OnPause(paused);
}

void AdScheduler::OnPause() { pauseDT = Now(); }

void AdScheduler::OnResume() {
  const AdConfig* config = AdConfig::Instance();
  if (!config) return;
  // Fractional minutes, so 90 seconds away counts as 1.5 against video_menu.
  const double minutes = std::chrono::duration<double>(Now() - pauseDT).count() / 60.0;
  if (minutes < config->video_menu || config->adResume <= 0) return;
  DebugLog("OnResume ts.TotalMinutes: " + std::to_string(minutes) + ", ready to play video!");
  // Mode 1 asks for an interstitial; mode 2 prefers a video, with no finish callback, and falls
  // back to an interstitial. Other positive values do nothing.
  if (config->adResume == 1) {
    ShowInterstitial({});
  } else if (config->adResume == 2) {
    if (IsVideoReady()) ShowRewardedVideo(nullptr);
    else ShowInterstitial({});
  }
}

}  // namespace KV
