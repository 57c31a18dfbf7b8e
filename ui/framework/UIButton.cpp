/*
 * Plays the button's sound through the audio pool, if there is one, before handing the press to
 * the engine's button.
 */
#include "ui/framework/UIButton.h"

#include "audio/pool/AudioSourcePool.h"

namespace tess {

void UIButton::Awake() {
  engine::Button::Awake();
  if (mAudioName.empty()) mAudioName = DEFAULT_AUDIO;
}

bool UIButton::Press() {
  if (AudioSourcePool* pool = AudioSourcePool::Instance()) pool->PlaySound(mAudioName);
  return engine::Button::Press();
}

void UIButton::OnPointerClick(engine::PointerEventData&) { Press(); }

}  // namespace tess
