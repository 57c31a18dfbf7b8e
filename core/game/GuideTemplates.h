#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tess {

class UIGame;

// The game screen's guides: the mask manager with its masks (the dimmed parts of the screen), the
// board's darkening, the prop pointers, and the tutorial's two pointers (the finger that drags
// from the tray to the target, the finger that taps the rotate button). Built over the board and
// the tray, under the marks and the quest banner.
void BuildGuides(engine::Engine& e, engine::SceneObject* screen, UIGame* game);

}  // namespace tess
