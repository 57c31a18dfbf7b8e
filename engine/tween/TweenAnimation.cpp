/*
 * Turns a component's fields into one tween and passes play commands on to it. CreateTween makes
 * the tween through Build and leaves it paused. Start, DOPlay, DOPlayForward and DORestart go
 * through CreateTween first, so they also replace a killed tween, while the other commands act on
 * tween_ as it is and do nothing on a dead handle. Build reads the settings once, so later changes
 * to them do not reach a tween that is already live.
 */
#include "engine/tween/TweenAnimation.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::Start() {
  // A DO call may have made the tween before Start; CreateTween then keeps it with its progress.
  CreateTween();
  if (autoPlay) tween_.Play();
}

// The target may be another object that outlives this component, while the tween's callbacks hold
// a pointer to the component, so the tween has to end here.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::CreateTween() {
  // Paused and finished tweens still count as active, so only a missing or killed one is built.
  if (tween_.IsActive()) return;
  tween_ = Build();
  // New tweens start out playing; pausing leaves that decision to the caller. On an empty handle
  // this does nothing.
  tween_.Pause();
}

// Returns an empty handle when there is nothing to animate; tween_ then stays inactive and the
// next CreateTween tries again.
TweenHandle TweenAnimation::Build() {
  SceneObject* o = target ? target.Get() : GetSceneObject();
  if (!o) return {};
  Tweens& tweens = GetEngine().Get<Tweens>();
  const float d = duration;
  TweenHandle h;
  switch (animationType) {
    case TweenAnimationType::None: return {};
    case TweenAnimationType::Move: h = TweenMove(*o, endValueV3, d); break;
    case TweenAnimationType::LocalMove: h = TweenLocalMove(*o, endValueV3, d); break;
    case TweenAnimationType::AnchorPos: h = TweenAnchorPos(*o, endValueV3.xy(), d); break;
    case TweenAnimationType::Scale: h = TweenScale(*o, endValueV3, d); break;
    case TweenAnimationType::Rotate: h = TweenRotate(*o, endValueFloat, d, rotateMode); break;
    case TweenAnimationType::LocalRotate: h = TweenLocalRotate(*o, endValueFloat, d, rotateMode); break;
    case TweenAnimationType::Fade:
      if (!getFloat || !setFloat) {
        Log::Warning("Tweens: " + o->Path() + " has a fade animation without a float target");
        return {};
      }
      // Here the object serves only as the lifetime: values pass through the accessors, and the
      // tween dies with the object.
      h = tweens.To<float>(o, getFloat, setFloat, endValueFloat, d);
      break;
    case TweenAnimationType::Color:
      if (!getColor || !setColor) {
        Log::Warning("Tweens: " + o->Path() + " has a colour animation without a colour target");
        return {};
      }
      h = tweens.To<engine::Color>(o, getColor, setColor, endValueColor, d);
      break;
    case TweenAnimationType::PunchPosition: h = TweenPunchPosition(*o, endValueV3, d, vibrato, elasticity); break;
    case TweenAnimationType::PunchScale: h = TweenPunchScale(*o, endValueV3, d, vibrato, elasticity); break;
    case TweenAnimationType::PunchRotation: h = TweenPunchRotation(*o, endValueV3.x, d, vibrato, elasticity); break;
    case TweenAnimationType::ShakePosition:
      h = TweenShakePosition(*o, d, endValueV3, vibrato, randomness, fadeOut);
      break;
    case TweenAnimationType::ShakeScale: h = TweenShakeScale(*o, d, endValueV3.x, vibrato, randomness, fadeOut); break;
    case TweenAnimationType::ShakeRotation:
      h = TweenShakeRotation(*o, d, endValueV3.x, vibrato, randomness, fadeOut);
      break;
  }
  // Relies on the enum order: punch and shake types come last, starting at PunchPosition. A value
  // type added after it would miss the relative, speed and from settings below.
  const bool punchOrShake = animationType >= TweenAnimationType::PunchPosition;
  // SetDelay and SetLoops are ignored once a tween has started, so they must be applied before its
  // first step.
  h.SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(autoKill).SetIgnoreTimeScale(ignoreTimeScale).SetId(id);
  if (easeType == Ease::Custom) h.SetEase(easeCurve);
  else h.SetEase(easeType, easeParams);
  if (!punchOrShake) {
    h.SetRelative(isRelative).SetSpeedBased(isSpeedBased);
    // useFromValue wins when isFrom is set too.
    if (useFromValue) {
      // The from-value must have the same kind as the end value picked in the switch: a colour,
      // one float for Fade and rotations, two components for AnchorPos, otherwise three.
      TweenValue from = animationType == TweenAnimationType::Color ? ToTweenValue(fromValueColor)
                        : animationType == TweenAnimationType::Fade || animationType == TweenAnimationType::Rotate ||
                                animationType == TweenAnimationType::LocalRotate
                            ? ToTweenValue(fromValueFloat)
                        : animationType == TweenAnimationType::AnchorPos ? ToTweenValue(fromValueV3.xy())
                                                                         : ToTweenValue(fromValueV3);
      if (auto* t = h.Get()) t->ApplyStart(from);
    } else if (isFrom) {
      h.From();
    }
  }
  // Through this component, so a callback never outlives it.
  auto relay = [this](Callback<> TweenAnimation::*slot) {
    // The slot is read when the event fires, so a callback assigned after Build still runs and an
    // empty one is skipped.
    return [this, slot] {
      if (this->*slot) (this->*slot)();
    };
  };
  h.OnStart(relay(&TweenAnimation::onStart))
      .OnComplete(relay(&TweenAnimation::onComplete))
      .OnStepComplete(relay(&TweenAnimation::onStepComplete))
      .OnRewind(relay(&TweenAnimation::onRewind));
  return h;
}

void TweenAnimation::DOPlay() {
  CreateTween();
  tween_.Play();
}

void TweenAnimation::DOPlayForward() {
  CreateTween();
  tween_.PlayForward();
}

// On a tween that has not started yet, the next step merely stops it again, without onRewind.
void TweenAnimation::DOPlayBackwards() { tween_.PlayBackwards(); }

void TweenAnimation::DORestart() {
  CreateTween();
  tween_.Restart();
}

void TweenAnimation::DORewind() { tween_.Rewind(); }
void TweenAnimation::DOPause() { tween_.Pause(); }
void TweenAnimation::DOTogglePause() { tween_.TogglePause(); }
void TweenAnimation::DOComplete() { tween_.Complete(); }
void TweenAnimation::DOKill() { tween_.Kill(); }

// Runs the member function on each TweenAnimation of this object whose id is equal; an empty
// string therefore matches those left without an id.
template <class F>
void TweenAnimation::ForId(const std::string& wanted, F&& f) {
  for (const auto& c : GetSceneObject()->Components())
    if (auto* a = dynamic_cast<TweenAnimation*>(c.get()); a && a->id == wanted) (a->*f)();
}

void TweenAnimation::DOPlayById(const std::string& i) { ForId(i, &TweenAnimation::DOPlay); }
void TweenAnimation::DOPlayForwardById(const std::string& i) { ForId(i, &TweenAnimation::DOPlayForward); }
void TweenAnimation::DOPlayBackwardsById(const std::string& i) { ForId(i, &TweenAnimation::DOPlayBackwards); }
void TweenAnimation::DORestartById(const std::string& i) { ForId(i, &TweenAnimation::DORestart); }
void TweenAnimation::DORewindById(const std::string& i) { ForId(i, &TweenAnimation::DORewind); }
void TweenAnimation::DOPauseById(const std::string& i) { ForId(i, &TweenAnimation::DOPause); }
void TweenAnimation::DOKillById(const std::string& i) { ForId(i, &TweenAnimation::DOKill); }

float TweenAnimation::Duration(bool includeLoops) const {
  if (loops < 0 && includeLoops) return std::numeric_limits<float>::infinity();
  float one = duration;
  if (isSpeedBased) {
    // Until the start, duration holds a speed rather than seconds, so only the delay can be
    // reported.
    if (!tween_.IsActive() || !tween_.Get()->started) return delay;
    one = tween_.Duration(false);
  }
  // With delay 0.5, duration 2 and loops 3 this gives 6.5, or 2.5 without loops. A loop count of 0
  // is taken as 1, as SetLoops does.
  return delay + one * (includeLoops ? std::max(loops, 1) : 1);
}

}  // namespace engine
