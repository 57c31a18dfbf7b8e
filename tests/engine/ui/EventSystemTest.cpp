/*
 * Tests which UI element receives a pointer: drawing order, blocking, canvas groups, masks and
 * turned rectangles, and what a button then does with the press. Most tests tap at canvas points
 * and compare click counts on two overlapping buttons, so a tap that falls through shows up as a
 * click on the lower one. Points are given in canvas units and turned into screen pixels by the
 * fixture's helpers or by Screen.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIGraphics.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Two buttons overlapping at canvas (0, 0): `under` drawn first, `over` on top of it.
class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    // under covers x from -150 to 50 and over from -50 to 150, so they share -50 to 50, and -120
    // hits under alone. Creation order makes over the later sibling and so the upper one.
    under = CountingButton("under", {-50, 0}, {200, 200}, &underClicks);
    over = CountingButton("over", {50, 0}, {200, 200}, &overClicks);
  }
  Button* under;
  Button* over;
  int underClicks = 0, overClicks = 0;
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClickAndTheCoveredOneDoesNot) {
  Tap({0, 0});
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  Tap({-120, 0});  // only `under` is there
  EXPECT_EQ(underClicks, 1);
  EXPECT_EQ(overClicks, 1);
  Tap({400, 400});  // nothing there
  EXPECT_EQ(underClicks + overClicks, 2);
}

TEST_F(EventSystemTest, SiblingOrderDecidesWhatIsOnTop) {
  under->GetSceneObject()->SetAsLastSibling();
  Tap({0, 0});
  EXPECT_EQ(underClicks, 1);
  EXPECT_EQ(overClicks, 0);
}

TEST_F(EventSystemTest, ATapWithinOneFrameClicks) {
  // Both events are queued before a single frame runs, so press and release have to be handled in
  // order within it, without losing the click.
  e.GetInput().PointerDown(Screen({0, 0}));
  e.GetInput().PointerUp(Screen({0, 0}));
  Frame();
  EXPECT_EQ(overClicks, 1);
}

// What is done to the top button, and who gets the click at the overlap.
struct BlockCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; each works on the button
  // it is given.
  void (*change)(Button* over);
  int overClicks, underClicks;
};

class TopButtonCases : public EventSystemTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TopButtonCases, OnlyAnActiveHittableTargetTakesTheTap) {
  const BlockCase c = GetParam();
  c.change(over);
  Tap({0, 0});
  SCOPED_TRACE(c.name);
  EXPECT_EQ(overClicks, c.overClicks);
  EXPECT_EQ(underClicks, c.underClicks);
}

// The cases fall into two groups. Whatever stops the graphic from being hit lets the tap through
// to the lower button, while whatever only stops the button from reacting still swallows it. The
// tests are named by index because the descriptions hold spaces and punctuation, which test names
// don't allow.
INSTANTIATE_TEST_SUITE_P(
    Blocking, TopButtonCases,
    ::testing::Values(
        BlockCase{"inactive: the tap falls through", [](Button* b) { b->GetSceneObject()->SetActive(false); }, 0, 1},
        BlockCase{"image disabled: falls through", [](Button* b) { b->GetComponent<Image>()->SetEnabled(false); }, 0, 1},
        BlockCase{"not a raycast target: falls through", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, 0, 1},
        BlockCase{"group not blocking raycasts: falls through",
                  [](Button* b) { b->GetSceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        BlockCase{"not interactable: still covers, nobody clicks", [](Button* b) { b->interactable = false; }, 0, 0},
        BlockCase{"group not interactable: still covers, nobody clicks",
                  [](Button* b) { b->GetSceneObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        BlockCase{"button disabled: still covers, nobody clicks", [](Button* b) { b->SetEnabled(false); }, 0, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EventSystemTest, ACanvasGroupAboveBlocksTheWholeSubtree) {
  SceneObject* panel = e.GetScene().CreateRectObject("panel", canvasObject);
  panel->SetSizeDelta({1080, 1920});
  int clicks = 0;
  // Sits over under but clear of over, and above under because the panel was created later.
  CountingButton("inPanel", {-120, 0}, {40, 40}, &clicks, panel);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Tap({-120, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 1);  // the tap reached what lies beneath the panel
  group->blocksRaycasts = true;
  // Blocking without being interactable: the tap stops at the panel's button, which ignores it, so
  // neither count changes.
  group->interactable = false;
  Tap({-120, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButton) {
  Press({0, 0});
  // The release lands on a different button from the press, so neither of them gets a click.
  Release({-120, 0});  // released over `under`
  EXPECT_EQ(overClicks + underClicks, 0);
  Press({0, 0});
  MoveTo({400, 400});
  // Leaving the button does not cancel the press; only the place of the release counts.
  MoveTo({10, 0});  // back over it before letting go
  Release({10, 0});
  EXPECT_EQ(overClicks, 1);
}

TEST_F(EventSystemTest, ALaterCanvasIsOnTopUnlessItsSortOrderIsLower) {
  SceneObject* popupObject = e.GetScene().CreateRectObject("Popup");
  auto* popup = popupObject->AddComponent<Canvas>();
  int popupClicks = 0;
  CountingButton("popupButton", {0, 0}, {50, 50}, &popupClicks, popupObject);
  Tap({0, 0});
  EXPECT_EQ(popupClicks, 1);
  // Lowering the sort order puts the whole popup beneath the first canvas, whose button over then
  // takes the tap.
  popup->sortOrder = -1;
  Tap({0, 0});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(overClicks, 1);
}

TEST_F(EventSystemTest, AMaskClipsWhatLiesOutsideIt) {
  SceneObject* view = e.GetScene().CreateRectObject("view", canvasObject);
  view->SetAnchoredPosition({0, 500});
  view->SetSizeDelta({100, 100});
  view->AddComponent<RectMask2D>();
  int clicks = 0;
  CountingButton("row", {0, 0}, {100, 400}, &clicks, view);  // reaches 150 past the mask each way
  // The mask spans y from 450 to 550 and the row from 300 to 700. At 640 the tap is on the row but
  // outside the mask; 520 is inside both.
  Tap({0, 640});
  EXPECT_EQ(clicks, 0);
  Tap({0, 520});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersCanBeAddedAndRemoved) {
  int second = 0;
  const auto id = over->onClick.AddListener([&] { ++second; });
  Tap({0, 0});
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(over->onClick.RemoveListener(id));
  // An id that has already been removed is reported as false.
  EXPECT_FALSE(over->onClick.RemoveListener(id));
  Tap({0, 0});
  EXPECT_EQ(overClicks, 2);
  EXPECT_EQ(second, 1);
  // This also drops the fixture's counting listener, so overClicks stays at 2 although the button
  // is tapped again.
  over->onClick.RemoveAllListeners();
  Tap({0, 0});
  EXPECT_EQ(overClicks, 2);
}

TEST_F(EventSystemTest, AListenerMayDestroyItsOwnButton) {
  // The button is destroyed while its own click event is still being delivered; the click has to
  // be counted once and the event has to finish normally.
  over->onClick.AddListener([this] { e.GetScene().Destroy(over->GetSceneObject()); });
  Tap({0, 0});
  EXPECT_EQ(overClicks, 1);
  Tap({0, 0});  // gone: the tap reaches the button beneath
  EXPECT_EQ(underClicks, 1);
}

TEST_F(EventSystemTest, APressedButtonTintsItsGraphic) {
  Press({0, 0});
  EXPECT_TRUE(over->IsPressed());
  EXPECT_EQ(over->GetComponent<Image>()->tint, over->pressedColor);
  Release({0, 0});
  EXPECT_EQ(over->GetComponent<Image>()->tint, over->normalColor);
  over->interactable = false;
  // A frame is needed here, as the change of the field alone comes with no pointer event.
  Frame();
  EXPECT_EQ(over->GetComponent<Image>()->tint, over->disabledColor);
}

TEST_F(EventSystemTest, PointerOverUIAnswersForTheCurrentPointer) {
  auto& events = e.Get<EventSystem>();
  // Moves the pointer without pressing: hovering is enough for the answer.
  e.GetInput().InjectMouseMove(Screen({0, 0}));
  Frame();
  EXPECT_TRUE(events.IsPointerOverUI());
  e.GetInput().InjectMouseMove(Screen({400, 400}));
  Frame();
  EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, HitsFollowATurnedAndScaledRect) {
  SceneObject* o = over->GetSceneObject();
  // The 200 x 200 button becomes a 100 x 100 square on its corner, reaching 70.7 from its centre
  // along each axis. The point 65 above the centre is inside, though it would miss the unturned
  // square, which reaches only 50.
  o->SetLocalRotation(45);
  o->SetLocalScale({0.5f, 0.5f, 1});
  // A 100 x 100 diamond around (50, 0): its corner directions are empty, its axes are not.
  EXPECT_EQ(UIGraphics::RaycastScreen(e, Screen({50, 65})), o->GetComponent<Image>());
  // 45 to the right and 45 up is inside the unturned square but outside the diamond, as 45 + 45 =
  // 90 exceeds 70.7. A test against an unturned rectangle would wrongly hit here.
  EXPECT_NE(UIGraphics::RaycastScreen(e, Screen({95, 45})), o->GetComponent<Image>());
}

}  // namespace
}  // namespace uitest
