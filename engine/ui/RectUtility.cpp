/*
 * Takes a screen point through the main camera into a rect's local units and tests it against that
 * rect.
 */
#include "engine/ui/RectUtility.h"

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::optional<Vec2> RectUtility::ScreenPointToLocalPoint(Engine& engine, const SceneObject& rect, Vec2 screen) {
  Camera* camera = Camera::Main(engine);
  if (!camera) return std::nullopt;
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The rect's own depth replaces the camera's, so the point lies at its pivot's z.
  return rect.InverseTransformPoint({world.x, world.y, rect.Position().z}).xy();
}

bool RectUtility::RectangleContainsScreenPoint(Engine& engine, const SceneObject& rect, Vec2 screen) {
  const auto local = ScreenPointToLocalPoint(engine, rect, screen);
  return local && rect.LocalRect().Contains(*local);
}

}  // namespace engine
