#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Sizes a child of a layout group asks for; a negative value is not set. Without one, a child
// asks for its Image's native size when it has a sprite, else nothing.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
