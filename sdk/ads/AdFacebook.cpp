/*
 * Connects one ad network's objects to AdBase's requests, shows and events, with one object and
 * one callback gate per ad kind. A request builds a new object, attaches handlers, marks the load
 * on the gate and only then starts it. Apart from clicks, the handlers ask the gate whether a
 * callback still counts before they change state or send an event. Showing an interstitial or
 * video uses up its loaded flag, and the end of that show starts the next load on the same object.
 */
#include "sdk/ads/AdFacebook.h"

#include "engine/adnet/AdNetworks.h"
#include "sdk/util/KVLog.h"

namespace KV {

using engine::adnet::BannerAnchor;

engine::adnet::NetworkB& AdFacebook::Network() { return Engine().Get<engine::adnet::AdNetworks>().B(); }

// Accepts an empty pointer. Destroy runs only on an object that still reports itself valid, but
// the pointer is cleared either way, so callers can test it for null afterwards.
void AdFacebook::Dispose(std::unique_ptr<engine::adnet::AdObject>& ad) {
  if (ad && ad->IsValid()) ad->Destroy();
  ad.reset();
}

void AdFacebook::Init(engine::SceneObject* go, EventCallback callback) {
  // The network is initialized once per adapter, while AdBase::Init runs on each call and takes
  // the new object and callback.
  if (!inited) {
    Network().Initialize();
    inited = true;
  }
  AdBase::Init(go, std::move(callback));
}

void AdFacebook::AddTestDevice(const std::string& deviceId) { Network().AddTestDevice(deviceId); }

void AdFacebook::RequestBanner() {
  if (idBanner.empty()) {
    DebugLog("RequestBanner id = null");
    return;
  }
  bannerSize = 50;
  if (bannerAd) {
    Dispose(bannerAd);
    bannerLoaded = false;
  }
  bannerAd = Network().CreateBanner(idBanner, bannerSize);
  // The handlers copy this pointer, so a callback is checked against the gate of its own request
  // even after bannerGate_ has moved on to a later one.
  auto gate = AdCallbackGate::Renew(bannerGate_);
  auto& h = bannerAd->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    DebugLog("Banner Loaded.");
    bannerRetry = 0;
    bannerLoaded = true;
    SafeCallback(AdEvent::banner_loaded);
  });
  h.clicked = OnMain<>([this] {
    DebugLog("Banner Click.");
    SafeCallback(AdEvent::banner_click);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    if (gate->TakeLoadAnswer()) OnBannerLoadFailed(error);
  });
  // Handlers and gate have to be ready before Load, or an answer that comes at once would find
  // nothing waiting for it.
  gate->Load();
  bannerAd->Load({});
  WatchLoad(gate, [this](const std::string& error) { OnBannerLoadFailed(error); });
}

void AdFacebook::ShowBanner() {
  if (!bannerLoaded || !bannerAd) return;
  SafeCallback(AdEvent::banner_show);
  // No notch handling: that is for iOS screens, and these networks ship on Android-like builds.
  switch (bannerPosition) {
    case AdBannerPosition::Custom: bannerAd->SetSpot({BannerAnchor::Custom, bannerPosX, bannerPosY}); break;
    case AdBannerPosition::Top: bannerAd->SetSpot({BannerAnchor::Top, 0, 0}); break;
    case AdBannerPosition::Bottom: bannerAd->SetSpot({BannerAnchor::Bottom, 0, 0}); break;
  }
  bannerAd->Show();
}

void AdFacebook::HideBanner() {
  if (!bannerAd) return;
  bannerLoaded = false;
  // Dispose leaves bannerAd empty, so RequestBanner skips its own clean-up.
  Dispose(bannerAd);
  RequestBanner();
}

void AdFacebook::RequestInterstitial() {
  if (idInterstitail.empty()) {
    DebugLog("RequestInterstitial id = null");
    return;
  }
  Dispose(interstitialAd);
  interstitialAd = Network().CreateInterstitial(idInterstitail);
  interstitialRequestTime_ = EngineTime();
  auto gate = AdCallbackGate::Renew(interstitialGate_);
  auto& h = interstitialAd->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    DebugLog("Interstitial Loaded.");
    interstitialLoaded = true;
    interstitialRetry = 0;
    DebugLog("Interstitial sec: " + std::to_string(EngineTime() - interstitialRequestTime_));
    SafeCallback(AdEvent::interstitial_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    // The network's one error callback: a failed load, or a show that failed.
    if (gate->TakeLoadAnswer() || gate->TakeShowEnd()) OnIntiLoadFailed(error);
  });
  h.opened = OnMain<>([this, gate] {
    if (!gate->TakeOpened()) return;
    DebugLog("Interstitial Impression.");
    SafeCallback(AdEvent::interstitial_opened);
  });
  h.clicked = OnMain<>([this] {
    DebugLog("Interstitial Clicked.");
    SafeCallback(AdEvent::interstitial_click);
  });
  h.closed = OnMain<>([this, gate] {
    if (!gate->TakeShowEnd()) return;
    DebugLog("Interstitial Close.");
    // The gate is told of the new load before the object starts it, and the reload is under way
    // before the listeners hear of the close.
    gate->Load();
    interstitialAd->Load({});
    WatchLoad(gate, [this](const std::string& error) { OnIntiLoadFailed(error); });
    SafeCallback(AdEvent::interstitial_closed);
    SafeCallback(AdEvent::interstitial_request);
  });
  gate->Load();
  interstitialAd->Load({});
  WatchLoad(gate, [this](const std::string& error) { OnIntiLoadFailed(error); });
}

void AdFacebook::ShowInterstitial() {
  if (!interstitialLoaded || !interstitialAd) return;
  interstitialGate_->Show();
  interstitialAd->Show();
  interstitialLoaded = false;
}

void AdFacebook::RequestVideo() {
  if (idVideo.empty()) {
    DebugLog("RequestVideo id empty");
    return;
  }
  Dispose(rewardedVideoAd);
  rewardedVideoAd = Network().CreateRewarded(idVideo);
  videoRequestTime_ = EngineTime();
  auto gate = AdCallbackGate::Renew(videoGate_);
  auto& h = rewardedVideoAd->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    videoLoaded = true;
    rewardVideoRetry = 0;
    DebugLog("RewardedVideo sec: " + std::to_string(EngineTime() - videoRequestTime_));
    SafeCallback(AdEvent::rewardvideo_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    // An error that answers the load stops at the first test; TakeShowEnd is asked only when
    // TakeLoadAnswer has declined.
    if (!gate->TakeLoadAnswer() && !gate->TakeShowEnd()) return;
    videoLoaded = false;
    OnRewardVideoFailed(error);
  });
  h.opened = OnMain<>([this, gate] {
    if (!gate->TakeOpened()) return;
    DebugLog("RewardedVideo Logged Impression.");
    SafeCallback(AdEvent::rewardvideo_opened);
  });
  h.clicked = OnMain<>([this] {
    DebugLog("RewardedVideo Clicked.");
    SafeCallback(AdEvent::rewardvideo_click);
  });
  h.rewarded = OnMain<>([this, gate] {
    if (!gate->TakeRewarded()) return;
    DebugLog("RewardedVideo Completed.");
    SafeCallback(AdEvent::rewardvideo_finished);
    // Whichever takes the show end first, this timer or the closed handler, closes the video. With
    // the reward at 10 s and the close at 12 s, the timer finds the end already taken at 15 s and
    // does nothing; without a close it calls CloseVideo then. The gate comparison stops a timer
    // whose video RequestVideo has since replaced, because CloseVideo works on the current object.
    Delay(RewardCloseGraceSeconds, [this, gate] {
      if (gate != videoGate_ || !gate->TakeShowEnd()) return;
      DebugLog("RewardedVideo no close after the reward; closing");
      CloseVideo();
    });
  });
  h.closed = OnMain<>([this, gate] {
    if (gate->TakeShowEnd()) CloseVideo();
  });
  gate->Load();
  rewardedVideoAd->Load({});
  WatchVideoLoad();
}

// The caller must have taken the show end first, or one show would cause two reloads and two pairs
// of events. videoGate_ and rewardedVideoAd must be set.
void AdFacebook::CloseVideo() {
  DebugLog("RewardedVideo Closed.");
  videoGate_->Load();
  rewardedVideoAd->Load({});
  WatchVideoLoad();
  SafeCallback(AdEvent::rewardvideo_closed);
  SafeCallback(AdEvent::rewardvideo_request);
}

void AdFacebook::WatchVideoLoad() {
  WatchLoad(videoGate_, [this](const std::string& error) {
    videoLoaded = false;
    OnRewardVideoFailed(error);
  });
}

void AdFacebook::ShowRewardedVideo() {
  if (!videoLoaded || !rewardedVideoAd) return;
  videoGate_->Show();
  rewardedVideoAd->Show();
  videoLoaded = false;
}

}  // namespace KV
