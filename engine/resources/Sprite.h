#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {

// A picture the renderer can draw: a name (the file name without extension), the file it comes
// from, and its natural size in pixels. Pixels are loaded by the renderer when first drawn, so
// headless runs never decode pictures.
struct Sprite {
  std::string name;
  std::string path;
  Vec2 size{100, 100};
  // Pixels per world unit at which the sprite is drawn at scale 1 (100: one pixel is one canvas unit).
  float pixelsPerUnit = 100;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
