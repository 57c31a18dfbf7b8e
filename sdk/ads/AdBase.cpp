/*
 * Carries the parts the ad adapters share: reading settings, gating requests, reporting events and
 * guarding delayed work. Init reads the configuration and then calls OnInit; the StartReq methods
 * check the switches and priorities before they call the adapter's Request methods. Outcomes go
 * through SafeCallback, which records the event and passes it to the callback given to Init.
 */
#include "sdk/ads/AdBase.h"

#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/util/KVLog.h"

namespace KV {

// The engine current at construction is kept for good; OnMain and Engine() need it to exist.
AdBase::AdBase() : engine_(engine::Engine::Current()) {}

AdBase::~AdBase() = default;

// Relies on the numeric order of AdEvent: up to 4 is banner, 5 to 12 interstitial, 13 to 19 video,
// 20 to 22 rectangle and the rest network. A value inserted among them moves these bounds.
AdBase::EventKind AdBase::KindOf(AdEvent event) {
  const auto n = static_cast<int32_t>(event);
  if (n <= 4) return EventKind::Banner;
  if (n <= 12) return EventKind::Interstitial;
  if (n <= 19) return EventKind::Video;
  if (n <= 22) return EventKind::Rectangle;
  return EventKind::Network;
}

double AdBase::EngineTime() const { return engine_ ? engine_->GetClock().Time() : 0; }

void AdBase::Init(engine::SceneObject* go, EventCallback callback) {
  const AdConfig* config = AdConfig::Instance();
  retryInterval = config ? config->retry_interval : 0;
  // With 0 retries CanRetryReq is false even for a count of 0.
  retryTimes = config ? config->retry_times : 0;
  eventCallback = std::move(callback);
  bannerRetry = interstitialRetry = rewardVideoRetry = 0;
  bannerLoaded = interstitialLoaded = false;
  goParent = go;
  // Priorities and ids must be in place before OnInit, where the adapter may start its network.
  ReadPriorities();
  ReadIds();
  OnInit();
}

void AdBase::ReadPriorities() {
  const AdConfig* config = AdConfig::Instance();
  if (config) {
    // The network name forms the keys: "admob" looks up "admob_b" in "banner_opts". Without a
    // configuration the priorities keep their values.
    const std::string name = ToString();
    priorityBanner = AdConfig::GetOptAsInt(config->GetOpts("banner_opts"), name + "_b", priorityBanner);
    priorityInterstitial = AdConfig::GetOptAsInt(config->GetOpts("full_opts"), name + "_f", priorityInterstitial);
    priorityVideo = AdConfig::GetOptAsInt(config->GetOpts("video_opts"), name + "_v", priorityVideo);
    priorityRectangle = AdConfig::GetOptAsInt(config->GetOpts("rect_opts"), name + "_r", priorityRectangle);
  }
  DebugLog("GetPriority priorityBanner:" + std::to_string(priorityBanner) +
           ", priorityInterstitial:" + std::to_string(priorityInterstitial) +
           ", priorityVideo:" + std::to_string(priorityVideo) + ", priorityRectangle:" + std::to_string(priorityRectangle));
}

void AdBase::ReadIds() {
  const AdConfig* config = AdConfig::Instance();
  const std::string name = ToString();
  const AdConfigOpts ids = config ? config->GetOpts(name + "_ids") : AdConfigOpts{};
  // An empty group leaves the ids and appKey as they were.
  if (ids.empty()) {
    DebugLog("GetAdIds get ad ids failed.");
    return;
  }
  idBanner = AdConfig::GetOptAsString(ids, name + "_b", idBanner);
  idInterstitail = AdConfig::GetOptAsString(ids, name + "_f", idInterstitail);
  idVideo = AdConfig::GetOptAsString(ids, name + "_v", idVideo);
  idRectangle = AdConfig::GetOptAsString(ids, name + "_r", idRectangle);
  appKey = AdConfig::GetOptAsString(ids, "app_key", "");
}

void AdBase::StartReqBanner() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showBanner || priorityBanner <= 0) return;
  // Reported before the adapter checks its id, so the event goes out even when AdAdmob then stops
  // on an empty one.
  SafeCallback(AdEvent::banner_request);
  RequestBanner();
}

void AdBase::StartReqInterstitial() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial || priorityInterstitial <= 0) return;
  SafeCallback(AdEvent::interstitial_request);
  RequestInterstitial();
}

void AdBase::StartReqRewardedVideo() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRewardedVideo || priorityVideo <= 0) return;
  SafeCallback(AdEvent::rewardvideo_request);
  RequestVideo();
}

void AdBase::SafeCallback(AdEvent adEvent) {
  LastEventRecord& last = lastEvents_[static_cast<int>(KindOf(adEvent))];
  // Recorded before the callback, so an event of the same kind reported from inside it stays the
  // last one.
  last = {true, adEvent, EngineTime()};
  if (eventCallback) eventCallback(this, adEvent);
}

void AdBase::DebugLog(std::string_view text) const {
  if (!debugLog) return;
  KVLog::Debug(TAG, ToString() + " " + std::string(text));
}

void AdBase::OnBannerLoadFailed(const std::string& error) {
  DebugLog("RequestBanner OnAdFailedToLoad error: " + error);
  bannerLoaded = false;
  SafeCallback(AdEvent::banner_failed);
  ++bannerRetry;
}

void AdBase::OnIntiLoadFailed(const std::string& error) {
  DebugLog("interstitial OnAdFailedToLoad error: " + error);
  interstitialLoaded = false;
  SafeCallback(AdEvent::interstitial_failed);
  ++interstitialRetry;
}

void AdBase::OnRewardVideoFailed(const std::string& error) {
  DebugLog("rewardvideo OnAdFailedToLoad error: " + error);
  SafeCallback(AdEvent::rewardvideo_failed);
  ++rewardVideoRetry;
}

bool AdBase::IsChildUser() { return AdSdk::IsChildUser(); }

void AdBase::WatchLoad(const std::shared_ptr<AdCallbackGate>& gate, engine::Callback<const std::string&> onFailed) {
  const uint64_t load = gate->Loads();
  Delay(LoadTimeoutSeconds, [gate, load, onFailed = std::move(onFailed)] {
    // If the count was 3 at the start and is 4 after the 30 seconds, a newer load is running and
    // this timeout is dropped. Otherwise it takes the load's answer as a network callback would,
    // so a load already answered does not fail again.
    if (gate->Loads() == load && gate->TakeLoadAnswer()) onFailed("load timed out");
  });
}

void AdBase::Delay(double seconds, engine::Callback<> callback) {
  // alive_ is destroyed with the adapter, so the weak pointer expires and a late timer skips a
  // callback that may hold a dead `this`.
  std::weak_ptr<int> alive = alive_;
  AdSdk::DelayCallback(static_cast<float>(seconds), [alive, callback = std::move(callback)] {
    if (!alive.expired() && callback) callback();
  });
}

}  // namespace KV
