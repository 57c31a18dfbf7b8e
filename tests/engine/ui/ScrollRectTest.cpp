#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A 400 x 400 viewport centred at canvas (0, 0) holding a 400 x 1200 list, top-aligned, with
// a button row inside.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    view = Box("view", {0, 0}, {400, 400});
    list = e.GetScene().CreateRectObject("content", view);
    list->Rt().anchorMin = list->Rt().anchorMax = {0.5f, 1};
    list->Rt().pivot = {0.5f, 1};
    list->SetSizeDelta({400, 1200});
    row = CountingButton("row", {0, -100}, {400, 100}, &rowClicks, list);
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = list;
    scroll->horizontal = false;
    Frame();
  }
  float Y() const { return list->AnchoredPosition().y; }

  SceneObject* view;
  SceneObject* list;
  Button* row;
  int rowClicks = 0;
  ScrollRect* scroll;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerAndCancelsTheRowsClick) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  Press({0, -100});
  MoveTo({30, -50});  // past the threshold: the drag begins here, and follows from here
  MoveTo({30, 100});
  EXPECT_NEAR(Y(), 150, 1e-3f);  // vertical only; the sideways move is ignored
  EXPECT_NEAR(list->AnchoredPosition().x, 0, 1e-3f);
  scroll->inertia = false;
  Release({30, 100});
  EXPECT_EQ(rowClicks, 0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 150.f / 800.f, 1e-4f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsDown) {
  Press({0, -100});
  for (int y = -80; y <= 100; y += 20) MoveTo({0, float(y)});
  e.GetInput().PointerUp(Screen({0, 100}));
  Frame();
  const float atRelease = Y();
  const float speed = scroll->velocity.y;
  EXPECT_GT(speed, 300);  // 20 units a frame is 1200 a second; the estimate lags behind
  e.StepFrames(10);
  const float tenLater = Y();
  EXPECT_GT(tenLater, atRelease + 10);
  EXPECT_LT(scroll->velocity.y, speed);
  e.StepFrames(600);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_LE(Y(), 800 + 1e-3f);  // never left resting past the end
}

TEST_F(ScrollRectTest, PulledPastTheTopItResistsAndSpringsBack) {
  Press({0, 0});
  MoveTo({0, -20});
  MoveTo({0, -200});  // 200 down: 180 past the start of the drag, pulling the list's top in
  const float pulled = Y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -180);  // rubber band: less than the finger moved
  Release({0, -200});
  e.StepSeconds(1);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, AClampedViewNeverLeavesItsBounds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Press({0, 0});
  MoveTo({0, -20});
  MoveTo({0, -300});
  EXPECT_NEAR(Y(), 0, 1e-3f);
  MoveTo({0, 1500});
  EXPECT_NEAR(Y(), 800, 1e-3f);
  Release({0, 1500});
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndReportsTheChange) {
  std::vector<Vec2> reported;
  scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p); });
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 800, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 400, 1e-3f);
  Frame();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].y, 0.5f, 1e-4f);
  Frame();
  EXPECT_EQ(reported.size(), 1u);  // nothing moved
}

}  // namespace
}  // namespace uitest
