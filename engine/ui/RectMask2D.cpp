/*
 * Makes sure the masking object has a rect on Awake.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void RectMask2D::Awake() { GetSceneObject()->MakeRect(); }

}  // namespace engine
