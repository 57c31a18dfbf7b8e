#pragma once
#include <string>

#include "core/control/UIControl.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/framework/UIFloatDialog.h"
#include "ui/framework/UILoadingScene.h"

namespace tess::testing {

// The pieces of the app's scene that the controller and game screen tests build their scenes from.

// A plain floating dialog template of that name, built inactive as the framework expects, so a
// test sees which dialog opened and when without the dialog's own behaviour.
inline void RegisterStandInDialog(engine::Engine& e, const std::string& name) {
  e.GetTemplates().Register(name, [name](engine::Engine& engine, engine::SceneObject* parent) {
    engine::SceneObject* root = engine.GetScene().CreateRectObject(name, parent);
    root->SetActive(false);
    root->AddComponent<UIFloatDialog>();
    return root;
  });
}

// A canvas with its scaler and the game screen from its template (register the game's templates
// first). The fixtures derive from it, so tests reach these as their own members.
struct GameCanvas {
  engine::SceneObject* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  UIGame* game = nullptr;
  Board* board = nullptr;
  Player* player = nullptr;
};

inline GameCanvas MakeGameCanvas(engine::Engine& e) {
  GameCanvas made;
  made.canvas = e.GetScene().CreateRectObject("Canvas");
  made.canvas->AddComponent<engine::Canvas>();
  made.scaler = made.canvas->AddComponent<engine::CanvasScaler>();
  made.game = e.GetTemplates().Instantiate(e, "UIGame", made.canvas)->GetComponent<UIGame>();
  made.board = made.game->mBoard;
  made.player = made.game->mPlayer;
  return made;
}

// The app controller on the canvas, its references set while it is inactive so that its creation
// step sees them. A controller without a game screen or loading screen only becomes the current
// one and opens dialogs.
inline UIControl* AddController(engine::Engine& e, const GameCanvas& scene, UIGame* game = nullptr,
                                UILoadingScene* loading = nullptr) {
  engine::SceneObject* holder = e.GetScene().CreateObject("UIControl", scene.canvas);
  holder->SetActive(false);
  auto* control = holder->AddComponent<UIControl>();
  control->canvas = scene.canvas;
  control->canvasScaler = scene.scaler;
  control->uiGame = game;
  control->uiLoadingScene = loading;
  holder->SetActive(true);
  return control;
}

}  // namespace tess::testing
