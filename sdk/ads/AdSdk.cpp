/*
 * Passes static calls on to the scheduler, and differs from call to call mainly in how it gets
 * hold of it. Showing and requesting ads go through Running, so before Init they do nothing or
 * return a neutral answer. Callbacks, mute, orientation and delayed calls go through Instance, so
 * they can be made before Init and are kept for later. IsLandscape and IsChildUser use Find, which
 * needs a scheduler but not a started one.
 */
#include "sdk/ads/AdSdk.h"

#include <utility>

#include "sdk/util/KVLog.h"

namespace KV {

AdBannerPosition AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
RemoteMode AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings;

// A scheduler can exist before Init because a callback setter made it; the isInited test keeps
// such a one from being treated as running.
AdScheduler* AdSdk::Running() {
  AdScheduler* scheduler = AdScheduler::Find();
  return scheduler && scheduler->isInited ? scheduler : nullptr;
}

void AdSdk::Init(engine::SceneObject* go, CreateAdItem item) {
  if (AdScheduler* scheduler = AdScheduler::Instance()) scheduler->Init(go, std::move(item));
}

// Narrower than Running: after Init this stays false until the scheduler's own isAdInited flag is
// set.
bool AdSdk::isAdInited() {
  AdScheduler* s = Running();
  return s && s->isAdInited;
}

// The host's callbacks may come before Init; they make the scheduler so it keeps them.
void AdSdk::SetCheckShowBanner(CheckShowBanner callback) {
  if (auto* s = AdScheduler::Instance()) s->checkShowBannerCallback = std::move(callback);
}
void AdSdk::SetCheckShowSelfAd(CheckShowSelfAd callback) {
  if (auto* s = AdScheduler::Instance()) s->checkShowSelfAdCallback = std::move(callback);
}
void AdSdk::SetAdBannerStateCallback(AdBannerStateCallback callback) {
  if (auto* s = AdScheduler::Instance()) s->bannerStateCallback = std::move(callback);
}
void AdSdk::SetAdBreakItemCallback(AdBreakItemCallback callback) {
  if (auto* s = AdScheduler::Instance()) s->adBreakItemCallback = std::move(callback);
}
void AdSdk::SetIsChildUserCallback(IsChildUserCallback callback) {
  if (auto* s = AdScheduler::Instance()) s->isChildUserCallback = std::move(callback);
}
void AdSdk::SetHasUserRatedCallback(HasUserRatedCallback callback) {
  if (auto* s = AdScheduler::Instance()) s->hasUserRatedCallback = std::move(callback);
}
void AdSdk::SetIsPackageInstalledCallback(IsPackageInstalledCallback callback) {
  if (auto* s = AdScheduler::Instance()) s->isPackageInstalledCallback = std::move(callback);
}

void AdSdk::SetOnShowQuitDialog(OnShowQuitDialog callback) {
  if (auto* s = AdScheduler::Instance()) s->onShowQuitDialogCallback = std::move(callback);
}
void AdSdk::SetIsQuitDialogActive(IsQuitDialogActive callback) {
  if (auto* s = AdScheduler::Instance()) s->isQuitDialogActiveCallback = std::move(callback);
}

// A request made before Init is dropped, not queued.
void AdSdk::StartReqAds() {
  if (auto* s = Running()) s->StartReqAds();
}

void AdSdk::ShowBanner() {
  if (auto* s = Running()) return s->ShowBanner();
  KVLog::Info(Tag, "[2094] ShowBanner: no ad network started, nothing shown");
}

void AdSdk::HideBanner() {
  if (auto* s = Running()) s->HideBanner();
}

void AdSdk::CheckAndShowBanner() {
  if (auto* s = Running()) s->CheckAndShowBanner();
}

bool AdSdk::IsBannerActive() {
  auto* s = Running();
  return s && s->IsBannerActive();
}

// Answers true while nothing runs, without asking a callback that was already set, so true does
// not promise that a banner can appear.
bool AdSdk::CanShowBanner() {
  auto* s = Running();
  return s ? s->CanShowBanner() : true;
}

void AdSdk::ShowInterstitial(const std::vector<std::string>& exclude) {
  if (auto* s = Running()) return s->ShowInterstitial(exclude);
  KVLog::Info(Tag, "[2094] ShowInterstitial: no ad network started, nothing shown (excluded: " +
                       std::to_string(exclude.size()) + ")");
}

// The count belongs to the caller and goes on rising before Init, so the first call that gets
// through may fall anywhere in the interval.
void AdSdk::ShowSmartInterstitial(int times, const std::vector<std::string>& exclude) {
  if (auto* s = Running()) s->ShowSmartInterstitial(times, exclude);
}

bool AdSdk::IsVideoReady() {
  // Asked after every move: no line for the answer while no network runs.
  auto* s = Running();
  return s && s->IsVideoReady();
}

int AdSdk::GetVideoReadyCount() {
  auto* s = Running();
  return s ? s->GetVideoReadyCount() : 0;
}

// If nothing runs, the callback is discarded without being called, so the caller must not wait for
// it.
void AdSdk::ShowRewardedVideo(engine::Callback<> videoFinishCallback) {
  if (auto* s = Running()) return s->ShowRewardedVideo(std::move(videoFinishCallback));
  KVLog::Info(Tag, "[2094] ShowRewardedVideo: no ad network started, no video shown");
}

bool AdSdk::IsRectangleReady() {
  auto* s = Running();
  return s && s->IsRectangleReady();
}

void AdSdk::ShowRectangle(int x, int y) {
  if (auto* s = Running()) s->ShowRectangle(x, y);
}

// False before Init even if the host's callback would say yes, since it is not asked.
bool AdSdk::IsShowSelfAd() {
  auto* s = Running();
  return s && s->IsShowSelfAd();
}

std::shared_ptr<SelfAdCampaign> AdSdk::GetRecommendCampaign() {
  auto* s = Running();
  return s ? s->GetRecommendCampaign() : nullptr;
}

void AdSdk::ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking) {
  if (auto* s = Running()) s->ShowInterstitial(std::move(campaign), tracking);
}

// Before Init the host's quit callback is not called at all; once running, it is called even when
// there is no campaign.
void AdSdk::ShowQuit() {
  if (auto* s = Running()) s->ShowQuit();
}

bool AdSdk::IsShowingQuitDialog() {
  auto* s = Running();
  return s && s->IsShowingQuitDialog();
}

// Uses Instance so that a mute made before Init is remembered and applied to the first ad.
void AdSdk::SetMute() {
  if (auto* s = AdScheduler::Instance()) s->SetMute();
}

// Also reaches a scheduler that is not started, so the orientation is already recorded when Init
// comes.
void AdSdk::SetOrientation(bool isLandscape, bool hideBanner, bool forceReqAd, float delay) {
  if (auto* s = AdScheduler::Instance()) s->SetOrientation(isLandscape, hideBanner, forceReqAd, delay);
}

// Find rather than Running, so an orientation set before Init can be read back; without a
// scheduler the answer is false.
bool AdSdk::IsLandscape() {
  auto* s = AdScheduler::Find();
  return s && s->IsLandscape();
}

// Works before Init too, as the delay needs only the scheduler object and no ad network.
void AdSdk::DelayCallback(float delay, engine::Callback<> callback) {
  if (auto* s = AdScheduler::Instance()) s->DelayCallback(delay, std::move(callback));
}

// Can be asked before Init, but reads as false while no scheduler exists.
bool AdSdk::IsChildUser() {
  auto* s = AdScheduler::Find();
  return s && s->IsChildUser();
}

}  // namespace KV
