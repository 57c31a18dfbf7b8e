/*
 * Follows KVDialog through its states as it opens and closes, with and without an animator. Show
 * passes READY and OPEN_ANIM_PLAYING on its way to IDLE, Close passes WILL_CLOSE and
 * CLOSE_ANIM_PLAYING on its way back there; with no animation to wait for, each chain ends inside
 * the call. NotedDialog's hooks and the fixture's callbacks write to one journal, whose order and
 * recorded states are what the tests compare.
 */
#include "sdk/dialogs/KVDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Animator.h"

namespace KV::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Notes every hook and callback with the state it saw.
class NotedDialog : public KVDialog {
 public:
  std::vector<std::string> journal;
  // Reads the state at the moment of the call, so "AfterShow:IDLE" means that the dialog had
  // already become idle when the hook ran.
  void Note(const char* what) { journal.push_back(std::string(what) + ":" + ReadyStateName(state)); }
  void BeforeShow() override { Note("BeforeShow"); }
  void AfterShow() override { Note("AfterShow"); }
  void BeforeClose() override { Note("BeforeClose"); }
  void AfterClose() override { Note("AfterClose"); }
};

class KVDialogTest : public ::testing::Test {
 protected:
  static constexpr float kAnimSeconds = 0.25f;

  KVDialogTest() {
    engine::SceneObject* root = e.GetScene().CreateRectObject("Root");
    e.GetScene().CreateRectObject("Above", root);
    engine::SceneObject* o = e.GetScene().CreateRectObject("Dialog", root);
    // Puts the dialog beneath "Above", so that a test can see Show move it from index 0 to 1.
    o->SetSiblingIndex(0);
    dialog = o->AddComponent<NotedDialog>();
    dialog->beforeShowCallback = [this] { dialog->Note("beforeShowCallback"); };
    dialog->afterShowCallback = [this] { dialog->Note("afterShowCallback"); };
    dialog->beforeCloseCallback = [this] { dialog->Note("beforeCloseCallback"); };
    dialog->afterCloseCallback = [this] { dialog->Note("afterCloseCallback"); };
    // Deactivated last, once the component and its callbacks are in place; tests start from a
    // closed dialog.
    o->SetActive(false);
  }

  // "Open" and "Close" are the state names the dialog plays. Neither loops, so each has an end
  // that the dialog can wait for.
  void AddAnimator() {
    engine::Animator* animator = dialog->GetSceneObject()->AddComponent<engine::Animator>();
    animator->AddState({.name = "Open", .length = kAnimSeconds, .loop = false, .pose = {}, .onEnd = {}});
    animator->AddState({.name = "Close", .length = kAnimSeconds, .loop = false, .pose = {}, .onEnd = {}});
    dialog->anim = animator;
  }
  // Frames until the dialog's state is `until`; the number of frames, or -1 after two seconds.
  int FramesUntil(ReadyState until) {
    // A frame runs before each look, so the smallest answer is 1, even if the state was already
    // reached.
    for (int frames = 1; frames <= 120; ++frames) {
      e.Frame(1.0 / 60.0);
      if (dialog->state == until) return frames;
    }
    return -1;
  }

  engine::Engine e;
  // The scene inside `e` holds the dialog; closing only deactivates it, so this pointer stays
  // usable through a test.
  NotedDialog* dialog = nullptr;
};

TEST_F(KVDialogTest, OpenAndCloseWalkTheStatesAndWaitForTheAnimator) {
  AddAnimator();
  dialog->Show(true);
  EXPECT_TRUE(dialog->GetDialogActiveSelf());
  EXPECT_EQ(dialog->state, ReadyState::OPEN_ANIM_PLAYING);
  EXPECT_TRUE(dialog->anim->IsPlaying());
  EXPECT_EQ(dialog->anim->GetCurrentAnimatorStateInfo().name, "Open");
  EXPECT_THAT(dialog->journal, ElementsAre("beforeShowCallback:READY", "BeforeShow:READY"));

  // A quarter second of 1/60 s frames: the animator reaches its end in frame 15 or 16.
  const int opening = FramesUntil(ReadyState::IDLE);
  // 0.25 s at 60 frames a second is 15 frames. The upper bound of 17 leaves room for rounding in
  // the summed time and for the dialog to notice the end.
  EXPECT_GE(opening, 15);
  EXPECT_LE(opening, 17);
  EXPECT_EQ(dialog->GetSceneObject()->SiblingIndex(), 1) << "moved over its siblings";

  dialog->Close(true);
  EXPECT_EQ(dialog->state, ReadyState::CLOSE_ANIM_PLAYING);
  EXPECT_EQ(dialog->anim->GetCurrentAnimatorStateInfo().name, "Close");
  const int closing = FramesUntil(ReadyState::IDLE);
  EXPECT_GE(closing, 15);
  EXPECT_LE(closing, 17);
  EXPECT_FALSE(dialog->GetDialogActiveSelf());
  // The callback comes before the hook on the "before" side and after it on the "after" side. Code
  // in a hook can therefore rely on the before callback having run, but not on the after callback.
  EXPECT_THAT(dialog->journal,
              ElementsAre("beforeShowCallback:READY", "BeforeShow:READY", "AfterShow:IDLE", "afterShowCallback:IDLE",
                          "beforeCloseCallback:WILL_CLOSE", "BeforeClose:WILL_CLOSE", "AfterClose:IDLE",
                          "afterCloseCallback:IDLE"));
}

TEST_F(KVDialogTest, WithoutAnAnimationTheWholeChainRunsWithinTheCall) {
  struct Case {
    const char* name;
    bool animator;
    bool playAnim;
  };
  // Two ways to have nothing to wait for. The row without an animator must come first, as an added
  // one is not removed again.
  const Case cases[] = {{"no animator", false, true}, {"animator, no animation", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.animator && !dialog->anim) AddAnimator();
    dialog->journal.clear();

    dialog->Show(c.playAnim);
    EXPECT_EQ(dialog->state, ReadyState::IDLE);
    EXPECT_TRUE(dialog->GetDialogActiveSelf());
    dialog->Close(c.playAnim);
    EXPECT_EQ(dialog->state, ReadyState::IDLE);
    EXPECT_FALSE(dialog->GetDialogActiveSelf());
    if (dialog->anim) {
      EXPECT_FALSE(dialog->anim->Enabled()) << "no animation was started";
    }
    // The second row opens from IDLE, yet its journal starts with READY again, so Show sets that
    // state itself before it calls anything.
    EXPECT_THAT(dialog->journal,
                ElementsAreArray({"beforeShowCallback:READY", "BeforeShow:READY", "AfterShow:IDLE",
                                  "afterShowCallback:IDLE", "beforeCloseCallback:WILL_CLOSE", "BeforeClose:WILL_CLOSE",
                                  "AfterClose:IDLE", "afterCloseCallback:IDLE"}));
  }
}

// Each callback calls its own operation again from inside. Show finds the dialog in READY and
// Close finds it in WILL_CLOSE, and both return; without that check the calls would recurse
// without end.
TEST_F(KVDialogTest, ShowWhileReadyAndCloseWhileWillCloseDoNothing) {
  int shows = 0, closes = 0;
  dialog->beforeShowCallback = [&] {
    ++shows;
    dialog->Show(true);
  };
  dialog->beforeCloseCallback = [&] {
    ++closes;
    dialog->Close(true);
  };
  dialog->Show(true);
  dialog->Close(true);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(dialog->state, ReadyState::IDLE);
}

TEST_F(KVDialogTest, CallbacksAreKeptForTheNextOpening) {
  dialog->Show(false);
  dialog->Close(false);
  dialog->Show(false);
  int count = 0;
  // Each matching line adds 1. Two openings give 2, because these callbacks stay set, unlike the
  // one-shot properties of KVView.
  for (const std::string& line : dialog->journal) count += line == "afterShowCallback:IDLE";
  EXPECT_EQ(count, 2);
}

TEST_F(KVDialogTest, AnAnimatorWithoutTheAwaitedStateEndsTheWaitNextFrame) {
  engine::LogCapture log;
  engine::Animator* animator = dialog->GetSceneObject()->AddComponent<engine::Animator>();
  // This animator has no states, so "Open" cannot be played. The dialog still enters the waiting
  // state, and the next frame has to end the wait instead of holding on for an animation that does
  // not come.
  dialog->anim = animator;
  dialog->Show(true);
  EXPECT_EQ(dialog->state, ReadyState::OPEN_ANIM_PLAYING);
  EXPECT_EQ(FramesUntil(ReadyState::IDLE), 1);
}

}  // namespace
}  // namespace KV::test
