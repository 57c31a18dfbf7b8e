/*
 * Checks that stepping tweens already running leaves the heap alone, by starting two hundred
 * looping tweens and a looping sequence, letting them settle, and comparing the allocation count
 * before and after a run of tween phases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/CountedAllocations.h"

namespace {

using namespace engine;

TEST(TweenAllocationTest, SteppingRunningTweensAllocatesNothing) {
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  std::vector<float> values(100);
  for (float& v : values)
    tweens.To<float>(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.7f).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = e.GetScene().CreateObject("o");
    TweenMove(*o, {1, 2, 0}, 0.5f).SetLoops(-1);
    TweenShakeRotation(*o, 0.4f).SetLoops(-1);
  }
  std::vector<float> seq(5);
  Sequence s = tweens.CreateSequence();
  for (float& v : seq) s.Append(tweens.To<float>(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.1f));
  s.InsertCallback(0.25f, [] {}).SetLoops(-1);
  e.StepFrames(2);

  const long counted = test_support::Allocations();
  tweens.DelayedCall(100, [] {});  // a new tween does allocate: the counter is live
  ASSERT_GT(test_support::Allocations(), counted);
  e.StepFrames(1);

  const long before = test_support::Allocations();
  // Calling the tween phase directly keeps other frame work out of the count. Sixty steps make one
  // second, longer than each loop (0.7, 0.5 or 0.4 s, and 0.5 s for the sequence), so restarts are
  // covered.
  for (int i = 0; i < 60; ++i) tweens.OnTweens(1.f / 60);
  EXPECT_EQ(test_support::Allocations() - before, 0) << "allocations in 60 tween phases of 200 tweens";
}

}  // namespace
