#pragma once
// Tweens: values that change over time with an easing curve, stepped in the tween phase of every
// frame (after routines, before LateUpdate).
//
// The generic form tweens anything that has a getter and a setter, for float, Vec2, Vec3 and
// Color. The first argument is the object whose destruction kills the tween: once it is gone the
// tween dies quietly, so neither the setter nor any callback ever reaches a dead object.
//
//   auto& tweens = engine.Get<engine::Tweens>();
//   tweens.To<Color>(image, [image] { return image->GetColor(); },
//                    [image](Color c) { image->SetColor(c); }, Color::Clear(), 0.3f)
//       .SetEase(Ease::InSine)
//       .OnComplete([this] { Close(); });
//
// Alpha and fill tweens are float tweens of the same kind. A tween made in a frame first
// advances in the next frame, so it ends exactly `duration` seconds of the frame clock after it
// was made (like WaitSeconds). It starts playing at once; the defaults are OutQuad, no delay, one
// loop, auto-kill. Transform shortcuts (move, scale, rotate, punch, shake, paths) are in
// TransformTweens.h, timelines in Sequence.h, the component in TweenAnimation.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/EngineService.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Engine;
class SceneObject;

class Tweens : public EngineService {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;

  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(T)>>;

  template <class T>
  TweenHandle To(const Object* targetLifetime, Getter<T> getter, Setter<T> setter, T endValue, float duration);
  template <class T>
  TweenHandle To(std::weak_ptr<const void> targetLifetime, Getter<T> getter, Setter<T> setter, T endValue,
                 float duration);
  // An empty timeline; `targetLifetime` (may be null) kills it quietly when destroyed.
  Sequence CreateSequence(const Object* targetLifetime = nullptr);
  // `callback` after `delay` seconds (a tween with nothing to animate).
  TweenHandle DelayedCall(float delay, Callback<> callback, const Object* targetLifetime = nullptr);

  // Every live top-level tween of that target or id; answers how many there were.
  int Kill(const Object* target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int Complete(std::string_view id);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  int PlayForward(std::string_view id);
  int PlayBackwards(std::string_view id);
  int Restart(std::string_view id);
  void KillAll();
  // Top-level tweens not yet killed (paused and finished ones included).
  int ActiveCount() const;
  int PlayingCount() const;
  // The scene objects whose scale a playing tween is changing (inside sequences too), in no
  // particular order. The renderer draws their sprites from size buckets: rasterised anew at every
  // whole pixel size a pulse passes through, each would cost milliseconds and megabytes.
  std::vector<const SceneObject*> ObjectsBeingScaled() const;

  // --- EngineService
  void OnTweens(float dt) override;
  bool Busy() const override { return PlayingCount() > 0; }

  // --- for the tween module: a fresh top-level tween, and a handle to it
  Tween* NewTween(const Object* targetLifetime);
  TweenHandle Handle(Tween* tween) const { return TweenHandle(tween, life_); }
  // Ends `tween` (and its children); onKill runs unless `quietly`.
  void KillTween(Tween* tween, bool quietly);
  // After Complete or Play calls from outside: auto-kill a tween that ended.
  void Settle(Tween* tween);
  void Adopt(Tween* sequence, Tween* child);
  Engine& GetEngine() const { return engine_; }

 private:
  void Advance(Tween* t, double dt);
  void Reclaim();
  template <class F>
  int ForEachLive(F&& f);

  Engine& engine_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
  std::vector<std::unique_ptr<Tween>> pool_;
  std::vector<Tween*> free_;
  std::vector<Tween*> running_;  // top-level tweens, in creation order
  std::vector<Tween*> dead_;     // killed, returned to the pool after the walk
  int walking_ = 0;
  bool dirty_ = false;  // something died or joined a sequence since the last compaction
};

template <class T>
TweenHandle Tweens::To(const Object* targetLifetime, Getter<T> getter, Setter<T> setter, T endValue, float duration) {
  Tween* t = NewTween(targetLifetime);
  t->property = TweenProperty::Custom;
  t->components = TweenComponents<T>();
  t->getter = [g = std::move(getter)](TweenValue& v) {
    if (g) v = ToTweenValue(g());
  };
  t->setter = [s = std::move(setter)](const TweenValue& v) {
    if (s) s(FromTweenValue<T>(v));
  };
  t->end = ToTweenValue(endValue);
  t->duration = duration > 0 ? duration : 0;
  return Handle(t);
}

template <class T>
TweenHandle Tweens::To(std::weak_ptr<const void> targetLifetime, Getter<T> getter, Setter<T> setter, T endValue,
                       float duration) {
  TweenHandle h = To<T>(static_cast<const Object*>(nullptr), std::move(getter), std::move(setter), endValue, duration);
  if (Tween* t = h.Get()) {
    t->hasTarget = true;
    t->target = std::move(targetLifetime);
  }
  return h;
}

}  // namespace engine
