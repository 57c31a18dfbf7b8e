/*
 * Runs four kinds of ad on one network along the same path: a request creates the ad object,
 * renews the kind's gate, sets the handlers and loads. Handlers run through OnMain, and those for
 * load, open, reward and end events ask the gate before they change any state. Banner,
 * interstitial and video loads are timed by WatchLoad and report failures through AdBase;
 * rectangle loads have no timeout and book their own retries. The end of an interstitial or video
 * show leads straight to the next load.
 */
#include "sdk/ads/AdAdmob.h"

#include "engine/adnet/AdNetworks.h"
#include "sdk/util/Utils.h"

namespace KV {

using engine::adnet::AdObject;
using engine::adnet::BannerAnchor;
using engine::adnet::BannerSpot;
using States = engine::adnet::NetworkA::AdapterStates;

engine::adnet::NetworkA& AdAdmob::Network() { return Engine().Get<engine::adnet::AdNetworks>().A(); }

engine::adnet::AdRequest AdAdmob::NewRequest() const { return {IsChildUser(), testDeviceId}; }

void AdAdmob::OnInit() {
  // The call is virtual, so AdAdmobM's version runs for a mediated adapter.
  Network().Initialize(OnMain<const States&>([this](States states) { OnNetworkReady(states); }));
}

void AdAdmob::OnNetworkReady(const States&) {
  if (inited) return;  // a second report of the same start
  // Passes on a mute asked for before the network was up, when SetMute could only record it.
  Network().SetAppMuted(muted);
  inited = true;
}

void AdAdmobM::OnNetworkReady(const States& states) {
  // The base's own check is not enough: it would return early on a repeated report, but the lines
  // below would still send medation_inited again.
  if (inited) return;
  AdAdmob::OnNetworkReady(states);
  for (const auto& [name, state] : states)
    DebugLog("Adapter: " + name + (state == 1 ? " is initialized." : " not ready."));
  SafeCallback(AdEvent::medation_inited);
}

void AdAdmob::SetMute() {
  muted = true;
  if (inited) Network().SetAppMuted(true);
}

void AdAdmob::RequestBanner() {
  if (idBanner.empty()) {
    DebugLog("banner id empty.");
    return;
  }
  // Clearing bannerLoaded makes ShowBanner do nothing until the new view has loaded.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
    bannerLoaded = false;
  }
  // Custom also starts at the bottom here; ShowBanner moves it to its own spot.
  bannerView = Network().CreateBanner(idBanner, bannerPosition == AdBannerPosition::Top ? BannerAnchor::Top
                                                                                        : BannerAnchor::Bottom);
  // Each handler keeps the gate of its own request, so a late callback of a replaced banner is
  // checked against the old gate and not the current one.
  auto gate = AdCallbackGate::Renew(bannerGate_);
  auto& h = bannerView->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    bannerRetry = 0;
    bannerLoaded = true;
    bannerStamp = Utils::GetTimeStamp();
    // A loaded banner stays hidden until ShowBanner is called.
    bannerView->Hide();
    SafeCallback(AdEvent::banner_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    if (gate->TakeLoadAnswer()) OnBannerLoadFailed(error);
  });
  h.paid = OnMain<>([this] { DebugLog("banner OnPaidEvent"); });
  h.clicked = OnMain<>([this] {
    DebugLog("banner OnAdLeavingApplication");
    SafeCallback(AdEvent::banner_click);
  });
  gate->Load();
  bannerView->Load(NewRequest());
  // Must follow gate->Load(), because WatchLoad remembers the gate's load count to recognise this
  // load when the time is up.
  WatchLoad(gate, [this](const std::string& error) { OnBannerLoadFailed(error); });
}

void AdAdmob::ShowBanner() {
  if (!bannerLoaded || !bannerView) return;
  if (bannerPosition == AdBannerPosition::Custom) bannerView->SetSpot({BannerAnchor::Custom, bannerPosX, bannerPosY});
  bannerView->Show();
}

void AdAdmob::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdAdmob::RequestInterstitial() {
  if (idInterstitail.empty()) {
    DebugLog("interstitial id empty.");
    return;
  }
  if (interstitial) interstitial->Destroy();
  interstitial = Network().CreateInterstitial(idInterstitail);
  auto gate = AdCallbackGate::Renew(interstitialGate_);
  auto& h = interstitial->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    DebugLog("interstitial OnAdLoaded");
    interstitialRetry = 0;
    interstitialLoaded = true;
    interstitialStamp = Utils::GetTimeStamp();
    SafeCallback(AdEvent::interstitial_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    if (gate->TakeLoadAnswer()) OnIntiLoadFailed(error);
  });
  h.opened = OnMain<>([this, gate] {
    if (!gate->TakeOpened()) return;
    DebugLog("interstitial OnAdOpening");
    SafeCallback(AdEvent::interstitial_opened);
  });
  h.paid = OnMain<>([this] { DebugLog("interstitial OnPaidEvent"); });
  h.closed = OnMain<>([this, gate] {
    // closed and failedToShow both claim the end of the show from the gate, so that one show does
    // not start two reloads.
    if (!gate->TakeShowEnd()) return;
    DebugLog("interstitial OnAdClosed");
    interstitialLoaded = false;
    // The simulated networks ship on the desktop as on Android: the same object loads again.
    LoadInterstitial();
    SafeCallback(AdEvent::interstitial_closed);
    SafeCallback(AdEvent::interstitial_request);
  });
  // A failed show reloads like a close but does not report interstitial_closed.
  h.failedToShow = OnMain<const std::string&>([this, gate](std::string error) {
    if (!gate->TakeShowEnd()) return;
    DebugLog("interstitial OnAdFailedToShow error: " + error);
    interstitialLoaded = false;
    LoadInterstitial();
    SafeCallback(AdEvent::interstitial_request);
  });
  h.clicked = OnMain<>([this] {
    DebugLog("interstitial OnAdLeavingApplication");
    SafeCallback(AdEvent::interstitial_click);
  });
  LoadInterstitial();
}

// Loads on the existing object with its handlers and gate, so it needs RequestInterstitial to have
// run first. Telling the gate of each load keeps an earlier load's timeout from failing this one.
void AdAdmob::LoadInterstitial() {
  if (!interstitial) return;
  interstitialGate_->Load();
  interstitial->Load(NewRequest());
  WatchLoad(interstitialGate_, [this](const std::string& error) { OnIntiLoadFailed(error); });
}

void AdAdmob::ShowInterstitial() {
  // Asks the ad object itself, not the interstitialLoaded flag, and also covers the case of no
  // object.
  if (!IsInterstitalLoaded()) return;
  interstitialGate_->Show();
  interstitial->Show();
}

void AdAdmob::RequestVideo() {
  if (idVideo.empty()) {
    DebugLog("rewardvideo id empty.");
    return;
  }
  // This frees the previous ad, even when called from that ad's own closed or failedToShow
  // handler: OnMain runs a queued copy of the handler, not the one stored in the ad.
  rewardVideo = Network().CreateRewarded(idVideo);
  videoRequestTime_ = EngineTime();
  auto gate = AdCallbackGate::Renew(videoGate_);
  auto& h = rewardVideo->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    DebugLog("rewardvideo OnAdLoaded");
    rewardVideoRetry = 0;
    rewardedVideoStamp = Utils::GetTimeStamp();
    DebugLog("request video sec: " + std::to_string(EngineTime() - videoRequestTime_));
    SafeCallback(AdEvent::rewardvideo_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate](std::string error) {
    if (gate->TakeLoadAnswer()) OnRewardVideoFailed(error);
  });
  h.failedToShow = OnMain<const std::string&>([this, gate](std::string error) {
    if (!gate->TakeShowEnd()) return;
    DebugLog("rewardvideo OnAdFailedToShow error: " + error);
    getReward = false;
    SafeCallback(AdEvent::rewardvideo_request);
    RequestVideo();
  });
  h.paid = OnMain<>([this] { DebugLog("rewardvideo OnPaidEvent"); });
  h.opened = OnMain<>([this, gate] {
    if (!gate->TakeOpened()) return;
    // Clears the reward of an earlier show, so only a reward given during this one counts at the
    // close.
    getReward = false;
    DebugLog("rewardvideo OnAdOpening");
    SafeCallback(AdEvent::rewardvideo_opened);
  });
  h.rewarded = OnMain<>([this, gate] {
    if (!gate->TakeRewarded()) return;
    DebugLog("rewardvideo OnAdRewarded");
    getReward = true;
    // Ends a show whose reward came without a close. With the reward at 12 s and a close at 13 s,
    // CloseVideo has already requested a new video and renewed the gate, so the timer at 17 s
    // finds another gate and does nothing. With no close by 17 s, it claims the show's end and
    // closes.
    Delay(RewardCloseGraceSeconds, [this, gate] {
      if (gate != videoGate_ || !gate->TakeShowEnd()) return;
      DebugLog("rewardvideo no close after the reward; closing");
      CloseVideo();
    });
  });
  h.closed = OnMain<>([this, gate] {
    if (gate->TakeShowEnd()) CloseVideo();
  });
  gate->Load();
  rewardVideo->Load(NewRequest());
  WatchLoad(gate, [this](const std::string& error) { OnRewardVideoFailed(error); });
}

// Reached from the closed handler or the grace timer, after either has claimed the show's end. A
// rewarded show reports rewardvideo_finished before rewardvideo_closed, and the new request comes
// last, so listeners hear of this ad's end first.
void AdAdmob::CloseVideo() {
  DebugLog("rewardvideo OnAdClosed");
  if (getReward) {
    SafeCallback(AdEvent::rewardvideo_finished);
    getReward = false;
  }
  SafeCallback(AdEvent::rewardvideo_closed);
  SafeCallback(AdEvent::rewardvideo_request);
  RequestVideo();
}

void AdAdmob::ShowRewardedVideo() {
  if (!IsVideoLoaded()) return;
  videoGate_->Show();
  rewardVideo->Show();
}

void AdAdmob::RequestRectangle() {
  if (idRectangle.empty()) {
    DebugLog("rectanle id empty.");
    return;
  }
  if (rectangleView) {
    rectangleView->Destroy();
    rectangleLoaded = false;
  }
  rectangleView = Network().CreateRectangle(idRectangle);
  rectangleRequestTime_ = EngineTime();
  auto gate = AdCallbackGate::Renew(rectangleGate_);
  // Marks which view a delayed retry was meant for; LoadRectangle only compares this pointer and
  // never reads through it.
  const AdObject* view = rectangleView.get();
  auto& h = rectangleView->handlers;
  h.loaded = OnMain<>([this, gate] {
    if (!gate->TakeLoaded()) return;
    rectangleLoaded = true;
    rectangleRetry = 0;
    retangleStamp = Utils::GetTimeStamp();
    DebugLog("RequestRectangle OnAdLoaded sec: " + std::to_string(EngineTime() - rectangleRequestTime_));
    rectangleView->Hide();
    SafeCallback(AdEvent::rectangle_loaded);
  });
  h.failedToLoad = OnMain<const std::string&>([this, gate, view](std::string error) {
    if (!gate->TakeLoadAnswer()) return;
    DebugLog("RequestRectangle OnAdFailedToLoad error: " + error);
    rectangleLoaded = false;
    // Counts a retry when it is booked: from 0, a retryTimes of 3 allows the first load and three
    // more. rectangle_failed is reported each time, even with a retry pending, and a successful
    // load sets the count back to 0.
    if (rectangleRetry < retryTimes) {
      Delay(retryInterval, [this, view] { LoadRectangle(view); });
      ++rectangleRetry;
    }
    SafeCallback(AdEvent::rectangle_failed);
  });
  LoadRectangle(view);
}

void AdAdmob::LoadRectangle(const AdObject* view) {
  if (!rectangleView || rectangleView.get() != view) return;  // replaced meanwhile
  DebugLog("RequestRectangle loadAd, send request.");
  rectangleGate_->Load();
  rectangleView->Load(NewRequest());
}

void AdAdmob::ShowRectangle(int x, int y) {
  if (!rectangleLoaded || !rectangleView) return;
  rectangleView->SetSpot({BannerAnchor::Custom, x, y});
  rectangleView->Show();
}

void AdAdmob::HideRectangle() {
  if (rectangleView) rectangleView->Hide();
}

}  // namespace KV
