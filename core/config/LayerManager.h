#pragma once
#include "engine/scene/Component.h"

namespace tess {

// Names the rendering and hit-test layers. Board cells' hit areas lie on LayerBoard; every hit
// test against the board is a point test with BoardMask alone and a reach of BoardReach.
class LayerManager : public engine::Component {
 public:
  static constexpr int LayerUI = 5;
  static constexpr int LayerBall = 8;
  static constexpr int LayerBoard = 9;
  static constexpr int LayerProperty = 10;
  static constexpr int LayerFallingBall = 12;

  static constexpr int BoardMask = 1 << LayerBoard;
  static constexpr float BoardReach = 1.f;
};

}  // namespace tess
