#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// A generational handle to a tween or sequence: it reads as dead (every call a no-op, every
// query the default) once the tween has been killed or has completed with auto-kill, and once
// the Tweens service itself is gone. Copy it freely.
class TweenHandleBase {
 public:
  TweenHandleBase() = default;
  TweenHandleBase(Tween* tween, std::weak_ptr<const void> serviceLife)
      : tween_(tween), generation_(tween ? tween->generation : 0), life_(std::move(serviceLife)) {}

  // Not killed yet (it may be paused or finished without auto-kill).
  bool IsActive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  // Running: active, playing, not in a sequence and not at the end of its direction.
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  // Seconds of one loop, or of all loops (infinity when looping forever); never the delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played inside the loops.
  float Elapsed(bool includeLoops = true) const;
  float Delay() const;
  int CompletedLoops() const;

  void Play();
  void Pause();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  // Back to the start (values included, no callbacks) and playing forward.
  void Restart(bool includeDelay = true);
  // Back to the start (values included, no callbacks) and paused.
  void Rewind();
  // Jumps to `time` inside the loops without running callbacks.
  void Goto(float time, bool andPlay = false);
  // Plays the rest at once, callbacks included; kills it when it auto-kills.
  void Complete();
  // Ends it now; with `complete`, it first jumps to the end as Complete does. onKill runs.
  void Kill(bool complete = false);

  // The tween itself, or nullptr once dead. For the tween module and its tests.
  Tween* Get() const;

 protected:
  Tween* tween_ = nullptr;
  uint32_t generation_ = 0;
  std::weak_ptr<const void> life_;
};

// The chainable settings shared by tweens and sequences.
template <class Self>
class TweenSettings : public TweenHandleBase {
 public:
  using TweenHandleBase::TweenHandleBase;

  Self& SetEase(Ease ease, EaseParams params = {}) {
    if (auto* t = Get()) t->ease = ease, t->easeParams = params;
    return self();
  }
  Self& SetEase(EaseCurve curve) {
    if (auto* t = Get()) t->ease = Ease::Custom, t->customEase = std::move(curve);
    return self();
  }
  Self& SetDelay(float seconds) {
    if (auto* t = Get(); t && !t->started && !t->parent) t->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  // -1 loops forever (outside sequences). Delay, loops and speed are fixed once the tween has
  // started or joined a sequence, whose timeline is laid out from them.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto* t = Get(); t && !t->started && !t->parent)
      t->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops), t->loopType = type;
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    if (auto* t = Get(); t && !t->startCaptured) t->relative = relative;
    return self();
  }
  // Plays from the given end value to the current one; the object jumps to the given value now.
  // Value tweens only (not paths, punches or shakes).
  Self& From(bool relative = false) {
    if (auto* t = Get(); t && !t->started && t->motion == TweenMotion::Lerp && !t->isSequence) t->ApplyFrom(relative);
    return self();
  }
  // Follows unscaled time, so it runs on while the game's time scale is 0.
  Self& SetIgnoreTimeScale(bool ignore = true) {
    if (auto* t = Get()) t->ignoreTimeScale = ignore;
    return self();
  }
  Self& SetAutoKill(bool autoKill) {
    if (auto* t = Get()) t->autoKill = autoKill;
    return self();
  }
  // The duration given at creation is a speed in units per second; the real duration follows
  // from the distance when the tween starts. Not inside sequences.
  Self& SetSpeedBased(bool speedBased = true) {
    if (auto* t = Get(); t && !t->started && !t->isSequence && !t->parent) t->speedBased = speedBased;
    return self();
  }
  Self& SetId(std::string id) {
    if (auto* t = Get()) t->id = std::move(id);
    return self();
  }
  // The object whose destruction kills the tween quietly (no callback runs after it).
  Self& SetTarget(const Object* lifetime) {
    if (auto* t = Get()) {
      t->hasTarget = lifetime != nullptr;
      t->target = lifetime ? lifetime->LifeToken() : std::weak_ptr<const void>();
    }
    return self();
  }
  Self& OnStart(Callback<> cb) { return Set(&Tween::onStart, std::move(cb)); }
  Self& OnUpdate(Callback<> cb) { return Set(&Tween::onUpdate, std::move(cb)); }
  Self& OnComplete(Callback<> cb) { return Set(&Tween::onComplete, std::move(cb)); }
  Self& OnKill(Callback<> cb) { return Set(&Tween::onKill, std::move(cb)); }
  Self& OnStepComplete(Callback<> cb) { return Set(&Tween::onStepComplete, std::move(cb)); }
  // Playing backwards reached the start.
  Self& OnRewind(Callback<> cb) { return Set(&Tween::onRewind, std::move(cb)); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(Callback<> Tween::*slot, Callback<> cb) {
    if (auto* t = Get()) t->*slot = std::move(cb);
    return self();
  }
};

class TweenHandle : public TweenSettings<TweenHandle> {
 public:
  using TweenSettings<TweenHandle>::TweenSettings;
  TweenHandle(const TweenHandleBase& other) {  // NOLINT: a sequence is a tween too
    static_cast<TweenHandleBase&>(*this) = other;
  }
};

}  // namespace engine
