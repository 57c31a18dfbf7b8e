#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the game's scene on a fresh engine: the main camera, the UI canvas with its scaler, the
// game's templates, the game screen, the loading screen and the application controller, which
// runs the start-up from there (its Start comes with the first frame).
void LoadGameScene(engine::Engine& engine);

}  // namespace app
