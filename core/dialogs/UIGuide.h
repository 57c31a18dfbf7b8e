#pragma once
#include "engine/base/Callback.h"
#include "ui/framework/GuideData.h"
#include "ui/framework/UIFloatDialog.h"

namespace engine {
class SceneObject;
}

namespace tess {

// The tutorial's explanation of a prop just earned: the row clearer (a whole row) or the bomb
// (a 3 x 3 square). Closing it lets the tutorial go on.
class UIGuide : public UIFloatDialog, public GuideData {
 public:
  engine::SceneObject* mPropRowGuide = nullptr;
  engine::SceneObject* mPropBombGuide = nullptr;

  void SetData(bool isrow, engine::Callback<> finishCallback) override;
};

}  // namespace tess
