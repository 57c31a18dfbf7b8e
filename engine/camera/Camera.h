#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;

// An orthographic camera looking down -z at its scene object's position. The view is
// 2 x orthographicSize world units tall and as wide as the screen's aspect makes it; the
// object's world rotation about z turns the view.
//
// Screen points are pixels of engine.Screen(), origin bottom-left, y up; a screen point's z is
// carried as a distance from the camera (z = camera z + screen z), as a perspective camera
// would, so converting there and back keeps it. Viewport points are the screen as 0..1.
class Camera : public Component {
 public:
  // The first active, enabled camera flagged main; failing that the first active, enabled
  // camera; none when the scene has no camera.
  static Camera* Main(Engine& engine);

  Vec3 ScreenToWorldPoint(Vec3 screenPixels) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screenPixels) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  // Width / height of the screen it renders to.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // World units per screen pixel (the same along both axes).
  float WorldUnitsPerPixel() const;
  // The visible world rectangle when the camera is not rotated.
  Rect ViewRect() const;

  // Always true: the engine draws 2-D scenes only; kept for code that asks.
  bool orthographic = true;
  // Half the view height, in world units.
  float orthographicSize = 5.f;
  // Marks the main camera (the "MainCamera" tag of a scene file).
  bool isMain = false;
  Color backgroundColor = Color::Black();
  // Lower numbers draw first when several cameras render.
  float depth = -1.f;

 private:
  Vec2 ScreenSize() const;
};

}  // namespace engine
