#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// Builds the game's scene on a fresh engine: the main camera, the UI canvas with its scaler, the
// game's templates, the game screen, the loading screen and the application controller, which
// runs the start-up from there (its Start comes with the first frame).
void LoadGameScene(engine::Engine& engine);

// The pieces, for shells and tests that assemble a scene of their own. Each uses the module's
// registered template of that name when there is one.
engine::SceneObject* BuildGameScreen(engine::Engine& engine, engine::SceneObject* canvas);
engine::SceneObject* BuildLoadingScreen(engine::Engine& engine, engine::SceneObject* canvas);

}  // namespace app
