/*
 * Builds sequences out of tweens, intervals and callbacks, steps the engine by chosen frame
 * lengths and checks where the animated floats stand and what was logged. Completions and
 * callbacks append names to one shared log, so comparing it with a list checks both the order and
 * the number of runs. A sequence is put together before its first frame, since one that has
 * started takes no more children. Most step lengths are quarters of a second, which keeps the
 * expected positions easy to work out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// The engine is declared first because the tweens reference is initialised from it. Each test gets
// a fresh fixture, so the log begins empty.
struct SequenceTest : ::testing::Test {
  Engine e;
  Tweens& tweens = e.Get<Tweens>();
  std::vector<std::string> log;

  // A linear float tween whose completion is logged under `name`.
  TweenHandle Value(float& v, float end, float duration, std::string name = "") {
    // Both lambdas hold the caller's float by reference, so it must outlive the tween. The getter
    // reads it live, which lets a later tween pick up what an earlier one left.
    auto h = tweens.To<float>(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, end, duration)
                 .SetEase(Ease::Linear);
    if (!name.empty()) h.OnComplete([this, name] { log.push_back(name); });
    return h;
  }
  Callback<> Note(std::string name) {
    return [this, name] { log.push_back(name); };
  }
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensInTime) {
  float a = 0, b = 0, c = 0;
  Sequence s = tweens.CreateSequence();
  // Here a runs from 0 to 0.5, b from 0 to 1 and c from 1.5 to 2. The latest end gives the
  // duration, and nothing moves between 1 and 1.5.
  s.Append(Value(a, 1, 0.5f)).Join(Value(b, 1, 1)).Insert(1.5f, Value(c, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  e.StepFrames(1, 0.25);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_NEAR(b, 0.25f, 1e-4) << "joined: starts with a";
  e.StepFrames(5, 0.25);  // 1.5 s
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  e.StepFrames(1, 0.25);
  EXPECT_NEAR(c, 0.5f, 1e-4);
  e.StepFrames(1, 0.25);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksRunAtTheirTimesOnceEach) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  // An inserted callback does not lengthen the timeline: the tween ends at 0.5, the interval
  // carries the end to 0.75, and the appended callback lands there.
  s.PrependCallback(Note("at 0"))
      .Append(Value(a, 1, 0.5f, "tween"))
      .InsertCallback(0.25f, Note("at 0.25"))
      .AppendInterval(0.25f)
      .AppendCallback(Note("at 0.75"))
      .OnComplete(Note("sequence"));
  e.StepFrames(1, 0.1);
  EXPECT_EQ(log, std::vector<std::string>{"at 0"});
  e.StepFrames(1, 0.1);
  EXPECT_EQ(log.size(), 1u);
  e.StepFrames(1, 0.1);  // 0.3
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25"}));
  e.StepFrames(3, 0.1);  // 0.6
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25", "tween"}));
  e.StepFrames(10, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25", "tween", "at 0.75", "sequence"}));
}

// One frame of a third of a second (the clock's longest) jumps over everything: each callback
// still runs once, in time order, and tweens that end earlier have ended first.
TEST_F(SequenceTest, OneLongFrameRunsEverythingOnceInTimeOrder) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Value(a, 1, 0.2f, "a ends at 0.2"))
      .Insert(0.05f, Value(b, 1, 0.1f, "b ends at 0.15"))
      .InsertCallback(0.1f, Note("call at 0.1"))
      .InsertCallback(0.2f, Note("call at 0.2"))
      .InsertCallback(0.1f, Note("second call at 0.1"))
      .AppendCallback(Note("call at the end"));
  s.OnComplete(Note("complete"));
  e.Frame(1.0);
  // At 0.1 the two callbacks keep the order they were added in. At 0.2 the completion of a comes
  // before both callbacks, and the sequence's own completion is last.
  EXPECT_EQ(log, (std::vector<std::string>{"call at 0.1", "second call at 0.1", "b ends at 0.15", "a ends at 0.2",
                                           "call at 0.2", "call at the end", "complete"}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  e.StepFrames(5);
  EXPECT_EQ(log.size(), 7u);
}

TEST_F(SequenceTest, LoopsRunTheCallbacksOncePerLoop) {
  float a = 0;
  int calls = 0, steps = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Value(a, 1, 0.2f)).InsertCallback(0.1f, [&] { ++calls; }).SetLoops(3).OnStepComplete([&] { ++steps; });
  // One frame finishes the first loop of 0.2 s and carries the remaining 0.05 s into the second, a
  // quarter of the way through the tween.
  e.StepFrames(1, 0.25);
  EXPECT_NEAR(a, 0.25f, 1e-4) << "restarted: 0.05 into the second loop";
  // This frame goes from 0.25 to 0.55, over the cue of the second loop and that of the third; the
  // next one passes the end at 0.6.
  e.Frame(0.3);
  e.Frame(0.3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBack) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  s.AppendInterval(0.5f).Append(Value(a, 10, 0.5f)).SetLoops(2, LoopType::Yoyo);
  e.StepFrames(3, 0.25);  // 0.75: forward, 0.25 into the tween
  EXPECT_NEAR(a, 5, 1e-4);
  e.StepFrames(2, 0.25);  // 1.25: back, 0.75 on the timeline
  EXPECT_NEAR(a, 5, 1e-4);
  e.StepFrames(3, 0.25);
  EXPECT_EQ(a, 0);
}

TEST_F(SequenceTest, NestedSequencesAndPrependInterval) {
  float a = 0, b = 0;
  Sequence inner = tweens.CreateSequence();
  inner.Append(Value(a, 1, 0.5f)).AppendCallback(Note("inner end"));
  Sequence outer = tweens.CreateSequence();
  // Prepending shifts what is already there: inner moves to 0.5 to 1 and b to 1 to 1.5. The outer
  // callback is added afterwards, at 1.5.
  outer.Append(inner).Append(Value(b, 1, 0.5f)).PrependInterval(0.5f).AppendCallback(Note("outer end"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  e.StepFrames(3, 0.25);
  EXPECT_NEAR(a, 0.5f, 1e-4) << "everything moved half a second later";
  e.StepFrames(1, 0.25);
  EXPECT_EQ(log, std::vector<std::string>{"inner end"});
  e.StepFrames(2, 0.25);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenTheSequenceReachesThem) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  // The second tween runs from 10 to 0 and is halfway at 0.75. Had it read its start on creation,
  // it would run from 0 to 0 and show 0.
  s.Append(Value(a, 10, 0.5f)).Append(Value(a, 0, 0.5f));
  e.StepFrames(3, 0.25);
  EXPECT_NEAR(a, 5, 1e-4) << "the second tween starts from the first one's end";
}

TEST_F(SequenceTest, GotoJumpsSilentlyAndBackwardsUndoesTheTimeline) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  // Without auto-kill off, the sequence would be gone once it finished and could not be played
  // backwards below.
  s.Append(Value(a, 10, 0.5f)).Append(Value(b, 10, 0.5f)).InsertCallback(0.25f, Note("cue")).SetAutoKill(false);
  s.Goto(0.75f);
  EXPECT_EQ(a, 10);
  EXPECT_NEAR(b, 5, 1e-4);
  EXPECT_TRUE(log.empty()) << "a jump runs no callbacks";
  // At 0.1 of a 0.5 s tween, a is a fifth of the way to 10.
  s.Goto(0.1f);
  EXPECT_NEAR(a, 2, 1e-4);
  EXPECT_EQ(b, 0) << "the second tween went back to its start";

  s.Play();
  e.StepFrames(4, 0.25);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(log, std::vector<std::string>{"cue"});
  // Playback turns round at the end of the timeline, 1 s, so the first quarter brings b to its
  // middle at 0.75, and the cue at 0.25 is crossed later.
  s.PlayBackwards();
  e.StepFrames(1, 0.25);
  EXPECT_NEAR(b, 5, 1e-4);
  EXPECT_EQ(a, 10);
  e.StepFrames(3, 0.25);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"cue", "cue"})) << "crossed again on the way back";
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksAndKillStopsThem) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Value(a, 1, 1)).InsertCallback(0.5f, Note("middle")).AppendCallback(Note("end"));
  e.StepFrames(1, 0.25);
  // Completing at 0.25 still runs both later callbacks, in timeline order, before the call
  // returns.
  s.Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
  EXPECT_EQ(a, 1);

  log.clear();
  Sequence k = tweens.CreateSequence();
  k.Append(Value(a, 0, 1)).InsertCallback(0.5f, Note("never"));
  e.StepFrames(1, 0.25);
  k.Kill();
  // Two more seconds would have carried a living sequence well past its cue at 0.5.
  e.StepFrames(8, 0.25);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ChildTargetDestroyedKillsTheSequenceQuietly) {
  SceneObject* effect = e.GetScene().CreateObject("effect");
  float a = 0;
  Sequence s = tweens.CreateSequence();
  // Only the child has a target; the sequence has none of its own. Losing that target ends the
  // whole sequence, and neither the appended callback nor the OnKill note runs.
  s.Append(tweens.To<float>(effect, [&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f))
      .AppendCallback(Note("destroy the effect"))
      .OnKill(Note("killed"));
  e.StepFrames(1, 0.25);
  e.GetScene().Destroy(effect);
  e.StepFrames(8, 0.25);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StartedSequenceRefusesAdditionsAndChildrenTakeNoOrders) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  TweenHandle child = Value(a, 1, 1);
  s.Append(child);
  child.Pause();
  EXPECT_FALSE(child.IsPlaying());
  e.StepFrames(1, 0.25);
  EXPECT_NEAR(a, 0.25f, 1e-4) << "the sequence drives its child whatever the child is told";
  // Capturing starts just before the refused Append, so the line checked below comes from that
  // stretch.
  LogCapture capture;
  TweenHandle late = Value(b, 1, 1);
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(late.IsPlaying()) << "a refused tween plays on its own";
  EXPECT_FALSE(capture.Lines().empty());
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequenceCompletesAtOnce) {
  Sequence s = tweens.CreateSequence();
  // With nothing but a callback the timeline has zero length, so the first frame both runs it and
  // finishes the sequence.
  s.AppendCallback(Note("only"));
  e.Frame(1.0 / 60);
  EXPECT_EQ(log, std::vector<std::string>{"only"});
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
