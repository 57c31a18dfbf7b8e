/*
 * Flattens the trees under the root canvases into one list of graphics with their clips, which the
 * raycasts read backwards to find the topmost hit. RaycastScreen refreshes the canvases first,
 * then maps the pixel through the main camera and hands the point to RaycastWorld.
 */
#include "engine/ui/UIGraphics.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Takes the extremes of all four corners, so a rotated object gives the upright box around it: a
// unit square turned 45 degrees gives one about 1.41 wide.
Rect WorldBounds(const SceneObject& o) {
  Vec3 c[4];
  o.WorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not meet give size 0, never a negative one: x spans 0 to 2 and 5 to 8 give
  // max(0, 2 - 5) = 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The clip is passed by value, so a mask narrows its own object and descendants but not its
// siblings.
void Walk(const SceneObject& o, std::optional<Rect> clip, std::vector<UIDrawItem>& out) {
  if (!o.ActiveSelf()) return;
  for (const auto& c : o.Components()) {
    auto* mask = dynamic_cast<const RectMask2D*>(c.get());
    if (mask && mask->Enabled()) {
      const Rect r = WorldBounds(o);
      clip = clip ? Intersect(*clip, r) : r;
    }
  }
  // A second pass, so a mask also clips graphics that stand before it in the component list.
  for (const auto& c : o.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->Enabled()) out.push_back({g, clip});
  }
  for (const auto& child : o.Children()) Walk(*child, clip, out);
}

}  // namespace

std::vector<UIDrawItem> UIGraphics::InDrawOrder(Engine& engine) {
  std::vector<UIDrawItem> out;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine)) Walk(*canvas->GetSceneObject(), std::nullopt, out);
  return out;
}

Graphic* UIGraphics::RaycastWorld(Engine& engine, Vec2 world) {
  const std::vector<UIDrawItem> items = InDrawOrder(engine);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget) continue;
    if (it->clip && !it->clip->Contains(world)) continue;
    if (!g->ContainsWorldPoint(world)) continue;
    if (!CanvasGroup::AllowsRaycasts(g->GetSceneObject())) continue;
    return g;
  }
  return nullptr;
}

Graphic* UIGraphics::RaycastScreen(Engine& engine, Vec2 screen) {
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder(engine)) c->Refresh();
  Camera* camera = Camera::Main(engine);
  if (!camera) return nullptr;
  return RaycastWorld(engine, camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
}

}  // namespace engine
