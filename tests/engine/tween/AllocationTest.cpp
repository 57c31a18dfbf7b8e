#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this test program, so a test can show that a frame makes none.
// The pair is malloc and free on both sides; GCC only sees the replaced operator and free in one
// file and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  const long counted = gAllocations;
  tweens.DelayedCall(100, [] {});  // a new tween does allocate: the counter is live
  ASSERT_GT(gAllocations, counted);
  e.StepFrames(1);

  const long before = gAllocations;
  for (int i = 0; i < 60; ++i) tweens.OnTweens(1.f / 60);
  EXPECT_EQ(gAllocations - before, 0) << "allocations in 60 tween phases of 200 tweens";
}

}  // namespace
