#pragma once
#include <optional>

#include "engine/base/Math.h"

namespace engine {

class Engine;
class SceneObject;

// Conversions between screen pixels and a UI object's own units, through the main camera.
class RectUtility {
 public:
  // The screen point in `rect`'s local units (relative to its pivot, as LocalRect is); none
  // without a main camera.
  static std::optional<Vec2> ScreenPointToLocalPoint(Engine& engine, const SceneObject& rect, Vec2 screen);
  static bool RectangleContainsScreenPoint(Engine& engine, const SceneObject& rect, Vec2 screen);
};

}  // namespace engine
