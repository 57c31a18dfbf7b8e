#pragma once
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// Tells the player that no video is available; closed by its buttons.
class UITipVideoUnavailable : public UIFloatDialog {};

}  // namespace tess
