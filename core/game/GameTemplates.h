#pragma once
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tess {

class UIGame;

// Registers the game screen's templates: "UIGame" (the whole screen, laid out at the reference
// 1080 x 1920 with the top bar on the top edge and the play area centred, so a tall phone or a
// tablet keeps it whole), "BlockContainer", "NewBlock" and "NewShadow", and the board's own.
void RegisterGameTemplates(engine::Engine& engine);

// The "UIGame" template's builder with the screen component made by `makeScreen` (a subclass of
// UIGame, such as a test's recording one) in place of UIGame itself.
using GameScreenMaker = UIGame* (*)(engine::SceneObject* screen);
engine::SceneObject* BuildUIGame(engine::Engine& engine, engine::SceneObject* parent, GameScreenMaker makeScreen);

// The named template under `parent`. The tray's templates are built directly when nobody
// registered them, so a board and tray made without the screen still get real pieces.
engine::SceneObject* InstantiateGameTemplate(engine::Engine& engine, std::string_view name, engine::SceneObject* parent);
// The same at rest on its parent's origin: no offset, whole scale, no turn, as a square or a
// shadow starts before its piece lays it out.
engine::SceneObject* InstantiateGameTemplateAtRest(std::string_view name, engine::SceneObject* parent);

}  // namespace tess
