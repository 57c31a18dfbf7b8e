#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin at the bottom-left, y up
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Raw input as the game polls it, sampled once at the start of each frame from what the backend
// (the desktop shell, or a test) injected since the last frame. The mouse's left button and the
// first touch are the same finger on the desktop; a backend may inject either or both.
class Input {
 public:
  // --- polled by game code (nothing while blocked, below)
  int TouchCount() const { return static_cast<int>(Touches().size()); }
  const Touch& GetTouch(int index) const { return Touches().at(index); }
  bool GetMouseButtonDown(int button) const { return Valid(button) && !blocked_ && down_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && !blocked_ && held_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && (blocked_ ? releasedByBlock_[button] : up_[button]); }
  Vec2 MousePosition() const { return mouse_; }
  bool BackKeyDown() const { return backDown_ && !blocked_; }

  // A layer over the whole game that takes every finger and key while it is up (a network's
  // full-screen ad, which on a phone is a screen of its own). From the next Sample the polls
  // above read as if nothing were pressed, except that a press held when the block began reads
  // once as released, so game code lets go of what it held. The event system reads the pointer
  // through the Raw accessors, blocked or not, so the layer's own buttons still work.
  void SetBlocked(bool blocked) { blockRequested_ = blocked; }
  bool Blocked() const { return blocked_; }
  int RawTouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& RawTouch(int index) const { return touches_.at(index); }
  bool RawMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool RawMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  // Anything happened this frame (the desktop shell idles when nothing does).
  bool AnyActivity() const;

  // --- injected by backends and tests; applied at the next Sample
  void InjectTouch(int fingerId, TouchPhase phase, Vec2 screen);
  void InjectMouseButton(int button, bool down, Vec2 screen);
  void InjectMouseMove(Vec2 screen);
  void InjectBackKey();
  // The common case: finger 0 and mouse button 0 together.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);

  // Called by the engine at the start of a frame.
  void Sample();

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  const std::vector<Touch>& Touches() const { return blocked_ ? releasedTouches_ : touches_; }
  void ApplyBlock();
  struct Event {
    enum Kind { TouchEv, MouseButton, MouseMove, Back } kind;
    int id;
    TouchPhase phase;
    bool down;
    Vec2 pos;
  };
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  Vec2 mouse_;
  bool down_[3] = {}, held_[3] = {}, up_[3] = {};
  bool backDown_ = false;
  bool moved_ = false;
  bool blockRequested_ = false, blocked_ = false;
  // The frame a block begins: what was held, as released.
  std::vector<Touch> releasedTouches_;
  bool releasedByBlock_[3] = {};
};

}  // namespace engine
