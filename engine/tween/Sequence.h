#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens and callbacks placed at times. Tweens added to it stop being controlled
// on their own: the sequence drives them, and kills them with it. Callbacks run exactly once
// each time playback crosses their time, in time order, even when one long frame jumps over
// several (tweens that end before a callback's time have ended when it runs). A sequence is
// laid out until it first plays; additions after that are refused with a warning. It runs its
// timeline linearly (its own ease is not used): ease the tweens inside it.
//
//   auto s = tweens.CreateSequence(this);
//   s.Append(TweenScale(*icon, 1.3f, 0.3f)).Join(TweenRotate(*bg, -360, 4))
//    .Insert(1.5f, fade).AppendCallback([this] { Finish(); });
//
// A child whose target dies kills the whole sequence quietly: its callbacks may belong to the
// same object.
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings<Sequence>::TweenSettings;

  // At the current end.
  Sequence& Append(const TweenHandleBase& tween);
  // At the start of the last tween appended, joined or inserted.
  Sequence& Join(const TweenHandleBase& tween);
  Sequence& Insert(float at, const TweenHandleBase& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback<> callback);
  Sequence& InsertCallback(float at, Callback<> callback);
  Sequence& PrependCallback(Callback<> callback) { return InsertCallback(0, std::move(callback)); }

 private:
  Tween* Editable() const;
  void Place(double at, const TweenHandleBase& tween);
  void Relayout(Tween& s);
};

}  // namespace engine
