#pragma once
#include "sdk/dialogs/KVFloatDialog.h"

namespace KV {

// The plain quit dialog. Leaving does not end the app: it moves to the background, as the
// platform's own back action would, and the saved game waits there.
class KVQuitWindow : public KVFloatDialog {
 public:
  static constexpr const char* TemplateName = "KVQuitWindow";

  void Exit();
  void Cancel();
};

}  // namespace KV
