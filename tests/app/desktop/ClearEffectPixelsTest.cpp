// The real game scene, drawn off-screen half-way through a line clear: the break effects of the
// cleared squares must cover a visible share of the screen at every screen shape. Their sizes
// live in canvas units under a canvas scaled to the screen, so a size meant in world units
// would draw below a pixel and the squares would just blink out.
#include <gtest/gtest.h>

#include "tests/support/TestDataFolder.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/GameScene.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/PrefsSeed.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/Board.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace app {
namespace {

using engine::Color;

// Row 7 full but for its last cell, and single squares in the tray: dropping one there clears
// the row.
constexpr const char* kNearlyFullRow =
    R"({"DataUserSave": "{\"currentScore\":40,\"bestScore\":90,\"enerytimes\":0,\"currentblockfloor\":7,)"
    R"(\"canContinue\":true,\"dataEmpty\":false,\"boardBlockList\":[[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([true,true,true,true,true,true,true,false]],\"boardTypeList\":[[-1,-1,-1,-1,-1,-1,-1,-1],)"
    R"([-1,-1,-1,-1,-1,-1,-1,-1],[-1,-1,-1,-1,-1,-1,-1,-1],[-1,-1,-1,-1,-1,-1,-1,-1],[-1,-1,-1,-1,-1,-1,-1,-1],)"
    R"([-1,-1,-1,-1,-1,-1,-1,-1],[-1,-1,-1,-1,-1,-1,-1,-1],[0,1,3,5,6,8,13,-1]],\"boardStarList\":[)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false],)"
    R"([false,false,false,false,false,false,false,false],[false,false,false,false,false,false,false,false]],)"
    R"(\"containerTypeList\":[0,0,0],\"containerStarList\":[false,false,false],\"propRowCount\":0,\"propBombCount\":0}",)"
    R"("DataStatistics": "{\"isRated\":false,\"playtimes\":3,\"wintimes\":0,\"apptimes\":3}"})";

struct ScreenShape {
  int width, height;
  const char* name;
};

class ClearEffectPixelsTest : public ::testing::TestWithParam<ScreenShape> {
 protected:
  engine::EngineConfig Config() const {
    engine::EngineConfig config;
    config.dataDir = test_support::TestDataFolder("app/desktop");
    config.screenWidth = GetParam().width;
    config.screenHeight = GetParam().height;
    return config;
  }

  std::vector<Color> Picture(engine::Renderer& r) const {
    std::vector<Color> pixels(static_cast<size_t>(GetParam().width) * GetParam().height);
    for (int y = 0; y < GetParam().height; ++y)
      for (int x = 0; x < GetParam().width; ++x) r.ReadPixel(x, y, &pixels[static_cast<size_t>(y) * GetParam().width + x]);
    return pixels;
  }

  // A fresh renderer that draws the whole scene as it is now.
  std::vector<Color> DrawFresh() {
    engine::Renderer fresh(e);
    fresh.SetDrawEachFrame(false);
    fresh.SetLayerCache(false);
    EXPECT_TRUE(fresh.CreateOffscreen(GetParam().width, GetParam().height));
    fresh.Draw();
    return Picture(fresh);
  }

  engine::Engine e{Config()};
};

TEST_P(ClearEffectPixelsTest, TheBreakOfAClearedRowCoversAPlausibleAreaHalfWayThrough) {
  ASSERT_EQ(SeedPrefs(kNearlyFullRow, e.Get<engine::PlayerPrefs>()), "");
  LoadGameScene(e);
  ASSERT_TRUE(HeadlessApp::WaitForGameScreen(e));
  e.StepFrames(90);
  tess::Board* board = tess::UIControl::gUIControl->uiGame->mBoard;
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  ASSERT_TRUE(runner.Drag(0, 7, 7)) << err.str();
  e.StepFrames(12);  // the row's squares break one after another; a fifth of a second in, most are flying

  int flying = 0;
  for (engine::ParticleSystem* ps : e.GetScene().FindObjectsOfType<engine::ParticleSystem>()) flying += ps->particleCount();
  ASSERT_GT(flying, 20) << "the clear started no break effects";
  const std::vector<Color> withEffects = DrawFresh();
  for (engine::ParticleSystem* ps : e.GetScene().FindObjectsOfType<engine::ParticleSystem>()) ps->Clear();
  const std::vector<Color> without = DrawFresh();

  // The effects' area in board cells, as the screen shows a cell at this size.
  engine::Camera* camera = engine::Camera::Main(e);
  const float cell = camera->WorldToScreenPoint(board->GetPosition(7, 1)).x - camera->WorldToScreenPoint(board->GetPosition(7, 0)).x;
  ASSERT_GT(cell, 10.f);
  const float visible = 24.f / 255;  // a change a player sees, not blending noise
  int changed = 0;
  for (size_t i = 0; i < without.size(); ++i) {
    const Color a = withEffects[i], b = without[i];
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > visible) ++changed;
  }
  const float cells = static_cast<float>(changed) / (cell * cell);
  // Eight squares break: at least a couple of cells' worth of sparks, shards and flashes, and not
  // so much that they hide the board (64 cells).
  EXPECT_GE(cells, 2.f) << changed << " pixels changed, a cell is " << cell << " px";
  EXPECT_LE(cells, 24.f) << changed << " pixels changed, a cell is " << cell << " px";
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearEffectPixelsTest,
                         ::testing::Values(ScreenShape{1080, 1920, "tall"}, ScreenShape{1200, 1200, "square"},
                                           ScreenShape{1920, 1080, "wide"}, ScreenShape{360, 640, "small"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
