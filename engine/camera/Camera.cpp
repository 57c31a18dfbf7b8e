/*
 * Converts points between screen pixels, the 0..1 viewport and world space for an orthographic
 * view, and picks the main camera. ScreenToWorldPoint centres, scales, rotates and then moves a
 * pixel; WorldToScreenPoint undoes those steps in reverse order, so a change to one needs its
 * mirror in the other. World and viewport convert by way of screen pixels. The screen size is read
 * afresh on each call, so a result goes stale when the window is resized.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  for (Camera* cam : engine.GetScene().FindObjectsOfType<Camera>()) {
    if (!cam->Enabled()) continue;
    if (cam->isMain) return cam;
    // Only remembered, not returned, because a camera flagged main may still follow.
    if (!first) first = cam;
  }
  return first;
}

Vec2 Camera::ScreenSize() const {
  const ScreenInfo& screen = GetEngine().Screen();
  // A zero-sized screen (a minimised window) would divide by zero; one pixel keeps the maths
  // finite and the answers meaningless but harmless.
  return {static_cast<float>(screen.width > 0 ? screen.width : 1),
          static_cast<float>(screen.height > 0 ? screen.height : 1)};
}

int Camera::pixelWidth() const { return static_cast<int>(ScreenSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(ScreenSize().y); }

float Camera::aspect() const {
  const Vec2 s = ScreenSize();
  return s.x / s.y;
}

// Height alone sets the scale: a half height of 5 on a screen 1000 pixels tall gives 10 / 1000 =
// 0.01.
float Camera::WorldUnitsPerPixel() const { return 2.f * orthographicSize / ScreenSize().y; }

Rect Camera::ViewRect() const {
  const Vec3 c = GetSceneObject()->Position();
  const float h = 2.f * orthographicSize, w = h * aspect();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPixels) const {
  const SceneObject* self = GetSceneObject();
  const Vec2 size = ScreenSize();
  // Measured from the screen's centre, where the camera sits: at 0.01 units per pixel on a 2000 x
  // 1000 screen, pixel (0, 0) becomes (-10, -5).
  const Vec2 fromCentre = Vec2{screenPixels.x - size.x / 2, screenPixels.y - size.y / 2} * WorldUnitsPerPixel();
  const Vec2 turned = Rotate(fromCentre, self->Rotation());
  const Vec3 eye = self->Position();
  return {eye.x + turned.x, eye.y + turned.y, eye.z + screenPixels.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const SceneObject* self = GetSceneObject();
  const Vec3 eye = self->Position();
  // Divides by the world size of a pixel, so orthographicSize must not be 0.
  const Vec2 fromCentre = Rotate(Vec2{world.x - eye.x, world.y - eye.y}, -self->Rotation()) / WorldUnitsPerPixel();
  const Vec2 size = ScreenSize();
  return {fromCentre.x + size.x / 2, fromCentre.y + size.y / 2, world.z - eye.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
  const Vec2 size = ScreenSize();
  return {p.x / size.x, p.y / size.y, p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 p) const {
  const Vec2 size = ScreenSize();
  return {p.x * size.x, p.y * size.y, p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

}  // namespace engine
