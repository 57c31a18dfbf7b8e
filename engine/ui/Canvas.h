#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;

// The root of a UI tree. A root canvas sizes its rect to the screen divided by its scaler's
// factor (1 without a CanvasScaler), sits centred on the main camera with localScale 0.01 (one
// world unit is 100 canvas units) and sets that camera's orthographicSize to half its height in
// world units, so world objects and UI line up at every aspect ratio. It follows engine.Screen()
// every frame (a window resize). A canvas below another canvas is only a part of that one.
//
// Drawing order: root canvases by sortOrder (lower first), equal orders in scene order; inside a
// canvas, parents before children and children in sibling order. Later means on top, for drawing
// and for raycasts alike.
class Canvas : public Component {
 public:
  int sortOrder = 0;

  // Applies the screen size now (the event system calls it before hit tests, so a resize in this
  // very frame is already seen).
  void Refresh();
  bool IsRootCanvas() const;
  Vec2 CanvasSize() const { return size_; }
  float ScaleFactor() const { return scaleFactor_; }

  // Active, enabled root canvases in drawing order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder(Engine& engine);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Vec2 size_{};
  float scaleFactor_ = 1;
};

}  // namespace engine
