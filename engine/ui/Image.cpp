#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<Vec2> Quad(Rect r) {
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` (0 = +x, counter-
// clockwise) leaves it.
Vec2 OnUnitSquare(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  const float m = std::max(std::abs(c), std::abs(s));
  return {c / m, s / m};
}

// The radial sweep in the rect's unit square, so the corners sit at 45 degrees whatever the
// rect's proportions: a quarter fill always reaches a corner.
std::vector<Vec2> RadialShape(Rect r, float amount, int origin, bool clockwise) {
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.f * (clockwise ? -1.f : 1.f);
  std::vector<Vec2> unit{{0, 0}};
  unit.push_back(OnUnitSquare(start));
  // Corners are at 45 + 90k; add every one the sweep passes, then the end.
  const float dir = clockwise ? -1.f : 1.f;
  float corner = clockwise ? std::floor((start - 45.f) / 90.f) * 90.f + 45.f : std::ceil((start - 45.f) / 90.f) * 90.f + 45.f;
  if (corner == start) corner += 90.f * dir;
  while ((corner - start) * dir < std::abs(sweep)) {
    unit.push_back(OnUnitSquare(corner));
    corner += 90.f * dir;
  }
  if (amount < 1.f) unit.push_back(OnUnitSquare(start + sweep));
  const Vec2 c = r.center();
  std::vector<Vec2> out;
  for (Vec2 u : unit) out.push_back({c.x + u.x * r.width / 2, c.y + u.y * r.height / 2});
  // Clockwise sweeps come out clockwise; keep one winding for the renderer.
  if (clockwise) std::reverse(out.begin() + 1, out.end());
  return out;
}

}  // namespace

Vec2 Image::NativeSize() const {
  if (!sprite) return {};
  const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
  return sprite->size * (100.f / ppu);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectFields& rt = GetSceneObject()->Rt();
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = NativeSize();
}

Rect Image::DrawRect() const {
  const Rect r = GetSceneObject()->LocalRect();
  const Vec2 native = NativeSize();
  if (!preserveAspect || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteAspect = native.x / native.y;
  Rect out = r;
  if (r.width / r.height > spriteAspect) {
    out.width = r.height * spriteAspect;
    out.x = r.x + (r.width - out.width) * GetSceneObject()->Rt().pivot.x;
  } else {
    out.height = r.width / spriteAspect;
    out.y = r.y + (r.height - out.height) * GetSceneObject()->Rt().pivot.y;
  }
  return out;
}

std::vector<Vec2> Image::FillShape() const {
  const Rect r = DrawRect();
  if (type != Type::Filled) return Quad(r);
  if (fillAmount_ <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      Rect part = r;
      part.width = r.width * fillAmount_;
      if (fillOrigin == Right) part.x = r.xMax() - part.width;
      return Quad(part);
    }
    case FillMethod::Vertical: {
      Rect part = r;
      part.height = r.height * fillAmount_;
      if (fillOrigin == Top) part.y = r.yMax() - part.height;
      return Quad(part);
    }
    case FillMethod::Radial360:
      if (fillAmount_ >= 1) return Quad(r);
      return RadialShape(r, fillAmount_, fillOrigin, fillClockwise);
  }
  return Quad(r);
}

}  // namespace engine
