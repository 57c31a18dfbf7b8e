/*
 * Turns a block name into its texture path and loads it; empty names load nothing.
 */
#include "core/game/BlockSprites.h"

#include <string>

#include "engine/runtime/Engine.h"

namespace tess {

engine::SpritePtr FindBlockSprite(engine::Engine& engine, std::string_view name) {
  if (name.empty()) return nullptr;
  return engine.GetResources().LoadSprite("Textures/Block/" + std::string(name));
}

}  // namespace tess
