/*
 * Turns injected events into state that holds still for a frame. The Inject methods only append to
 * queue_; Sample ages the previous frame's state, replays the queue in order, and lets ApplyBlock
 * decide what the game may see.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 screen) {
  queue_.push_back({Event::TouchEv, fingerId, phase, false, screen});
}
void Input::InjectMouseButton(int button, bool down, Vec2 screen) {
  queue_.push_back({Event::MouseButton, button, TouchPhase::Began, down, screen});
}
void Input::InjectMouseMove(Vec2 screen) { queue_.push_back({Event::MouseMove, 0, TouchPhase::Moved, false, screen}); }
void Input::InjectBackKey() { queue_.push_back({Event::Back, 0, TouchPhase::Began, true, {}}); }

void Input::PointerDown(Vec2 screen) {
  InjectTouch(0, TouchPhase::Began, screen);
  InjectMouseButton(0, true, screen);
}
void Input::PointerMove(Vec2 screen) {
  InjectTouch(0, TouchPhase::Moved, screen);
  InjectMouseMove(screen);
}
void Input::PointerUp(Vec2 screen) {
  InjectTouch(0, TouchPhase::Ended, screen);
  InjectMouseButton(0, false, screen);
}

// Held buttons and resting touches count too, so a long press without movement is still activity.
bool Input::AnyActivity() const {
  if (backDown_ || moved_ || !touches_.empty()) return true;
  for (int b = 0; b < 3; ++b)
    if (down_[b] || held_[b] || up_[b]) return true;
  return false;
}

void Input::Sample() {
  // Touches that ended last frame leave; the rest become stationary until an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Presses and releases last one frame; held_ carries over until a release arrives.
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  backDown_ = false;
  moved_ = false;

  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::TouchEv: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        // A second Began for a known finger restarts its touch in place, so an id appears once.
        // Other phases for an unknown finger change no touch.
        if (e.phase == TouchPhase::Began) {
          if (it == touches_.end()) touches_.push_back({e.id, e.pos, {}, TouchPhase::Began});
          else *it = {e.id, e.pos, {}, TouchPhase::Began};
        } else if (it != touches_.end()) {
          // Several moves in one frame add up: 10 to 13 to 18 gives a delta of 8.
          it->deltaPosition += e.pos - it->position;
          it->position = e.pos;
          // A touch that began this frame keeps Began until the next frame shows it moving.
          if (!(it->phase == TouchPhase::Began && e.phase == TouchPhase::Moved)) it->phase = e.phase;
        }
        moved_ = true;
        break;
      }
      case Event::MouseButton:
        if (!Valid(e.id)) break;
        mouse_ = e.pos;
        if (e.down) {
          // A press and release within one frame set both down_ and up_ and leave held_ false, so
          // a quick click is not lost.
          down_[e.id] = true;
          held_[e.id] = true;
        } else {
          up_[e.id] = true;
          held_[e.id] = false;
        }
        break;
      case Event::MouseMove:
        mouse_ = e.pos;
        moved_ = true;
        break;
      case Event::Back:
        backDown_ = true;
        break;
    }
  }
  queue_.clear();
  ApplyBlock();
}

void Input::ApplyBlock() {
  const bool starting = blockRequested_ && !blocked_;
  blocked_ = blockRequested_;
  releasedTouches_.clear();
  // Including up_ keeps a release that falls in the very frame the block begins.
  for (int b = 0; b < 3; ++b) releasedByBlock_[b] = starting && (held_[b] || up_[b]);
  if (!starting) return;
  // Works on copies, so the Raw accessors still see the real phases.
  for (Touch t : touches_) {
    t.phase = TouchPhase::Ended;
    releasedTouches_.push_back(t);
  }
}

}  // namespace engine
