#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// One named state of an Animator: its length, whether it loops, the pose at normalised time t
// (0..1, applied to the animator's object and its children), and an animation event at its end.
struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::function<void(SceneObject& object, float t)> pose;
  std::function<void()> onEnd;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // grows past 1: the integer part counts the plays done
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

// Plays named states built in code (a template adds them). Stepped in Update by the frame time
// times `speed`; a disabled animator stands still. normalizedTime runs on past 1 as it does on
// the platform, so "still playing" is normalizedTime < 1: a state that does not loop holds its
// last pose, a looping one wraps. A state's onEnd runs once each time normalizedTime crosses a
// whole number (once for a state that does not loop, at every wrap for one that does).
class Animator : public Component {
 public:
  float speed = 1;

  void AddState(AnimatorState state);
  bool HasState(std::string_view name) const;
  // Starts `name` at normalizedTime and applies its pose at once; an unknown name is logged and
  // changes nothing.
  void Play(std::string_view name, float normalizedTime = 0);
  // Without pose blending this is a Play; the fade time is accepted for callers that pass it.
  void CrossFade(std::string_view name, float /*fadeSeconds*/) { Play(name); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsPlaying() const { return current_ >= 0; }
  // Advances by `seconds` of state time (Update calls it with the frame time x speed).
  void Step(float seconds);

 protected:
  void Update() override;

 private:
  void ApplyPose();
  int Find(std::string_view name) const;
  double Normalized() const;

  std::vector<AnimatorState> states_;
  int current_ = -1;
  // Seconds into the state, in double: float steps of 1/60 s would drift off whole loops.
  double time_ = 0;
};

}  // namespace engine
