/*
 * Insets a stretched box on the banner's side by setting its anchors, size and position together.
 */
#include "sdk/promo/SelfAdLayout.h"

#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/promo/SelfAdWrapper.h"

namespace KV {

void FitBoxBesideBanner(engine::SceneObject* box) {
  if (!box) return;
  const float banner = static_cast<float>(SelfAdWrapper::BANNER_HEIGHT);
  engine::Vec2 lower{0, 0}, upper{0, 0};
  if (AdSdk::BANNER_POSITION == AdBannerPosition::Bottom) lower = {0, banner};
  else if (AdSdk::BANNER_POSITION == AdBannerPosition::Top) upper = {0, -banner};
  // The edges' offsets from the stretched anchors, as rectangle fields.
  engine::RectFields& r = box->Rt();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // With a bottom banner of 100 and a pivot of 0.5, sizeDelta.y is 0 - 100 = -100 and the position
  // is 100 - 50 = 50, so the top edge stays put.
  r.sizeDelta = upper - lower;
  r.anchoredPosition = lower + engine::Vec2{r.sizeDelta.x * r.pivot.x, r.sizeDelta.y * r.pivot.y};
}

}  // namespace KV
