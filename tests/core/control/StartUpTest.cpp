/*
 * Steps the start-up frame by frame and checks what each frame has left behind, from the first
 * step to the hand-over from the loading bar to the game screen. ControlFixture builds the scene
 * and supplies the engine, the controller and the screens, and a test advances them only by
 * running frames, so the number of frames already run is the state everything depends on. The
 * controller raises a loading target, the bar counts towards it on fixed steps, and the game
 * screen comes up once the bar is full. Further tests cover the canvas match for various screen
 * shapes and the lookup of block sprites.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControlFixture.h"
#include "data/player/DataStatistics.h"
#include "engine/base/Log.h"
#include "sdk/ads/AdLogicManager.h"

namespace tess::testing {
namespace {

class StartUpTest : public ControlFixture {};

// One row per frame: what the start-up has done once that frame has run.
struct AfterFrame {
  // Frames run since the test began, counted from 1. Rows must ascend, because the loop that reads
  // them can only move forward.
  int frame;
  int progress;
  bool controllerSet;
  bool adsInited;
  bool spritesLoaded;
  bool boardBuilt;
  int appTimes;
};

TEST_F(StartUpTest, RunsItsTwelveStepsOnePerFrameRaisingTheLoadingTarget) {
  // Both settings start at values other than the ones expected at the end (60 and Bottom), so the
  // closing checks prove that the start-up wrote them.
  e.GetClock().SetTargetFrameRate(30);
  KV::AdSdk::BANNER_POSITION = KV::AdBannerPosition::Top;
  // From frame 1 to 11 the target is (frame - 1) * 10, so frame 4 gives 30 and frame 11 gives 100.
  // Frame 12 leaves it at 100 and counts the launch. The row for frame 40 shows that nothing runs
  // a second time.
  const AfterFrame table[] = {
      {1, 0, true, false, false, false, 0},    {2, 10, true, true, false, false, 0},
      {3, 20, true, true, false, false, 0},    {4, 30, true, true, true, false, 0},
      {5, 40, true, true, true, false, 0},     {6, 50, true, true, true, true, 0},
      {7, 60, true, true, true, true, 0},      {8, 70, true, true, true, true, 0},
      {9, 80, true, true, true, true, 0},      {10, 90, true, true, true, true, 0},
      {11, 100, true, true, true, true, 0},    {12, 100, true, true, true, true, 1},
      {40, 100, true, true, true, true, 1},
  };
  EXPECT_FALSE(UIControl::gUIControl) << "the controller is unset until the first step";
  EXPECT_FALSE(Speaker::Instance()->mMusicIsOn()) << "every launch starts with the music off";
  int frame = 0;
  for (const AfterFrame& row : table) {
    while (frame < row.frame) {
      Frame();
      ++frame;
    }
    SCOPED_TRACE("after frame " + std::to_string(row.frame));
    EXPECT_EQ(control->mLoadingProgress, row.progress);
    EXPECT_EQ(UIControl::gUIControl.Get() == control, row.controllerSet);
    EXPECT_EQ(KV::AdLogicManager::Instance()->inited, row.adsInited);
    // Fourteen is seven colours times the two kinds, block_ and star_.
    EXPECT_EQ(control->mBlockSprite.size(), row.spritesLoaded ? 14u : 0u);
    EXPECT_EQ(board->allBoardCellList[7][7] != nullptr, row.boardBuilt);
    EXPECT_EQ(DataStatistics::Instance()->appTimes(), row.appTimes);
  }
  EXPECT_EQ(e.GetClock().TargetFrameRate(), 60);
  EXPECT_EQ(KV::AdSdk::BANNER_POSITION, KV::AdBannerPosition::Bottom);
  EXPECT_EQ(KV::AdLogicManager::Instance()->canvasGo, canvas);
}

TEST_F(StartUpTest, PreparedScreensWaitHiddenBehindTheLoadingScreen) {
  // The quest screen has to be assigned before the first frame, so that it is in place when step 7
  // prepares it.
  auto* quest = e.GetScene().CreateRectObject("UIQuest", canvas)->AddComponent<UIDialog>();
  control->uiQuest = quest;
  e.StepFrames(7);
  EXPECT_FALSE(game->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(quest->GetSceneObject()->ActiveSelf()) << "the quest screen is prepared in step 7";
  // The eighth frame hides the quest screen again, while the loading screen stays up in front.
  Frame();
  EXPECT_FALSE(quest->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf());
}

// The bar at frame lengths that give fewer, exactly one, and many fixed steps per frame.
class LoadingBarTest : public ControlFixture, public ::testing::WithParamInterface<double> {};

TEST_P(LoadingBarTest, CountsOnePerFixedStepUpToTheTargetThenShowsTheGameScreen) {
  const double dt = GetParam();
  engine::LogCapture log;
  int64_t fixedBefore = e.GetClock().FixedStepCount();
  int barBefore = loading->mProgress;
  int shownFrame = -1, hiddenFrame = -1;
  // The limit of 600 frames ends the test when the hand-over never comes; the shortest frames
  // still get ten simulated seconds.
  for (int frame = 1; frame <= 600 && hiddenFrame < 0; ++frame) {
    Frame(dt);
    SCOPED_TRACE("frame " + std::to_string(frame));
    const int64_t steps = e.GetClock().FixedStepCount() - fixedBefore;
    // An upper bound, not an equality: the bar stands still on fixed steps where it has already
    // caught up with the target.
    EXPECT_LE(loading->mProgress - barBefore, steps);
    EXPECT_LE(loading->mProgress, control->mLoadingProgress);
    fixedBefore = e.GetClock().FixedStepCount();
    barBefore = loading->mProgress;
    // The first six frames are left out, so a game screen that is active before its preparation is
    // not taken for the hand-over. The test above finds it hidden after frame 7.
    const bool gameUp = frame > 6 && game->GetSceneObject()->ActiveSelf();
    if (gameUp && shownFrame < 0) {
      shownFrame = frame;
      EXPECT_EQ(loading->mProgress, 100);
      EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf()) << "the bar hides a frame after it calls back";
    }
    // Checked in the frame of the show as well, so a bar that hides too early gives hiddenFrame ==
    // shownFrame and fails the comparison below.
    if (shownFrame > 0 && !loading->GetSceneObject()->ActiveSelf()) hiddenFrame = frame;
  }
  ASSERT_GT(shownFrame, 0) << "the game screen never came up";
  EXPECT_EQ(hiddenFrame, shownFrame + 1);

  // After the show: the upgrade check, then the banner, each once.
  int upgradeLine = -1, bannerLine = -1, upgrades = 0, banners = 0;
  // Keeps the last matching index and a count. With both counts at 1, that index is the only one,
  // which makes the comparison of order meaningful.
  for (int i = 0; i < static_cast<int>(log.Lines().size()); ++i) {
    const std::string& text = log.Lines()[i].text;
    if (text.find("ShowUpgradeDialog") != std::string::npos) upgradeLine = i, ++upgrades;
    if (text.find("ShowBanner") != std::string::npos) bannerLine = i, ++banners;
  }
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(banners, 1);
  EXPECT_LT(upgradeLine, bannerLine);
  // A fresh data folder is a first play: the game screen opened the tutorial's first board.
  EXPECT_EQ(player->blockContainers.size(), 1u) << "the game screen opened the tutorial";
}

// A fixed step lasts 0.02 s, so these frames hold at most one step, about one, and about ten.
INSTANTIATE_TEST_SUITE_P(FrameLengths, LoadingBarTest, ::testing::Values(1.0 / 60, 0.02, 0.2));

// A match of 0 fits the canvas by width, 1 by height.
struct ScreenShape {
  int width, height;
  float match;
};

class CanvasMatchTest : public ControlFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // The size goes in through the constructor because the test reads the match without running a
  // frame.
  CanvasMatchTest() : ControlFixture(Config(GetParam().width, GetParam().height)) {}
};

TEST_P(CanvasMatchTest, KeepsTheWidthUpToTheReferenceShapeAndTheHeightBeyond) {
  // Set at creation, before any frame.
  EXPECT_EQ(scaler->matchWidthOrHeight, GetParam().match) << GetParam().width << " x " << GetParam().height;
}

TEST_F(StartUpTest, TheCanvasMatchFollowsTheScreenWhenItChangesLater) {
  // A desktop window reports its real size only after the scene was created, and the player may
  // resize it at any time: the next frame fits the canvas to the new shape.
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.f);
  // The limit is 1080 / 1920 = 0.5625. 540 x 960 equals it and gives 0, while 768 x 1024 is 0.75
  // and gives 1. Narrow and wide shapes alternate, so a match left over from the previous size
  // shows up.
  const struct {
    int width, height;
    float match;
  } screens[] = {{800, 600, 1}, {900, 900, 1}, {540, 960, 0}, {768, 1024, 1}, {360, 800, 0}, {2560, 1440, 1}};
  for (const auto& s : screens) {
    e.Screen().width = s.width;
    e.Screen().height = s.height;
    Frame();
    EXPECT_EQ(scaler->matchWidthOrHeight, s.match) << s.width << " x " << s.height;
  }
}

// 1081 x 1920 is one pixel wider than the reference, enough to switch the match to 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatchTest,
                         ::testing::Values(ScreenShape{1080, 1920, 0}, ScreenShape{1080, 2340, 0},
                                           ScreenShape{1536, 2048, 1}, ScreenShape{1081, 1920, 1}));

TEST_F(StartUpTest, BlockSpritesAreFoundByTheirExactName) {
  // The sprites are loaded by the fourth frame, as the table of steps above shows.
  e.StepFrames(4);
  for (const char* colour : {"mint", "violet", "pink", "green", "blue", "red", "orange"}) {
    for (const std::string kind : {"block_", "star_"}) {
      engine::SpritePtr sprite = control->GetSprite(kind + colour);
      ASSERT_TRUE(sprite) << kind << colour;
      EXPECT_EQ(sprite->name, kind + colour);
    }
  }
  // An unknown colour, a different letter case and an empty name each give an empty pointer, not a
  // near match.
  EXPECT_FALSE(control->GetSprite("block_gold"));
  EXPECT_FALSE(control->GetSprite("Block_mint"));
  EXPECT_FALSE(control->GetSprite(""));
}

}  // namespace
}  // namespace tess::testing
