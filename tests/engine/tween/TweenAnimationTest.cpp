/*
 * Exercises the TweenAnimation component inside a whole Engine, so Start, the tween service and
 * object destruction all take part. The fixture puts three components on one panel with automatic
 * play off. A test adjusts fields, calls a DO method, steps the engine and then reads the
 * transform, alpha or a callback log. Fields that shape the tween have to be set before the first
 * frame or the first DO call, because either one makes the tween from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A dialog panel as a template builder would make it: an opening scale and fade sharing the id
// "open", and an unrelated slide.
struct TweenAnimationTest : ::testing::Test {
  // Has to come before panel: members are initialised in declaration order and panel is created
  // from this engine's scene.
  Engine e;
  SceneObject* panel = e.GetScene().CreateObject("panel");
  float alpha = 1;
  TweenAnimation* scale = panel->AddComponent<TweenAnimation>();
  TweenAnimation* fade = panel->AddComponent<TweenAnimation>();
  TweenAnimation* slide = panel->AddComponent<TweenAnimation>();

  void SetUp() override {
    scale->animationType = TweenAnimationType::Scale;
    scale->id = "open";
    scale->useFromValue = true;
    scale->fromValueV3 = {0, 0, 0};
    scale->endValueV3 = {1, 1, 1};
    scale->duration = 0.3f;
    // With the delay the scale ends 0.4 s after it starts, twice as late as the fade, which lets a
    // test see one finished and the other still running.
    scale->delay = 0.1f;
    scale->easeType = Ease::OutBack;
    scale->autoPlay = false;

    fade->animationType = TweenAnimationType::Fade;
    fade->id = "open";
    // The fade works on the fixture's alpha through these accessors, as the panel is given no
    // graphic to fade.
    fade->getFloat = [this] { return alpha; };
    fade->setFloat = [this](float a) { alpha = a; };
    fade->useFromValue = true;
    fade->fromValueFloat = 0;
    fade->endValueFloat = 1;
    fade->duration = 0.2f;
    fade->autoPlay = false;

    slide->animationType = TweenAnimationType::LocalMove;
    slide->id = "slide";
    slide->endValueV3 = {5, 0, 0};
    slide->autoPlay = false;
  }
};

TEST_F(TweenAnimationTest, PlaysForwardToOpenAndBackwardToCloseByItsDuration) {
  e.Frame(1.0 / 60);  // Start makes the tweens; the from-values show at once
  EXPECT_EQ(panel->LocalScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(alpha, 0);
  EXPECT_FLOAT_EQ(scale->Duration(), 0.4f) << "delay plus duration";
  EXPECT_FLOAT_EQ(fade->Duration(), 0.2f);

  scale->DOPlayForwardById("open");
  e.StepSeconds(0.2);
  // Called on scale, the id also played the fade. At 0.2 s the fade is done, while the scale is
  // 0.1 s into its 0.3 s.
  EXPECT_EQ(alpha, 1);
  EXPECT_TRUE(scale->IsPlaying());
  e.StepSeconds(0.2);
  EXPECT_EQ(panel->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(scale->IsPlaying());
  EXPECT_EQ(panel->LocalPosition(), (Vec3{0, 0, 0})) << "another id stays still";

  scale->DOPlayBackwardsById("open");
  e.StepSeconds(0.15);
  EXPECT_GT(panel->LocalScale().x, 0);
  // The two steps make 0.3 s, the bare duration. If the 0.1 s delay were counted again, the scale
  // would still be above zero here.
  e.StepSeconds(0.15);
  EXPECT_EQ(panel->LocalScale(), (Vec3{0, 0, 0})) << "backwards skips the delay";
  EXPECT_EQ(alpha, 0);

  scale->DOPlayForward();  // opens again: the tween lives on paused without auto-kill
  e.StepSeconds(0.4);
  EXPECT_EQ(panel->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenAnimationTest, CallsBeforeStartMakeTheTweenAtOnce) {
  slide->DOPlayForward();  // same frame as the template was built
  e.StepSeconds(1);
  EXPECT_EQ(panel->LocalPosition(), (Vec3{5, 0, 0}));
}

TEST_F(TweenAnimationTest, AutoPlayStartsAtStartAndLoopsCountInTheDuration) {
  SceneObject* banner = e.GetScene().CreateObject("banner");
  auto* a = banner->AddComponent<TweenAnimation>();
  a->animationType = TweenAnimationType::LocalMove;
  a->endValueV3 = {0, 2, 0};
  a->duration = 0.5f;
  a->loops = 2;
  a->loopType = LoopType::Yoyo;
  a->easeType = Ease::Linear;
  // Read before any frame has run, so the duration comes from the fields: 2 loops of 0.5 s make 1
  // s, and passing false gives a single loop.
  EXPECT_FLOAT_EQ(a->Duration(), 1);
  EXPECT_FLOAT_EQ(a->Duration(false), 0.5f);
  e.Frame(1.0 / 60);
  e.StepSeconds(0.5);
  // The end of the first yoyo loop is the turning point, y = 2; the second loop brings it back to
  // 0.
  EXPECT_NEAR(banner->LocalPosition().y, 2, 1e-4);
  e.StepSeconds(0.5);
  EXPECT_EQ(banner->LocalPosition().y, 0);
  a->loops = -1;
  EXPECT_TRUE(std::isinf(a->Duration()));
}

TEST_F(TweenAnimationTest, CallbacksAndRestartAfterAutoKill) {
  std::vector<std::string> log;
  slide->autoKill = true;
  slide->duration = 0.5f;
  slide->onStart = [&] { log.push_back("start"); };
  slide->onComplete = [&] { log.push_back("complete"); };
  slide->DOPlay();
  e.StepSeconds(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FALSE(slide->Tween().IsActive());
  // The new tween starts from the current position. Left at 5, it would have nothing to move and
  // the check below would prove little.
  panel->SetLocalPosition({0, 0, 0});
  slide->DORestart();  // made again
  e.StepSeconds(0.5);
  EXPECT_EQ(panel->LocalPosition(), (Vec3{5, 0, 0}));
  // The remade tween runs both callbacks again: two entries from each run.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenAnimationTest, RewindPauseAndComplete) {
  e.Frame(1.0 / 60);
  slide->DOPlayForward();
  e.StepSeconds(0.5);
  slide->DOPause();
  const Vec3 halfway = panel->LocalPosition();
  e.StepSeconds(0.5);
  EXPECT_EQ(panel->LocalPosition(), halfway);
  // Completing works from the paused state and writes the end value at once, with no frame in
  // between; so does the rewind below.
  slide->DOComplete();
  EXPECT_EQ(panel->LocalPosition(), (Vec3{5, 0, 0}));
  slide->DORewind();
  EXPECT_EQ(panel->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(slide->IsPlaying());
}

TEST_F(TweenAnimationTest, DestroyedWithItsObjectWithoutCallingBack) {
  int completions = 0;
  scale->onComplete = [&] { ++completions; };
  scale->DOPlayForward();
  // Halfway through the 0.4 s, so the tween is still running when its object goes.
  e.StepSeconds(0.2);
  e.GetScene().Destroy(panel);
  e.StepSeconds(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(e.Get<Tweens>().ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, ColourWithoutATargetIsLoggedAndDoesNothing) {
  auto* tint = panel->AddComponent<TweenAnimation>();
  tint->animationType = TweenAnimationType::Color;
  LogCapture capture;
  tint->DOPlayForward();
  e.StepFrames(2);
  EXPECT_FALSE(tint->Tween().IsActive());
  // An assertion that stops the test, since the next line indexes the first entry.
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_NE(capture.Lines()[0].text.find("panel"), std::string::npos);
}

}  // namespace
