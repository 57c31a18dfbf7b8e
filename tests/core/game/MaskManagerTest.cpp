// The masks and pointers over the game screen: which show in each guiding state, the board's
// darkening between tutorial boards, and the back key while guiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/MaskManager.h"
#include "engine/ui/Image.h"
#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenTest;
using MaskManagerTest = ScreenTest;

TEST_F(MaskManagerTest, EachGuidingStateShowsItsMasksAndPointer) {
  MaskManager* m = rig->game->mMaskManager;
  ASSERT_NE(m, nullptr);
  // top, bottom, centre, tray, rotation, row prop, bomb prop, row pointer, bomb pointer
  struct Case {
    const char* state;
    void (MaskManager::*enter)();
    // One digit per object, in the order of the array built in the loop. "111101010" means the
    // top, bottom, centre and tray masks, the row prop's mask and the row pointer. A new mask
    // needs a place in both.
    std::string shown;
    bool guiding;
  };
  const Case cases[] = {
      {"put a block", &MaskManager::GuidePutBlock, "101000001", true},
      {"row prop", &MaskManager::GuideRowProp, "111101010", true},
      {"bomb prop", &MaskManager::GuideBombProp, "111100101", true},
      {"reset", &MaskManager::ResetState, "000000000", false},
  };
  // The states are entered one after another on the same screen, so a state must also switch off
  // what the one before it showed: the bomb prop follows the row prop, and the reset follows the
  // bomb prop.
  for (const Case& c : cases) {
    (m->*c.enter)();
    const engine::SceneObject* objects[] = {m->mTopMask,      m->mBottomMask,   m->mCentermask,
                                            m->mMaskPlayer,   m->mRotationMask, m->mRowPropMask,
                                            m->mBombPropMask, m->mRowPropGuide, m->mBombPropGuide};
    std::string seen;
    for (const engine::SceneObject* o : objects) seen += o->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(seen, c.shown) << c.state;
    EXPECT_EQ(m->isGuiding, c.guiding) << c.state;
    EXPECT_FALSE(m->mBoardMask->GetSceneObject()->ActiveSelf()) << c.state;
  }
}

TEST_F(MaskManagerTest, TheBoardDarkensForTwoSecondsActsAtItsDarkestAndBrightensInAFifth) {
  MaskManager* m = rig->game->mMaskManager;
  engine::Image* mask = m->mBoardMask;
  int acted = 0;
  float alphaWhenActed = -1;
  // The alpha is copied inside the callback because the mask brightens again straight afterwards;
  // read later, it would no longer show how dark the board was at that moment.
  m->AnimationBoardmask([&] {
    ++acted;
    alphaWhenActed = mask->color.a;
  });
  EXPECT_TRUE(mask->GetSceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(mask->color.a, 0);
  rig->e.StepSeconds(1.0);
  EXPECT_GT(mask->color.a, 0.05f);
  // Halfway through the two seconds a linear fade would sit at half the final alpha and fail here,
  // while an in-sine has covered only about 0.29 of the way.
  EXPECT_LT(mask->color.a, MaskManager::BOARDMASKALPHA / 2) << "an in-sine: slow at first";
  EXPECT_EQ(acted, 0);
  rig->e.StepSeconds(1.0);
  EXPECT_EQ(acted, 1);
  EXPECT_FLOAT_EQ(alphaWhenActed, 150.f / 255.f);
  // A quarter of a second outlasts the fifth that the brightening takes, and the callback must not
  // run a second time.
  rig->e.StepSeconds(0.25);
  EXPECT_FALSE(mask->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(acted, 1);
}

TEST_F(MaskManagerTest, TheBackKeyOpensNoPauseWhileGuiding) {
  rig->game->mMaskManager->GuidePutBlock();
  rig->e.GetInput().InjectBackKey();
  rig->e.StepFrames(3);
  EXPECT_EQ(rig->game->GetFloatSonDialog().size(), 0u);
  rig->game->mMaskManager->ResetState();
  // The same key press with guiding off opens the dialog, which shows that the zero above came
  // from the guiding state and not from a key that never reached the screen.
  rig->e.GetInput().InjectBackKey();
  rig->e.StepFrames(3);
  EXPECT_EQ(rig->game->GetFloatSonDialog().size(), 1u) << "the pause opens again";
}

}  // namespace
}  // namespace tess
