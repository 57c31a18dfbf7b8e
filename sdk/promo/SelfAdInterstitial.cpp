/*
 * Fills and runs the full-screen ad dialog. A caller hands over the campaign with SetAd, then
 * calls Show for layout and opening, then ShowAdInterstitial, which takes the picture from the
 * campaign stored before. A tap on the picture and the close button both end in Close.
 */
#include "sdk/promo/SelfAdInterstitial.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/promo/KVSelfAdUtils.h"
#include "sdk/promo/SelfAdAnalytics.h"
#include "sdk/promo/SelfAdLayout.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/UIUtils.h"

namespace KV {

void SelfAdInterstitial::Start() {
  KVFloatDialog::Start();
  if (uiCloseBtn) uiCloseBtn->onClick.AddListener([this] { Close(true); });
  if (uiAdImageBtn) uiAdImageBtn->onClick.AddListener([this] { OnAdClick(); });
}

void SelfAdInterstitial::SetAd(std::shared_ptr<SelfAdCampaign> campaign, const std::string& trackingText) {
  adUnit = std::move(campaign);
  tracking = trackingText;
  if (uiTitle) uiTitle->text = adUnit ? adUnit->title : std::string();
  if (uiDesc) uiDesc->text = adUnit ? adUnit->desc : std::string();
}

void SelfAdInterstitial::Show(bool playAnim) {
  FitBoxBesideBanner(boxRectTrans.Get());
  KVFloatDialog::Show(playAnim);
}

void SelfAdInterstitial::ShowAdInterstitial(engine::Callback<> cb) {
  if (cb) afterCloseCallback = std::move(cb);
  // Hidden before the campaign check, so a reused dialog does not show its previous picture while
  // the new one is read.
  if (uiAdImage) uiAdImage->GetSceneObject()->SetActive(false);
  if (!adUnit) return;
  engine::Ref<engine::RawImage> image = uiAdImage;
  // The completion tests its own reference, since the image may be gone by the time the read ends.
  StartRoutine(UIUtils::SetTexture(image, adUnit->GetInterstitial(isPortrait), [image] {
    if (image) image->GetSceneObject()->SetActive(true);
  }));
}

void SelfAdInterstitial::OnAdClick() {
  if (!adUnit) return;
  ReportRecommendClick("AD_RECOMMEND_INTERSTITIAL", adUnit->id);
  KVLog::Debug(KVLog::TAG, "OnAdClick : " + adUnit->url);
  KVSelfAdUtils::OpenAd(adUnit.get());
  Close(true);
}

}  // namespace KV
