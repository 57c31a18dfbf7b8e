#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

enum class TweenAnimationType {
  None,
  Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate,
  Fade,   // a float (alpha, fill) through the float getter and setter
  Color,  // a colour through the colour getter and setter
  PunchPosition, PunchScale, PunchRotation,
  ShakePosition, ShakeScale, ShakeRotation,
};

// A tween described by fields, for templates: a dialog's opening animation played forward to
// open and backward to close, a banner sliding in. A template builder sets the fields after
// AddComponent; the tween is made at Start (playing when autoPlay) or by the first DO call,
// whichever comes first, and lives on paused at its end unless autoKill. Several may sit on one
// object and play together by id.
//
// Values: endValueV3 serves positions, scales and the punch and shake strength (x for
// rotations); endValueFloat serves rotations and Fade; endValueColor serves Color. With
// useFromValue the tween starts from the from-value instead of the current one (shown at once);
// isFrom plays from the end value to the current one.
class TweenAnimation : public Component {
 public:
  // --- configuration
  TweenAnimationType animationType = TweenAnimationType::None;
  Ref<SceneObject> target;  // none: this component's object
  std::string id;
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  EaseParams easeParams;
  EaseCurve easeCurve;  // used when easeType is Ease::Custom
  int loops = 1;        // -1 forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool autoKill = false;
  bool isRelative = false;
  bool isFrom = false;
  bool isSpeedBased = false;
  bool ignoreTimeScale = false;
  bool useFromValue = false;
  RotateMode rotateMode = RotateMode::Fast;
  Vec3 endValueV3{};
  float endValueFloat = 0;
  engine::Color endValueColor = engine::Color::White();
  Vec3 fromValueV3{};
  float fromValueFloat = 0;
  engine::Color fromValueColor = engine::Color::White();
  // Punch and shake.
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool fadeOut = true;
  // The generic target of Fade and Color (a widget's alpha, fill amount or colour).
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<engine::Color()> getColor;
  std::function<void(engine::Color)> setColor;
  Callback<> onStart, onComplete, onStepComplete, onRewind;

  // --- playing; a tween killed by DOKill or auto-kill is made again by DOPlay, DOPlayForward and
  // DORestart, from the values of that moment.
  void DOPlay();
  void DOPlayForward();
  void DOPlayBackwards();
  void DORestart();
  void DORewind();
  void DOPause();
  void DOTogglePause();
  void DOComplete();
  void DOKill();
  // The same on every TweenAnimation of this object with that id (this one included).
  void DOPlayById(const std::string& id);
  void DOPlayForwardById(const std::string& id);
  void DOPlayBackwardsById(const std::string& id);
  void DORestartById(const std::string& id);
  void DORewindById(const std::string& id);
  void DOPauseById(const std::string& id);
  void DOKillById(const std::string& id);

  // Seconds that one play takes: delay plus duration times loops (infinity when looping forever).
  // Speed-based animations know it once they have started.
  float Duration(bool includeLoops = true) const;
  bool IsPlaying() const { return tween_.IsPlaying(); }
  TweenHandle Tween() const { return tween_; }
  // Makes the tween now (paused) if it does not exist yet.
  void CreateTween();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  TweenHandle Build();
  template <class F>
  void ForId(const std::string& id, F&& f);

  TweenHandle tween_;
};

}  // namespace engine
