/*
 * Keeps a list of named states and plays one at a time by index. Play picks the state and its
 * start time, Step adds seconds to time_ and turns whole-number crossings of normalized time into
 * onEnd calls, and both pose the object through ApplyPose. current_ stays -1 until a Play
 * succeeds, and Normalized and ApplyPose index with it unchecked, so their callers must test it
 * first.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Animator::AddState(AnimatorState state) {
  if (int i = Find(state.name); i >= 0) {
    // Replacing in place keeps the index, so current_ still refers to the same name if that state
    // is playing.
    states_[i] = std::move(state);
    return;
  }
  states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const { return Find(name) >= 0; }

int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view name, float normalizedTime) {
  const int i = Find(name);
  if (i < 0) {
    Log::Warning("Animator: no state \"" + std::string(name) + "\" on " + GetSceneObject()->Path());
    return;
  }
  current_ = i;
  // NaN, infinite and negative starts all become 0.
  const double t = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0;
  time_ = t * states_[i].length;
  ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  if (current_ < 0) return {};
  const AnimatorState& s = states_[current_];
  return {s.name, static_cast<float>(Normalized()), s.length, s.loop};
}

void Animator::Update() { Step(GetEngine().GetClock().DeltaTime() * speed); }

void Animator::Step(float seconds) {
  if (current_ < 0 || seconds <= 0) return;
  const int playing = current_;
  const AnimatorState& s = states_[playing];
  const double before = Normalized();
  time_ += seconds;
  const double after = Normalized();
  ApplyPose();
  // With length 0.5, going from 0.4 s to 1.1 s moves normalized time from 0.8 to 2.2, so a looping
  // state has two ends to report.
  const double crossed = std::floor(after) - std::floor(before);
  const int ends = s.loop ? static_cast<int>(crossed) : (before < 1 && after >= 1 ? 1 : 0);
  // The event may Play another state; later crossings of this one then no longer apply.
  for (int k = 0; k < ends && current_ == playing; ++k)
    if (states_[playing].onEnd) states_[playing].onEnd();
}

// A zero-length state counts as over once stepped at all.
double Animator::Normalized() const {
  const float length = states_[current_].length;
  if (length > 0) return time_ / length;
  return time_ > 0 ? 1.0 : 0.0;
}

void Animator::ApplyPose() {
  const AnimatorState& s = states_[current_];
  if (!s.pose) return;
  double t = Normalized();
  if (s.loop) t -= std::floor(t);
  else if (t > 1) t = 1;
  s.pose(*GetSceneObject(), static_cast<float>(t));
}

}  // namespace engine
