#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/UIFloatDialog.h"

namespace tess {

// How to play, on pages the player scrolls through. The pages stay still while the dialog opens,
// so a finger resting on them cannot fling them during the animation.
//
// Its creation step replaces the floating dialog's, so its close buttons are bound by the
// template instead of through mCloseBtn.
class UITipGuide : public UIFloatDialog {
 public:
  std::vector<engine::Ref<engine::ScrollRect>> mScrollRects;

  void AfterShow() override;

 protected:
  void Awake() override;

 private:
  void EnableScrolling(bool enabled);
};

}  // namespace tess
