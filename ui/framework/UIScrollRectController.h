#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class HorizontalLayoutGroup;
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace tess {

// Drives one scroll view over a strip of pages, each page a vertical list of rows: a drag is
// decided once, by its first movement, to scroll either the strip (sideways) or the current page
// (up and down). Only the rows within view are shown, so a long list costs no more to scroll than
// the rows on screen (each row's UIItem::UpdateState hears whether it is in view).
//
// The component sits on the drag surface (the viewport), under the scroll view's object, so the
// drags reach it first and it hands them on. Fields are the template's; the sizes of the
// viewport and the page sample are taken at creation.
//
//   page strip    horizontalScrollArea holds pages[0..pageNum) at x = pageSampleX * i
//   a page        rows top-down, row i's centre at y = -(h / 2) - i * (h + spacing); the page's
//                 vertical position is its anchored y (0 at the top of the list)
//   moves         LocateTarget*Item jumps, or steps there in 10 (25 when longer) equal steps,
//                 two a frame, after waiting one frame
class UIScrollRectController : public engine::Component,
                               public engine::IInitializePotentialDragHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  static constexpr int STEPS = 10;
  static constexpr int LONGERSTEPS = 25;

  engine::Ref<engine::ScrollRect> mScrollRect;
  float decelerationRate = 0.168f;
  engine::SceneObject* viewPort = nullptr;
  float viewPortX = 0;
  float viewPortY = 0;
  engine::SceneObject* titleSample = nullptr;
  std::vector<engine::SceneObject*> titles;
  engine::SceneObject* horizontalScrollArea = nullptr;
  engine::SceneObject* pageSample = nullptr;
  float pageSampleX = 0;
  float pageSampleY = 0;
  std::vector<engine::SceneObject*> pages;
  int pageNum = 0;
  engine::HorizontalLayoutGroup* togglesLayout = nullptr;
  engine::SceneObject* toggleSample = nullptr;
  std::vector<engine::SceneObject*> toggles;
  bool verticalScroll = true;
  bool horizontalScrollPage = true;
  float verticalItemHeight = 100;
  float verticalitemHeightSpacing = 0;
  int currentPageIndex = 0;
  bool autoScroll = false;
  float autoScrollTime = 0;
  bool autoScrollOrder = true;
  bool isReady = false;
  engine::Vec2 beginDragPosition{};
  engine::Vec2 currentDragPosition{};

  // --- pages
  void SetMaxPageNum(int num);
  void SetPageNum(int num);
  const std::vector<engine::SceneObject*>& GetPages() const { return pages; }
  void RemovePage(engine::SceneObject* page);
  // The page indicators' margins for `num` pages: floor(L - (1.5 w num + 0.2 w (num - 1))) / 2
  // for toggle width w and layout width L, halved towards zero.
  static int ToggleMargin(float layoutWidth, float toggleWidth, int num);

  // --- locating
  void LocateTargetVerticalItem(int index, int preItemNum, bool playAnim, bool longer);
  void LocateTargetHorizontalItem(int index, int preItemNum, bool playAnim, bool longer);
  float VerticalPosition() const;
  float HorizontalPosition() const;
  bool Moving() const { return moveRoutine_.Running(); }

  // --- automatic paging
  void StartAutoScroll(float time);
  void StopAutoScroll();

  // Shows the rows of the current page that are in view and hides the others.
  void UpdateVisibleItems();

  // --- drags, handed on to the scroll view once their direction is decided
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Axis { None, Horizontal, Vertical };
  void ScrollHorizontally();
  void ScrollVertically();
  engine::SceneObject* CurrentPage() const;
  void SetVertical(float y);
  void SetHorizontal(float x);
  void LayoutToggles();
  void RefreshTitlesAndToggles();
  void ListenToScrolling();
  void MoveToPage(int index);
  engine::Routine AnimatedMove(bool vertical, float from, float to, int steps);
  engine::Routine AutoScrolling();

  Axis axis_ = Axis::None;
  int listenerId_ = 0;
  engine::RoutineHandle moveRoutine_;
  engine::RoutineHandle autoScrollRoutine_;
};

}  // namespace tess
