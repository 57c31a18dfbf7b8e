// The game screen's layout on the reference phone, a tall phone and a tablet: everything on
// screen, nothing on top of anything else, and the finger still lands where the eye sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenRig;

struct Box {
  std::string name;
  float x0, y0, x1, y1;
};

// The box is axis-aligned and grown from all four world corners, so any scale or turn the corners
// carry is counted and their order does not matter. Starting from the first corner rather than
// from zero keeps the origin out of the box of an object that lies elsewhere.
Box WorldBox(const engine::SceneObject* o) {
  engine::Vec3 c[4];
  o->WorldCorners(c);
  Box b{o->Name(), c[0].x, c[0].y, c[0].x, c[0].y};
  for (const engine::Vec3& p : c) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Strict comparisons let boxes share an edge: x ranges 0..2 and 2..4 do not overlap, because 2 < 2
// is false.
bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct ScreenCase {
  const char* name;
  int width, height;
  float playScale;  // the top bar, board and tray grow on a wide screen
};

class LayoutTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutTest, EverythingIsOnScreenApartAndTheDragStillLandsOnTheCell) {
  const ScreenCase& c = GetParam();
  ScreenRig rig(ScreenRig::DataDir(), c.width, c.height);
  UIGame* game = rig.game;
  EXPECT_FLOAT_EQ(game->mBoard->GetSceneObject()->LocalScale().x, c.playScale);
  EXPECT_FLOAT_EQ(game->mPlayer->GetSceneObject()->LocalScale().x, c.playScale);
  EXPECT_FLOAT_EQ(game->mTopUI->LocalScale().x, c.playScale);

  engine::SceneObject* screen = game->GetSceneObject();
  // Three tray slots, six screen parts and the board frame make ten boxes. A part added to the
  // screen is only guarded once it is listed here.
  const std::vector<const engine::SceneObject*> parts = {
      screen->FindDeep("BestPanel"),      screen->FindDeep("PauseButton"),  screen->FindDeep("ScorePanel"),
      screen->FindDeep("BoardFrame"),     game->mPlayer->mBlockContainerParents[0],
      game->mPlayer->mBlockContainerParents[1], game->mPlayer->mBlockContainerParents[2],
      game->mRotateTransform,             game->mPropRow->GetSceneObject(), game->mPropBomb->GetSceneObject()};
  const engine::Rect view = rig.camera->ViewRect();
  std::vector<Box> boxes;
  for (const engine::SceneObject* part : parts) {
    // The assert ends the test on a missing part, so WorldBox never reads through a null pointer.
    ASSERT_NE(part, nullptr);
    const Box b = WorldBox(part);
    EXPECT_GE(b.x0, view.xMin()) << b.name;
    EXPECT_LE(b.x1, view.xMax()) << b.name;
    EXPECT_GE(b.y0, view.yMin()) << b.name;
    EXPECT_LE(b.y1, view.yMax()) << b.name;
    boxes.push_back(b);
  }
  // Starting j at i + 1 checks a pair once and never a box against itself: ten parts give 45
  // pairs.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " over " << boxes[j].name;
  // The top bar stays on the top edge of a tall screen.
  EXPECT_NEAR(WorldBox(game->mTopUI).y1, view.yMax(), 1e-3);
  // The 64 cells sit inside the frame.
  const Box frame = WorldBox(screen->FindDeep("BoardFrame"));
  // Row 0, column 0 is the top left cell and row 7, column 7 the bottom right, with y growing
  // upwards. These two corners bound the grid, so the 62 cells between them need no check.
  const Box first = WorldBox(game->mBoard->allBoardCellList[0][0]->GetSceneObject());
  const Box last = WorldBox(game->mBoard->allBoardCellList[7][7]->GetSceneObject());
  EXPECT_GT(first.x0, frame.x0);
  EXPECT_LT(first.y1, frame.y1);
  EXPECT_LT(last.x1, frame.x1);
  EXPECT_GT(last.y0, frame.y0);

  rig.SetBoard({});
  rig.SetTray({static_cast<int>(ScreenRig::CT::T4_5)});
  // The 2 x 2 square from slot 0 goes to row 3, column 3 and must fill columns 3 and 4 of rows 3
  // and 4. On the tablet this also proves that the finger's path follows the enlarged board.
  rig.Drop(0, 3, 3);
  EXPECT_EQ(rig.Rows()[3], "...##...");
  EXPECT_EQ(rig.Rows()[4], "...##...");
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenCase{"reference", 1080, 1920, 1.f},
                                           ScreenCase{"tall phone", 1080, 2340, 1.f},
                                           ScreenCase{"tablet", 1536, 2048, UIGame::BIGSCALE}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "tall phone" becomes "tall_phone".
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
}  // namespace tess
