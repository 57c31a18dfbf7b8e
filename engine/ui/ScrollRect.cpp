/*
 * Moves a content rect inside a view by drag, glide and spring. The drag handlers place the
 * content relative to where the drag began; LateUpdate measures the drag's speed or, once
 * released, moves the content on with it, then reports changes. Both work with bounds in the
 * view's local space, which UpdateBounds must refresh before CalculateOffset is asked how far the
 * content misses an edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Engine.h"
#include "engine/ui/RectUtility.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an elastic view lets the content go past its edge for a pull of `over` units.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly and stays below viewSize: a pull of 100 in a view of 200 gives (1 - 1 /
  // 1.275) * 200, about 43.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the classic game-programming SmoothDamp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x. Starting at rest 10 units below the target, with smoothTime 0.1 and dt
  // 0.02, x is 0.4, exp about 0.67 and the step covers about 0.6 units.
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = (out - target) / dt;
  }
  return out;
}

}  // namespace

void ScrollRect::Awake() { GetSceneObject()->MakeRect(); }

// Without this, a drag or glide cut off by disabling would carry on after the next enable.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

SceneObject* ScrollRect::ViewObject() const {
  SceneObject* v = viewport.Get();
  return v ? v : GetSceneObject();
}

void ScrollRect::UpdateBounds() {
  const SceneObject* view = ViewObject();
  const Rect vr = view->LocalRect();
  viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  const SceneObject* c = content.Get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  Vec3 corners[4];
  c->WorldCorners(corners);
  const Affine2 toView = view->WorldToLocal();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (const Vec3& w : corners) {
    const Vec2 p = toView.Apply(w).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot: a short list
  // stays where its pivot puts it instead of wandering inside the view.
  Vec2 size = hi - lo, centre = (lo + hi) / 2;
  const Vec2 pivot = c->Rt().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(viewBounds_.Size(), axis) - At(size, axis);
    if (excess > 0) {
      // Keeps the pivot's side in place: content at 200..300 in a view of 0..300 with pivot y 1
      // has an excess of 200, so the centre drops from 250 to 150 and the bounds become 0..300.
      At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewBounds_.Size(), axis);
    }
  }
  contentBounds_ = {centre - size / 2, centre + size / 2};
}

// Returns the correction that brings the content, once moved by delta, back to the view edge it
// would leave uncovered. UpdateBounds makes the content at least view-sized, so an axis needs
// correcting at one edge at most.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float lo = At(contentBounds_.min, axis) + At(delta, axis);
    const float hi = At(contentBounds_.max, axis) + At(delta, axis);
    if (lo > At(viewBounds_.min, axis)) At(offset, axis) = At(viewBounds_.min, axis) - lo;
    else if (hi < At(viewBounds_.max, axis)) At(offset, axis) = At(viewBounds_.max, axis) - hi;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  SceneObject* c = content.Get();
  if (!c) return;
  const Vec2 now = c->AnchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p == now) return;
  c->SetAnchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  SceneObject* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const auto local = RectUtility::ScreenPointToLocalPoint(GetEngine(), *ViewObject(), data.position);
  if (!local) return;
  // Measured in the view's space, because the content's own space moves along with the drag.
  pointerStartLocal_ = *local;
  contentStartPosition_ = c->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  SceneObject* c = content.Get();
  if (!dragging_ || !c) return;
  const auto local = RectUtility::ScreenPointToLocalPoint(GetEngine(), *ViewObject(), data.position);
  if (!local) return;
  UpdateBounds();
  // Worked out from the drag's start, not from the last position, so the rubber-band reduction
  // doesn't pile up from event to event.
  Vec2 position = contentStartPosition_ + (*local - pointerStartLocal_);
  const Vec2 offset = CalculateOffset(position - c->AnchoredPosition());
  // This puts the content back on the edge; an elastic view then lets it out again by the smaller
  // rubber distance.
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.Size(), axis));
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  SceneObject* c = content.Get();
  if (!c) return;
  const float dt = GetEngine().GetClock().UnscaledDeltaTime();
  UpdateBounds();
  if (dt > 0) {
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
      Vec2 position = c->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(velocity, axis);
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
          float& p = At(position, axis);
          p = SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
          if (std::abs(speed) < 1) speed = 0;
        } else if (inertia) {
          // Raising the rate to the power dt makes the loss independent of the frame rate: 0.135
          // leaves 13.5% of the speed after one second.
          speed *= std::pow(std::max(decelerationRate, 0.f), dt);
          // The decay alone only approaches zero, so the glide is ended below 1 unit per second.
          if (std::abs(speed) < 1) speed = 0;
          At(position, axis) += speed * dt;
        } else {
          speed = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
      const Vec2 moved = (c->AnchoredPosition() - prevPosition_) / dt;
      // Smooths out jerky pointer movement: at dt 0.02 the velocity goes 20% of the way to the
      // latest speed, and from dt 0.1 up it takes that speed whole.
      velocity = velocity + (moved - velocity) * std::min(dt * 10, 1.f);
    }
  }
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  SceneObject* c = content.Get();
  if (!c) return;
  const Vec2 position = c->AnchoredPosition();
  const bool changed = !hasPrev_ || !(position == prevPosition_) || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_);
  // Stored before the event runs, so content moved by a listener counts as a change in the next
  // LateUpdate.
  prevPosition_ = position;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  const bool first = !hasPrev_;
  hasPrev_ = true;
  if (changed && !first) onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vec2 out{};
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    const float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
    // With nothing hidden the division below would be by about zero, so the axis reports one end
    // or the other.
    if (hidden <= 0.001f) At(out, axis) = viewMin > contentMin + 0.001f ? 1.f : 0.f;
    else At(out, axis) = (viewMin - contentMin) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}

// Works on a locked axis too, and takes values outside 0..1 as they are. With a view of 0..100 and
// content 300 long, 0.25 puts the content's min at 0 - 0.25 * 200 = -50. onValueChanged comes from
// LateUpdate, not from here.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  SceneObject* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
  const float wantedMin = At(viewBounds_.min, axis) - value * hidden;
  const float delta = wantedMin - At(contentBounds_.min, axis);
  if (std::abs(delta) <= 0.01f) return;
  Vec2 position = c->AnchoredPosition();
  At(position, axis) += delta;
  c->SetAnchoredPosition(position);
  At(velocity, axis) = 0;
  UpdateBounds();
}

}  // namespace engine
