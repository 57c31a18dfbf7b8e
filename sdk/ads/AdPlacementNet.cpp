/*
 * Maps the AdBase operations onto the placement ids of a network object taken from the engine, and
 * turns the network's answers back into ad events. Banners are requested here with one callback
 * gate per request, while interstitials and videos are only asked for readiness and then shown. A
 * show runs in a fixed order: opened event, volume saved, id put in showing_, network call. The
 * finished callback leads to OnShowResult, which needs that entry to report the outcome and
 * restore the volume.
 */
#include "sdk/ads/AdPlacementNet.h"

#include "engine/adnet/AdNetworks.h"
#include "engine/audio/Audio.h"

namespace KV {

using engine::adnet::NetworkC;

NetworkC& AdPlacementNet::Network() { return Engine().Get<engine::adnet::AdNetworks>().C(); }

std::string AdPlacementNet::KindOf(const std::string& placement) const {
  if (placement == idInterstitail) return "Interstitail";
  if (placement == idVideo) return "Video";
  if (placement == idBanner) return "Banner";
  return "Unknown";
}

void AdPlacementNet::OnInit() {
  DebugLog("OnInit appKey: " + appKey);
  NetworkC& network = Network();
  if (!network.IsSupported()) {
    DebugLog("OnInit: the platform is not supported by the network");
    return;
  }
  if (network.IsInitialized()) {
    DebugLog("OnInit: the network is already initialised");
    return;
  }
  network.SetMetaData("gdpr", {});
  // Of the four handlers only `finished` changes state; the others just write to the log.
  // Readiness is therefore not remembered from `ready` but asked from the network each time.
  NetworkC::Listener listener;
  listener.ready = OnMain<const std::string&>([this](std::string id) {
    DebugLog("placement ready: " + KindOf(id) + " " + id);
  });
  listener.error = OnMain<const std::string&>([this](std::string message) { DebugLog("network error: " + message); });
  listener.started = OnMain<const std::string&>([this](std::string id) {
    DebugLog("show started: " + KindOf(id) + " " + id);
  });
  listener.finished = OnMain<const std::string&, NetworkC::ShowResult>(
      [this](std::string id, NetworkC::ShowResult result) { OnShowResult(id, result); });
  network.Initialize(appKey, std::move(listener));
}

void AdPlacementNet::RequestBanner() {
  bannerLoaded = false;
  // Both callbacks below capture this request's gate, so a late answer is checked against its own
  // request and not against a newer one.
  auto gate = AdCallbackGate::Renew(bannerGate_);
  gate->Load();
  Network().LoadBanner(idBanner, OnMain<>([this, gate] {
    if (bannerLoaded || !gate->TakeLoaded()) return;
    // The banner stays hidden until the scheduler handles banner_loaded and calls ShowBanner.
    // Setting the retry count to 0 also tells a waiting retry that it is stale.
    Network().HideBanner();
    bannerRetry = 0;
    bannerLoaded = true;
    SafeCallback(AdEvent::banner_loaded);
  }), OnMain<const std::string&>([this, gate](std::string error) {
    if (gate->TakeLoadAnswer()) OnBannerLoadFailed(error);
  }));
  WatchLoad(gate, [this](const std::string& error) { OnBannerLoadFailed(error); });
  Network().SetBannerPosition(bannerPosition == AdBannerPosition::Top ? engine::adnet::BannerAnchor::Top
                                                                      : engine::adnet::BannerAnchor::Bottom);
}

void AdPlacementNet::ShowBanner() {
  if (IsBannerLoaded()) Network().ShowBanner();
}

void AdPlacementNet::HideBanner() { Network().HideBanner(); }

// Both halves matter: RequestBanner clears the flag, so a banner the network still holds does not
// count while a new one is being requested.
bool AdPlacementNet::IsBannerLoaded() { return bannerLoaded && Network().IsBannerLoaded(); }

bool AdPlacementNet::IsInterstitalLoaded() { return Network().IsReady(idInterstitail); }

bool AdPlacementNet::IsVideoLoaded() { return Network().IsReady(idVideo); }

void AdPlacementNet::ShowInterstitial() {
  if (!IsInterstitalLoaded()) return;
  SafeCallback(AdEvent::interstitial_opened);
  Show(idInterstitail);
}

void AdPlacementNet::ShowRewardedVideo() {
  if (!IsVideoLoaded()) return;
  SafeCallback(AdEvent::rewardvideo_opened);
  Show(idVideo);
}

void AdPlacementNet::Show(const std::string& placement) {
  engine::Audio& audio = Engine().Get<engine::Audio>();
  // Saved before muting, or the restore would bring back 0. At volume 0.8 with mute on, 0.8 is
  // saved, the show runs at 0, and the result sets 0.8 again.
  volume = audio.volume();
  if (mute) audio.SetVolume(0);
  DebugLog("Show " + KindOf(placement) + " " + placement + ", volume: " + std::to_string(volume) +
           ", mute: " + (mute ? "true" : "false"));
  // Entered before the network call, so even an immediate result finds its entry.
  showing_.insert(placement);
  Network().Show(placement);
}

// A result that is neither Failed nor Finished sends no event, so a video ended that way pays no
// reward, but the volume is still restored. A repeated result stops at the erase and cannot
// overwrite a volume changed since.
void AdPlacementNet::OnShowResult(const std::string& placement, NetworkC::ShowResult result) {
  if (showing_.erase(placement) == 0) return;  // no show of ours is waiting for this result
  if (placement == idInterstitail) {
    if (result == NetworkC::ShowResult::Failed) SafeCallback(AdEvent::interstitial_failed);
    else if (result == NetworkC::ShowResult::Finished) SafeCallback(AdEvent::interstitial_closed);
  } else if (placement == idVideo) {
    if (result == NetworkC::ShowResult::Failed) SafeCallback(AdEvent::rewardvideo_failed);
    else if (result == NetworkC::ShowResult::Finished) SafeCallback(AdEvent::rewardvideo_finished);
  }
  Engine().Get<engine::Audio>().SetVolume(volume);
  DebugLog("Show result " + KindOf(placement) + " " + std::to_string(static_cast<int>(result)) +
           ", volume restored: " + std::to_string(volume));
}

void AdPlacementNet::SetMute() {
  // Read by the next Show; a show already running keeps its volume.
  mute = true;
  DebugLog("SetMute");
}

}  // namespace KV
