#include "sdk/dialogs/KVAgeGate.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectUtility.h"
#include "sdk/dialogs/AgeGateController.h"

namespace KV {

void KVAgeGate::ShowAgeGate(engine::SceneObject* parentTrans, const std::string& priacyUrl,
                            engine::Callback<> confirmCallback) {
  AgeGateController* controller = AgeGateController::Instance();
  if (controller && !controller->AgeGateOn()) {
    if (confirmCallback) confirmCallback();
    return;
  }
  KVAgeGate* gate = Create<KVAgeGate>(parentTrans, TemplateName);
  if (!gate) {
    // Without its template the gate cannot ask; the caller goes on as if no age were needed,
    // and the gate asks again at the next opening.
    if (confirmCallback) confirmCallback();
    return;
  }
  gate->priacyUrl = priacyUrl;
  gate->afterCloseCallback = std::move(confirmCallback);
  gate->Show(true);
}

void KVAgeGate::Start() {
  KVFloatDialog::Start();
  if (uiSlider) uiSlider->onValueChanged.AddListener([this](float v) { OnAgeChanged(v); });
  SetBtnOnClick(uiPriacyBtn.Get(), [this] { OpenPrivacy(); });
  SetBtnOnClick(uiConfirmBtn.Get(), [this] { Confirm(); });
}

void KVAgeGate::BeforeShow() {
  if (uiConfirmBtn) uiConfirmBtn->interactable = false;
  if (uiAgeText) uiAgeText->text = "0";
}

int KVAgeGate::AgeOf(float v) {
  // Truncated, but from a hair above: a tap that float arithmetic leaves a millionth short of a
  // whole age (a quarter of the band reads 0.24999998) still gives that age.
  return static_cast<int>(v * kMaxAge + kAgeSlack);
}

float KVAgeGate::SliderValueAt(float localX) {
  const float x = std::clamp(localX, -kBandHalfWidth, kBandHalfWidth);
  return (x + kBandHalfWidth) / (2 * kBandHalfWidth);
}

void KVAgeGate::OnAgeChanged(float v) {
  age = AgeOf(v);
  if (uiAgeText) uiAgeText->text = std::to_string(age);
  if (uiConfirmBtn) uiConfirmBtn->interactable = age != 0;
}

void KVAgeGate::OnPointerClick(engine::PointerEventData& data) {
  const std::optional<engine::Vec2> local =
      engine::RectUtility::ScreenPointToLocalPoint(GetEngine(), *GetSceneObject(), data.position);
  if (!local) return;
  engine::Log::Info(fmt::format("OnPointerClick evenData.position: ({:.1f}, {:.1f}), localPosition: ({:.1f}, {:.1f})",
                                data.position.x, data.position.y, local->x, local->y));
  if (uiSlider) uiSlider->SetValue(SliderValueAt(local->x));
}

void KVAgeGate::OpenPrivacy() {
  if (!priacyUrl.empty()) GetEngine().Get<engine::Platform>().OpenURL(priacyUrl);
}

void KVAgeGate::Confirm() {
  if (age == 0) {
    Shake();
    return;
  }
  if (AgeGateController* controller = AgeGateController::Instance()) controller->SetUserAge(age);
  Close(true);
}

void KVAgeGate::Shake() {
  if (!uiShakeAni) return;
  const engine::AnimatorStateInfo info = uiShakeAni->GetCurrentAnimatorStateInfo(0);
  if (info.IsName(ShakeClip) && info.normalizedTime < 1) return;
  uiShakeAni->Play(ShakeClip, 0);
}

}  // namespace KV
