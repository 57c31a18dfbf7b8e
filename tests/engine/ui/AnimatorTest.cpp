/*
 * Tests the Animator's state clock: normalized time, the pose it drives, end events, looping and
 * changes of state. The fixture registers two states on one box, and a test plays one by name,
 * steps frames of 1/60 s and reads the normalized time, the box's scale or the list of end events.
 */
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Animator.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// "Open" scales the object up over 0.5 s; "Pulse" loops over 0.25 s.
class AnimatorTest : public UiFixture {
 protected:
  AnimatorTest() {
    object = Box("dialog", {0, 0}, {100, 100});
    animator = object->AddComponent<Animator>();
    // The pose receives normalized time, so the scale equals it and can be checked directly. The
    // end event stores the frame number, which shows when it fired as well as how often.
    animator->AddState({.name = "Open",
                        .length = 0.5f,
                        .loop = false,
                        .pose = [](SceneObject& o, float t) { o.SetLocalScale({t, t, 1}); },
                        .onEnd = [this] { ends.push_back("Open@" + std::to_string(e.GetClock().FrameCount())); }});
    // A state needs no pose; this one is followed through its end events alone.
    animator->AddState({.name = "Pulse", .length = 0.25f, .loop = true, .pose = nullptr, .onEnd = [this] { ends.push_back("Pulse"); }});
    Frame();
  }
  // Counts in lengths of the state: 1 is one full run, and a state that doesn't loop goes on past
  // 1.
  float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

  SceneObject* object;
  Animator* animator;
  std::vector<std::string> ends;
};

TEST_F(AnimatorTest, NormalizedTimeRunsWithTheFramesAndTheEndEventFiresOnce) {
  animator->Play("Open");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  // Play applies the pose at time 0 at once, before the next frame.
  EXPECT_FLOAT_EQ(object->LocalScale().x, 0);
  const int64_t start = e.GetClock().FrameCount();
  e.StepFrames(15);  // 0.25 s of 0.5
  EXPECT_NEAR(Time(), 0.5f, 1e-4f);
  EXPECT_NEAR(object->LocalScale().x, 0.5f, 1e-4f);
  EXPECT_TRUE(ends.empty());
  e.StepFrames(15);
  EXPECT_NEAR(Time(), 1, 1e-4f);
  // 60 frames in all are 1 s, two lengths of 0.5 s.
  e.StepFrames(30);
  // Past the end: time runs on, the pose holds, the event fired in the 30th frame only.
  EXPECT_NEAR(Time(), 2, 1e-3f);
  EXPECT_FLOAT_EQ(object->LocalScale().x, 1);
  EXPECT_EQ(ends, (std::vector<std::string>{"Open@" + std::to_string(start + 30)}));
}

TEST_F(AnimatorTest, SpeedAndDisablingScaleTheClock) {
  animator->Play("Open");
  animator->speed = 2;
  e.StepFrames(6);  // 0.1 s at double speed
  // 6 frames are 0.1 s, doubled to 0.2 s, and 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(Time(), 0.4f, 1e-4f);
  animator->SetEnabled(false);
  e.StepFrames(6);
  EXPECT_NEAR(Time(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndFiresAtEveryWrap) {
  animator->Play("Pulse");
  e.StepSeconds(1.0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pulse"));
  // One second holds four lengths of 0.25 s.
  EXPECT_EQ(ends.size(), 4u);
  // One long stall crossing two ends fires both.
  animator->Step(0.5f);
  EXPECT_EQ(ends.size(), 6u);
}

TEST_F(AnimatorTest, AnEndEventMayPlayTheNextState) {
  animator->AddState({.name = "Close", .length = 0.5f, .loop = false, .pose = nullptr, .onEnd = nullptr});
  // Adding a second state named "Open" has to take the place of the fixture's, whose end event
  // only records and would never play "Close".
  animator->AddState({.name = "Open",
                      .length = 0.5f,
                      .loop = false,
                      .pose = nullptr,
                      .onEnd = [this] { animator->Play("Close"); }});
  animator->Play("Open");
  e.StepFrames(31);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
  // Only a frame or so of "Close" has passed, about 0.03 to 0.07. Time carried over from "Open"
  // would be above 1.
  EXPECT_LT(Time(), 0.1f);
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
  animator->Play("Open");
  LogCapture log;
  // The misspelt name matches no state. The capture starts after the valid Play, so the entry
  // found comes from this call.
  animator->Play("Opne");
  EXPECT_TRUE(log.Contains("Opne"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
}

}  // namespace
}  // namespace uitest
