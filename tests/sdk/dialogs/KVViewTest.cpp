/*
 * Checks how views hand the screen to one another: son and parent views shown on closing, jumps,
 * floating dialogs stacked over the current top, and a back key that closes one view per press. A
 * floating dialog takes the view that was on top as its float parent and is listed there until it
 * closes. Closing hides a screen but destroys a floating dialog at the end of the frame, so tests
 * watch the latter through engine::Ref. Hooks and callbacks write to a shared journal that shows
 * their order.
 */
#include <algorithm>
#include <functional>

#include "tests/sdk/dialogs/ViewFixture.h"

namespace KV::test {
namespace {

using ::testing::ElementsAre;

TEST_F(ViewTest, ShowRunsBothCallbacksAtOnceAndBothHooksOneFrameLater) {
  Screen* view = MakeScreen("S");
  view->InitWidgets();
  view->beforeShowCallback = [&] { Note("beforeShowCallback"); };
  view->afterShowCallback = [&] { Note("afterShowCallback"); };

  view->Show(true);
  EXPECT_TRUE(view->IsShow());
  EXPECT_EQ(Top(), view);
  EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "afterShowCallback"));

  Frame();
  EXPECT_THAT(journal, ElementsAre("beforeShowCallback", "afterShowCallback", "S.BeforeShow", "S.AfterShow"));
  // A further frame adds nothing: the hooks belong to the one Show, not to each frame.
  Frame();
  EXPECT_EQ(journal.size(), 4u);
}

// Each one-shot property fires on the first of two runs of its operation only.
TEST_F(ViewTest, EveryCallbackPropertyRunsOnceAndIsCleared) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this pointer type. They return a reference to the
    // member, so one loop can both set and test any of the four properties.
    engine::Callback<>& (*property)(KVView&);
    std::function<void(KVView&, KVView& target)> run;
  };
  const Case cases[] = {
      {"beforeShowCallback", [](KVView& v) -> engine::Callback<>& { return v.beforeShowCallback; },
       [](KVView& v, KVView&) { v.Show(true); }},
      {"afterShowCallback", [](KVView& v) -> engine::Callback<>& { return v.afterShowCallback; },
       [](KVView& v, KVView&) { v.Show(true); }},
      {"afterCloseCallback", [](KVView& v) -> engine::Callback<>& { return v.afterCloseCallback; },
       [](KVView& v, KVView&) {
         v.Show(true);
         v.Close(true);
       }},
      {"afterJumpToCallback", [](KVView& v) -> engine::Callback<>& { return v.afterJumpToCallback; },
       [](KVView& v, KVView& target) {
         v.Show(true);
         v.JumpTo(&target);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New views for each row, so no link or callback is left over from the row before.
    Screen* view = MakeScreen("S");
    Screen* target = MakeScreen("T");
    int runs = 0;
    c.property(*view) = [&] { ++runs; };
    c.run(*view, *target);
    // The property already reads empty after the first run; the second run then has nothing to
    // call, and the count stays at 1.
    EXPECT_FALSE(c.property(*view));
    c.run(*view, *target);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(ViewTest, AnActionThatAssignsItsOwnPropertyKeepsTheNewAction) {
  Screen* view = MakeScreen("S");
  view->afterCloseCallback = [&] {
    Note("first");
    // Assigned while the old action is running. The property must be emptied before the action is
    // called, since clearing it afterwards would wipe out this new one.
    view->afterCloseCallback = [&] { Note("second"); };
  };
  view->Close(true);
  view->Show(true);
  view->Close(true);
  view->Show(true);
  view->Close(true);
  // Three closes: the first runs the original action, the second its replacement, the third finds
  // none and leaves just the hook. The action comes before AfterClose each time.
  EXPECT_THAT(journal, ElementsAre("first", "S.AfterClose", "second", "S.AfterClose", "S.AfterClose"));
}

TEST_F(ViewTest, ClosingShowsTheSonElseTheParent) {
  struct Case {
    const char* name;
    bool son, parent;
    const char* shown;  // the view active after the close, or none
  };
  const Case cases[] = {
      {"son and parent", true, true, "Son"},
      {"son only", true, false, "Son"},
      {"parent only", false, true, "Parent"},
      {"neither", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen* view = MakeScreen("View");
    Screen* son = MakeScreen("Son");
    Screen* parent = MakeScreen("Parent");
    son->InitWidgets();
    parent->InitWidgets();
    view->Show(true);
    // Linked after Show, because showing a view forgets its son.
    if (c.parent) view->parentDialog = parent;
    if (c.son) view->sonDialog = son;

    view->Close(true);
    EXPECT_FALSE(view->IsShow());
    // The null test comes first, since a std::string must not be built from a null pointer.
    EXPECT_EQ(son->IsShow(), c.shown && std::string(c.shown) == "Son");
    EXPECT_EQ(parent->IsShow(), c.shown && std::string(c.shown) == "Parent");
  }
}

TEST_F(ViewTest, SetSonDialogLinksBothWaysAndAShowForgetsTheSon) {
  Screen* view = MakeScreen("View");
  Screen* son = MakeScreen("Son");
  view->SetSonDialog(son);
  EXPECT_EQ(view->sonDialog.Get(), son);
  EXPECT_EQ(son->parentDialog.Get(), view);

  // A son linked before this call is lost, so code that wants one shown on closing has to link it
  // after Show.
  view->Show(true);
  EXPECT_FALSE(view->sonDialog);
}

TEST_F(ViewTest, FloatingDialogsStackOverTheTopAndTheBackKeyClosesThemTopFirst) {
  engine::LogCapture log;
  Screen* screen = MakeScreen("Screen");
  screen->Show(true);
  // Each dialog hangs on the view that was on top when it was shown, so the chain runs from the
  // screen to A and from A to B.
  Floating* a = OpenFloating("A");
  Floating* b = OpenFloating("B");
  Frame();

  EXPECT_EQ(Top(), b);
  EXPECT_EQ(a->floatParentDialog.Get(), screen);
  EXPECT_EQ(b->floatParentDialog.Get(), a);
  EXPECT_THAT(screen->GetFloatSonDialog(), ElementsAre(a));
  EXPECT_THAT(a->GetFloatSonDialog(), ElementsAre(b));
  EXPECT_TRUE(log.Contains("CurrentTopDialog.Instance.mCurrentTopDialog = Screen"));
  EXPECT_TRUE(log.Contains("CurrentTopDialog.Instance.mCurrentTopDialog = A"));
  EXPECT_GT(b->GetSceneObject()->SiblingIndex(), a->GetSceneObject()->SiblingIndex());

  // A reference turns false when its dialog is destroyed, so refA is tested before the plain
  // pointer `a` is used again.
  engine::Ref<Floating> refA = a, refB = b;
  PressBack();
  EXPECT_FALSE(refB);
  ASSERT_TRUE(refA);
  EXPECT_TRUE(a->IsShow());
  EXPECT_EQ(Top(), a);
  // Closing B takes it off A's list. A view with a live entry there leaves the back key alone, so
  // the next press depends on this.
  EXPECT_TRUE(a->GetFloatSonDialog().empty());

  PressBack();
  EXPECT_FALSE(refA);
  EXPECT_EQ(Top(), screen);
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
  EXPECT_TRUE(screen->IsShow());

  PressBack();
  EXPECT_FALSE(screen->IsShow());
  // Compared as a subset, because the journal also holds entries from showing the views.
  EXPECT_THAT(journal, ::testing::IsSupersetOf({"B.AfterClose", "A.AfterClose", "Screen.AfterClose"}));
}

// B's step runs before A's here (B was made first), so A sees the key after B has already
// closed and handed the top back to it.
TEST_F(ViewTest, OnePressClosesOneViewWhateverOrderTheStepsRunIn) {
  Screen* screen = MakeScreen("Screen");
  screen->Show(true);
  Floating* b = KVFloatDialog::Create<Floating>(canvas);
  Floating* a = KVFloatDialog::Create<Floating>(canvas);
  a->Show(true);
  b->Show(true);
  Frame();

  engine::Ref<Floating> refA = a, refB = b;
  // A is already on top when its own step comes. If being on top were enough to answer the key,
  // this one press would close both dialogs.
  PressBack();
  EXPECT_FALSE(refB);
  ASSERT_TRUE(refA);
  EXPECT_TRUE(a->IsShow());
  EXPECT_TRUE(screen->IsShow());
}

TEST_F(ViewTest, AViewShownByAClosingViewIgnoresTheSamePress) {
  // The parent's step runs after the view's, in the frame in which the view shows it.
  Screen* view = MakeScreen("View");
  Screen* parent = MakeScreen("Parent");
  parent->Show(true);
  Frame();
  parent->InitWidgets();
  view->Show(true);
  view->parentDialog = parent;
  Frame();

  // The key still counts as pressed when the newly shown parent takes its step, so it has to let
  // this press pass and answer only the next one.
  PressBack();
  EXPECT_FALSE(view->IsShow());
  EXPECT_TRUE(parent->IsShow());
  PressBack();
  EXPECT_FALSE(parent->IsShow());
}

TEST_F(ViewTest, ShowingAViewForgetsTheDialogsRegisteredOverIt) {
  Screen* screen = MakeScreen("Screen");
  screen->Show(true);
  OpenFloating("A");
  ASSERT_EQ(screen->GetFloatSonDialog().size(), 1u);

  // Showing starts the list afresh: A has not been closed, but it no longer counts as lying over
  // the screen, which becomes the top again.
  screen->Show(true);
  EXPECT_TRUE(screen->floatSonDialog.empty());
  EXPECT_EQ(Top(), screen);
}

TEST_F(ViewTest, ShowingTheTopFloatingDialogAgainDoesNotStackItOnItself) {
  MakeScreen("Screen")->Show(true);
  Floating* a = OpenFloating("A");
  // The dialog is itself the current top here. Taking the top as its float parent without a check
  // would list it as its own son, and it would then wait for itself and ignore the back key.
  a->Show(true);
  EXPECT_TRUE(a->GetFloatSonDialog().empty());
  engine::Ref<Floating> ref = a;
  PressBack();
  EXPECT_FALSE(ref);
}

TEST_F(ViewTest, ADialogDestroyedWithoutClosingNoLongerHoldsItsParentPaused) {
  Screen* screen = MakeScreen("Screen");
  screen->Show(true);
  Floating* a = OpenFloating("A");
  // Destroyed directly, so no Close takes A off the screen's list. An entry whose object is gone
  // must not count, or the screen would stay deaf to the back key.
  e.GetScene().Destroy(a->GetSceneObject());
  Frame();
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
  PressBack();
  EXPECT_FALSE(screen->IsShow());
}

TEST_F(ViewTest, AClosedFloatingDialogIsDestroyedAndItsReferenceReadsNone) {
  MakeScreen("Screen")->Show(true);
  engine::Ref<Floating> ref = OpenFloating("A");
  int callbacks = 0;
  ref->afterCloseCallback = [&] { ++callbacks; };

  ref->Close(true);
  EXPECT_TRUE(ref) << "destroying waits for the end of the frame";
  Frame();
  EXPECT_FALSE(ref);
  // The callback and the hook each ran once: the destruction that follows a close does not run
  // them again.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.AfterClose"), 1);
}

TEST_F(ViewTest, ASafeAreaFitIsMadeOnceAndFloatingDialogsAreNeverFitted) {
  e.Screen().safeArea = {0, 96, 1080, 1728};
  Screen* view = MakeScreen("S");
  view->Show(true);
  EXPECT_TRUE(view->isAdaptive);
  // The anchors are the safe area as a share of the screen height of 1920: 96 / 1920 = 0.05 at the
  // bottom and (96 + 1728) / 1920 = 0.95 at the top. The area spans the full width, so the right
  // anchor stays at 1.
  EXPECT_FLOAT_EQ(view->GetSceneObject()->Rt().anchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(view->GetSceneObject()->Rt().anchorMax.y, 0.95f);
  EXPECT_FLOAT_EQ(view->GetSceneObject()->Rt().anchorMax.x, 1.0f);

  // The safe area now covers the whole screen. A second fit would move the lower anchor to 0, so
  // its staying at 0.05 shows that the first fit is kept.
  e.Screen().safeArea = {0, 0, 1080, 1920};
  view->Close(false);
  view->Show(true);
  EXPECT_FLOAT_EQ(view->GetSceneObject()->Rt().anchorMin.y, 0.05f);

  Floating* a = OpenFloating("A");
  EXPECT_FALSE(a->isAdaptive);
  // A floating dialog keeps its centred anchors, although it too was shown on an engine with a
  // safe area set.
  EXPECT_EQ(a->GetSceneObject()->Rt().anchorMin, (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(ViewTest, JumpToClosesTheViewAndShowsTheTarget) {
  Screen* view = MakeScreen("S");
  Screen* target = MakeScreen("T");
  target->InitWidgets();
  view->Show(true);
  view->afterJumpToCallback = [&] { Note("afterJumpToCallback"); };

  view->JumpTo(target);
  EXPECT_FALSE(view->IsShow());
  EXPECT_TRUE(target->IsShow());
  EXPECT_EQ(Top(), target);
  // The jump leaves no pending callback on the view, so a later close does not jump again.
  EXPECT_FALSE(view->JumpToCallback);
  // The jump's callback runs before the hook of the close that the jump causes.
  EXPECT_THAT(journal, ElementsAre("afterJumpToCallback", "S.AfterClose"));
}

TEST_F(ViewTest, AFloatingDialogThatJumpsLeavesItsParentAndIsDestroyed) {
  Screen* screen = MakeScreen("Screen");
  Screen* target = MakeScreen("T");
  target->InitWidgets();
  screen->Show(true);
  engine::Ref<Floating> a = OpenFloating("A");

  a->JumpTo(target);
  // The parent is released within the call, before any frame has run; only the destruction of the
  // object waits for the end of the frame.
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
  EXPECT_TRUE(target->IsShow());
  Frame();
  EXPECT_FALSE(a);
}

TEST_F(ViewTest, CreateNamesTheTemplateAfterTheClassAndPlacesTheDialog) {
  // Without a name Create looks for a template called like the class; the last check passes that
  // same name itself.
  Floating* dialog = KVFloatDialog::Create<Floating>(canvas);
  ASSERT_NE(dialog, nullptr);
  engine::SceneObject* o = dialog->GetSceneObject();
  EXPECT_EQ(o->Parent(), canvas);
  EXPECT_EQ(o->LocalPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(o->LocalScale(), engine::Vec3::One());
  EXPECT_EQ(o->SizeDelta(), (engine::Vec2{0, 0}));
  EXPECT_NE(KVFloatDialog::Create<Floating>(canvas, "Floating"), nullptr);
}

TEST_F(ViewTest, CreateWithAMissingTemplateOrComponentLogsAndAnswersNone) {
  struct Case {
    const char* name;
    std::function<KVFloatDialog*()> create;
    const char* logged;
  };
  // Three separate failures: the given name has no template, the class name has none, and a
  // template is found that lacks the requested component.
  const Case cases[] = {
      {"unknown name", [&] { return KVFloatDialog::Create<Floating>(canvas, "NoSuchDialog"); }, "NoSuchDialog"},
      {"class without a template", [&] { return KVFloatDialog::Create<Orphan>(canvas); }, "\"Orphan\""},
      {"template without the class", [&] { return KVFloatDialog::Create<Orphan>(canvas, "Floating"); }, "Orphan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const int before = static_cast<int>(canvas->ChildCount());
    EXPECT_EQ(c.create(), nullptr);
    // Destruction waits for the end of the frame, so a copy made before the missing component was
    // noticed would be gone from the child count only after this.
    Frame();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    EXPECT_EQ(canvas->ChildCount(), before) << "nothing is left under the parent";
  }
}

}  // namespace
}  // namespace KV::test
