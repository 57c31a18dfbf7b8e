#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/dialogs/KVDialogTemplates.h"
#include "sdk/dialogs/KVView.h"
#include "sdk/dialogs/PromptConfig.h"
#include "tests/support/TempFolder.h"

namespace KV::test {

// A headless engine on a player data folder of its own, with a camera, the reference canvas, the
// SDK dialogs' real templates (their click sound counted) and a recording URL opener. A second
// launch on the same folder is `Relaunch()`: the old engine closes its store first.
class SdkDialogTest : public ::testing::Test {
 protected:
  SdkDialogTest() { Launch(); }

  void Launch() {
    e = std::make_unique<engine::Engine>(engine::EngineConfig{.dataDir = folder.Path()});
    e->MakeCurrent();
    auto* camera = e->GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    canvas = e->GetScene().CreateRectObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    RegisterKVDialogTemplates(e->GetTemplates(), [this] { ++clicks; });
    e->Get<engine::Platform>().SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    Frame();
  }
  void Relaunch() {
    e.reset();
    Launch();
  }

  // The ad configuration as the ad layer would hand it over.
  void Configure(bool ready, int ratePop = 0, int childAge = PromptConfig::kDefaultChildAge) {
    PromptConfig* config = PromptConfig::Instance();
    config->ready = [ready] { return ready; };
    config->optInt = [ratePop](const std::string& entry, const std::string& key, int defaultVal) {
      return entry == "app_opts" && key == "rate_pop" ? ratePop : defaultVal;
    };
    config->childAge = [childAge] { return childAge; };
  }

  engine::PlayerPrefs& Store() { return e->Get<engine::PlayerPrefs>(); }
  void Frame() { e->Frame(1.0 / 60.0); }
  void Frames(int n) { e->StepFrames(n); }
  // A tap at canvas units from the screen's centre (the reference screen is one pixel a unit).
  void TapAt(float x, float y) {
    const engine::Vec2 at{540 + x, 960 + y};
    e->GetInput().PointerDown(at);
    Frame();
    e->GetInput().PointerUp(at);
    Frame();
  }
  void PressBack() {
    e->GetInput().InjectBackKey();
    Frame();
  }
  // The object of that name under `root`, or none.
  static engine::SceneObject* Find(const KVView* view, const char* name) {
    return view ? view->GetSceneObject()->FindDeep(name) : nullptr;
  }

  test_support::TempFolder folder{"kv-dialogs"};
  std::unique_ptr<engine::Engine> e;
  engine::SceneObject* canvas = nullptr;
  std::vector<std::string> opened;
  int clicks = 0;
};

}  // namespace KV::test
