/*
 * Implements the queries and commands of a tween handle. They all resolve the tween through Get,
 * and the commands and IsPlaying also pass it through Controllable, which refuses children of a
 * sequence. Play, pause and direction calls just set flags that Tweens reads at its next step,
 * whereas Restart, Rewind, Goto and Complete can move the values at once.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A tween inside a sequence is driven by it and takes no orders of its own.
Tween* Controllable(Tween* t) { return t && !t->parent ? t : nullptr; }

}  // namespace

Tween* TweenHandleBase::Get() const {
  // The service owns the tween's memory, so its life token must be checked before tween_ is
  // dereferenced.
  if (!tween_ || life_.expired()) return nullptr;
  // Tween slots are reused. KillTween raises the generation, so a handle to the former tween does
  // not match the new one in the same slot.
  if (!tween_->alive || tween_->generation != generation_) return nullptr;
  // The target may have gone since the last tween phase: end the tween now rather than let a
  // Complete or Goto write into a dead object.
  if (tween_->TargetDead()) {
    tween_->owner->KillTween(tween_, true);
    return nullptr;
  }
  return tween_;
}

bool TweenHandleBase::IsPlaying() const {
  Tween* t = Controllable(Get());
  if (!t || !t->playing) return false;
  // Backwards, a tween that never started has nothing to undo and does not count as playing;
  // forwards, one still waiting out its delay does.
  if (t->backwards) return t->started && t->position > 0;
  return !(t->started && t->position >= t->FullDuration());
}

bool TweenHandleBase::IsComplete() const {
  Tween* t = Get();
  return t && t->started && t->position >= t->FullDuration();
}

bool TweenHandleBase::IsBackwards() const {
  Tween* t = Get();
  return t && t->backwards;
}

float TweenHandleBase::Duration(bool includeLoops) const {
  Tween* t = Get();
  if (!t) return 0;
  if (!includeLoops) return static_cast<float>(t->duration);
  return t->loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(t->FullDuration());
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
  Tween* t = Get();
  if (!t) return 0;
  if (includeLoops || t->duration <= 0) return static_cast<float>(t->position);
  // With duration 2 and position 5 of three loops, two loops are complete and 1 second is left
  // over.
  return static_cast<float>(t->position - CompletedLoops() * t->duration);
}

float TweenHandleBase::Delay() const {
  Tween* t = Get();
  return t ? static_cast<float>(t->delay) : 0.f;
}

int TweenHandleBase::CompletedLoops() const {
  Tween* t = Get();
  if (!t || !t->started) return 0;
  if (t->position >= t->FullDuration()) return t->loops < 0 ? 0 : std::max(t->loops, 1);
  // The check on duration avoids a division by zero for instant tweens.
  return t->duration > 0 ? static_cast<int>(std::floor(t->position / t->duration)) : 0;
}

void TweenHandleBase::Play() {
  if (Tween* t = Controllable(Get())) t->playing = true;
}

void TweenHandleBase::Pause() {
  if (Tween* t = Controllable(Get())) t->playing = false;
}

void TweenHandleBase::TogglePause() {
  if (Tween* t = Controllable(Get())) t->playing = !t->playing;
}

void TweenHandleBase::PlayForward() {
  if (Tween* t = Controllable(Get())) t->backwards = false, t->playing = true;
}

void TweenHandleBase::PlayBackwards() {
  if (Tween* t = Controllable(Get())) t->backwards = true, t->playing = true;
}

void TweenHandleBase::Restart(bool includeDelay) {
  Tween* t = Controllable(Get());
  if (!t) return;
  if (t->started) t->MoveTo(0, false);
  // Setting the elapsed delay to the full delay makes the next step skip the wait.
  t->delayElapsed = includeDelay ? 0 : t->delay;
  t->backwards = false;
  t->playing = true;
}

void TweenHandleBase::Rewind() {
  Tween* t = Controllable(Get());
  if (!t) return;
  if (t->started) t->MoveTo(0, false);
  t->delayElapsed = 0;
  t->backwards = false;
  t->playing = false;
}

void TweenHandleBase::Goto(float time, bool andPlay) {
  Tween* t = Controllable(Get());
  if (!t) return;
  t->delayElapsed = t->delay;
  t->MoveTo(time, false);
  // Moving the value calls a setter, which may kill this tween. The slot is not recycled before
  // Reclaim, so alive can still be read here.
  if (t->alive) t->playing = andPlay;
}

void TweenHandleBase::Complete() {
  Tween* t = Controllable(Get());
  if (!t) return;
  t->CompleteNow();
  // CompleteNow runs callbacks that may already have killed the tween; otherwise Settle stops it
  // and applies auto-kill.
  if (t->alive) t->owner->Settle(t);
}

void TweenHandleBase::Kill(bool complete) {
  Tween* t = Controllable(Get());
  if (!t) return;
  if (complete) t->CompleteNow();
  // Does nothing if a callback of CompleteNow has killed the tween already, so onKill does not run
  // twice.
  t->owner->KillTween(t, false);
}

}  // namespace engine
