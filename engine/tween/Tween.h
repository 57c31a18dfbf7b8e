#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class Tweens;

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop continues from where the last one ended
};

enum class PathType { CatmullRom, Linear };

enum class RotateMode {
  Fast,        // the shorter way round (at most half a turn); the angle still ends on the target
  Beyond360,   // the plain difference of the angles: to -360 from 0 is a full turn
};

// Up to four floats: a float, Vec2, Vec3 or Color as the tween sees it.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

inline TweenValue ToTweenValue(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue ToTweenValue(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
inline TweenValue ToTweenValue(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline TweenValue ToTweenValue(Color c) { return {{c.r, c.g, c.b, c.a}}; }
template <class T>
T FromTweenValue(const TweenValue& v);
template <>
inline float FromTweenValue<float>(const TweenValue& v) { return v.v[0]; }
template <>
inline Vec2 FromTweenValue<Vec2>(const TweenValue& v) { return {v.v[0], v.v[1]}; }
template <>
inline Vec3 FromTweenValue<Vec3>(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
template <>
inline Color FromTweenValue<Color>(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
template <class T>
constexpr uint8_t TweenComponents() {
  if constexpr (std::is_same_v<T, float>) return 1;
  else if constexpr (std::is_same_v<T, Vec2>) return 2;
  else if constexpr (std::is_same_v<T, Vec3>) return 3;
  else return 4;
}

// What a tween writes. Transform properties are written through the scene object directly, so
// the common tweens need no function objects; Custom goes through the caller's getter and setter.
enum class TweenProperty : uint8_t {
  Custom, Position, LocalPosition, AnchoredPosition, LocalScale, Rotation, LocalRotation,
};

// How the value follows the eased time.
enum class TweenMotion : uint8_t {
  Lerp,     // start + (end - start) * eased
  Offsets,  // start + a piecewise-linear walk through precomputed offsets that ends on zero
  Path,     // along a path through points, at constant speed
};

// One tween or sequence, owned by the Tweens service and reached through a TweenHandle. The
// time model, shared by both kinds:
//   delay      waited once, before the first start (never on loops, never when playing back)
//   position   0 .. duration * loops, the time inside the loops; a sequence maps it to its
//              children, a value tween to its eased value
// Start values are read when the tween first starts (after its delay, or when its sequence
// reaches it), so a tween made now follows whatever the object does until then.
class Tween {
 public:
  // A full duration for tweens that loop forever.
  static constexpr double kInfinite = 1e30;

  bool IsSequence() const { return isSequence; }
  // duration * loops (kInfinite when looping forever).
  double FullDuration() const { return loops < 0 ? kInfinite : duration * (loops > 1 ? loops : 1); }
  double Span() const { return delay + FullDuration(); }  // what it occupies in a sequence
  // Its own target or, for a sequence, any child's.
  bool TargetDead() const { return (hasTarget && target.expired()) || (!children.empty() && ChildTargetDead()); }

  // Moves the position to `target` (clamped), rendering the value; with `fire`, the callbacks
  // crossed on the way run in time order.
  void MoveTo(double target, bool fire);
  // Moves inside a sequence: `span` counts the delay first.
  void MoveToSpan(double span, bool fire);
  // Reads the start value the first time, and runs onStart the first time `fire` is set.
  void EnsureStarted(bool fire);
  void Reset();  // back to a blank slot for reuse
  // From: the given end becomes the start (added to the current value when `relativeFrom`),
  // the tween goes to the current value, and the start is shown at once.
  void ApplyFrom(bool relativeFrom);
  // Fixes the start value instead of reading it when the tween starts; shown at once.
  void ApplyStart(const TweenValue& from);
  // Plays the remaining time at once, callbacks included, as a very long frame would.
  void CompleteNow();

  // Members are ordered for the per-frame walk: what every step reads comes first, together.

  // --- state read every frame
  bool alive = false;
  bool isSequence = false;
  bool playing = true;
  bool backwards = false;
  bool started = false;
  bool rendered = false;    // the value has been written at least once
  bool reachedEnd = false;  // the last move ended on the full duration
  bool hasTarget = false;
  TweenProperty property = TweenProperty::Custom;
  TweenMotion motion = TweenMotion::Lerp;
  uint8_t components = 1;  // how many floats of TweenValue are used
  uint8_t axisMask = 0xf;  // which of them are written (MoveX writes x only)
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  int loops = 1;        // -1 forever
  uint32_t generation = 1;
  double duration = 0;  // one loop, seconds (or units per second while speedBased, until start)
  double invDuration = 0;  // 1 / duration, fixed when the tween starts
  double delay = 0;
  double delayElapsed = 0;
  double position = 0;
  Tween* parent = nullptr;  // the sequence that owns it
  SceneObject* object = nullptr;  // guarded by `target`
  int64_t createdFrame = 0;
  TweenValue start, end, change;
  EaseParams easeParams;
  std::weak_ptr<const void> target;  // the object whose death kills it
  std::function<void(const TweenValue&)> setter;
  Callback<> onUpdate;

  // --- settings and the rest
  Tweens* owner = nullptr;
  bool relative = false;
  bool speedBased = false;
  bool startCaptured = false;  // From() already fixed the start value
  bool startNotified = false;  // onStart has run (a Goto may start a tween without callbacks)
  EaseCurve customEase;
  std::string id;
  Callback<> onStart, onComplete, onKill, onStepComplete, onRewind;
  std::function<void(TweenValue&)> getter;
  std::vector<Vec3> points;   // path points (after the start) or offsets
  std::vector<float> lengths; // cumulative path lengths by subdivision
  int subdivisions = 10;
  PathType pathType = PathType::CatmullRom;
  bool shortestTurn = false;  // RotateMode::Fast

  // --- sequence
  struct Child {
    double at;
    Tween* tween;
  };
  struct Cue {
    double at;
    Callback<> callback;
  };
  std::vector<Child> children;  // in start order
  std::vector<Cue> cues;        // in time order; equal times keep insertion order
  std::vector<double> events;   // sorted times where something begins, ends or is called
  double lastInsertAt = 0;      // where Join puts the next child
  double sequenceLocal = -1;    // the last local time rendered in the current loop; -1 before it
  int currentLoop = 0;          // the loop sequenceLocal belongs to

 private:
  bool ChildTargetDead() const;
  void RenderLeaf();
  void ApplyValue(const TweenValue& v);
  void ReadValue(TweenValue& v) const;
  TweenValue PathValue(float t) const;
  TweenValue OffsetValue(float t) const;
  float Eased(float t) const;
  void LoopAt(double pos, int& loop, double& local) const;
  void MoveSequence(double from, double to, bool fire);
  void SweepChildren(double from, double to, bool fire);
  void RenderChildrenAt(double local, bool forward, bool fire);
  void ResetChildren();
  void FireCues(double at);
  double LocalIn(int loop, double pos) const;
  int LoopCount() const;
  void CaptureStart();
  void BuildPathLengths();
};

}  // namespace engine
