#pragma once
#include <string>

#include "engine/ui/Button.h"

namespace tess {

// A button that plays its click sound (through the audio source pool) on every click, also
// when it is not interactable, and then clicks as an ordinary button.
class UIButton : public engine::Button {
 public:
  static constexpr const char* DEFAULT_AUDIO = "btn_click.mp3";

  // A file under "Sound/"; an empty name at creation becomes DEFAULT_AUDIO.
  std::string mAudioName;

  // The click: the sound, then the listeners when active and interactable; answers whether
  // the listeners ran.
  bool Press();
  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
};

}  // namespace tess
