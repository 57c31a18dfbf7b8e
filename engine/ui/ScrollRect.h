#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A scroll view: dragging moves `content` inside `viewport` (its own rect when none is set)
// along the enabled axes. After a release the content glides on with its velocity, losing speed
// by decelerationRate per second (0 stops at once), and an elastic view springs back into its
// bounds; both are stepped in LateUpdate on the unscaled frame clock. normalizedPosition is 0..1
// per axis: (0, 0) shows the content's bottom-left, (1, 1) its top-right. onValueChanged runs
// whenever the content moved or either rect changed size.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<SceneObject> content;
  Ref<SceneObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to settle, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity{};
  UIEvent<Vec2> onValueChanged;

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  SceneObject* ViewObject() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalizedOnAxis(float v, int axis);
  void NotifyIfChanged();

  bool dragging_ = false;
  Vec2 pointerStartLocal_{}, contentStartPosition_{};
  Bounds viewBounds_{}, contentBounds_{};
  Bounds prevViewBounds_{}, prevContentBounds_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine
