// The real game scene, drawn off-screen from a saved game: every settled square shows its own
// colour in its own cell, and an empty cell shows the board's background.
#include <gtest/gtest.h>

#include "tests/support/TestDataFolder.h"

#include <cmath>
#include <sstream>
#include <filesystem>
#include <string>

#include "app/common/GameScene.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/PrefsSeed.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/Player.h"
#include "core/game/Board.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Color;

struct Square {
  int column;
  int shape;  // its shape index decides the colour
  Color colour;
  const char* name;
};

// Row 3 holds one square of each of the seven colours; the rest of the board is empty.
const Square kRow3[] = {{0, 0, Color::FromBytes(8, 231, 157), "mint"},   {1, 1, Color::FromBytes(192, 13, 203), "violet"},
                        {2, 3, Color::FromBytes(220, 0, 87), "pink"},    {3, 5, Color::FromBytes(104, 218, 11), "green"},
                        {4, 6, Color::FromBytes(8, 111, 231), "blue"},   {5, 8, Color::FromBytes(251, 22, 22), "red"},
                        {6, 13, Color::FromBytes(231, 123, 8), "orange"}};
constexpr int kRow = 3;

std::string SavedGameJson() {
  std::string blocks, types, stars;
  for (int r = 0; r < 8; ++r) {
    std::string b = "[", t = "[", s = "[";
    for (int c = 0; c < 8; ++c) {
      int shape = -1;
      for (const Square& q : kRow3)
        if (r == kRow && q.column == c) shape = q.shape;
      const char* sep = c ? "," : "";
      b += sep + std::string(shape >= 0 ? "true" : "false");
      t += sep + std::to_string(shape);
      s += sep + std::string("false");
    }
    const char* sep = r ? "," : "";
    blocks += sep + b + "]";
    types += sep + t + "]";
    stars += sep + s + "]";
  }
  const std::string save = "{\"currentScore\":40,\"bestScore\":40,\"enerytimes\":0,\"currentblockfloor\":7,"
                           "\"canContinue\":true,\"dataEmpty\":false,\"boardBlockList\":[" + blocks +
                           "],\"boardTypeList\":[" + types + "],\"boardStarList\":[" + stars +
                           "],\"containerTypeList\":[0,0,0],\"containerStarList\":[false,false,false],"
                           "\"propRowCount\":0,\"propBombCount\":0}";
  std::string escaped;
  for (char ch : save) escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
  // A returning player: a first play would open the tutorial instead of the saved game.
  return "{\"DataUserSave\":\"" + escaped +
         "\",\"DataStatistics\":\"{\\\"isRated\\\":false,\\\"playtimes\\\":3,\\\"wintimes\\\":0,\\\"apptimes\\\":3}\"}";
}

float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class BoardPixelsTest : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    // A folder per test: ctest runs these side by side, and one test emptying a shared folder
    // under another's open store made the other draw a different board.
    config.dataDir = test_support::TestDataFolder("app/desktop");
    return config;
  }

  void SetUp() override {
    ASSERT_EQ(SeedPrefs(SavedGameJson(), e.Get<engine::PlayerPrefs>()), "");
    renderer = &e.Get<engine::Renderer>();
    ASSERT_TRUE(renderer->CreateOffscreen(1080, 1920));
    LoadGameScene(e);
    ASSERT_TRUE(HeadlessApp::WaitForGameScreen(e));
    e.StepFrames(90);  // the screen's opening animation and the let-go pulses
    board = tess::UIControl::gUIControl->uiGame->mBoard;
    ASSERT_NE(board, nullptr);
  }

  // The picture at the cell's centre, a little below it (the squares carry a gloss band on top).
  Color CellPixel(int row, int column) {
    const engine::Vec3 world = board->GetPosition(row, column);
    const engine::Vec3 p = engine::Camera::Main(e)->WorldToScreenPoint({world.x, world.y - 0.15f, 0});
    Color c;
    EXPECT_TRUE(renderer->ReadPixel(static_cast<int>(p.x), 1920 - static_cast<int>(p.y), &c)) << row << "," << column;
    return c;
  }

  // Pixels (of 1080 x 1920) where the engine's own renderer, which keeps the unchanged front of
  // the picture between draws, differs by more than one level in a channel from a fresh renderer
  // that draws everything.
  int PixelsUnlikeAFreshDraw() {
    engine::Renderer fresh(e);
    fresh.SetDrawEachFrame(false);
    fresh.SetLayerCache(false);
    EXPECT_TRUE(fresh.CreateOffscreen(1080, 1920));
    fresh.Draw();
    int unlike = 0;
    const float level = 1.5f / 255;
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x) {
        Color a, b;
        renderer->ReadPixel(x, y, &a);
        fresh.ReadPixel(x, y, &b);
        if (std::abs(a.r - b.r) > level || std::abs(a.g - b.g) > level || std::abs(a.b - b.b) > level) ++unlike;
      }
    return unlike;
  }

  engine::Engine e{Config()};
  engine::Renderer* renderer = nullptr;
  tess::Board* board = nullptr;
};

TEST_F(BoardPixelsTest, EachSettledSquareShowsItsColourAndEmptyCellsTheBoardBackground) {
  for (const Square& q : kRow3) {
    const Color seen = CellPixel(kRow, q.column);
    const Square* nearest = &q;
    for (const Square& other : kRow3)
      if (Distance(seen, other.colour) < Distance(seen, nearest->colour)) nearest = &other;
    EXPECT_STREQ(nearest->name, q.name) << "cell " << kRow << "," << q.column << " shows (" << seen.r << ", "
                                        << seen.g << ", " << seen.b << ")";
  }

  // Empty cells all show the same dark well of the board, whatever their place.
  const Color reference = CellPixel(0, 0);
  EXPECT_LT(std::max({reference.r, reference.g, reference.b}), 0.35f) << "a dark navy well";
  for (const Square& q : kRow3) EXPECT_GT(Distance(reference, q.colour), 0.5f) << q.name;
  const int emptyCells[][2] = {{0, 7}, {2, 3}, {kRow, 7}, {4, 0}, {7, 7}};
  for (const auto& rc : emptyCells)
    EXPECT_LT(Distance(CellPixel(rc[0], rc[1]), reference), 0.06f) << "empty cell " << rc[0] << "," << rc[1];
}

TEST_F(BoardPixelsTest, KeptFrontOfThePictureMatchesAWholeDrawWhileAPieceIsHeld) {
  const engine::Vec3 slot =
      engine::Camera::Main(e)->WorldToScreenPoint(tess::UIControl::gUIControl->uiGame->mPlayer->mBlockContainerParents[0]->Position());
  const engine::Vec2 from{slot.x, slot.y};
  const engine::Vec2 to = from + engine::Vec2{-200, 600};
  e.GetInput().PointerDown(from);
  e.StepFrames(2);
  for (int i = 1; i <= 6; ++i) {
    e.GetInput().PointerMove(from + (to - from) * (i / 6.f));
    e.StepFrames(1);
    EXPECT_EQ(PixelsUnlikeAFreshDraw(), 0) << "move " << i;
  }
  EXPECT_GT(renderer->LastCachedItems(), 50u) << "the board and its frame come from the kept layer";
  e.GetInput().PointerUp(to);
  e.StepFrames(30);
  EXPECT_EQ(PixelsUnlikeAFreshDraw(), 0) << "after the piece went back";
}

// The start-up has a worker rasterise the game screen's sprites while the loading bar fills; its
// first frame takes them, and shows what a renderer rasterising everything itself shows.
TEST_F(BoardPixelsTest, TheGameScreenIsDrawnFromSpritesRasterisedDuringTheLoadingBar) {
  EXPECT_GE(renderer->PreparedSprites(), 10) << "the background, the board's frame and cells, the tray's slots";
  EXPECT_EQ(PixelsUnlikeAFreshDraw(), 0);
}

// A piece placed from the middle slot: its squares leave the tray, land on the board and the
// slot stays empty, frame after frame, as a whole draw shows it.
TEST_F(BoardPixelsTest, APlacedPieceLeavesNoTraceInTheKeptPicture) {
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  ASSERT_TRUE(runner.Drag(1, 6, 2)) << err.str();
  for (int frame = 0; frame < 40; ++frame) {
    e.StepFrames(1);
    if (frame % 4 == 0) EXPECT_EQ(PixelsUnlikeAFreshDraw(), 0) << "frame " << frame << " after the drop";
  }
}

TEST_F(BoardPixelsTest, ChangingTheFirstItemRedrawsTheKeptFront) {
  e.StepFrames(2);
  ASSERT_GT(renderer->LastCachedItems(), 0u);
  engine::Image* background = nullptr;
  for (engine::Image* img : e.GetScene().FindObjectsOfType<engine::Image>())
    if (img->GetSceneObject()->Name() == "Background") background = img;
  ASSERT_NE(background, nullptr);
  const int rebuilds = renderer->LayerRebuilds();
  background->color = Color::FromBytes(120, 200, 90);
  for (int frame = 0; frame < 3; ++frame) {
    e.StepFrames(1);
    EXPECT_EQ(PixelsUnlikeAFreshDraw(), 0) << "frame " << frame << " after the tint";
  }
  EXPECT_GT(renderer->LayerRebuilds(), rebuilds);
  EXPECT_GT(renderer->LastCachedItems(), 0u) << "the tinted front is kept again";
}

}  // namespace
}  // namespace app
