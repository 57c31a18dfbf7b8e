#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/common/GameScene.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdSdk.h"
#include "ui/UIButton.h"
#include "ui/UIFloatDialog.h"
#include "ui/continue/ContinueTemplates.h"

namespace tess::test {

// The game's scene, started up behind its loading bar until the game screen shows, with the
// continue dialogs' templates registered and a player data folder of its own. The ad layer has
// no network: `VideoReady(true)` plays a network that holds a loaded video and `PayVideo()` one
// whose video has been watched to the end.
class ContinueTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ContinueTest(int width = 1080, int height = 1920)
      : folder_(MakeFolder()),
        e(engine::EngineConfig{.dataDir = folder_, .screenWidth = width, .screenHeight = height}) {
    e.MakeCurrent();
    app::LoadGameScene(e);
    RegisterContinueTemplates(e.GetTemplates());
    e.StepSeconds(3);
    control = UIControl::gUIControl.Get();
    game = control ? control->uiGame.Get() : nullptr;
  }
  ~ContinueTest() override {
    KV::AdSdk::videoReadyProbe = {};
    KV::AdSdk::rewardedVideoFinishCallback = {};
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void SetUp() override {
    ASSERT_NE(control, nullptr) << "the start-up never made its controller current";
    ASSERT_NE(game, nullptr);
  }

  void Frame() { e.Frame(kFrame); }
  void Frames(int n) { e.StepFrames(n); }
  void Seconds(double s) { e.StepSeconds(s); }

  static void VideoReady(bool ready) {
    KV::AdSdk::videoReadyProbe = [ready] { return ready; };
  }
  // The network reports the video watched to the end; false when nobody waited for it.
  static bool PayVideo() {
    engine::Callback<> paid = std::move(KV::AdSdk::rewardedVideoFinishCallback);
    KV::AdSdk::rewardedVideoFinishCallback = {};
    if (!paid) return false;
    paid();
    return true;
  }

  template <class T>
  static T* As(const engine::Ref<UIFloatDialog>& held) {
    return dynamic_cast<T*>(held.Get());
  }

  // Clicks the button of that name below `root` the way a tap does (sound, then listeners).
  static bool Click(engine::SceneObject* root, const char* name) {
    engine::SceneObject* o = root ? root->FindDeep(name) : nullptr;
    auto* button = o ? o->GetComponent<UIButton>() : nullptr;
    return button && button->Press();
  }

  // The floating dialogs open over the game screen, oldest first.
  int DialogsOverGame() const { return static_cast<int>(game->GetFloatSonDialog().size()); }

 private:
  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-continue-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
  std::string folder_;

 protected:
  engine::Engine e;
  UIControl* control = nullptr;
  UIGame* game = nullptr;
};

}  // namespace tess::test
