#pragma once
#include "engine/base/Math.h"

namespace engine {

class SceneObject;

// What the event system tells a handler about the pointer. Positions are screen pixels, origin
// bottom-left, y up (as engine::Input gives them).
struct PointerEventData {
  Vec2 position;
  Vec2 delta;          // since the previous event of this press
  Vec2 pressPosition;  // where the press began
  SceneObject* pointerPress = nullptr;   // the object that took the press, if any
  SceneObject* pointerDrag = nullptr;    // the object that takes the drag, if any
  SceneObject* pressRaycast = nullptr;   // the raycast target hit at the press
  bool dragging = false;
  // Cleared by an initialize-potential-drag handler that wants drags from the first pixel (a
  // slider), instead of after the event system's drag threshold.
  bool useDragThreshold = true;
  bool eligibleForClick = false;
};

// Components implement the handlers they care about. An event goes to the nearest object, from
// the hit raycast target up through its parents, that has an active and enabled component
// implementing it, and to every such component of that object.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
