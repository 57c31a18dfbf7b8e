#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/runtime/EngineService.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Engine;
class Graphic;

// Turns the pointer (mouse button 0 / touch 0 of engine::Input) into UI events, right after
// input is sampled each frame (the OnInput phase), so Update already sees their effects.
//
//   frame              what happens
//   press              raycast: the topmost raycast target under the point (UIGraphics). Pointer
//                      down goes to the nearest handler up from it; that object is "pressed"
//                      (failing a down handler, the nearest click handler is). The nearest drag
//                      handler gets initialize-potential-drag.
//   held, moved        once the pointer is pixelDragThreshold from the press (or at once when the
//                      handler cleared useDragThreshold): begin-drag, then drag on every move. A
//                      drag taken by another object than the pressed one (a scroll view under a
//                      button) cancels the press: pointer up to it, and no click.
//   release            pointer up to the pressed object; a click when the release is over the
//                      same click handler and the press was not cancelled; end-drag.
//
// Clicks reach the handler whatever its interactable state: widgets decide (a Button ignores a
// click while not interactable, and a subclass may still react, as a click sound does).
class EventSystem : public EngineService {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  float pixelDragThreshold = 10;
  // Off: presses go nowhere (a transition that must not take taps).
  bool enabled = true;

  // The current pointer position is over a raycast target of some canvas.
  bool IsPointerOverUI();
  bool IsPointerPressed() const { return pressed_; }
  bool IsDragging() const { return pressed_ && data_.dragging; }
  SceneObject* PressedObject() const { return press_.Get(); }

  void OnInput() override;

 private:
  Vec2 PointerPosition() const;
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  void Cancel();
  void SyncData();
  // Forgets the press: the next pointer starts from nothing.
  void EndPress();

  Engine& engine_;
  bool pressed_ = false;
  PointerEventData data_;
  Ref<SceneObject> press_, drag_, raycast_;
  int64_t overFrame_ = -1;
  Vec2 overPosition_{};
  bool over_ = false;
};

}  // namespace engine
