/*
 * Attaches one listener per star before the first show, sends the chosen number to the rating
 * controller and closes. The close controls send 0 instead, unless the controller already reports
 * a rating.
 */
#include "core/dialogs/UITipRate.h"

#include <string>

#include "engine/base/Log.h"
#include "sdk/dialogs/RateController.h"

namespace tess {

void UITipRate::Star() {
  for (auto& [toggle, id] : mListenerIds)
    if (toggle) toggle->onValueChanged.RemoveListener(id);
  mListenerIds.clear();
  // init stays false here, so the next BeforeShow tries again.
  if (mStars.size() != kStarCount) return;
  for (int k = 1; k <= kStarCount; ++k) {
    engine::Toggle* toggle = mStars[k - 1].Get();
    if (!toggle) continue;
    const int id = toggle->onValueChanged.AddListener([this, k](bool isOn) {
      if (isOn) StarMark(k);
    });
    mListenerIds.emplace_back(toggle, id);
  }
  init = true;
}

void UITipRate::BeforeShow() {
  if (!init) Star();
  // The listeners act only when isOn is true, so clearing the stars rates nothing.
  for (const engine::Ref<engine::Toggle>& star : mStars)
    if (star) star->SetIsOn(false);
}

void UITipRate::StarMark(int num) {
  if (mAnswered) return;
  mAnswered = true;
  LightUpTo(num);
  engine::Log::Info("Starnum: " + std::to_string(num));
  if (auto* rate = KV::RateController::Instance()) rate->Rate(num, "");
  engine::Callback<> before = std::move(afterCloseCallback);
  afterCloseCallback = [before = std::move(before)] {
    if (before) before();
  };
  Close(true);
}

void UITipRate::DoClose() {
  // With a son dialog open the tap is dropped: neither a rating nor a close.
  if (!GetFloatSonDialog().empty()) return;
  auto* rate = KV::RateController::Instance();
  if (rate && !rate->rated()) rate->Rate(0, "");
  Close(true);
}

// With num 3, stars 1 to 3 turn on and 4 and 5 turn off.
void UITipRate::LightUpTo(int num) {
  // The stars below the chosen one light up with it; quietly, so they rate nothing themselves.
  for (int k = 1; k <= static_cast<int>(mStars.size()); ++k)
    if (engine::Toggle* star = mStars[k - 1].Get()) star->SetIsOnWithoutNotify(k <= num);
}

}  // namespace tess
