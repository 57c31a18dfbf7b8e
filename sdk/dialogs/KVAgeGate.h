#pragma once
#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/dialogs/KVFloatDialog.h"

namespace engine {
class SceneObject;
}

namespace KV {

// The age gate: the player sets an age from 0 to 100 with the slider (or by tapping anywhere
// across the 500-unit band of the dialog, left edge 0, right edge 100) and confirms it. An age
// of 0 cannot be confirmed: the confirm button stays disabled, and a confirmation shakes the
// dialog instead. A confirmed age is stored for good (AgeGateController) and the gate never
// opens again.
class KVAgeGate : public KVFloatDialog, public engine::IPointerClickHandler {
 public:
  static constexpr const char* TemplateName = "KVAgeGate";
  static constexpr const char* ShakeClip = "Shake";
  static constexpr float kBandHalfWidth = 250;  // dialog units either side of its centre
  static constexpr int kMaxAge = 100;
  static constexpr float kAgeSlack = 1e-3f;

  engine::Ref<engine::Slider> uiSlider;  // 0 .. 1
  engine::Ref<engine::Button> uiConfirmBtn;
  engine::Ref<engine::Button> uiPriacyBtn;
  engine::Ref<engine::Text> uiAgeText;
  engine::Ref<engine::Animator> uiShakeAni;  // holds the state "Shake"
  std::string priacyUrl;
  int age = 0;

  // Opens the gate under `parentTrans` while no age is stored, with `confirmCallback` run after
  // it closed; with an age stored, runs `confirmCallback` at once instead.
  static void ShowAgeGate(engine::SceneObject* parentTrans, const std::string& priacyUrl,
                          engine::Callback<> confirmCallback);

  // The slider moved to `v`: the age follows and the confirm button is enabled for any age but 0.
  void OnAgeChanged(float v);
  void Confirm();
  // Opens the privacy policy link, when there is one.
  void OpenPrivacy();

  void BeforeShow() override;
  // A tap on the dialog's background sets the slider from the tap's place across the band.
  void OnPointerClick(engine::PointerEventData& data) override;

  // The age the slider value `v` means: v x 100, truncated toward zero (float noise aside).
  static int AgeOf(float v);
  // The slider value for a tap at `localX` dialog units from the centre.
  static float SliderValueAt(float localX);

 protected:
  void Start() override;

 private:
  void Shake();
};

}  // namespace KV
