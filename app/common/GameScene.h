#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the game's scene on a fresh engine: the main camera, the UI canvas and the application
// controller, which runs the start-up from there.
void LoadGameScene(engine::Engine& engine);

}  // namespace app
