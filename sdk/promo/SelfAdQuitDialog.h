#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/promo/SelfAdCampaign.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace KV {

// The quit dialog with a promoted app (template "KVAdQuit"): the campaign's picture, which opens
// its store page when tapped, a button to stay and one to leave. Leaving sends the app to the
// background; the promoted content shows once its picture has been read.
class SelfAdQuitDialog : public KVFloatDialog {
 public:
  static constexpr const char* TemplateName = "KVAdQuit";

  void SetAd(std::shared_ptr<SelfAdCampaign> campaign);
  void ShowQuitDialog();
  void OnExitBtn();
  void OnCancelBtn();
  void OnAdClick();
  // The layout step before every show.
  void Show(bool playAnim) override;

  engine::Ref<engine::SceneObject> boxRectTrans;
  engine::Ref<engine::RawImage> uiAdImage;
  engine::Ref<engine::Button> uiCloseBtn;
  engine::Ref<engine::Button> uiMoreBtn;
  engine::Ref<engine::Button> uiExitBtn;
  engine::Ref<engine::Button> uiAdImg;
  engine::Ref<engine::Text> uiTitle;  // the campaign's name (the template may leave it out)
  bool isPortrait = true;
  std::shared_ptr<SelfAdCampaign> adUnit;
  engine::Ref<engine::SceneObject> uiChild;

 protected:
  void Start() override;
};

}  // namespace KV
