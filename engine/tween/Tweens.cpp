/*
 * Owns the tweens, steps them each frame and ends them. NewTween takes a slot from free_ or grows
 * pool_ and lists it in running_; OnTweens walks that list, and Advance moves each due tween and
 * lets Settle handle its end. KillTween only marks a tween dead and queues it in dead_. Reclaim,
 * run after the walk, drops dead and adopted tweens from running_ and recycles the dead slots, so
 * pointers stay usable while callbacks run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Summed frame times can fall just short of the delay: ten steps of 0.1 add up to slightly under
// 1.0 in double. Without the tolerance the tween would wait one frame more.
constexpr double kDelayTolerance = 1e-6;

bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  // Compares the control blocks, which works without locking and even after the object has gone.
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
  pool_.reserve(256);
  running_.reserve(256);
}

Tweens::~Tweens() {
  // Nothing runs any more: the engine is going away, and with it whatever the callbacks reach.
  for (auto& t : pool_) t->alive = false;
}

Tween* Tweens::NewTween(const Object* targetLifetime) {
  Tween* t;
  if (!free_.empty()) {
    t = free_.back();
    free_.pop_back();
  } else {
    // Each tween is allocated on its own, so its address survives growth of pool_; handles and the
    // other lists keep raw pointers.
    pool_.push_back(std::make_unique<Tween>());
    t = pool_.back().get();
  }
  t->owner = this;
  t->alive = true;
  // OnTweens skips a tween in the frame that made it by comparing this number.
  t->createdFrame = engine_.GetClock().FrameCount();
  if (targetLifetime) {
    t->hasTarget = true;
    t->target = targetLifetime->LifeToken();
  }
  running_.push_back(t);
  return t;
}

Sequence Tweens::CreateSequence(const Object* targetLifetime) {
  Tween* t = NewTween(targetLifetime);
  t->isSequence = true;
  t->ease = Ease::Linear;
  return Sequence(t, life_);
}

TweenHandle Tweens::DelayedCall(float delay, Callback<> callback, const Object* targetLifetime) {
  Tween* t = NewTween(targetLifetime);
  t->delay = delay > 0 ? delay : 0;
  t->onComplete = std::move(callback);
  return Handle(t);
}

void Tweens::Adopt(Tween* sequence, Tween* child) {
  // The child remains in running_ until the next Reclaim, so walks and counts have to test parent.
  child->parent = sequence;
  dirty_ = true;
}

void Tweens::KillTween(Tween* t, bool quietly) {
  if (!t->alive) return;
  // Dead state and generation are set before onKill runs, so a nested kill returns at once and
  // existing handles already read as dead.
  t->alive = false;
  ++t->generation;
  dirty_ = true;
  // Children end with their sequence, without their own onKill.
  for (const Tween::Child& c : t->children) KillTween(c.tween, true);
  dead_.push_back(t);
  if (!quietly && t->onKill) t->onKill();
}

void Tweens::Settle(Tween* t) {
  if (!t->alive || t->parent) return;
  if (!t->backwards && t->started && t->position >= t->FullDuration()) {
    t->playing = false;
    if (t->autoKill) KillTween(t, false);
  } else if (t->backwards && t->playing && (!t->started || t->position <= 0)) {
    t->playing = false;
    if (t->started && t->onRewind) t->onRewind();
  }
}

void Tweens::Advance(Tween* t, double dt) {
  if (t->TargetDead()) {
    KillTween(t, true);
    return;
  }
  if (!t->backwards) {
    if (t->delayElapsed < t->delay) {
      t->delayElapsed += dt;
      if (t->delayElapsed < t->delay - kDelayTolerance) return;
      // Time beyond the delay goes into the motion: with a delay of 0.5, 0.48 elapsed and a step
      // of 0.05, the tween moves by 0.03. The clamp covers an end reached through the tolerance.
      dt = std::max(0.0, t->delayElapsed - t->delay);
      t->delayElapsed = t->delay;
    }
    t->MoveTo(t->position + dt, true);
  } else if (t->started) {
    t->MoveTo(t->position - dt, true);
  }
  // Callbacks in MoveTo may have killed the tween; Settle checks for that.
  Settle(t);
}

void Tweens::OnTweens(float dt) {
  const Clock& clock = engine_.GetClock();
  const int64_t frame = clock.FrameCount();
  const double unscaled = clock.UnscaledDeltaTime();
  ++walking_;
  // By index and against the size at the start: callbacks may make tweens, which wait for the
  // next frame anyway.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    // Read from the vector on each turn, since a callback that makes a tween can reallocate
    // running_.
    Tween* t = running_[i];
    if (!t->alive || t->parent || !t->playing || t->createdFrame == frame) continue;
    Advance(t, t->ignoreTimeScale ? unscaled : dt);
  }
  --walking_;
  Reclaim();
}

void Tweens::Reclaim() {
  // Compacting during a walk would shift the indices that OnTweens is using.
  if (walking_ > 0 || !dirty_) return;
  dirty_ = false;
  // Entries must leave the list before their slots are freed; a leftover one would step the tween
  // twice per frame once the slot is reissued.
  running_.erase(std::remove_if(running_.begin(), running_.end(), [](Tween* t) { return !t->alive || t->parent; }),
                 running_.end());
  for (Tween* t : dead_) {
    t->Reset();
    free_.push_back(t);
  }
  dead_.clear();
}

template <class F>
int Tweens::ForEachLive(F&& f) {
  // Works on a copy because the function may run callbacks that add tweens to running_. Tweens
  // killed along the way are skipped, and those whose target has gone end quietly and are not
  // counted.
  std::vector<Tween*> snapshot;
  for (Tween* t : running_)
    if (t->alive && !t->parent) snapshot.push_back(t);
  int count = 0;
  for (Tween* t : snapshot) {
    if (!t->alive) continue;
    if (t->TargetDead()) KillTween(t, true);
    else if (f(t)) ++count;
  }
  return count;
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const auto token = target->LifeToken();
  return ForEachLive([&](Tween* t) {
    if (!t->hasTarget || !SameOwner(t->target, token)) return false;
    if (complete) t->CompleteNow();
    // Harmless if CompleteNow led to a kill already; the tween is counted either way.
    KillTween(t, false);
    return true;
  });
}

int Tweens::Kill(std::string_view id, bool complete) {
  return ForEachLive([&](Tween* t) {
    if (t->id != id) return false;
    if (complete) t->CompleteNow();
    KillTween(t, false);
    return true;
  });
}

int Tweens::Complete(std::string_view id) {
  return ForEachLive([&](Tween* t) {
    if (t->id != id) return false;
    t->CompleteNow();
    Settle(t);
    return true;
  });
}

int Tweens::Pause(std::string_view id) {
  // The comma expression yields true after the call, so each match counts even if its state did
  // not change.
  return ForEachLive([&](Tween* t) { return t->id == id ? (Handle(t).Pause(), true) : false; });
}
int Tweens::Play(std::string_view id) {
  return ForEachLive([&](Tween* t) { return t->id == id ? (Handle(t).Play(), true) : false; });
}
int Tweens::PlayForward(std::string_view id) {
  return ForEachLive([&](Tween* t) { return t->id == id ? (Handle(t).PlayForward(), true) : false; });
}
int Tweens::PlayBackwards(std::string_view id) {
  return ForEachLive([&](Tween* t) { return t->id == id ? (Handle(t).PlayBackwards(), true) : false; });
}
int Tweens::Restart(std::string_view id) {
  return ForEachLive([&](Tween* t) { return t->id == id ? (Handle(t).Restart(), true) : false; });
}

void Tweens::KillAll() {
  // Tweens created by an onKill callback are not in the snapshot and survive this call.
  ForEachLive([&](Tween* t) {
    KillTween(t, false);
    return true;
  });
}

int Tweens::ActiveCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [](const Tween* t) { return t->alive && !t->parent; }));
}

namespace {
// A sequence's children play as it plays: their own flag is not consulted.
void AddScaled(const Tween& t, std::vector<const SceneObject*>& out) {
  if (!t.alive) return;
  for (const Tween::Child& c : t.children) AddScaled(*c.tween, out);
  // The dead-target test keeps a dangling object pointer out of the result. An object with two
  // scale tweens is listed twice.
  if (!t.isSequence && t.property == TweenProperty::LocalScale && t.object && !t.TargetDead()) out.push_back(t.object);
}
}  // namespace

std::vector<const SceneObject*> Tweens::ObjectsBeingScaled() const {
  std::vector<const SceneObject*> out;
  for (const Tween* t : running_)
    if (!t->parent && t->playing) AddScaled(*t, out);
  return out;
}

int Tweens::PlayingCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [](const Tween* t) {
    // A tween whose target has gone stays listed until something resolves or steps it; leaving it
    // out keeps Busy from reporting work for it.
    return t->alive && !t->parent && t->playing && !t->TargetDead();
  }));
}

}  // namespace engine
