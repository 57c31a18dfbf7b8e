#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "sdk/promo/SelfAdCampaign.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace KV {

// The gift icon on a screen (the pause dialog, the game-over screen): the icon of the campaign
// the ad configuration recommends next; a tap opens that campaign's interstitial. Hidden while
// cross-promotion is off or no recommended campaign is ready.
class UIGiftIcon : public engine::Component {
 public:
  void ShowAdIcon();
  void HideIcon();
  void OnAdIconClick();

  engine::Ref<engine::SceneObject> uiGiftGo;
  engine::Ref<engine::RawImage> uiGift;
  engine::Ref<engine::Button> uiGiftBtn;
  bool oneTime = false;
  int refreshSeconds = 60;
  std::shared_ptr<SelfAdCampaign> currentCampaign;

 protected:
  void Awake() override;
};

}  // namespace KV
