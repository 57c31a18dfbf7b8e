/*
 * Runs the transform tweens on real scene objects and reads the pose back from them: moves, turns,
 * scales, paths, punches and shakes. Values partway are compared within a tolerance, while resting
 * poses and targets are mostly compared exactly, because a finished tween must land on its target
 * and not merely near it. Later tests cover what happens when an object is destroyed under its
 * tweens and which objects the tween system reports as changing size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// The object o hangs under parent, so tests can tell world from local values by moving the parent,
// and destroying the parent takes o with it.
struct TransformTweensTest : ::testing::Test {
  Engine e;
  SceneObject* parent = e.GetScene().CreateObject("parent");
  SceneObject* o = e.GetScene().CreateObject("o", parent);
};

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpace) {
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  // In the parent's space the target is ((14 - 10) / 2, 6 / 2) = (2, 3), which is why the local x
  // read below is 2.
  TweenMove(*o, {14, 6, 0}, 1).SetEase(Ease::Linear);
  e.StepSeconds(1);
  EXPECT_NEAR(o->Position().x, 14, 1e-4);
  EXPECT_NEAR(o->Position().y, 6, 1e-4);
  EXPECT_NEAR(o->LocalPosition().x, 2, 1e-4);

  // This move starts from the local position the first one left, (2, 3, 0), so halfway it shows x
  // = 1 and z = 2.5.
  TweenLocalMove(*o, {0, 0, 5}, 1).SetEase(Ease::Linear);
  e.StepSeconds(0.5);
  EXPECT_NEAR(o->LocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(o->LocalPosition().z, 2.5f, 1e-4);
  e.StepSeconds(0.5);
  EXPECT_EQ(o->LocalPosition(), (Vec3{0, 0, 5}));
}

TEST_F(TransformTweensTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  o->SetLocalPosition({1, 2, 3});
  TweenLocalMoveX(*o, 9, 1);
  TweenLocalMoveY(*o, -2, 1);
  e.StepSeconds(0.5);
  // Changing z in the middle of both tweens shows that each writes its own axis alone: a tween
  // that stored the whole vector at its start would put z back to 3.
  o->SetLocalPosition({o->LocalPosition().x, o->LocalPosition().y, 7});  // z is nobody's
  e.StepSeconds(0.5);
  EXPECT_EQ(o->LocalPosition(), (Vec3{9, -2, 7}));

  TweenScaleX(*o, 3, 0.5f);
  e.StepSeconds(0.5);
  EXPECT_EQ(o->LocalScale(), (Vec3{3, 1, 1}));
}

TEST_F(TransformTweensTest, AnchoredPositionOfARectObject) {
  SceneObject* r = e.GetScene().CreateRectObject("panel");
  r->SetAnchoredPosition({850, 0});
  TweenAnchorPos(*r, {0, 0}, 0.3f).SetEase(Ease::Linear);
  e.StepSeconds(0.15);
  EXPECT_NEAR(r->AnchoredPosition().x, 425, 1e-2);
  e.StepSeconds(0.15);
  EXPECT_EQ(r->AnchoredPosition(), (Vec2{0, 0}));
}

struct TurnCase {
  const char* name;
  float from, to;
  RotateMode mode;
  float halfway;  // the angle after half the time
};

TEST_F(TransformTweensTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
  // Fast wraps the difference to at most half a turn: from -270 to 0 is +270, taken as -90, so
  // halfway is -315. Beyond360 keeps the plain difference, so the same pair passes -135. A
  // difference of exactly -180 stays negative.
  const TurnCase cases[] = {
      {"quarter turn clockwise", 0, -90, RotateMode::Fast, -45},
      {"three quarters back is one forward", -270, 0, RotateMode::Fast, -315},
      {"half a turn goes clockwise", -180, -360, RotateMode::Fast, -270},
      {"a full turn is no turn the short way", 0, -360, RotateMode::Fast, 0},
      {"a full turn beyond 360", 0, -360, RotateMode::Beyond360, -180},
      {"three quarters the long way", -270, 0, RotateMode::Beyond360, -135},
  };
  for (const TurnCase& c : cases) {
    o->SetLocalRotation(c.from);
    TweenLocalRotate(*o, c.to, 1, c.mode).SetEase(Ease::Linear);
    e.StepSeconds(0.5, 0.125);
    EXPECT_NEAR(o->LocalRotation(), c.halfway, 1e-3) << c.name;
    e.StepSeconds(0.5, 0.125);
    // The short way from -270 heads for -360, yet the angle read at the end must be the 0 that was
    // asked for, not an equal one a turn away.
    EXPECT_EQ(o->LocalRotation(), c.to) << c.name << ": ends on the target angle itself";
  }
}

TEST_F(TransformTweensTest, WorldRotationUnderARotatedParent) {
  // A world angle of 90 under a parent turned by 30 leaves 60 for the local angle.
  parent->SetLocalRotation(30);
  TweenRotate(*o, 90, 0.5f);
  e.StepSeconds(0.5);
  EXPECT_NEAR(o->Rotation(), 90, 1e-4);
  EXPECT_NEAR(o->LocalRotation(), 60, 1e-4);
}

struct WobbleCase {
  const char* name;
  std::function<TweenHandle(SceneObject&)> make;
  std::function<float(const SceneObject&)> deviation;  // distance from the rest pose
};

// The three rest poses written into these helpers must match the ones the test sets before each
// case, or the deviation would not be zero at rest.
float PositionOff(const SceneObject& o) { return (o.LocalPosition() - Vec3{1, 2, 0}).Length(); }
float ScaleOff(const SceneObject& o) { return (o.LocalScale() - Vec3{1, 1, 1}).Length(); }
float RotationOff(const SceneObject& o) { return std::abs(o.LocalRotation() - 15); }

// Punches and shakes swing away from the rest pose and come back to it exactly.
TEST_F(TransformTweensTest, PunchesAndShakesComeBackExactlyToTheStart) {
  // Two cases use OutBack, whose curve goes above 1 before it ends, to check that an ease running
  // past the end does not spoil the return to the start.
  const WobbleCase cases[] = {
      {"punch position", [](SceneObject& s) { return TweenPunchPosition(s, {10, 10, 10}, 0.2f, 5, 1).SetEase(Ease::OutBack); }, PositionOff},
      {"punch scale", [](SceneObject& s) { return TweenPunchScale(s, {0.3f, 0.3f, 0}, 0.4f); }, ScaleOff},
      {"punch rotation", [](SceneObject& s) { return TweenPunchRotation(s, 20, 0.4f, 4, 0.5f); }, RotationOff},
      {"shake position", [](SceneObject& s) { return TweenShakePosition(s, 1.2f, 10, 10, 90, true).SetEase(Ease::OutBack); }, PositionOff},
      {"shake scale", [](SceneObject& s) { return TweenShakeScale(s, 0.5f, 0.2f); }, ScaleOff},
      {"shake rotation", [](SceneObject& s) { return TweenShakeRotation(s, 0.5f, 30, 8, 45, false); }, RotationOff},
  };
  for (const WobbleCase& c : cases) {
    o->SetLocalPosition({1, 2, 0});
    o->SetLocalScale({1, 1, 1});
    o->SetLocalRotation(15);
    float furthest = 0;
    // The largest deviation is recorded during the run, since the final pose alone could not tell
    // a proper wobble from a tween that did nothing.
    TweenHandle h = c.make(*o).OnUpdate([&] { furthest = std::max(furthest, c.deviation(*o)); });
    // The extra 0.05 s makes sure the tween has ended even if the summed frame times fall slightly
    // short of its duration.
    e.StepSeconds(h.Duration() + 0.05);
    EXPECT_GT(furthest, 0.01f) << c.name << " never moved";
    // All three properties are checked in every case, so a wobble that left its mark on another
    // one would show up too.
    EXPECT_EQ(o->LocalPosition(), (Vec3{1, 2, 0})) << c.name;
    EXPECT_EQ(o->LocalScale(), (Vec3{1, 1, 1})) << c.name;
    EXPECT_EQ(o->LocalRotation(), 15) << c.name;
  }
}

TEST_F(TransformTweensTest, PunchSwingsToItsFullStrengthAndBackPastTheStart) {
  float highest = 0, lowest = 0;
  TweenPunchPosition(*o, {0, 10, 0}, 1, 4, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, o->LocalPosition().y);
    lowest = std::min(lowest, o->LocalPosition().y);
  });
  // Short steps put a sample close to each peak, so the measured extremes stay within the
  // tolerance of the expected 10 and -3.75.
  e.StepSeconds(1, 1.0 / 120);
  EXPECT_NEAR(highest, 10, 0.5f);
  EXPECT_NEAR(lowest, -0.75f * 10 * 0.5f, 0.5f) << "the second swing: three quarters, halved by the elasticity";
}

TEST_F(TransformTweensTest, ShakeFollowsTheEngineSeed) {
  // Each trace builds its own engine, so neither the fixture's engine nor an earlier trace can
  // affect the random numbers; only the seed differs between runs.
  auto trace = [](uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine local(config);
    SceneObject* s = local.GetScene().CreateObject("s");
    std::vector<float> xs;
    TweenShakePosition(*s, 0.5f, 10).OnUpdate([&] { xs.push_back(s->LocalPosition().x); });
    local.StepSeconds(0.5);
    return xs;
  };
  EXPECT_EQ(trace(7), trace(7));
  EXPECT_NE(trace(7), trace(8));
}

TEST_F(TransformTweensTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
  o->SetPosition({0, 0, 0});
  const Vec3 p1{-1, 0.5f, -2}, p2{-5, 0, -7};
  float nearestToP1 = 1e9f;
  TweenPath(*o, {p1, p2}, 1.2f).SetEase(Ease::InSine).OnUpdate([&] {
    nearestToP1 = std::min(nearestToP1, (o->Position() - p1).Length());
  });
  // At 1/240 s there are 288 samples over a path of roughly nine units, about 0.03 units apart on
  // average, fine enough to catch the pass by p1 within 0.05.
  e.StepSeconds(1.2, 1.0 / 240);
  EXPECT_LT(nearestToP1, 0.05f);
  EXPECT_EQ(o->Position(), p2);
}

TEST_F(TransformTweensTest, LinearPathMovesAtConstantSpeed) {
  o->SetLocalPosition({0, 0, 0});
  // The legs are 3 and 1 units long. Half the time covers 2 units, still on the first leg, and
  // 0.875 covers 3.5, half a unit up the second. Equal time per leg would already be at the corner
  // by 0.5.
  TweenLocalPath(*o, {{3, 0, 0}, {3, 1, 0}}, 1, PathType::Linear).SetEase(Ease::Linear);
  e.StepSeconds(0.5, 0.125);
  EXPECT_NEAR(o->LocalPosition().x, 2, 1e-3) << "half of the four units' length";
  e.StepSeconds(0.375, 0.125);
  EXPECT_NEAR(o->LocalPosition().x, 3, 1e-3);
  EXPECT_NEAR(o->LocalPosition().y, 0.5f, 1e-3);
}

TEST_F(TransformTweensTest, DestroyingTheObjectEndsItsTweens) {
  TweenHandle scale = TweenScale(*o, 3, 1);
  TweenHandle move = TweenMove(*o, {1, 1, 0}, 1);
  e.StepSeconds(0.25);
  // The tweens target the child, so this also checks that destruction through a parent reaches
  // them.
  e.GetScene().Destroy(parent);
  e.Frame(1.0 / 60);  // the object is freed at the end of this frame
  scale.Complete();   // before any tween phase noticed: must not write into the freed object
  move.Kill(true);
  EXPECT_FALSE(scale.IsActive());
  e.StepFrames(2);
  EXPECT_EQ(e.Get<Tweens>().ActiveCount(), 0);
}

// The renderer asks which objects are changing size (their sprites then stay on one texture).
TEST_F(TransformTweensTest, ObjectsBeingScaledAreThoseOfPlayingScaleTweensAlsoInsideSequences) {
  SceneObject* moved = e.GetScene().CreateObject("moved");
  SceneObject* paused = e.GetScene().CreateObject("paused");
  SceneObject* inSequence = e.GetScene().CreateObject("inSequence");
  SceneObject* punched = e.GetScene().CreateObject("punched");
  TweenScale(*o, 1.03f, 0.7f).SetLoops(-1, LoopType::Yoyo);
  TweenMove(*moved, {5, 0, 0}, 1);
  TweenScale(*paused, 2, 1).Pause();
  Sequence s = e.Get<Tweens>().CreateSequence();
  // The scale begins at 0.1, so it is already running at the first check at 0.2 s, and it ends at
  // 1.1, before the second at 1.7 s.
  s.AppendInterval(0.1f).Append(TweenScale(*inSequence, 2, 1));
  TweenPunchScale(*punched, {0.2f, 0.2f, 0}, 0.5f);
  e.StepSeconds(0.2);
  auto scaled = [&] {
    std::vector<const SceneObject*> v = e.Get<Tweens>().ObjectsBeingScaled();
    // Both lists are sorted by address, so the test does not depend on the order in which the
    // objects are reported.
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<const SceneObject*> expected{o, inSequence, punched};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(scaled(), expected);

  e.StepSeconds(1.5);  // the punch and the sequence have ended; the pulse loops on
  EXPECT_EQ(scaled(), std::vector<const SceneObject*>{o});
  // The pulse loops without end, so it stops counting as a scaled object only once it is killed
  // through its target.
  e.Get<Tweens>().Kill(o);
  EXPECT_TRUE(scaled().empty());
}

}  // namespace
