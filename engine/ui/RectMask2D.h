#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips every graphic below it to its own rect, for drawing and for raycasts (a scroll view's
// viewport: rows scrolled out of view neither show nor take taps).
class RectMask2D : public Component {
 protected:
  void Awake() override;
};

}  // namespace engine
