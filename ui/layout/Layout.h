#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/particles/ParticleModules.h"

namespace engine {
class Engine;
class Image;
class ParticleSystem;
class SceneObject;
class Text;
class TweenAnimation;
}  // namespace engine

namespace tess {

// The pieces the game's templates are built from. Places are canvas units at the reference
// 1080 x 1920, measured from the parent's centre (a fresh rect is anchored and pivoted there).
namespace Layout {

// A rect child of `parent` of `size`, its centre at `at`.
engine::SceneObject* Rect(engine::Engine& e, const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                          engine::Vec2 at = {});
// Spreads `o` over its parent, edge to edge.
void Stretch(engine::SceneObject* o);
// A picture from the app's resources (no sprite: a plain rect of its colour); it takes taps only
// with `raycast`, so a picture laid over a button never steals its taps.
engine::Image* Picture(engine::Engine& e, const std::string& name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 size, engine::Vec2 at = {}, bool raycast = false);
// A text that never takes taps, in the default font and colour.
engine::Text* Label(engine::Engine& e, const std::string& name, engine::SceneObject* parent, const std::string& text,
                    int fontSize, engine::Vec2 size, engine::Vec2 at = {});
// A scale from `from` to whole with a small overshoot over `seconds`; its owner plays it forward to
// show `o` and backwards to take it away.
engine::TweenAnimation* PopIn(engine::SceneObject* o, engine::Vec3 from, float seconds);
// A one-shot burst of `count` particles of `texture` (none: plain squares) lasting `lifetime`;
// it waits for its owner to play it.
engine::ParticleSystem* Burst(engine::Engine& e, const std::string& name, engine::SceneObject* parent, int count,
                              float lifetime, float speed, float size, const char* texture);

// How a scattered burst looks: speeds, sizes and the radius are in the parent's own units
// (canvas units under the canvas, where a board cell is 80), like every widget beside it.
struct Scatter {
  engine::MinMaxFloat speed;
  engine::MinMaxFloat size;
  float radius = 0;        // born anywhere inside this circle, flying away from its centre
  float endSize = 0.4f;    // each particle shrinks (or grows) to this much of its start size
  float gravity = 0;       // the parent's units per second squared, downwards
};
// A Burst thrown every way, each particle turned at random and fading out over its life.
engine::ParticleSystem* ScatterBurst(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                                     int count, float lifetime, const Scatter& look, const char* texture);

}  // namespace Layout
}  // namespace tess
