/*
 * Drives one scroll view in two directions: sideways through a strip of pages, or up and down
 * within the current page. SetMaxPageNum creates the pages, and SetPageNum and RemovePage change
 * how many of them show. Moves go through the two Locate methods, which place the content directly
 * or start a stepped routine. A drag stops the running moves, picks a direction from its first
 * movement and hands the scroll view the matching content. currentPageIndex is shared by paging,
 * titles, indicators and the visibility pass.
 */
#include "ui/framework/UIScrollRectController.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/UIItem.h"

namespace tess {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// A copy of `sample` under the same parent.
engine::SceneObject* CopyOf(engine::SceneObject* sample, float x) {
  engine::Engine& e = sample->GetEngine();
  // The new object starts without children, which is why SetMaxPageNum gives copied indicators
  // their mark itself.
  engine::SceneObject* copy = e.GetScene().CreateRectObject(sample->Name(), sample->Parent());
  copy->Rt() = sample->Rt();
  copy->SetAnchoredPosition({x, sample->AnchoredPosition().y});
  return copy;
}
}  // namespace

void UIScrollRectController::Awake() {
  // The sizes are measured once, here. Page positions and scroll limits are computed from these
  // stored values, so a later resize does not reach them.
  if (viewPort) {
    viewPortX = viewPort->RectSize().x;
    viewPortY = viewPort->RectSize().y;
  }
  if (pageSample) {
    pageSampleX = pageSample->RectSize().x;
    pageSampleY = pageSample->RectSize().y;
  }
  ListenToScrolling();
}

void UIScrollRectController::OnDestroy() {
  if (engine::ScrollRect* scroll = mScrollRect.Get(); scroll && listenerId_) scroll->onValueChanged.RemoveListener(listenerId_);
  listenerId_ = 0;
}

void UIScrollRectController::ListenToScrolling() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // A non-zero listenerId_ means the listener is already registered, so a second call adds none.
  if (!scroll || listenerId_) return;
  // The listener holds a reference rather than a bare pointer, so a scroll event finds it empty
  // once the controller is gone.
  engine::Ref<UIScrollRectController> self(this);
  listenerId_ = scroll->onValueChanged.AddListener([self](engine::Vec2) {
    if (self && self->verticalScroll) self->UpdateVisibleItems();
  });
}

// --- pages

void UIScrollRectController::SetMaxPageNum(int num) {
  // The sample serves as page 0 and the copies follow to its right. With a page width of 600 and
  // num 3, the pages are at x 0, 600 and 1200, and the strip is 1800 wide.
  num = std::max(num, 1);
  pageNum = num;
  pages.clear();
  titles.clear();
  toggles.clear();
  if (pageSample) {
    pageSample->SetAnchoredPosition({0, pageSample->AnchoredPosition().y});
    pages.push_back(pageSample);
    for (int k = 1; k < num; ++k) pages.push_back(CopyOf(pageSample, pageSampleX * k));
  }
  if (horizontalScrollArea) horizontalScrollArea->SetSizeDelta({pageSampleX * num, horizontalScrollArea->SizeDelta().y});
  if (titleSample) {
    titles.push_back(titleSample);
    for (int k = 1; k < num; ++k) titles.push_back(CopyOf(titleSample, titleSample->AnchoredPosition().x));
  }
  if (toggleSample) {
    toggles.push_back(toggleSample);
    for (int k = 1; k < num; ++k) {
      engine::SceneObject* copy = CopyOf(toggleSample, toggleSample->AnchoredPosition().x);
      // The indicator's first child is its "selected" mark; the copy needs one too.
      if (engine::SceneObject* mark = toggleSample->Child(0)) {
        engine::SceneObject* m = GetEngine().GetScene().CreateRectObject(mark->Name(), copy);
        m->Rt() = mark->Rt();
      }
      toggles.push_back(copy);
    }
  }
  LayoutToggles();
  RefreshTitlesAndToggles();
}

void UIScrollRectController::SetPageNum(int num) {
  // The count cannot exceed the pages already made. Surplus pages are hidden rather than
  // destroyed, so a later call can show them again.
  pageNum = std::clamp(num, 0, static_cast<int>(pages.size()));
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) SetShown(pages[i], i < pageNum);
  if (horizontalScrollArea) horizontalScrollArea->SetSizeDelta({pageSampleX * pageNum, horizontalScrollArea->SizeDelta().y});
  LayoutToggles();
  RefreshTitlesAndToggles();
}

void UIScrollRectController::RemovePage(engine::SceneObject* page) {
  auto it = std::find(pages.begin(), pages.end(), page);
  if (it == pages.end()) return;
  SetShown(page, false);
  pages.erase(it);
  // The removed page goes to the back for reuse. Removing A from A, B, C gives B, C, A, placed at
  // 0, 1 and 2 page widths, and the lower count then hides A.
  pages.push_back(page);
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    pages[i]->SetAnchoredPosition({pageSampleX * i, pages[i]->AnchoredPosition().y});
  SetPageNum(pageNum - 1);
}

int UIScrollRectController::ToggleMargin(float layoutWidth, float toggleWidth, int num) {
  // For a layout 400 wide and three indicators of 40, used is 180 + 16 = 196, leaving 204 and a
  // margin of 102. The division is on integers, so an odd remainder loses its half. Indicators
  // that do not fit give a negative margin.
  const float used = 1.5f * toggleWidth * num + 0.2f * toggleWidth * (num - 1);
  return static_cast<int>(std::floor(layoutWidth - used)) / 2;
}

void UIScrollRectController::LayoutToggles() {
  if (!togglesLayout || !toggleSample) return;
  const int margin = ToggleMargin(togglesLayout->GetSceneObject()->RectSize().x, toggleSample->RectSize().x, pageNum);
  togglesLayout->padding.left = togglesLayout->padding.right = static_cast<float>(margin);
}

void UIScrollRectController::RefreshTitlesAndToggles() {
  for (engine::SceneObject* title : titles) SetShown(title, false);
  // The index is checked because there may be fewer titles than pages, or none at all.
  if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(titles.size())) SetShown(titles[currentPageIndex], true);
  for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
    SetShown(toggles[i], i < pageNum);
    SetShown(toggles[i]->Child(0), i == currentPageIndex);
  }
}

// --- scrolling one way or the other

engine::SceneObject* UIScrollRectController::CurrentPage() const {
  // An index outside the list gives no page, which the vertical methods treat as nothing to move.
  if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(pages.size())) return nullptr;
  return pages[currentPageIndex];
}

void UIScrollRectController::ScrollHorizontally() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (!scroll) return;
  scroll->content = horizontalScrollArea;
  scroll->horizontal = true;
  scroll->vertical = false;
}

void UIScrollRectController::ScrollVertically() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (!scroll) return;
  // The scroll view moves the current page itself, so this has to be called again after the page
  // changes.
  scroll->content = CurrentPage();
  scroll->horizontal = false;
  scroll->vertical = true;
}

float UIScrollRectController::VerticalPosition() const {
  engine::SceneObject* page = CurrentPage();
  return page ? page->AnchoredPosition().y : 0;
}

float UIScrollRectController::HorizontalPosition() const {
  return horizontalScrollArea ? horizontalScrollArea->AnchoredPosition().x : 0;
}

void UIScrollRectController::SetVertical(float y) {
  if (engine::SceneObject* page = CurrentPage()) page->SetAnchoredPosition({page->AnchoredPosition().x, y});
}

void UIScrollRectController::SetHorizontal(float x) {
  if (horizontalScrollArea) horizontalScrollArea->SetAnchoredPosition({x, horizontalScrollArea->AnchoredPosition().y});
}

// --- locating

namespace {
// How many rows (or pages) the move goes past: the index itself, or less the rows meant to stay
// visible above it.
int ItemsBefore(int index, int preItemNum) {
  if (index <= 0) return 0;
  // Index 7 with 2 rows kept above gives 5. Asking for more rows than exist above is cut to the
  // index, which gives 0.
  const int pre = std::clamp(preItemNum, 0, index);
  return pre != 0 ? index - pre : index;
}
}  // namespace

void UIScrollRectController::LocateTargetVerticalItem(int index, int preItemNum, bool playAnim, bool longer) {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // The scroll view is switched only if it is not already moving this page vertically.
  if (scroll && !(scroll->vertical && !scroll->horizontal && scroll->content.Get() == CurrentPage())) ScrollVertically();
  engine::SceneObject* page = CurrentPage();
  float offset = (verticalItemHeight + verticalitemHeightSpacing) * static_cast<float>(ItemsBefore(index, preItemNum));
  const float cap = page ? page->RectSize().y - viewPortY : 0;
  // With rows of 100, spacing 10 and 5 rows to pass, the offset is 550; a page of 1200 in a view
  // of 800 caps it at 400. A page shorter than the view has a negative cap, so the raise to 0 must
  // come after the cap.
  offset = std::min(offset, cap);
  offset = std::max(offset, 0.f);
  StopRoutine(moveRoutine_);
  // Leftover speed from a fling would otherwise carry the content away from the position set here.
  if (scroll) scroll->StopMovement();
  if (!playAnim) {
    SetVertical(offset);
    UpdateVisibleItems();
    return;
  }
  moveRoutine_ = StartRoutine(AnimatedMove(true, VerticalPosition(), offset, longer ? LONGERSTEPS : STEPS));
}

void UIScrollRectController::LocateTargetHorizontalItem(int index, int preItemNum, bool playAnim, bool longer) {
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (scroll && !(scroll->horizontal && !scroll->vertical)) ScrollHorizontally();
  index = std::clamp(index, 0, std::max(pageNum - 1, 0));
  float offset = pageSampleX * static_cast<float>(ItemsBefore(index, preItemNum));
  // The last stop leaves the strip's right edge at the view's edge. A strip narrower than the view
  // stays at 0.
  offset = std::min(offset, std::max(pageSampleX * pageNum - viewPortX, 0.f));
  // The index changes before the move starts, while the titles and indicators follow once the move
  // is finished. A move that is stopped halfway therefore keeps the new index.
  currentPageIndex = index;
  StopRoutine(moveRoutine_);
  if (scroll) scroll->StopMovement();
  if (!playAnim) {
    // The strip travels left to reveal later pages, so the offset is negated: page 2 at a width of
    // 600 is reached at x -1200.
    SetHorizontal(-offset);
    RefreshTitlesAndToggles();
    return;
  }
  moveRoutine_ = StartRoutine(AnimatedMove(false, HorizontalPosition(), -offset, longer ? LONGERSTEPS : STEPS));
}

engine::Routine UIScrollRectController::AnimatedMove(bool vertical, float from, float to, int steps) {
  co_await engine::NextFrame();
  for (int i = 1; i <= steps; ++i) {
    // The last step lands on the target itself, whatever the rounding of the ones before.
    const float at = i == steps ? to : from + (to - from) / static_cast<float>(steps) * static_cast<float>(i);
    if (vertical) {
      SetVertical(at);
      UpdateVisibleItems();
    } else {
      SetHorizontal(at);
    }
    // Two steps are made per frame. Ten steps take five frames, with waits after steps 2, 4, 6 and
    // 8 and none after the last.
    if (i % 2 == 0 && i < steps) co_await engine::NextFrame();
  }
  if (!vertical) RefreshTitlesAndToggles();
}

// --- the visibility pass

void UIScrollRectController::UpdateVisibleItems() {
  engine::SceneObject* page = CurrentPage();
  if (!page) return;
  const float h = verticalItemHeight;
  const float top = h / 2;
  // With a row height of 100, spacing 10 and a view of 800, a row counts as visible while its y
  // lies strictly between -860 and 50. A row at -50 is visible with the page at 0, and hidden once
  // the page has moved up by 120, which puts it at 70.
  const float bottom = -(verticalitemHeightSpacing + viewPortY + h / 2);
  const float pageY = page->AnchoredPosition().y;
  for (const auto& child : page->Children()) {
    UIItem* item = child->GetComponent<UIItem>();
    // Children without a UIItem are passed over and keep their state.
    if (!item) continue;
    const float y = child->AnchoredPosition().y + pageY;
    item->UpdateState(y < top && y > bottom);
  }
}

// --- automatic paging

void UIScrollRectController::StartAutoScroll(float time) {
  // A restart sets the direction to forward and stops the running routine first, so two timers
  // never page at once.
  autoScrollTime = time;
  autoScroll = true;
  autoScrollOrder = true;
  StopRoutine(autoScrollRoutine_);
  autoScrollRoutine_ = StartRoutine(AutoScrolling());
}

// autoScroll stays true, which is how OnEndDrag knows that paging should resume.
void UIScrollRectController::StopAutoScroll() { StopRoutine(autoScrollRoutine_); }

engine::Routine UIScrollRectController::AutoScrolling() {
  while (true) {
    co_await engine::WaitSeconds(autoScrollTime);
    int step = autoScrollOrder ? 1 : -1;
    // The direction turns at either end, so three pages run 0, 1, 2, 1, 0. With a single page the
    // step leads outside the range, and LocateTargetHorizontalItem clamps it back to page 0.
    if (autoScrollOrder && currentPageIndex + 1 > pageNum - 1) {
      autoScrollOrder = false;
      step = -1;
    } else if (!autoScrollOrder && currentPageIndex - 1 < 0) {
      autoScrollOrder = true;
      step = 1;
    }
    if (engine::ScrollRect* scroll = mScrollRect.Get()) scroll->decelerationRate = 0;
    LocateTargetHorizontalItem(currentPageIndex + step, 0, true, true);
  }
}

void UIScrollRectController::MoveToPage(int index) { LocateTargetHorizontalItem(index, 0, true, false); }

// --- drags

void UIScrollRectController::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (engine::ScrollRect* scroll = mScrollRect.Get()) scroll->OnInitializePotentialDrag(data);
}

void UIScrollRectController::OnBeginDrag(engine::PointerEventData& data) {
  // The scroll view is not told of the drag yet, because its direction is unknown until the
  // pointer has moved.
  isReady = false;
  axis_ = Axis::None;
  beginDragPosition = data.position;
  StopAutoScroll();
  StopRoutine(moveRoutine_);
}

void UIScrollRectController::OnDrag(engine::PointerEventData& data) {
  currentDragPosition = data.position;
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (!scroll) return;
  if (!isReady) {
    const engine::Vec2 moved = currentDragPosition - beginDragPosition;
    if (moved == engine::Vec2{}) return;
    // An exact diagonal, such as (5, 5), counts as vertical. The choice holds until the drag ends.
    const bool sideways = std::abs(moved.x) > std::abs(moved.y);
    axis_ = sideways ? Axis::Horizontal : Axis::Vertical;
    sideways ? ScrollHorizontally() : ScrollVertically();
    // Paging sets this rate to 0, so it is restored for each new drag.
    scroll->decelerationRate = decelerationRate;
    isReady = true;
    // The scroll view begins its drag after the switch, so it starts from the content it is about
    // to move.
    scroll->OnBeginDrag(data);
  }
  scroll->OnDrag(data);
}

void UIScrollRectController::OnEndDrag(engine::PointerEventData& data) {
  engine::ScrollRect* scroll = mScrollRect.Get();
  // A press that never moved has no direction, so the scroll view received no begin and gets no
  // end either.
  if (isReady && scroll) {
    scroll->OnEndDrag(data);
    if (axis_ == Axis::Horizontal && horizontalScrollPage) {
      scroll->decelerationRate = 0;
      // The fling is cancelled so that it does not compete with the paging move.
      scroll->StopMovement();
      const float dx = currentDragPosition.x - beginDragPosition.x;
      // The sign of the drag decides, not its length: -40 goes to the next page and +40 to the
      // previous one. MoveToPage clamps at both ends, and a drag that returned to its start
      // settles on the current page.
      MoveToPage(dx < 0 ? currentPageIndex + 1 : dx > 0 ? currentPageIndex - 1 : currentPageIndex);
      // Automatic paging resumes after a sideways paging drag, going forward again. A vertical
      // drag leaves it stopped.
      if (autoScroll) StartAutoScroll(autoScrollTime);
    }
  }
  isReady = false;
  axis_ = Axis::None;
  beginDragPosition = currentDragPosition = {};
}

}  // namespace tess
