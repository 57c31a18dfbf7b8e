#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/BlockQuest.h"
#include "ui/framework/ScrollPage.h"
#include "ui/framework/UIScrollRectController.h"
#include "ui/framework/WidgetPool.h"

namespace tess::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(WidgetPoolTest, LendsIdleSquaresFirstInFirstOutAndMakesMoreWhenItRunsDry) {
  engine::Engine e;
  e.MakeCurrent();
  WidgetPool* pool = WidgetPool::Instance();
  pool->Init();
  pool->Init();  // a second start-up makes none
  ASSERT_EQ(pool->IdleCount(), 100);
  BlockQuest* first = pool->allBlockQuests.front();
  EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());

  std::vector<BlockQuest*> lent;
  for (int i = 0; i < 103; ++i) lent.push_back(pool->PopBlockQuest());
  EXPECT_EQ(lent.front(), first);
  EXPECT_EQ(pool->IdleCount(), 0);
  EXPECT_EQ(pool->CreatedCount(), 103);
  for (BlockQuest* square : lent) {
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->GetSceneObject()->ActiveSelf());
  }
  for (BlockQuest* square : lent) pool->RecycleBlockQuest(square);
  pool->RecycleBlockQuest(lent[5]);  // handed back twice: still one idle entry
  EXPECT_EQ(pool->IdleCount(), 103);
  EXPECT_FALSE(lent[102]->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(pool->PopBlockQuest(), lent[0]);
}

TEST(BlockQuestTest, InitPlacesAndNamesTheSquare) {
  engine::Engine e;
  e.MakeCurrent();
  engine::SceneObject* holder = e.GetScene().CreateRectObject("Holder");
  auto* square = BuildBlockQuest(e, nullptr)->GetComponent<BlockQuest>();
  square->GetSceneObject()->SetLocalScale({3, 3, 3});
  square->Init(holder, 2, 1, -12, 36);
  EXPECT_EQ(square->GetSceneObject()->Parent(), holder);
  EXPECT_EQ(square->GetSceneObject()->Name(), "Block-2-1");
  EXPECT_EQ(square->GetSceneObject()->AnchoredPosition(), (engine::Vec2{-12, 36}));
  EXPECT_EQ(square->GetSceneObject()->LocalScale(), engine::Vec3::One());
}

TEST(UIScrollRectControllerTest, TheIndicatorMarginsShareWhatThePagesLeaveHalvedTowardsZero) {
  struct Case {
    float layout, toggle;
    int pages, margin;
  };
  for (const Case c : {Case{600, 40, 1, 270}, Case{601, 40, 1, 270}, Case{600, 40, 3, 202}, Case{100, 40, 3, -48}}) {
    EXPECT_EQ(UIScrollRectController::ToggleMargin(c.layout, c.toggle, c.pages), c.margin)
        << c.layout << " " << c.toggle << " " << c.pages;
  }
}

// A horizontal scroll view 200 wide over `pages` pages of 200 each, with the snapper on it.
class ScrollPageTest : public ::testing::Test {
 protected:
  void Make(int pages) {
    e.MakeCurrent();
    engine::SceneObject* view = e.GetScene().CreateRectObject("View");
    view->SetSizeDelta({200, 100});
    content = e.GetScene().CreateRectObject("Content", view);
    content->Rt().anchorMin = content->Rt().anchorMax = content->Rt().pivot = {0, 0.5f};
    content->SetSizeDelta({200.f * pages, 100});
    for (int i = 0; i < pages; ++i) {
      engine::SceneObject* page = e.GetScene().CreateRectObject("Page", content);
      page->SetSizeDelta({200, 100});
    }
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    snapper = view->AddComponent<ScrollPage>();
    for (int i = 0; i < pages; ++i) snapper->ui_Toggle.push_back(e.GetScene().CreateRectObject("Dot", view));
    e.StepSeconds(0.2);  // past its start-up delay: the pages are counted
  }
  // A drag that leaves the view at `position` (normalised), then a second of gliding.
  void DragTo(float position) {
    engine::PointerEventData data;
    snapper->OnBeginDrag(data);
    scroll->SetHorizontalNormalizedPosition(position);
    snapper->OnEndDrag(data);
    e.StepSeconds(1);
  }

  engine::Engine e;
  engine::SceneObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollPage* snapper = nullptr;
};

TEST_F(ScrollPageTest, OnASinglePageNothingEverMoves) {
  Make(1);
  ASSERT_EQ(snapper->pages, (std::vector<float>{0}));
  for (const float d : {-1.f, -0.02f, 0.02f, 1.f}) EXPECT_FALSE(snapper->CanMove(d)) << d;
  DragTo(0.3f);
  EXPECT_FLOAT_EQ(snapper->targethorizontal, 0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

TEST_F(ScrollPageTest, ADragTurnsThePageOnlyPastOnePercentAndNeverBeyondTheEnds) {
  Make(3);
  ASSERT_EQ(snapper->pages, (std::vector<float>{0, 0.5f, 1}));
  struct Case {
    float dragTo;
    int page;
  };
  // From page 0: a nudge of 0.4 % stays, 2 % turns; from page 1 back; then past the last page.
  for (const Case c : {Case{0.002f, 0}, Case{0.01f, 1}, Case{0.45f, 0}, Case{0.6f, 1}, Case{0.51f, 2},
                       Case{1.2f, 2}, Case{1.5f, 2}}) {
    DragTo(c.dragTo);
    EXPECT_EQ(snapper->CurrentPage(), c.page) << "drag to " << c.dragTo;
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), snapper->pages[c.page], 0.001f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(snapper->ui_Toggle[i]->ActiveSelf(), i == c.page);
  }
  snapper->SetCurrentPage(7);
  EXPECT_EQ(snapper->CurrentPage(), 2);
}

TEST_F(ScrollPageTest, ThePagesAreCountedAgainWhenOneIsHidden) {
  Make(3);
  content->Child(2)->SetActive(false);
  e.Frame(kFrame);
  EXPECT_EQ(snapper->pages, (std::vector<float>{0, 1}));
}

}  // namespace
}  // namespace tess::test
