/*
 * Runs the gift icon through hiding, offering a campaign and answering a tap. Awake leaves the
 * icon hidden and hooks up the button, so nothing shows until ShowAdIcon is called and finds a
 * campaign. That campaign is kept in currentCampaign, which the tap handler reads.
 */
#include "sdk/promo/UIGiftIcon.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/promo/SelfAdAnalytics.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/UIUtils.h"

namespace KV {

void UIGiftIcon::Awake() {
  HideIcon();
  if (uiGiftBtn) uiGiftBtn->onClick.AddListener([this] { OnAdIconClick(); });
}

void UIGiftIcon::HideIcon() {
  if (uiGiftGo) uiGiftGo->SetActive(false);
}

void UIGiftIcon::ShowAdIcon() {
  // Hidden first, so that either early return below leaves no earlier icon showing.
  HideIcon();
  if (!AdSdk::IsShowSelfAd()) {
    KVLog::Debug(KVLog::TAG, "AdSdk.Instance.IsShowSelfAd() : False");
    return;
  }
  std::shared_ptr<SelfAdCampaign> campaign = AdSdk::GetRecommendCampaign();
  if (!campaign) return;
  currentCampaign = std::move(campaign);
  if (uiGiftGo) uiGiftGo->SetActive(true);
  StartRoutine(UIUtils::SetTexture(uiGift, currentCampaign->GetIconUnit(), {}));
}

void UIGiftIcon::OnAdIconClick() {
  KVLog::Debug(KVLog::TAG, std::string("OnAdIconClick") + (currentCampaign ? "False" : "True"));
  if (!currentCampaign) return;
  AdSdk::ShowInterstitial(currentCampaign, "IconInterstitial");
  ReportRecommendClick("AD_RECOMMEND_ICON", currentCampaign->id);
  // Without oneTime, a tap asks for a new recommendation at once, which may leave the icon hidden.
  if (oneTime) HideIcon();
  else ShowAdIcon();
}

}  // namespace KV
