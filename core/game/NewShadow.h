#pragma once
#include "engine/scene/Component.h"

namespace tess {

// The drop shadow under one square of a dragged piece; hidden while the piece rests in the tray.
class NewShadow : public engine::Component {
 public:
  // The "NewShadow" template under `parent`, local position zero, scale one.
  static NewShadow* Create(engine::SceneObject* parent);

  void Init(int row, int column, float xcoodinate, float ycoodinate);
  void ShowShadow();
  void HideShadow();

  engine::SceneObject* mShadow = nullptr;
  int mRow = 0;
  int mColumn = 0;
};

}  // namespace tess
