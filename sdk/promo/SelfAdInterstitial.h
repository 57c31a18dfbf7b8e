#pragma once
#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Object.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/promo/SelfAdCampaign.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace KV {

// The full-screen cross-promotion interstitial (template "KVAdsWindow"): a campaign's portrait
// picture, which opens the app's store page when tapped, and a close button. It never lies under
// the banner.
class SelfAdInterstitial : public KVFloatDialog {
 public:
  void SetAd(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking);
  // `cb` runs once the dialog has closed. The picture shows once it has been read.
  void ShowAdInterstitial(engine::Callback<> cb);
  void OnAdClick();
  // The layout step before every show.
  void Show(bool playAnim) override;

  engine::Ref<engine::SceneObject> boxRectTrans;
  engine::Ref<engine::RawImage> uiAdImage;
  engine::Ref<engine::Button> uiCloseBtn;
  engine::Ref<engine::Button> uiAdImageBtn;
  // The campaign's name and line under the picture (the template may leave them out).
  engine::Ref<engine::Text> uiTitle;
  engine::Ref<engine::Text> uiDesc;
  bool isPortrait = true;
  std::shared_ptr<SelfAdCampaign> adUnit;
  std::string tracking;

 protected:
  void Start() override;
};

}  // namespace KV
