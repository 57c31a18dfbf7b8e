#pragma once
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in its rect. A filled image shows only a part of its rect, growing with
// fillAmount (a progress bar, a count-down ring). FillShape gives that part as a polygon, so the
// renderer and the tests read the same geometry.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 360: where the sweep starts,
  // 0 bottom, 1 right, 2 top, 3 left.
  enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

  // The rect at the sprite's natural size (100 canvas units per pixelsPerUnit pixels), anchors
  // collapsed onto anchorMin so the size is the rect's own; nothing without a sprite.
  void SetNativeSize();
  // The natural size in canvas units, or (0, 0) without a sprite.
  Vec2 NativeSize() const;
  // The part of the local rect the sprite covers: all of it, or the largest centred rectangle
  // of the sprite's aspect when preserveAspect is set.
  Rect DrawRect() const;
  // The visible part in local units (a counter-clockwise polygon; empty when nothing shows).
  // Simple and sliced images show all of DrawRect.
  std::vector<Vec2> FillShape() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
