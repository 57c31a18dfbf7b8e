/*
 * Plays the click sound, if one is set, before pressing.
 */
#include "sdk/dialogs/KVButton.h"

namespace KV {

void KVButton::OnPointerClick(engine::PointerEventData&) {
  if (clickSound) clickSound();
  Press();
}

}  // namespace KV
