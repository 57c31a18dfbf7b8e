#pragma once
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Alpha, interactability and raycast blocking for a whole subtree. Groups multiply down the
// hierarchy; a group with ignoreParentGroups stops the walk at itself. Only active, enabled
// groups count.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static float InheritedAlpha(const SceneObject* object);
  static bool AllowsInteraction(const SceneObject* object);
  static bool AllowsRaycasts(const SceneObject* object);
};

}  // namespace engine
