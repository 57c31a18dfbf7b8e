/*
 * Checks tweens made directly through the Tweens service: how elapsed time, delay, loops and
 * direction become values, which callbacks run in which order, and when a tween dies. The
 * fixture's helpers tween one float with linear easing, so an expected value is simple proportion.
 * A test sets options on the handle right after making it, before a frame can start the tween,
 * then steps the engine and compares the value and the recorded calls. Exact comparisons are used
 * where a tween must land on its end, tolerances where frame times have been summed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A float tween over `value`, recording its callbacks in order.
struct ValueTweenTest : ::testing::Test {
  Engine e;
  // Bound to the service inside e, so e has to be declared first.
  Tweens& tweens = e.Get<Tweens>();
  float value = 0;
  std::vector<std::string> calls;

  // The accessors capture the fixture, and end and duration are the two numbers a test reasons
  // with: to 10 over 0.5 s gives 5 after 0.25 s. With a null lifetime the tween is tied to no
  // object.
  TweenHandle Make(float end, float duration, const Object* lifetime = nullptr) {
    return tweens.To<float>(lifetime, [this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // The callbacks are registered in a different order from the one they run in, which is start,
  // step, complete, kill, so the recorded list shows the tween's order and not that of
  // registration.
  TweenHandle Recorded(float end, float duration) {
    return Make(end, duration)
        .OnStart([this] { calls.push_back("start"); })
        .OnComplete([this] { calls.push_back("complete"); })
        .OnKill([this] { calls.push_back("kill"); })
        .OnStepComplete([this] { calls.push_back("step"); });
  }
};

TEST_F(ValueTweenTest, EndsExactlyOnTheFrameItsDurationIsReached) {
  TweenHandle h = Make(10, 0.5f);
  // 15 frames of 1/60 s are 0.25 s, half the duration.
  e.StepFrames(15);
  EXPECT_NEAR(value, 5, 1e-4);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_TRUE(tweens.Busy());
  e.StepFrames(15);  // 30 frames of 1/60 s never sum to exactly 0.5 in binary
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(h.IsActive()) << "auto-kill after completion";
  EXPECT_FALSE(tweens.Busy());
}

// A tween made during a frame counts from that frame's time, as WaitSeconds does.
TEST_F(ValueTweenTest, TweenMadeInAFrameStartsCountingFromThatFrame) {
  struct Maker : Component {
    Tweens* tweens = nullptr;
    float* value = nullptr;
    bool made = false;
    void Update() override {
      // Update runs each frame; without this guard a new tween would be added every time and they
      // would compete for the value.
      if (made) return;
      made = true;
      tweens->To<float>(this, [this] { return *value; }, [this](float v) { *value = v; }, 1.f, 0.1f)
          .SetEase(Ease::Linear);
    }
  };
  auto* m = e.GetScene().CreateObject("maker")->AddComponent<Maker>();
  // Both pointers have to be set before the first frame, as Update uses them there.
  m->tweens = &tweens;
  m->value = &value;
  e.Frame(1.0 / 60);
  EXPECT_EQ(value, 0) << "not advanced in the frame that made it";
  e.StepFrames(5);
  // Five frames are 0.083 s of 0.1 s, so the value is about 0.83.
  EXPECT_LT(value, 1);
  e.StepFrames(1);
  EXPECT_EQ(value, 1) << "six frames of 1/60 s after the frame that made it";
}

// Tweens run after Update and before LateUpdate: late steps (layout, followers) see this frame's
// values, Update still sees the last frame's.
TEST_F(ValueTweenTest, UpdateSeesLastFramesValueAndLateUpdateThisFrames) {
  struct Watcher : Component {
    const float* value = nullptr;
    // Starting at -1, outside the tween's 0 to 1, shows up a callback that never ran.
    float inUpdate = -1, inLateUpdate = -1;
    void Update() override { inUpdate = *value; }
    void LateUpdate() override { inLateUpdate = *value; }
  };
  auto* w = e.GetScene().CreateObject("watcher")->AddComponent<Watcher>();
  w->value = &value;
  // Made between frames, unlike the tween above, so the next frame already advances it: one of two
  // frames gives 0.5.
  Make(1, 2.0f / 60);
  e.Frame(1.0 / 60);
  EXPECT_EQ(w->inUpdate, 0);
  EXPECT_NEAR(w->inLateUpdate, 0.5f, 1e-5);
}

TEST_F(ValueTweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  TweenHandle h = Recorded(10, 0.5f).SetDelay(0.25f);
  // 10 frames are 0.167 s, still inside the 0.25 s delay.
  e.StepFrames(10);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(calls.empty());
  value = 4;  // moved by someone else during the delay
  e.StepFrames(5);
  // At 15 frames the delay is just over: OnStart has run and the start value 4 has been read, but
  // no tween time has passed yet.
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  EXPECT_EQ(value, 4);
  e.StepFrames(15);
  EXPECT_NEAR(value, 7, 1e-3) << "halfway from 4 to 10";
  e.StepFrames(15);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  EXPECT_FALSE(h.IsActive());
}

// Expected values at the three sample times for one loop type.
struct LoopCase {
  const char* name;
  LoopType type;
  float at0_5, at1_5, atEnd;
};

TEST_F(ValueTweenTest, LoopTypesShapeTheSecondLoop) {
  // Two loops of one second from 0 to 10, sampled at 0.5 s, 1.5 s and the end.
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, 5, 5, 10},
      {"yoyo", LoopType::Yoyo, 5, 5, 0},
      {"incremental", LoopType::Incremental, 5, 15, 20},
  };
  for (const LoopCase& c : cases) {
    // A fresh engine for each case keeps clocks and tweens of the cases apart.
    Engine local;
    float v = 0;
    int steps = 0;
    TweenHandle h = local.Get<Tweens>()
                        .To<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f)
                        .SetEase(Ease::Linear)
                        .SetLoops(2, c.type)
                        .OnStepComplete([&] { ++steps; });
    EXPECT_EQ(h.Duration(), 2) << c.name;
    EXPECT_EQ(h.Duration(false), 1) << c.name;
    // Steps of 0.25 s are exact in binary, so the samples fall precisely on 0.5 s, 1.5 s and 2 s.
    local.StepFrames(2, 0.25);
    EXPECT_NEAR(v, c.at0_5, 1e-4) << c.name;
    local.StepFrames(4, 0.25);
    // Half a second into the second loop: restart climbs from 0 again to 5, yoyo comes down from
    // 10 to 5, and incremental goes on from 10 to 15.
    EXPECT_NEAR(v, c.at1_5, 1e-4) << c.name;
    EXPECT_EQ(h.CompletedLoops(), 1) << c.name;
    local.StepFrames(2, 0.25);
    EXPECT_EQ(v, c.atEnd) << c.name;
    // The last loop counts as a step too, so two loops give two calls.
    EXPECT_EQ(steps, 2) << c.name;
  }
}

TEST_F(ValueTweenTest, InfiniteLoopsKeepPlaying) {
  TweenHandle h = Make(10, 0.5f).SetLoops(-1);
  // 20 whole loops of 0.5 s and then 0.25 s, half of a loop. The tolerance is wider because
  // hundreds of frame times are summed.
  e.StepSeconds(10.25);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_NEAR(value, 5, 1e-2);
  EXPECT_TRUE(std::isinf(h.Duration()));
  h.Complete();  // cannot complete; stays as it is
  EXPECT_TRUE(h.IsPlaying());
}

TEST_F(ValueTweenTest, RelativeAndFromSetTheirEnds) {
  value = 2;
  Make(3, 1).SetRelative();
  // Running the full second also kills this tween, so it no longer writes the value when the next
  // one is made.
  e.StepSeconds(1);
  EXPECT_EQ(value, 5) << "relative: 2 + 3";

  value = 2;
  Make(8, 1).From();
  EXPECT_EQ(value, 8) << "From shows the given value at once";
  e.StepSeconds(0.5);
  // From swaps the ends: 8 down to 2, so halfway is 5.
  EXPECT_NEAR(value, 5, 1e-3);
  e.StepSeconds(0.5);
  EXPECT_EQ(value, 2) << "and goes to the value it found";

  value = 2;
  Make(3, 1).From(true);
  EXPECT_EQ(value, 5) << "relative From starts at current + given";
  e.StepSeconds(1);
  EXPECT_EQ(value, 2);
}

TEST_F(ValueTweenTest, KillWithAndWithoutCompleting) {
  TweenHandle a = Recorded(10, 1);
  e.StepSeconds(0.5);
  a.Kill();
  // A plain kill runs neither step nor complete.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "kill"}));
  EXPECT_NEAR(value, 5, 1e-3) << "killing leaves the value where it is";
  e.StepSeconds(0.5);
  EXPECT_NEAR(value, 5, 1e-3);

  calls.clear();
  TweenHandle b = Recorded(20, 1);
  e.StepSeconds(0.5);
  // Completing first writes the end value and runs step and complete before kill, all inside this
  // call.
  b.Kill(true);
  EXPECT_EQ(value, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  b.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ValueTweenTest, PausePlayGotoAndComplete) {
  // Without this the tween would die at its first completion, and the Restart below would have
  // nothing to act on.
  TweenHandle h = Recorded(10, 1).SetAutoKill(false);
  e.StepSeconds(0.25);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_FALSE(tweens.Busy());
  e.StepSeconds(0.5);
  EXPECT_NEAR(value, 2.5f, 1e-3);
  h.Goto(0.75f);
  EXPECT_NEAR(value, 7.5f, 1e-3);
  EXPECT_EQ(calls, std::vector<std::string>{"start"}) << "a jump runs no callbacks";
  EXPECT_FALSE(h.IsPlaying()) << "Goto without play stays paused";
  h.Play();
  // The jump left 0.25 s of the second to play, so this step ends exactly at 10.
  e.StepSeconds(0.25);
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(h.IsActive()) << "no auto-kill";
  EXPECT_TRUE(h.IsComplete());
  EXPECT_FALSE(h.IsPlaying());
  h.Restart();
  // Restart writes the start value at once.
  EXPECT_EQ(value, 0);
  e.StepSeconds(0.5);
  EXPECT_NEAR(value, 5, 1e-3);
  h.Complete();
  EXPECT_EQ(value, 10);
  // OnStart is missing from the second run: Restart does not repeat it, while step and complete
  // are recorded again.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "step", "complete"}));
}

TEST_F(ValueTweenTest, GotoBeforeStartingStillRunsOnStartWhenItPlays) {
  TweenHandle h = Recorded(10, 1).SetDelay(1);
  // The position leaves out the delay: 0.5 is halfway through the one-second duration, not halfway
  // through the delay.
  h.Goto(0.5f);
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_TRUE(calls.empty());
  h.Play();
  e.StepSeconds(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"})) << "no delay after a Goto";
}

TEST_F(ValueTweenTest, PlayBackwardsReturnsToTheStartAndRewinds) {
  int rewinds = 0;
  // Auto-kill is off because the tween has to survive its completion to be played back.
  TweenHandle h = Make(10, 1).SetAutoKill(false).OnRewind([&] { ++rewinds; });
  e.StepSeconds(1);
  h.PlayBackwards();
  e.StepSeconds(0.25);
  EXPECT_NEAR(value, 7.5f, 1e-3);
  EXPECT_TRUE(h.IsBackwards());
  e.StepSeconds(0.75);
  EXPECT_EQ(value, 0);
  // Reaching the start while playing backwards runs OnRewind once and pauses the tween there.
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(h.IsPlaying());
  h.PlayForward();
  e.StepSeconds(1);
  EXPECT_EQ(value, 10);
}

TEST_F(ValueTweenTest, IgnoreTimeScaleFollowsUnscaledTime) {
  float unscaled = 0;
  tweens.To<float>(nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.f, 1.f)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  Make(10, 1);
  // With scaled time stopped, 30 frames add nothing to the ordinary tween but 0.5 s to the one
  // that ignores the scale.
  e.GetClock().SetTimeScale(0);
  e.StepFrames(30);
  EXPECT_EQ(value, 0);
  EXPECT_NEAR(unscaled, 5, 1e-3);
}

TEST_F(ValueTweenTest, SpeedBasedDurationFollowsTheDistance) {
  value = 2;
  TweenHandle h = Make(12, 4).SetSpeedBased();  // 10 units at 4 units per second
  // A frame of zero length starts the tween, which reads the start value 2 and can then work out
  // 10 / 4 = 2.5 s, without any time passing.
  e.Frame(0);
  EXPECT_FLOAT_EQ(h.Duration(), 2.5f);
  // Half of the 2.5 s covers half the distance: 2 + 5 = 7.
  e.StepSeconds(1.25);
  EXPECT_NEAR(value, 7, 1e-3);
}

TEST_F(ValueTweenTest, DestroyedTargetKillsTheTweenWithoutCallingBack) {
  SceneObject* owner = e.GetScene().CreateObject("owner");
  int setterCalls = 0;
  bool anyCallback = false;
  TweenHandle h = tweens.To<float>(owner, [&] { return value; },
                                   [&](float v) {
                                     ++setterCalls;
                                     value = v;
                                   },
                                   10.f, 1.f)
                      .OnComplete([&] { anyCallback = true; })
                      .OnKill([&] { anyCallback = true; });
  e.StepSeconds(0.5);
  e.GetScene().Destroy(owner);
  e.Frame(1.0 / 60);  // the destroy lands at the end of this frame; the tween still ran in it
  // Counted after the frame that destroys the owner, so the writes of that last frame are not held
  // against the tween.
  const int callsBefore = setterCalls;
  e.StepSeconds(1);
  EXPECT_EQ(setterCalls, callsBefore);
  EXPECT_FALSE(anyCallback);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(ValueTweenTest, KillByTargetAndById) {
  SceneObject* a = e.GetScene().CreateObject("a");
  Make(10, 1, a);
  Make(10, 1, a).SetId("panel");
  Make(10, 1).SetId("panel");
  Make(10, 1);
  // Takes both tweens tied to a, including the one with the id. That leaves one tween called
  // "panel" for the next kill, and one with neither.
  EXPECT_EQ(tweens.Kill(a), 2);
  EXPECT_EQ(tweens.Kill(std::string_view("panel")), 1);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(ValueTweenTest, DelayedCallRunsOnceAfterItsDelay) {
  // Hides the fixture's list of the same name; here it is a plain count.
  int calls = 0;
  tweens.DelayedCall(0.5f, [&] { ++calls; });
  // 29 frames are 0.483 s, one frame short of the delay. The ten that follow cross it and leave
  // room for a wrong second call.
  e.StepFrames(29);
  EXPECT_EQ(calls, 0);
  e.StepFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(ValueTweenTest, ColorAndVectorsTweenEveryComponent) {
  Color c = Color::White();
  Vec2 p{0, 0};
  tweens.To<Color>(nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1.f).SetEase(Ease::Linear);
  tweens.To<Vec2>(nullptr, [&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{4, -8}, 1.f).SetEase(Ease::Linear);
  // Halfway each component has gone half its own way, the falling y as well as the rising x.
  e.StepSeconds(0.5);
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(p.x, 2, 1e-3);
  EXPECT_NEAR(p.y, -4, 1e-3);
  e.StepSeconds(0.5);
  EXPECT_EQ(c, Color::Clear());
  EXPECT_EQ(p, (Vec2{4, -8}));
}

TEST_F(ValueTweenTest, HandlesOutliveTheirService) {
  // Declared outside the block so that it is still there after the engine and its service are
  // destroyed.
  TweenHandle h;
  {
    Engine other;
    h = other.Get<Tweens>().DelayedCall(1, [] {});
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  // Killing through a handle whose service has gone has to do nothing.
  h.Kill();
}

}  // namespace
