/*
 * Checks when routines wake, how they nest and what stops them. A test component offers one
 * routine for each kind of wait, and every wake notes the clock's frame and fixed-step counts. The
 * fixture runs one frame first, so routines start at frame 1 with 1/60 s on the clock, and the
 * expected numbers build on that. Tests then step the engine by hand and read the notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;
using engine::RoutineHandle;

// Records the frame (and fixed step) at which each step of a routine woke.
class Waker : public Component {
 public:
  std::vector<int64_t> wokeAtFrame;
  std::vector<int64_t> wokeAtFixedStep;
  bool flag = false;

  Routine Frames(int n) {
    co_await engine::WaitFrames(n);
    Mark();
  }
  Routine Seconds(double s) {
    co_await engine::WaitSeconds(s);
    Mark();
  }
  Routine Fixed(int steps) {
    for (int i = 0; i < steps; ++i) {
      co_await engine::WaitFixedStep();
      Mark();
    }
  }
  Routine Until() {
    // The condition reads `flag` through `this`, so a test can change it while the routine waits.
    co_await engine::WaitUntil([this] { return flag; });
    Mark();
  }
  // Each awaited child marks its own wake, so a full run leaves three marks: two from the children
  // and one from the parent.
  Routine Nested() {
    co_await Frames(2);
    co_await Frames(1);
    Mark();
  }
  Routine Forever() {
    while (true) {
      co_await engine::NextFrame();
      Mark();
    }
  }

 private:
  // Both lists grow together, one entry per wake, so either size counts the wakes.
  void Mark() {
    wokeAtFrame.push_back(GetEngine().GetClock().FrameCount());
    wokeAtFixedStep.push_back(GetEngine().GetClock().FixedStepCount());
  }
};

struct RoutineFixture : ::testing::Test {
  Engine e;
  Waker* w = nullptr;
  void SetUp() override {
    w = e.GetScene().CreateObject("waker")->AddComponent<Waker>();
    e.Frame(1.0 / 60);  // frame 1: started
  }
};

TEST_F(RoutineFixture, WakesOnTheExactFrame) {
  struct Case {
    int frames;
    // The wake frame if the routine had started at frame 1. Later cases start at frames 6 and 11,
    // so the check compares distances: 3 frames gives 4 - 1 = 3. Zero frames still waits for one.
    int64_t expected;
  } cases[] = {{1, 2}, {3, 4}, {0, 2}};
  for (auto c : cases) {
    w->wokeAtFrame.clear();
    const int64_t start = e.GetClock().FrameCount();
    w->StartRoutine(w->Frames(c.frames));
    e.StepFrames(5);
    ASSERT_EQ(w->wokeAtFrame.size(), 1u) << "frames " << c.frames;
    EXPECT_EQ(w->wokeAtFrame[0] - start, c.expected - 1) << "frames " << c.frames;
  }
}

TEST_F(RoutineFixture, WakesOnTheFirstFrameAtOrPastTheSeconds) {
  // 0.5 s at 60 fps started at frame 1 (t = 1/60): due at t >= 0.5167, frame 31 (t = 31/60).
  w->StartRoutine(w->Seconds(0.5));
  e.StepFrames(29);
  EXPECT_TRUE(w->wokeAtFrame.empty());
  e.StepFrames(1);
  ASSERT_EQ(w->wokeAtFrame.size(), 1u);
  EXPECT_EQ(w->wokeAtFrame[0], 31);

  // Zero seconds still waits for the next frame.
  w->wokeAtFrame.clear();
  w->StartRoutine(w->Seconds(0));
  EXPECT_TRUE(w->wokeAtFrame.empty());
  e.Frame(1.0 / 60);
  EXPECT_EQ(w->wokeAtFrame.size(), 1u);
}

TEST_F(RoutineFixture, FixedStepsAreFiftyPerSecondWhateverTheFrameRate) {
  w->StartRoutine(w->Fixed(100));
  e.StepSeconds(1.0, 1.0 / 60);  // 60 frames
  // 1 + 1/60 s have passed since the clock started; 0.02-second steps: 50 in the stepped second.
  EXPECT_EQ(w->wokeAtFixedStep.size(), 50u);
  // Consecutive fixed steps, never skipped and never doubled.
  for (size_t i = 1; i < w->wokeAtFixedStep.size(); ++i)
    EXPECT_EQ(w->wokeAtFixedStep[i], w->wokeAtFixedStep[i - 1] + 1);
  // A 0.1-second frame runs five fixed steps in that frame.
  const size_t before = w->wokeAtFixedStep.size();
  // The 61 frames so far leave 1/60 s over after 50 steps. Adding 0.1 s makes about 0.117 s, which
  // holds five whole steps of 0.02 s.
  e.Frame(0.1);
  EXPECT_EQ(w->wokeAtFixedStep.size() - before, 5u);
}

TEST_F(RoutineFixture, ConditionIsCheckedFromTheNextFrame) {
  // The condition already holds, yet the routine must not run through at once: the first check
  // comes a frame later.
  w->flag = true;
  w->StartRoutine(w->Until());
  EXPECT_TRUE(w->wokeAtFrame.empty());
  e.Frame(1.0 / 60);
  EXPECT_EQ(w->wokeAtFrame, std::vector<int64_t>{2});

  w->flag = false;
  w->StartRoutine(w->Until());
  e.StepFrames(3);
  EXPECT_EQ(w->wokeAtFrame.size(), 1u);
  w->flag = true;
  e.Frame(1.0 / 60);
  EXPECT_EQ(w->wokeAtFrame.size(), 2u);
}

TEST_F(RoutineFixture, NestedRoutinesResumeTheirParent) {
  w->StartRoutine(w->Nested());
  e.StepFrames(4);
  // Child of 2 frames wakes at 3, child of 1 at 4, then the parent at 4 too.
  EXPECT_EQ(w->wokeAtFrame, (std::vector<int64_t>{3, 4, 4}));
}

TEST_F(RoutineFixture, StopsByHandleAndWithTheOwner) {
  RoutineHandle h = w->StartRoutine(w->Forever());
  e.StepFrames(2);
  EXPECT_TRUE(h.Running());
  w->StopRoutine(h);
  EXPECT_FALSE(h.Running());
  e.StepFrames(2);
  EXPECT_EQ(w->wokeAtFrame.size(), 2u);

  // A fresh routine for each way of stopping, since the handle above has already ended.
  RoutineHandle a = w->StartRoutine(w->Forever());
  w->GetSceneObject()->SetActive(false);
  EXPECT_FALSE(a.Running()) << "deactivating the owner stops its routines";
  w->GetSceneObject()->SetActive(true);
  RoutineHandle b = w->StartRoutine(w->Forever());
  e.GetScene().Destroy(w->GetSceneObject());
  // Destroy takes effect during a frame, so one has to run before the handle and the count are
  // checked.
  e.Frame(1.0 / 60);
  EXPECT_FALSE(b.Running()) << "destroying the owner stops its routines";
  EXPECT_EQ(e.Routines().Count(), 0);
}

TEST_F(RoutineFixture, RoutineCanStopItselfAndStartOthers) {
  struct Self : Component {
    RoutineHandle me;
    int steps = 0;
    Routine Run() {
      co_await engine::NextFrame();
      ++steps;
      // At this point the routine is still running, so the stop lands at the next co_await. The
      // first ++steps counts and the second is never reached, leaving 1.
      StopRoutine(me);  // honoured once the routine gives control back
      co_await engine::NextFrame();
      ++steps;
    }
  };
  auto* s = e.GetScene().CreateObject("self")->AddComponent<Self>();
  // The handle exists only after StartRoutine returns. The opening NextFrame wait ensures `me` is
  // set before Run uses it.
  s->me = s->StartRoutine(s->Run());
  e.StepFrames(3);
  EXPECT_EQ(s->steps, 1);
  EXPECT_EQ(e.Routines().Count(), 0);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  Engine e;
  // Captures the log before the refused start, which must report the reason as well as return a
  // handle that is not running.
  engine::LogCapture log;
  auto* o = e.GetScene().CreateObject("off");
  auto* w = o->AddComponent<Waker>();
  o->SetActive(false);
  RoutineHandle h = w->StartRoutine(w->Forever());
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace
