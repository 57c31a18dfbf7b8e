/*
 * Keeps a clamped value, turns it into anchors for the fill and the handle, and turns pointer
 * positions back into a value. Value changes go through Set, which clamps, stores, updates the
 * visuals and only then notifies. Both conversions use a 0..1 fraction, flipped when the direction
 * is reversed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectUtility.h"

namespace engine {

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 sits at
  // 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  if (!std::isfinite(v)) v = min_;
  // The limits may be given in reverse order, while std::clamp needs lo <= hi.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float clamped = ClampValue(v);
  // An unchanged value ends here without an event, so a listener that writes the same value back
  // doesn't loop.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (max_ == min_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

int Slider::Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Axis();
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (SceneObject* fill = fillRect.Get()) {
    RectFields& rt = fill->Rt();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // Reversed at 0.3, the fill spans 0.7 to 1 and the handle sits at 0.7.
    if (Reversed()) set(rt.anchorMin, 1 - t);
    else set(rt.anchorMax, t);
  }
  if (SceneObject* handle = handleRect.Get()) {
    RectFields& rt = handle->Rt();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    const float at = Reversed() ? 1 - t : t;
    set(rt.anchorMin, at);
    set(rt.anchorMax, at);
  }
}

void Slider::UpdateFromPointer(Vec2 screen) {
  // The handle slides in its parent and the fill grows in its parent: that area is the track.
  const SceneObject* track = nullptr;
  if (SceneObject* h = handleRect.Get()) track = h->Parent();
  if (!track)
    if (SceneObject* f = fillRect.Get()) track = f->Parent();
  if (!track) track = GetSceneObject();
  const auto local = RectUtility::ScreenPointToLocalPoint(GetEngine(), *track, screen);
  if (!local) return;
  const Rect r = track->LocalRect();
  const float extent = Axis() == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // Local points are relative to the pivot, hence the subtraction: x = 40 on a track from -100 to
  // 100 gives 140 / 200 = 0.7.
  float t = Axis() == 0 ? (local->x - r.xMin()) / extent : (local->y - r.yMin()) / extent;
  t = Clamp01(t);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data.position);
}

// A slider follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data.position);
}

}  // namespace engine
