/*
 * Drives the loading bar, which counts up by at most one per fixed step towards a target it asks
 * for through a function, and reports completion after reaching a hundred. The fixture answers
 * with its `target` member, so a test can hold the bar back or let it go on midway. Time is
 * measured in fixed steps, not seconds, because progress depends on them alone.
 */
#include "ui/framework/UILoadingScene.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/framework/ViewsFixture.h"

namespace tess::test {
namespace {

class UILoadingSceneTest : public ViewsTest {
 protected:
  UILoadingSceneTest() {
    engine::SceneObject* o = e.GetScene().CreateRectObject("Loading", canvas);
    bar = o->AddComponent<UILoadingScene>();
    bar->uiLoadingProgress = e.GetScene().CreateRectObject("Text", o)->AddComponent<engine::Text>();
    bar->mImageProcess = e.GetScene().CreateRectObject("Fill", o)->AddComponent<engine::Image>();
    bar->mLoadingTarget = [this] { return target; };
    bar->mLoadingCompleteCallback = [this] { ++completions; };
    // Starts hidden, so that Loading has to be what shows it.
    o->SetActive(false);
  }

  // Runs short frames until `steps` more fixed steps have passed; fails if the bar ever moves
  // by more than one per step.
  void FixedSteps(int steps) {
    const int64_t until = e.GetClock().FixedStepCount() + steps;
    while (e.GetClock().FixedStepCount() < until) {
      const int64_t stepsBefore = e.GetClock().FixedStepCount();
      const int before = bar->mProgress;
      e.Frame(0.005);
      // Compares against the steps this one frame ran, so standing still is allowed but jumping
      // ahead is not. A failed ASSERT only leaves this helper; the calling test goes on.
      ASSERT_LE(bar->mProgress - before, e.GetClock().FixedStepCount() - stepsBefore);
      ASSERT_LE(bar->mProgress, std::max(target, 0));
    }
  }

  UILoadingScene* bar = nullptr;
  int target = 0;
  int completions = 0;
};

TEST_F(UILoadingSceneTest, CountsOnePerFixedStepUpToTheTargetAndCompletesAtAHundred) {
  target = 5;
  bar->Loading();
  EXPECT_TRUE(bar->GetSceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->mImageProcess->FillAmount(), 0);

  FixedSteps(3);
  EXPECT_EQ(bar->mProgress, 3);
  // Ten steps in all by now, yet the count stops at 5 because the target does.
  FixedSteps(7);
  EXPECT_EQ(bar->mProgress, 5) << "held at the controller's target";
  EXPECT_EQ(bar->uiLoadingProgress->text, "5%");
  EXPECT_FLOAT_EQ(bar->mImageProcess->FillAmount(), 0.05f);

  target = 100;
  // From 5 it takes exactly 95 steps to show 100; the completion call is a step of its own after
  // that.
  FixedSteps(95);
  EXPECT_EQ(bar->mProgress, 100);
  EXPECT_EQ(bar->uiLoadingProgress->text, "100%");
  EXPECT_FLOAT_EQ(bar->mImageProcess->FillAmount(), 1);
  EXPECT_EQ(completions, 0);

  FixedSteps(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(bar->GetSceneObject()->ActiveSelf());
  e.Frame(0.005);
  EXPECT_FALSE(bar->GetSceneObject()->ActiveSelf()) << "hidden one frame after the completion";
  // Further steps after hiding must not report completion a second time.
  FixedSteps(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(UILoadingSceneTest, StartingTheBarAgainDoesNotCountTwicePerStep) {
  target = 100;
  bar->Loading();
  bar->Loading();
  // Two counters running side by side would stand at 8 here, and the per-step check in FixedSteps
  // would fail as well.
  FixedSteps(4);
  EXPECT_EQ(bar->mProgress, 4);
}

}  // namespace
}  // namespace tess::test
