#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tess {

// Registers the six effects' templates: "GainedStar", "GainedPropRow", "GainedPropBomb",
// "UIEFRocket", "UIEFBomb" and "UIFlyText". Sizes are canvas units at the reference 1080 x 1920
// (a board cell is 80), so every effect keeps its size against the board at any screen size.
// A template already registered (a test's own) is kept.
void RegisterEffectTemplates(engine::Engine& engine);

// The effect template `name` under `parent` at local position zero and local scale one, its
// templates registered first if nobody did; none when the template builds nothing.
engine::SceneObject* SpawnEffect(engine::SceneObject* parent, const char* name);

}  // namespace tess
