#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The base of everything a canvas draws. Its rectangle is its object's rect (LocalRect, or
// WorldCorners in the world). `color` is the widget's own colour, which tweens and game code set;
// `tint` is the selectable transition's multiplier and `crossAlpha` a toggle mark's visibility,
// kept apart so that a pressed tint never overwrites the colour a tween is fading.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();
  float crossAlpha = 1;

  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // What the renderer draws: colour x tint, alpha x crossAlpha x every canvas group above.
  Color DrawColor() const;
  // The world rectangle's hit test (the rect may be turned or scaled).
  bool ContainsWorldPoint(Vec2 world) const;

 protected:
  void Awake() override;
};

}  // namespace engine
