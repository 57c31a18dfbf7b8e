#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Fits its rect to the screen's safe area (engine.Screen().safeArea, pixels from the
// bottom-left) by anchors, inside a parent that covers the screen (the canvas), and follows it
// when it changes (a rotation, a resize).
class SafeArea : public Component {
 public:
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  Rect applied_{};
  int width_ = 0, height_ = 0;
};

}  // namespace engine
