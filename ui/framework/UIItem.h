#pragma once
#include "engine/scene/Component.h"

namespace tess {

// The base of list rows (the quest rows): a content object and a state hook.
class UIItem : public engine::Component {
 public:
  engine::SceneObject* mContent = nullptr;

  virtual void UpdateState(bool /*show*/) {}
};

}  // namespace tess
