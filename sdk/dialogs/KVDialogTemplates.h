#pragma once
#include "engine/base/Callback.h"

namespace engine {
class Templates;
}

namespace KV {

// Registers the SDK dialogs' templates: "UIGDPRConfirmDialog", "KVAgeGate",
// "KVCommonMsgDialog" (with its button "KVCommonMsgDialogButton"), "KVQuitWindow" and
// "KVAdBreak". Every button of them plays `clickSound`, the host's click (none: silent).
void RegisterKVDialogTemplates(engine::Templates& templates, engine::Callback<> clickSound = {});

}  // namespace KV
