/*
 * Tests the headless driver from inside the test process: how board cells become letters, how
 * script positions become pixels, and how scripts are parsed and run against a live game. The
 * fixture loads the game scene into its own engine and leaves the tutorial, after which a test
 * sets up a board, tray or dialog through the game's objects. Commands then go through the runner,
 * and results are read from ReadGameState or from the two streams, out for state lines and err for
 * failure messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/common/GameScene.h"
#include "app/headless/GameState.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "ui/framework/UIFloatDialog.h"
#include "tests/support/TestDataFolder.h"

namespace app {
namespace {

// Several shape indices can share a colour: 1 and 36 both give 'B' with a star. The indices -1 and
// 37 name no colour and give '?', which a star leaves as it is.
TEST(GameStateTest, BoardLettersNameTheColourAndShowAStarInUpperCase) {
  struct Case {
    int colorIndex;
    bool star;
    char letter;
  };
  // Shape indices whose colours are mint, violet, pink, green, blue, red, orange.
  const Case table[] = {{0, false, 'a'}, {1, false, 'b'}, {3, false, 'c'}, {5, false, 'd'}, {6, false, 'e'},
                        {8, false, 'f'}, {13, false, 'g'}, {1, true, 'B'},  {36, true, 'B'}, {13, true, 'G'},
                        {-1, false, '?'}, {37, true, '?'}};
  for (const Case& c : table)
    EXPECT_EQ(BoardLetter(c.colorIndex, c.star), c.letter) << c.colorIndex << (c.star ? " with a star" : "");
}

TEST(ScriptRunnerTest, MapsReferencePositionsToBottomLeftPixels) {
  struct Case {
    float x, y;
    int w, h;
    float px, py;
  };
  // Script positions are on a 1080 by 1920 screen with y counted from the top, while the result
  // counts y from the bottom. For (540, 480) on 540 by 960, x is 540 * 540 / 1080 = 270 and y is
  // 960 - 480 * 960 / 1920 = 720. The last case has another aspect ratio, so each axis needs its
  // own scale.
  const Case table[] = {{0, 0, 1080, 1920, 0, 1920},       {1080, 1920, 1080, 1920, 1080, 0},
                        {540, 480, 1080, 1920, 540, 1440}, {540, 480, 540, 960, 270, 720},
                        {1080, 0, 1536, 2048, 1536, 2048}};
  for (const Case& c : table) {
    const engine::Vec2 p = ScriptRunner::ToScreen(c.x, c.y, c.w, c.h);
    EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
  }
}

class DragTest : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    // A folder per test: ctest runs tests side by side.
    config.dataDir = test_support::TestDataFolder("app");
    return config;
  }
  DragTest() : e(Config()), runner(e, out, err) {
    LoadGameScene(e);
    // gtest's ASSERT macros cannot be used in a constructor, so a failed wait is recorded and the
    // lines below still run.
    EXPECT_TRUE(HeadlessApp::WaitForGameScreen(e));
    game = tess::UIControl::gUIControl->uiGame.Get();
    // A fresh data folder opens the tutorial; these tests drive an ordinary game, so it ends at
    // once, as its last board ends it.
    if (game->isTutorial) game->NextAnimation(false, false, {});
  }

  // Members are constructed in this order, and runner is built from the engine and both streams,
  // so it must stay below them.
  engine::Engine e;
  std::ostringstream out, err;
  ScriptRunner runner;
  tess::UIGame* game = nullptr;
};

TEST_F(DragTest, ReleasesWhereTheLiftedPieceHasItsFirstSquareOverTheCell) {
  // "01" over "11": the first square sits half a step right of and above the piece's origin.
  using CT = tess::ConfigConst::CONTAINER_TYPE;
  game->mPlayer->StartNewGameFromData({static_cast<int>(CT::T3_3), -1, -1}, {false, false, false}, 0);
  e.Frame(1.0 / 60);
  ASSERT_TRUE(runner.Drag(0, 3, 4)) << err.str();

  engine::Camera* camera = engine::Camera::Main(e);
  const engine::Vec2 released = e.GetInput().MousePosition();
  const engine::Vec3 finger = camera->ScreenToWorldPoint({released.x, released.y, 0});
  const float unit = 0.01f;  // world units per canvas unit at the reference screen
  // Works back from the finger: the piece floats kDragLift above it, and the first square lies a
  // further 40 canvas units right and up, which is 40 * 0.01 = 0.4 world units.
  const engine::Vec3 firstSquare{finger.x + 40 * unit, finger.y + ScriptRunner::kDragLift + 40 * unit, 0};
  const engine::Vec3 cell = game->mBoard->GetPosition(3, 4);
  EXPECT_NEAR(firstSquare.x, cell.x, 1e-3);
  EXPECT_NEAR(firstSquare.y, cell.y, 1e-3);
}

TEST_F(DragTest, AnEmptySlotIsAClearFailure) {
  // Slot 0 holds a piece and the target cell is on the board, so the empty slot 2 is what makes
  // the drag fail.
  game->mPlayer->StartNewGameFromData({0, -1, -1}, {false, false, false}, 0);
  EXPECT_FALSE(runner.Drag(2, 0, 0));
  EXPECT_NE(err.str().find("tray slot 2 is empty"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(DragTest, StateListsTheOpenDialogsTopLast) {
  tess::UIControl* control = tess::UIControl::gUIControl.Get();
  EXPECT_TRUE(ReadGameState(e).dialogs.empty());
  control->ShowPause();
  control->ShowVideoUnavailable();
  e.Frame(1.0 / 60);
  EXPECT_EQ(ReadGameState(e).dialogs, (std::vector<std::string>{"UIPause", "UITipVideoUnavailable"}));
  control->uiVideoUnavailable->Close(false);
  e.StepFrames(2);
  EXPECT_EQ(ReadGameState(e).dialogs, (std::vector<std::string>{"UIPause"}));
}

TEST_F(DragTest, TapClicksTheButtonOnTopByNameOrPathAndNamesTheLineOfAMiss) {
  tess::UIControl::gUIControl->ShowPause();
  ScriptParseResult script = ParseScript("frames 40\ntap UIPause/Panel/Resume\nframes 60\n");
  ASSERT_TRUE(script.Ok()) << script.error;
  ASSERT_EQ(runner.Run(script.commands), 0) << err.str();
  EXPECT_TRUE(ReadGameState(e).dialogs.empty()) << "Resume closed the pause dialog";

  script = ParseScript("state\n\ntap Resume\n");
  EXPECT_EQ(runner.Run(script.commands), 1);
  EXPECT_NE(err.str().find("script line 3: tap: no active button named 'Resume'"), std::string::npos) << err.str();
}

TEST_F(DragTest, APropIsTappedAimedAndFiredFromAScriptAndTheStateShowsItsFlight) {
  game->mBoard->StartNewGameFromData(
      std::vector<std::vector<bool>>(8, std::vector<bool>(8, true)), std::vector<std::vector<int>>(8, std::vector<int>(8, 3)), {});
  game->mPropBomb->Init(1, 2, tess::Define::PropType::PropBomb);
  e.StepFrames(2);
  // The last command is meant to fail, so Run returns 1 even though the three state lines before
  // it have been written.
  ScriptParseResult script = ParseScript("prop bomb\nstate\naim 7 4\nstate\nseconds 1\nstate\nprop row\n");
  ASSERT_TRUE(script.Ok()) << script.error;
  EXPECT_EQ(runner.Run(script.commands), 1) << "the row clearer has no stock and no video offered";
  EXPECT_NE(err.str().find("script line 7: prop row: its button is greyed"), std::string::npos) << err.str();

  std::vector<nlohmann::json> states;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["aimed"], "bomb");
  EXPECT_EQ(states[1]["aimed"], "none");
  EXPECT_EQ(states[1]["effects"], nlohmann::json::array({"UIEFBomb"}));
  const char c = BoardLetter(3, false);
  // Aimed at row 7, column 4, the bomb clears columns 3 to 5, giving "ccc...cc". It reaches up to
  // row 5, and row 4 stays full.
  const std::string full(8, c), blown = std::string(3, c) + "..." + std::string(2, c);
  EXPECT_EQ(states[1]["board"][7], full) << "the cells wait for the blast";
  EXPECT_EQ(states[2]["board"][4], full);
  EXPECT_EQ(states[2]["board"][5], blown);
  EXPECT_EQ(states[2]["board"][7], blown);
  EXPECT_EQ(states[2]["props"]["bomb"], 0);

}

TEST(ScriptParserPropTest, PropAndAimTakeTheirOwnWords) {
  const struct {
    const char* line;
    const char* error;  // empty: accepted
  } cases[] = {
      {"prop row", ""}, {"prop bomb", ""}, {"aim 7 0", ""},
      {"prop rocket", "line 1: prop: expected row or bomb, got 'rocket'"},
      {"aim 8 0", "line 1: aim: expected a board row from 0 to 7, got '8'"},
      {"aim 0", "line 1: aim: expected 2 arguments (aim ROW COL), got 1"},
  };
  for (const auto& c : cases) {
    const ScriptParseResult result = ParseScript(c.line);
    EXPECT_EQ(result.error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace app
