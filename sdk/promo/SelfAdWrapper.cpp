/*
 * Connects the ad scheduler's unit interface to the campaign list and the interstitial dialog.
 * Init must run first: it looks for a dialog under the canvas and starts SelfAd, and until then
 * the campaign queries answer false or null. A show request picks a campaign for the screen's
 * orientation; the second overload then finds or creates the dialog and runs it.
 */
#include "sdk/promo/SelfAdWrapper.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/promo/SelfAd.h"
#include "sdk/promo/SelfAdInterstitial.h"
#include "sdk/util/KVLog.h"

namespace KV {
namespace {

SelfAdInterstitial* FindInterstitial(engine::SceneObject* go) {
  return go ? go->GetComponentInChildren<SelfAdInterstitial>(true) : nullptr;
}

bool SelfAdAllowed() {
  if (AdSdk::IsShowSelfAd()) return true;
  KVLog::Debug(KVLog::TAG, "AdSdk.Instance.IsShowSelfAd() : False");
  return false;
}

}  // namespace

void SelfAdWrapper::Init(engine::SceneObject* go, EventCallback callback) {
  AdBase::Init(go, std::move(callback));
  // These stay empty without a configuration, in which case SelfAd::Init takes its defaults.
  std::string conf, iconUrl, picUrl;
  if (const AdConfig* config = AdConfig::Instance()) {
    const AdConfigOpts opts = config->GetOpts("own_opts");
    conf = AdConfig::GetOptAsString(opts, "conf", "");
    iconUrl = AdConfig::GetOptAsString(opts, "icon_url", "");
    picUrl = AdConfig::GetOptAsString(opts, "pic_url", "");
  }
  canvasGo = go;
  uiInterstitial = FindInterstitial(go);
  engine::Log::Info("AdSdk selfad wrapper Init confUrl: " + conf);
  engine::Log::Info("AdSdk selfad wrapper Init iconUrl: " + iconUrl);
  engine::Log::Info("AdSdk selfad wrapper Init picUrl: " + picUrl);
  selfAd = SelfAd::Instance();
  if (selfAd) selfAd->Init(conf, iconUrl, picUrl);
}

void SelfAdWrapper::ChangeParent(engine::SceneObject* go) {
  AdBase::ChangeParent(go);
  canvasGo = go;
  // Replaces the dialog found under the old canvas; a null result makes the next show create one
  // under the new canvas.
  uiInterstitial = FindInterstitial(go);
}

void SelfAdWrapper::ShowBanner() { DebugLog("SelfAdWrapper ShowBanner"); }

bool SelfAdWrapper::IsInterstitalLoaded() { return selfAd && selfAd->InterstitialReady(true); }

void SelfAdWrapper::ShowInterstitial() {
  DebugLog("SelfAdWrapper ShowInterstitial");
  // Both tests come before GetInterstitial, which goes round robin, so a refused show does not use
  // up a campaign's turn.
  if (!SelfAdAllowed() || !selfAd) return;
  const bool portrait = Engine().Get<engine::Platform>().IsPortrait();
  SelfAdCampaignPtr campaign = selfAd->GetInterstitial(portrait);
  if (!campaign) return;
  ShowInterstitial(std::move(campaign), "Interstitial");
}

void SelfAdWrapper::ShowInterstitial(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking) {
  // Tested here as well because a caller can enter with a campaign of its own.
  if (!SelfAdAllowed()) return;
  if (!uiInterstitial) {
    DebugLog("uiInterstitial == null create one!");
    uiInterstitial = SelfAdInterstitial::Create<SelfAdInterstitial>(canvasGo, InterstitialTemplate);
  }
  if (!adUnit) {
    engine::Log::Info("adUnit == null!!!!");
    return;
  }
  SelfAdInterstitial* dialog = uiInterstitial.Get();
  if (!dialog) return;  // no template of that name: already logged by the factory
  dialog->SetAd(std::move(adUnit), tracking);
  dialog->Show(true);
  // The callback captures `this`, so the wrapper has to outlive the open dialog.
  dialog->ShowAdInterstitial([this] { SafeCallback(AdEvent::interstitial_closed); });
}

std::shared_ptr<SelfAdCampaign> SelfAdWrapper::TryGetAdCampaign(const std::string& id, bool isPortrait) {
  SelfAdCampaignPtr campaign;
  if (selfAd) selfAd->TryGetAdCampaign(id, isPortrait, campaign);
  return campaign;
}

std::shared_ptr<SelfAdCampaign> SelfAdWrapper::GetInterstitialCampaign(bool isPortrait) {
  return selfAd ? selfAd->GetInterstitial(isPortrait) : nullptr;
}

}  // namespace KV
