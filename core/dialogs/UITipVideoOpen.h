#pragma once
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// Shown while a rewarded video plays. The app controller closes it without animation when the
// video has paid; a video that does not pay leaves it to the player's close button. While it is
// open over the continue offer, the offer's count-down stands still.
class UITipVideoOpen : public UIFloatDialog {};

}  // namespace tess
