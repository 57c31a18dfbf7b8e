/*
 * Runs the quit dialog around an optional campaign. SetAd only stores it; ShowQuitDialog opens the
 * dialog, fills the title and starts reading the picture, so SetAd has to come first. Two of the
 * buttons share a path that just closes, the exit button also sends the app back, and a tap on the
 * picture reports the click before the store page opens.
 */
#include "sdk/promo/SelfAdQuitDialog.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/promo/KVSelfAdUtils.h"
#include "sdk/promo/SelfAdAnalytics.h"
#include "sdk/promo/SelfAdLayout.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/UIUtils.h"
#include "sdk/util/Utils.h"

namespace KV {

void SelfAdQuitDialog::Start() {
  KVFloatDialog::Start();
  if (uiCloseBtn) uiCloseBtn->onClick.AddListener([this] { OnCancelBtn(); });
  if (uiMoreBtn) uiMoreBtn->onClick.AddListener([this] { OnCancelBtn(); });
  if (uiExitBtn) uiExitBtn->onClick.AddListener([this] { OnExitBtn(); });
  if (uiAdImg) uiAdImg->onClick.AddListener([this] { OnAdClick(); });
}

void SelfAdQuitDialog::SetAd(std::shared_ptr<SelfAdCampaign> campaign) { adUnit = std::move(campaign); }

void SelfAdQuitDialog::Show(bool playAnim) {
  FitBoxBesideBanner(boxRectTrans.Get());
  KVFloatDialog::Show(playAnim);
}

void SelfAdQuitDialog::ShowQuitDialog() {
  // Hidden until the new picture has been read; without a campaign it stays hidden and the dialog
  // still opens with its buttons.
  if (uiChild) uiChild->SetActive(false);
  Show(true);
  if (!adUnit) return;
  if (uiTitle) uiTitle->text = adUnit->title;
  engine::Ref<engine::SceneObject> child = uiChild;
  StartRoutine(UIUtils::SetTexture(uiAdImage, adUnit->GetInterstitial(isPortrait), [child] {
    if (child) child->SetActive(true);
  }));
}

void SelfAdQuitDialog::OnCancelBtn() { Close(true); }

void SelfAdQuitDialog::OnExitBtn() {
  Close(true);
  Utils::SentToBack();
}

void SelfAdQuitDialog::OnAdClick() {
  if (!adUnit) return;
  ReportRecommendClick("AD_RECOMMEND_QUIT", adUnit->id);
  KVLog::Debug(KVLog::TAG, "OnAdClick : " + adUnit->url);
  KVSelfAdUtils::OpenAd(adUnit.get());
  Close(true);
}

}  // namespace KV
