/*
 * Glides a scroll view to the page it is aimed at. Drags and SetCurrentPage change
 * targethorizontal, and Update moves the view towards it whenever no drag is in progress. The
 * target is copied from the pages list, which lets CurrentPage find the page by exact comparison.
 * Update also rebuilds the list when the number of active pages changes.
 */
#include "ui/framework/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/ui/ScrollRect.h"

namespace tess {

void ScrollPage::Start() {
  TakeScrollView();
  startime = static_cast<float>(GetEngine().GetClock().Time());
}

void ScrollPage::TakeScrollView() {
  if (!rect) rect = GetSceneObject()->GetComponent<engine::ScrollRect>();
}

int ScrollPage::ActivePageCount() const {
  engine::ScrollRect* scroll = rect.Get();
  engine::SceneObject* content = scroll ? scroll->content.Get() : nullptr;
  if (!content) return 0;
  int n = 0;
  for (const auto& child : content->Children()) n += child->ActiveSelf() ? 1 : 0;
  return n;
}

void ScrollPage::UpdatePages() {
  const int n = ActivePageCount();
  // Remembering the count here keeps Update from aiming again after SetCurrentPage, unless the
  // number of pages has changed since. The initial -1 matches no count, so the list is built on
  // the first pass.
  countedPages_ = n;
  pages.clear();
  if (n == 1) pages.push_back(0);
  // Three pages give 0, 0.5 and 1. A single page is handled above because n - 1 would divide by
  // zero.
  for (int i = 0; n > 1 && i < n; ++i) pages.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
}

void ScrollPage::Update() {
  engine::ScrollRect* scroll = rect.Get();
  if (!scroll) return;
  const engine::Clock& clock = GetEngine().GetClock();
  if (clock.Time() < startime + delay) return;
  if (ActivePageCount() != countedPages_) {
    UpdatePages();
    AimAfterDrag();
  }
  if (!dragging_) {
    // The pager moves the view itself; a fling left over from the drag would fight it.
    scroll->StopMovement();
    const float now = scroll->HorizontalNormalizedPosition();
    // At smooting 8 and a frame of 1/60 s, the view covers about 13 % of the remaining distance.
    // The clamp stops a frame longer than 0.125 s from overshooting the target.
    const float t = std::clamp(static_cast<float>(clock.DeltaTime()) * smooting, 0.f, 1.f);
    float next = now + (targethorizontal - now) * t;
    // Close enough to draw as the page itself: land on it, so the page's edges stay crisp.
    if (std::abs(targethorizontal - next) < 0.0005f) next = targethorizontal;
    next = std::clamp(next, 0.f, 1.f);
    if (next != now) scroll->SetHorizontalNormalizedPosition(next);
  }
  UpdateTogglesState();
}

int ScrollPage::CurrentPage() const {
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (pages[i] == targethorizontal) return i;
  return 0;
}

bool ScrollPage::CanMove(float difference) const {
  if (pages.size() <= 1) return false;
  // With three pages the gap is 0.5, so a drag has to end at least 0.005 away from its page.
  return std::abs(difference) >= 0.01f * (pages[1] - pages[0]);
}

void ScrollPage::UpdateTogglesState() {
  const int current = CurrentPage();
  // CurrentPage answers 0 both for the first page and for no match, so the match is checked again.
  // Without one, all indicators are hidden.
  const bool onPage = !pages.empty() && pages[current] == targethorizontal;
  for (int i = 0; i < static_cast<int>(ui_Toggle.size()); ++i) {
    engine::SceneObject* toggle = ui_Toggle[i];
    const bool shown = onPage && i == current;
    if (toggle && toggle->ActiveSelf() != shown) toggle->SetActive(shown);
  }
}

void ScrollPage::OnBeginDrag(engine::PointerEventData&) { dragging_ = true; }

void ScrollPage::OnEndDrag(engine::PointerEventData&) {
  dragging_ = false;
  AimAfterDrag();
}

void ScrollPage::AimAfterDrag() {
  engine::ScrollRect* scroll = rect.Get();
  if (!scroll || pages.empty()) return;
  const int page = CurrentPage();
  const float d = scroll->HorizontalNormalizedPosition() - pages[page];
  int aim = page;
  if (CanMove(d)) aim = d > 0 ? std::min(page + 1, PageCount() - 1) : std::max(page - 1, 0);
  targethorizontal = pages[aim];
}

void ScrollPage::SetCurrentPage(int index) {
  // Fetching the view here lets a caller choose a page before Start has run. With no active pages
  // the target stays as it was.
  TakeScrollView();
  UpdatePages();
  if (pages.empty()) return;
  targethorizontal = pages[std::clamp(index, 0, PageCount() - 1)];
}

}  // namespace tess
