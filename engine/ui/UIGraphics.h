#pragma once
#include <optional>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Engine;
class Graphic;

// The canvases' graphics as the renderer draws them and the event system hits them: one walk,
// one order (see Canvas), so what is drawn on top is what takes the tap.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  // The world rectangle of every RectMask2D above it, intersected (axis-aligned); none when no
  // mask applies.
  std::optional<Rect> clip;
};

class UIGraphics {
 public:
  // Active, enabled graphics of active, enabled root canvases, bottom first.
  static std::vector<UIDrawItem> InDrawOrder(Engine& engine);
  // The topmost raycast target at a world point: raycastTarget set, under no canvas group that
  // stops raycasts, inside its clip; none when nothing is hit.
  static Graphic* RaycastWorld(Engine& engine, Vec2 world);
  // The same for a screen point (pixels, origin bottom-left), through the main camera.
  static Graphic* RaycastScreen(Engine& engine, Vec2 screen);
};

}  // namespace engine
