/*
 * Reduces the raw mouse and touch state to down and up flags in OnInput, then drives one press at
 * a time through Press, Move and Release, or Cancel when the system is disabled. press_, drag_ and
 * raycast_ hold the objects of that press between frames, while data_ is the record handed to
 * handlers; SyncData brings it in line with them before handlers run. Release and Cancel both
 * finish with EndPress, which clears all of this.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGraphics.h"

namespace engine {
namespace {

template <class H>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// Starts at the object itself and climbs. An object whose handlers are all inactive is passed
// over, so an ancestor can take the event instead.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent())
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

// Runs f on every active handler of `target`; the list is taken first, since a handler may add
// or destroy components.
template <class H, class F>
bool Execute(SceneObject* target, F f) {
  if (!target) return false;
  std::vector<H*> handlers;
  for (const auto& c : target->Components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) handlers.push_back(h);
  for (H* h : handlers) f(*h);
  return !handlers.empty();
}

}  // namespace

Vec2 EventSystem::PointerPosition() const {
  // Raw: a layer that blocks the game's input (Input::SetBlocked) still takes its own taps.
  const Input& in = engine_.GetInput();
  for (int i = 0; i < in.RawTouchCount(); ++i)
    if (in.RawTouch(i).fingerId == 0) return in.RawTouch(i).position;
  return in.MousePosition();
}

bool EventSystem::IsPointerOverUI() {
  const int64_t frame = engine_.GetClock().FrameCount();
  const Vec2 at = PointerPosition();
  // The raycast is repeated only in a new frame or at a new position; other calls reuse over_.
  if (frame != overFrame_ || !(at == overPosition_)) {
    overFrame_ = frame;
    overPosition_ = at;
    over_ = UIGraphics::RaycastScreen(engine_, at) != nullptr;
  }
  return over_;
}

void EventSystem::OnInput() {
  const Input& in = engine_.GetInput();
  // Both flags can be set in one frame: a quick tap then goes through Press and Release in the
  // same call.
  bool down = in.RawMouseButtonDown(0), up = in.RawMouseButtonUp(0);
  for (int i = 0; i < in.RawTouchCount(); ++i) {
    const Touch& t = in.RawTouch(i);
    if (t.fingerId != 0) continue;
    down |= t.phase == TouchPhase::Began;
    up |= t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  }
  if (!enabled) {
    // Disabling in the middle of a press still sends pointer up and end-drag, so handlers are not
    // left in a pressed state.
    if (pressed_) Cancel();
    return;
  }
  const Vec2 at = PointerPosition();
  if (down) {
    if (pressed_) Release(at);  // the release of the previous press was lost
    Press(at);
  } else if (pressed_) {
    Move(at);
  }
  if (up && pressed_) Release(at);
}

void EventSystem::SyncData() {
  data_.pointerPress = press_.Get();
  data_.pointerDrag = drag_.Get();
  data_.pressRaycast = raycast_.Get();
}

void EventSystem::Press(Vec2 at) {
  pressed_ = true;
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = at;
  data_.eligibleForClick = true;
  Graphic* hit = UIGraphics::RaycastScreen(engine_, at);
  SceneObject* target = hit ? hit->GetSceneObject() : nullptr;
  raycast_ = target;

  SceneObject* pressed = FindHandler<IPointerDownHandler>(target);
  // An object with only a click handler becomes the pressed one without getting a pointer down,
  // since Execute does nothing for a null target.
  press_ = pressed ? pressed : FindHandler<IPointerClickHandler>(target);
  drag_ = FindHandler<IDragHandler>(target);
  SyncData();
  Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  SyncData();
  Execute<IInitializePotentialDragHandler>(drag_.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vec2 at) {
  // A pointer that holds still sends no drag events.
  if (at == data_.position) return;
  data_.delta = at - data_.position;
  data_.position = at;
  SceneObject* drag = drag_.Get();
  if (!drag) return;
  SyncData();
  if (!data_.dragging) {
    // With a threshold of 10, a press at (0, 0) moved to (6, 8) has gone exactly 10 and starts the
    // drag.
    const bool farEnough = (at - data_.pressPosition).Length() >= pixelDragThreshold;
    if (data_.useDragThreshold && !farEnough) return;
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    if (SceneObject* press = press_.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      // With press_ empty, Release sends no second pointer up and no click. The SyncData below
      // passes the change on to the drag handlers.
      press_.Reset();
    }
    SyncData();
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vec2 at) {
  // The last stretch of movement counts first, so it can still start a drag and thereby cancel the
  // click.
  Move(at);
  SyncData();
  SceneObject* press = press_.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  Graphic* hit = UIGraphics::RaycastScreen(engine_, at);
  SceneObject* clickHandler = FindHandler<IPointerClickHandler>(hit ? hit->GetSceneObject() : nullptr);
  // The pressed object must itself be the nearest click handler under the release. If a child took
  // the pointer down and only its parent handles clicks, the two differ and no click is sent.
  if (press && press == clickHandler && data_.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) Execute<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  EndPress();
}

void EventSystem::Cancel() {
  SyncData();
  // Cleared before pointer up, so those handlers can already see that no click will follow.
  data_.eligibleForClick = false;
  Execute<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  if (data_.dragging) Execute<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  EndPress();
}

void EventSystem::EndPress() {
  pressed_ = false;
  data_ = PointerEventData{};
  press_.Reset();
  drag_.Reset();
  raycast_.Reset();
}

}  // namespace engine
