#pragma once
#include <string_view>

#include "engine/resources/Sprite.h"

namespace engine {
class Engine;
}

namespace tess {

// The block sprite set ("Textures/Block"), looked up by exact name; a name not in the set gives
// no sprite.
engine::SpritePtr FindBlockSprite(engine::Engine& engine, std::string_view name);

}  // namespace tess
