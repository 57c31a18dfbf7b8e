/*
 * Turns the guide's scroll rects off when the dialog wakes and back on after it has shown.
 */
#include "core/dialogs/UITipGuide.h"

namespace tess {

void UITipGuide::Awake() { EnableScrolling(false); }

void UITipGuide::AfterShow() { EnableScrolling(true); }

void UITipGuide::EnableScrolling(bool enabled) {
  for (const engine::Ref<engine::ScrollRect>& scroll : mScrollRects)
    if (scroll) scroll->SetEnabled(enabled);
}

}  // namespace tess
