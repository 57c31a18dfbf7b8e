#pragma once
#include <gtest/gtest.h>

#include <string>

#include "audio/speaker/Speaker.h"
#include "core/control/UIControl.h"
#include "core/game/Board.h"
#include "core/game/GameTemplates.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/framework/UIFloatDialog.h"
#include "ui/framework/UILoadingScene.h"
#include "tests/core/GameSceneParts.h"
#include "tests/core/SimVideo.h"
#include "tests/support/TestDataFolder.h"

namespace tess::testing {

// A headless engine with the scene the controller expects: a canvas with its scaler, the game
// screen from its template, a bare loading screen and the controller, activated last so its
// creation step sees its references. Nothing has run yet: the first frame starts the controller.
class ControlFixture : public ::testing::Test, public GameCanvas {
 protected:
  static engine::EngineConfig Config(int width = 1080, int height = 1920) {
    engine::EngineConfig config;
    config.dataDir = test_support::TestDataFolder("core-control");
    config.screenWidth = width;
    config.screenHeight = height;
    return config;
  }

  explicit ControlFixture(engine::EngineConfig config = Config()) : e(config) {
    ShapeSimAds(e, AdFill::None);
    RegisterGameTemplates(e);
    static_cast<GameCanvas&>(*this) = MakeGameCanvas(e);
    scaler->matchWidthOrHeight = 0.5f;  // neither answer, so the controller's choice shows

    Speaker::Instance()->SetGameMusic(true);  // so the controller's switch shows
    loading = e.GetScene().CreateRectObject("UILoadingScene", canvas)->AddComponent<UILoadingScene>();
    control = AddController(e, *this, game, loading);
  }

  // A floating dialog template of that name, built inactive as the framework expects.
  void RegisterDialog(const std::string& name) { RegisterStandInDialog(e, name); }

  int ChildrenNamed(const std::string& name) const {
    int n = 0;
    for (const auto& child : canvas->Children()) n += child->Name() == name && !child->DestroyPending();
    return n;
  }

  void Frame(double dt = 1.0 / 60) { e.Frame(dt); }

  engine::Engine e;
  UILoadingScene* loading = nullptr;
  UIControl* control = nullptr;
};

}  // namespace tess::testing
