#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct ValueTweenTest : ::testing::Test {
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  float value = 0;
  TweenHandle Make(float end, float duration) {
    return tweens.To<float>(nullptr, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST_F(ValueTweenTest, LinearTweenReachesItsEndAfterItsDuration) {
  Make(10, 0.5f).SetEase(Ease::Linear);
  e.StepFrames(15);
  EXPECT_NEAR(value, 5, 1e-4);
  e.StepFrames(15);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
