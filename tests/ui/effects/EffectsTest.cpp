// The six effects on their own: each plays with empty actions and destroys itself when its
// timeline ends, and a star flies the curve its start and target make.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "ui/effects/GainedProp.h"
#include "ui/effects/GainedPropBomb.h"
#include "ui/effects/GainedPropRow.h"
#include "ui/effects/GainedStar.h"
#include "ui/effects/UIEFBomb.h"
#include "ui/effects/UIEFRocket.h"
#include "ui/effects/UIFlyText.h"

namespace tess {
namespace {

constexpr double kDt = 1.0 / 60;

// Each test gets an engine of its own with `parent` as the effects' holder and `target` at (-2,
// -6, 0), the spot the star test flies to. Since `e` is set up from `folder_`, the folder has to
// be declared before it.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : e(engine::EngineConfig{.dataDir = folder_.Path()}) {
    parent = e.GetScene().CreateRectObject("Effects");
    target = e.GetScene().CreateRectObject("Target");
    target->SetPosition({-2, -6, 0});
  }
  // Frames until `effect` is gone (at most `limit`).
  int FramesToLive(engine::SceneObject* effect, int limit = 400) {
    // The count doubles as a clock, since each pass advances the engine by exactly kDt. An effect
    // that never ends stops at 400 frames, about 6.7 s, so a broken one makes its case fail on the
    // upper bound instead of hanging the test.
    int frames = 0;
    // Holding the effect through a Ref matters because a frame may destroy it. The loop ends
    // either when the Ref has gone empty or when destruction is already pending.
    for (engine::Ref<engine::SceneObject> alive(effect); alive && !alive->DestroyPending() && frames < limit; ++frames)
      e.Frame(kDt);
    return frames;
  }

  test_support::TempFolder folder_{"tess-ui-effects"};
  engine::Engine e;
  engine::SceneObject* parent = nullptr;
  engine::SceneObject* target = nullptr;
};

TEST_F(EffectsTest, EachEffectPlaysWithEmptyActionsAndDestroysItselfWhenItsTimelineEnds) {
  struct Case {
    const char* name;
    std::function<engine::SceneObject*()> start;
    // Equal bounds mean a fixed timeline. The checks widen both ends by one and a half frames: 3 s
    // accepts 179 to 181 frames, and the star's 1.2 to 1.5 s accepts 71 to 91.
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"GainedStar",
       [&] {
         GainedStar* star = GainedStar::Create(parent);
         star->AnimateGainReward(target, true, true, {});
         return star->GetSceneObject();
       },
       1.2, 1.5},
      {"GainedPropRow",
       [&] {
         GainedPropRow* gain = GainedPropRow::Create(parent);
         gain->AnimateGainReward(target, {});
         return gain->GetSceneObject();
       },
       GainedProp::SECONDS, GainedProp::SECONDS},
      {"GainedPropBomb, from far away: the same 3 s",
       [&] {
         GainedPropBomb* gain = GainedPropBomb::Create(parent);
         // The start is far from the target, yet the bounds stay the same, so distance must change
         // the speed of the flight and not its length.
         gain->GetSceneObject()->SetPosition({40, 90, 0});
         gain->AnimateGainReward(target, {});
         return gain->GetSceneObject();
       },
       GainedProp::SECONDS, GainedProp::SECONDS},
      {"UIEFRocket",
       [&] {
         UIEFRocket* rocket = UIEFRocket::Create(parent);
         rocket->Fly(3, {});
         return rocket->GetSceneObject();
       },
       UIEFRocket::FLYAT + UIEFRocket::FLYSECONDS, UIEFRocket::FLYAT + UIEFRocket::FLYSECONDS},
      {"UIEFBomb",
       [&] {
         UIEFBomb* bomb = UIEFBomb::Creat(parent);
         bomb->Bomb({});
         return bomb->GetSceneObject();
       },
       UIEFBomb::SECONDS, UIEFBomb::SECONDS},
      {"UIFlyText",
       [&] {
         UIFlyText* text = UIFlyText::Create(parent);
         text->ShowFlyText({1, 1, 0}, "30");
         // Checked inside the start step, while the text object surely still exists; the plus sign
         // is added by the effect and not by the caller.
         EXPECT_EQ(text->mText->text, "+30");
         return text->GetSceneObject();
       },
       UIFlyText::LIFETIME, UIFlyText::LIFETIME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* effect = c.start();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), parent);
    const double seconds = FramesToLive(effect) * kDt;
    EXPECT_GE(seconds, c.minSeconds - 1.5 * kDt);
    EXPECT_LE(seconds, c.maxSeconds + 1.5 * kDt);
  }
}

TEST_F(EffectsTest, AStarRightAboveItsTargetFliesAVerticalLineOntoItAndLandsWithItsOwnScale) {
  GainedStar* star = GainedStar::Create(parent);
  engine::SceneObject* o = star->GetSceneObject();
  // Same x as the target at (-2, -6, 0), so the path has no sideways part and any drift in x shows
  // up as an error.
  o->SetPosition({-2, 3, 0});
  o->SetLocalScale({0.7f, 0.7f, 1});
  int landed = 0;
  engine::Vec3 at{};
  star->AnimateGainReward(target, false, false, [&] {
    ++landed;
    // The position is taken inside the action because the star destroys itself on landing, so `o`
    // must not be read after the loop.
    at = o->Position();
    EXPECT_FLOAT_EQ(o->LocalScale().x, 0.7f);
  });
  EXPECT_FLOAT_EQ(o->Position().z, -7) << "in front of its target by the effect's z offsets";
  // The star destroys itself as it lands: read it only while it is still there.
  for (engine::Ref<engine::SceneObject> alive(o); !landed && alive && !alive->DestroyPending();) {
    e.Frame(kDt);
    // The frame just run may have destroyed the star, so the Ref is tested again before it is
    // read.
    if (alive) {
      EXPECT_NEAR(alive->Position().x, -2, 1e-4) << "g = 0: the first waypoint is the star's own position";
    }
  }
  // The loop also ends when the star vanishes without landing; this check tells that case from a
  // real landing.
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(at.y, -6, 1e-3);
  EXPECT_NEAR(at.z, -5, 1e-3) << "it lands at the target's position plus (0, 0, -5)";
}

TEST_F(EffectsTest, TheBombDropsSpinningAndBlowsAtPointEightSeconds) {
  UIEFBomb* bomb = UIEFBomb::Creat(parent);
  EXPECT_FLOAT_EQ(bomb->mBomb->LocalScale().x, 2);
  EXPECT_TRUE(bomb->mRange->ActiveSelf());
  int blasts = 0;
  bomb->Bomb([&] { ++blasts; });
  // Stops at 0.75 s, just short of the blast at 0.8 s: the bomb has shrunk from scale 2 to below
  // 1.2 but is still visible and the action has not run.
  e.StepSeconds(UIEFBomb::BLASTAT - 0.05);
  EXPECT_EQ(blasts, 0);
  EXPECT_TRUE(bomb->mBomb->ActiveSelf());
  EXPECT_LT(bomb->mBomb->LocalScale().x, 1.2f);
  // Now at 0.85 s, past the blast, which runs the action once and hides both the bomb and its
  // range mark while the effect object lives on to show the sparks.
  e.StepSeconds(0.1);
  EXPECT_EQ(blasts, 1);
  EXPECT_FALSE(bomb->mBomb->ActiveSelf());
  EXPECT_FALSE(bomb->mRange->ActiveSelf());
  EXPECT_GT(bomb->mEffect01->particleCount(), 0) << "the sparks fly";
}

}  // namespace
}  // namespace tess
