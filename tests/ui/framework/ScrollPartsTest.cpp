/*
 * Exercises the parts that scrolling lists are built from: a pool that lends squares, the square
 * itself, a controller that pages sideways while each page scrolls vertically, and a snapper that
 * settles a scroll view on whole pages. The two scrolling fixtures build their object trees by
 * hand, pass drag events straight to the handlers, then step the engine so the glide can finish
 * before positions are read. Set-up order matters in both: the controller needs its fields before
 * it is activated, and the snapper needs its start-up delay to pass before it knows its pages.
 */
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
  // Front of the idle queue, remembered so that the first square lent can be compared with it.
  BlockQuest* first = pool->allBlockQuests.front();
  EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());

  std::vector<BlockQuest*> lent;
  // Three more than the stock of 100: the first hundred come from the idle queue and the last
  // three are made on demand, which brings the created count to 103.
  for (int i = 0; i < 103; ++i) lent.push_back(pool->PopBlockQuest());
  EXPECT_EQ(lent.front(), first);
  EXPECT_EQ(pool->IdleCount(), 0);
  EXPECT_EQ(pool->CreatedCount(), 103);
  for (BlockQuest* square : lent) {
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->GetSceneObject()->ActiveSelf());
  }
  // Handing back in lending order puts lent[0] at the front of the queue again, which the final
  // pop relies on.
  for (BlockQuest* square : lent) pool->RecycleBlockQuest(square);
  // The square is already idle, so a second entry would let two callers borrow the same object;
  // the count has to stay at 103, not reach 104.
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
  // A scale left over from earlier use, which Init has to reset to one; without it the last check
  // would prove nothing.
  square->GetSceneObject()->SetLocalScale({3, 3, 3});
  square->Init(holder, 2, 1, -12, 36);
  EXPECT_EQ(square->GetSceneObject()->Parent(), holder);
  EXPECT_EQ(square->GetSceneObject()->Name(), "Block-2-1");
  EXPECT_EQ(square->GetSceneObject()->AnchoredPosition(), (engine::Vec2{-12, 36}));
  EXPECT_EQ(square->GetSceneObject()->LocalScale(), engine::Vec3::One());
}

// The fraction is cut off and not rounded down: a layout of 601 gives the same 270 as 600. When
// the indicators do not fit, as with three of 40 in a layout of 100, the margin turns negative and
// is cut towards zero as well, giving -48.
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

// The controller over three pages 400 wide side by side, each a list 300 high, with page
// indicators (each indicator's first child is its "selected" mark).
class ScrollControllerTest : public ::testing::Test {
 protected:
  ScrollControllerTest() {
    e.MakeCurrent();
    engine::SceneObject* scrollObject = e.GetScene().CreateRectObject("Scroll");
    scrollObject->SetSizeDelta({400, 300});
    scroll = scrollObject->AddComponent<engine::ScrollRect>();
    // Coasting on after a release would disturb the exact positions that the tests compare.
    scroll->inertia = false;
    engine::SceneObject* viewport = e.GetScene().CreateRectObject("Viewport", scrollObject);
    viewport->SetSizeDelta({400, 300});
    scroll->viewport = viewport;
    strip = e.GetScene().CreateRectObject("Pages", viewport);
    // Anchors and pivot at the top left make the strip's anchored x the plain scroll offset: 0
    // shows page 0, -400 page 1 and -800 page 2.
    strip->Rt().anchorMin = strip->Rt().anchorMax = strip->Rt().pivot = {0, 1};
    strip->SetSizeDelta({400, 300});
    engine::SceneObject* page = e.GetScene().CreateRectObject("Page", strip);
    page->Rt().anchorMin = page->Rt().anchorMax = page->Rt().pivot = {0, 1};
    // Three times as tall as the viewport, so a page has something to scroll vertically.
    page->SetSizeDelta({400, 900});
    engine::SceneObject* toggle = e.GetScene().CreateRectObject("Dot", scrollObject);
    // Has to be the indicator's first child, since Marked reads Child(0) to see whether a page is
    // selected.
    e.GetScene().CreateRectObject("Selected", toggle);
    // As a template makes it: fields first, then the creation step takes the sizes.
    viewport->SetActive(false);
    controller = viewport->AddComponent<UIScrollRectController>();
    controller->mScrollRect = scroll;
    controller->viewPort = viewport;
    controller->horizontalScrollArea = strip;
    controller->pageSample = page;
    controller->toggleSample = toggle;
    controller->decelerationRate = 0.3f;
    viewport->SetActive(true);
    // Lays out three pages from the sample at x 0, 400 and 800, which widens the strip from 400 to
    // 1200.
    controller->SetMaxPageNum(3);
  }
  // The pointer goes a fifth of the way first and then all the way, because the controller picks
  // its direction on the first move. For {-60, 10} the events are (200, 150), (188, 152) and (140,
  // 160). With `end` false the drag stays open, so a test can add moves of its own.
  void Drag(engine::Vec2 to, bool end = true) {
    engine::PointerEventData data;
    data.position = data.pressPosition = {200, 150};
    controller->OnBeginDrag(data);
    data.position = {200 + to.x * 0.2f, 150 + to.y * 0.2f};
    controller->OnDrag(data);
    data.position = {200 + to.x, 150 + to.y};
    controller->OnDrag(data);
    if (end) controller->OnEndDrag(data);
  }
  bool Marked(int page) const { return controller->toggles[page]->Child(0)->ActiveSelf(); }

  engine::Engine e;
  engine::ScrollRect* scroll = nullptr;
  engine::SceneObject* strip = nullptr;
  UIScrollRectController* controller = nullptr;
};

TEST_F(ScrollControllerTest, ADragIsDecidedByItsFirstMoveAndASidewaysOneTurnsAPage) {
  ASSERT_EQ(controller->GetPages().size(), 3u);
  EXPECT_FLOAT_EQ(controller->GetPages()[2]->AnchoredPosition().x, 800);
  EXPECT_FLOAT_EQ(strip->SizeDelta().x, 1200);
  EXPECT_TRUE(Marked(0));
  // Mostly sideways at first, then mostly down: still the strip that moves.
  Drag({-60, 10}, false);
  EXPECT_TRUE(controller->isReady);
  EXPECT_EQ(scroll->content.Get(), strip);
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  // The controller's own rate has been handed to the scroll view for the sideways drag.
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.3f);
  engine::PointerEventData data;
  // Now 250 from the start vertically against 60 sideways; if the direction were worked out anew,
  // the content would switch from the strip to a page.
  data.position = {140, 400};
  controller->OnDrag(data);
  EXPECT_EQ(scroll->content.Get(), strip) << "the direction is decided once per drag";
  controller->OnEndDrag(data);
  // Ending a drag clears its start point, so the next drag measures from its own.
  EXPECT_EQ(controller->beginDragPosition, engine::Vec2{});
  EXPECT_EQ(controller->currentPageIndex, 1) << "moved left: the next page";
  // Eight frames are enough for the strip to glide from where the drag left it to exactly -400.
  e.StepFrames(8);
  EXPECT_FLOAT_EQ(controller->HorizontalPosition(), -400);
  EXPECT_TRUE(Marked(1));
  EXPECT_FALSE(Marked(0));
  // Moved right: back a page; a drag that is mostly down scrolls the current page instead.
  Drag({80, 0});
  e.StepFrames(8);
  EXPECT_EQ(controller->currentPageIndex, 0);
  EXPECT_FLOAT_EQ(controller->HorizontalPosition(), 0);
  Drag({5, 60});
  // The first move is (1, 12), mostly vertical, so the scroll view's content becomes the current
  // page and the strip stays where it is.
  EXPECT_EQ(scroll->content.Get(), controller->GetPages()[0]);
  EXPECT_TRUE(scroll->vertical);
  EXPECT_FALSE(scroll->horizontal);
}

TEST_F(ScrollControllerTest, AutomaticPagingGoesToTheLastPageAndTurnsBack) {
  controller->StartAutoScroll(1.0f);
  std::vector<int> seen;
  e.StepSeconds(0.3);  // each look comes after the move of that second (25 steps, two a frame)
  // One look per interval: the paging reaches page 2, reverses, reaches page 0 and reverses again,
  // without ever wrapping round from the last page to the first.
  for (int i = 0; i < 5; ++i) {
    e.StepSeconds(1.0);
    seen.push_back(controller->currentPageIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0, 1}));
  EXPECT_FLOAT_EQ(controller->HorizontalPosition(), -400);
  // A drag stops it.
  Drag({0, 40});
  // Two more turns would have come due in this time. The drag was a purely vertical one, so it did
  // not turn a page itself, and page 1 must remain.
  e.StepSeconds(2.5);
  EXPECT_EQ(controller->currentPageIndex, 1);
}

// A horizontal scroll view 200 wide over `pages` pages of 200 each, with the snapper on it.
class ScrollPageTest : public ::testing::Test {
 protected:
  // Called first by each test, as the page count varies. Three pages give a content 600 wide in a
  // view of 200, so 400 of travel and normalised page positions 0, 0.5 and 1.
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
    // One indicator per page, in page order, since the snapper matches ui_Toggle to the pages by
    // index.
    for (int i = 0; i < pages; ++i) snapper->ui_Toggle.push_back(e.GetScene().CreateRectObject("Dot", view));
    e.StepSeconds(0.2);  // past its start-up delay: the pages are counted
  }
  // A drag that leaves the view at `position` (normalised), then a second of gliding.
  void DragTo(float position) {
    // The event carries no positions: the snapper judges a drag by where the scroll view stood at
    // its start and at its end, so the position is set directly in between.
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
  // With one page there is no neighbour on either side, so neither the sign nor the size of the
  // drag matters.
  for (const float d : {-1.f, -0.02f, 0.02f, 1.f}) EXPECT_FALSE(snapper->CanMove(d)) << d;
  DragTo(0.3f);
  EXPECT_FLOAT_EQ(snapper->targethorizontal, 0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

TEST_F(ScrollPageTest, ADragTurnsThePageOnlyPastOnePercentAndNeverBeyondTheEnds) {
  Make(3);
  ASSERT_EQ(snapper->pages, (std::vector<float>{0, 0.5f, 1}));
  // The cases share one snapper, so each starts on the page the previous one left. Pages lie 0.5
  // apart, which makes 0.002 a move of 0.4 % of a page and 0.01 one of 2 %. From page 1, 0.45 goes
  // back to 0; from page 0, 0.6 turns only one page although it ends beyond page 1; from page 1,
  // 0.51 goes on to page 2, where 1.2 and 1.5 stay.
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
    // Exactly one indicator is active at a time, the current page's.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(snapper->ui_Toggle[i]->ActiveSelf(), i == c.page);
  }
  // An index past the end is clamped to the last page, here 2.
  snapper->SetCurrentPage(7);
  EXPECT_EQ(snapper->CurrentPage(), 2);
}

TEST_F(ScrollPageTest, ThePagesAreCountedAgainWhenOneIsHidden) {
  Make(3);
  content->Child(2)->SetActive(false);
  e.Frame(kFrame);
  // Only active children count as pages: with two left, the positions spread to 0 and 1, and a
  // single frame is enough to notice the change.
  EXPECT_EQ(snapper->pages, (std::vector<float>{0, 1}));
}

}  // namespace
}  // namespace tess::test
