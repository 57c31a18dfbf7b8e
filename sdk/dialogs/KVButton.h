#pragma once
#include "engine/base/Callback.h"
#include "engine/ui/Button.h"

namespace KV {

// A button of the SDK's dialogs. The SDK has no sounds of its own: its templates hand every
// button the click sound the host gave when it registered them (none: silent). The sound plays
// on every click, also when the button is not interactable, as the game's own buttons do.
class KVButton : public engine::Button {
 public:
  engine::Callback<> clickSound;

  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace KV
