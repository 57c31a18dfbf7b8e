#pragma once
#include "sdk/dialogs/KVFloatDialog.h"

namespace KV {

// The short "ad break" overlay shown before some interstitials. It has no behaviour: the ad glue
// makes it once under the canvas and the scheduler activates and deactivates it.
class KVAdBreak : public KVFloatDialog {
 public:
  static constexpr const char* TemplateName = "KVAdBreak";
};

}  // namespace KV
