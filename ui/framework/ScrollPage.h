#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace tess {

// Snaps a horizontal scroll view to whole pages, as a pager does: a drag that ends past 1 % of a
// page's width towards a neighbour aims at that neighbour (never past the first or the last
// page), any smaller one back at the page it started on, and the view glides there. It sits on
// the scroll view's object, so it hears the same begin and end of every drag.
//
// Pages are the active children of the scroll view's content, evenly spread over the normalised
// positions 0..1 (one page: 0). They are counted again whenever that number changes.
class ScrollPage : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> rect;
  std::vector<float> pages;
  float smooting = 8;
  float targethorizontal = 0;
  float startime = 0;
  float delay = 0.1f;
  // One indicator per page; only the current page's shows.
  std::vector<engine::SceneObject*> ui_Toggle;

  void SetCurrentPage(int index);
  // Whether a drag that ended `difference` away from its page's position turns the page.
  bool CanMove(float difference) const;
  void UpdateTogglesState();
  // The page aimed at (0 when the target is no page's position).
  int CurrentPage() const;
  int PageCount() const { return static_cast<int>(pages.size()); }
  bool Dragging() const { return dragging_; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void TakeScrollView();
  int ActivePageCount() const;
  void UpdatePages();
  void AimAfterDrag();

  bool dragging_ = false;
  int countedPages_ = -1;
};

}  // namespace tess
