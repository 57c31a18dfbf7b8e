#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/GameScene.h"
#include "core/control/UIControl.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "data/player/DataStatistics.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFloatDialog.h"
#include "tests/core/AnalyticsTap.h"
#include "tests/core/SimVideo.h"
#include "tests/support/TempFolder.h"

namespace tess::test {

// An analytics back-end that keeps every single-value event it is handed.
class EventRecorder : public KV::AnalyticsAbstract {
 public:
  using Event = std::pair<std::string, std::string>;
  void OnEvent(const std::string& eventName, const Values& values) override {
    auto it = values.find(eventName);
    events.emplace_back(eventName, it == values.end() ? "" : it->second);
  }
  // The events whose name begins with one of these prefixes, in order.
  std::vector<Event> Only(const std::vector<std::string>& prefixes) const {
    std::vector<Event> out;
    for (const Event& ev : events)
      for (const std::string& p : prefixes)
        if (ev.first.rfind(p, 0) == 0) {
          out.push_back(ev);
          break;
        }
    return out;
  }
  std::vector<Event> events;
};

// The scene the app loads (the dialog templates included), started up behind its loading bar
// until the game screen shows, with a player data folder of its own. The whole SDK runs over the
// simulated networks, which fill nothing until `VideoReady(true)` has one load a video;
// `PayVideo()` watches the video on screen to its end.
class ContinueTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ContinueTest(int width = 1080, int height = 1920)
      : e(engine::EngineConfig{.dataDir = folder_.Path(), .screenWidth = width, .screenHeight = height}) {
    e.MakeCurrent();
    testing::ShapeSimAds(e, testing::AdFill::None);
    app::LoadGameScene(e);
    e.StepSeconds(3);
    control = UIControl::gUIControl.Get();
    game = control ? control->uiGame.Get() : nullptr;
    // A fresh data folder is a first play, which opens the tutorial; these tests play the first
    // ordinary game, so the tutorial ends at once, as its last board ends it.
    if (game && game->isTutorial) game->NextAnimation(false, false, {});
    recorder = std::make_shared<EventRecorder>();
    testing::TapAnalytics(recorder);
  }
  void SetUp() override {
    ASSERT_NE(control, nullptr) << "the start-up never made its controller current";
    ASSERT_NE(game, nullptr);
  }

  void Frame() { e.Frame(kFrame); }
  void Frames(int n) { e.StepFrames(n); }
  void Seconds(double s) { e.StepSeconds(s); }

  // True: a network loads a video now (a few frames pass). False: none is loaded, as at the
  // start, since nothing fills until asked to.
  void VideoReady(bool ready) {
    if (ready) ASSERT_TRUE(testing::LoadVideoNow(e)) << "no network loaded a video";
    else ASSERT_FALSE(KV::AdSdk::IsVideoReady()) << "a video was loaded before";
  }
  // The video on screen is watched to its end and pays; false when none is on screen.
  bool PayVideo() { return testing::PayVideoOnScreen(e); }

  template <class T>
  static T* As(const engine::Ref<UIFloatDialog>& held) {
    return dynamic_cast<T*>(held.Get());
  }

  // Makes the player's game count `n` (it only ever grows).
  static void PlayTimes(int n) {
    while (DataStatistics::Instance()->playTimes() < n) DataStatistics::Instance()->StartBattle();
  }

  // Clicks the button of that name below `root` the way a tap does (sound, then listeners).
  static bool Click(engine::SceneObject* root, const char* name) {
    engine::SceneObject* o = root ? root->FindDeep(name) : nullptr;
    auto* button = o ? o->GetComponent<UIButton>() : nullptr;
    return button && button->Press();
  }

 private:
  // A player data folder of its own, removed only once the engine (declared after it, so gone
  // before it) has closed its store.
  test_support::TempFolder folder_{"tess-continue"};

 protected:
  engine::Engine e;
  UIControl* control = nullptr;
  UIGame* game = nullptr;
  std::shared_ptr<EventRecorder> recorder;
};

}  // namespace tess::test
