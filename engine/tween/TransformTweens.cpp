/*
 * Turns requests such as "move to" or "shake" into filled-in tweens taken from the engine's Tweens
 * service. Each public function picks a property, an axis mask and a motion; the helpers in the
 * unnamed namespace get the tween from Make, set what differs, and wrap it in a handle as the last
 * step. End values are stored as given, because the start is captured only when the tween first
 * starts. Punches, shakes and paths hand over a list of points that playback later walks through.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Bits of Tween::axisMask, one per float of the value: 1 writes x, 2 writes y, 4 writes z. 7
// covers all three, which lets ApplyValue skip reading the old value.
constexpr uint8_t kX = 1, kY = 2, kXYZ = 7;

Tween* Make(SceneObject& o, TweenProperty property, uint8_t components, TweenValue end, float duration,
            uint8_t mask = 0xf) {
  Tween* t = o.GetEngine().Get<Tweens>().NewTween(&o);
  t->property = property;
  t->object = &o;
  t->components = components;
  t->axisMask = mask;
  t->end = end;
  // The comparison is false for NaN as well as for negatives, so both become 0.
  t->duration = duration > 0 ? duration : 0;
  return t;
}

TweenHandle HandleOf(SceneObject& o, Tween* t) { return o.GetEngine().Get<Tweens>().Handle(t); }

// components stays 3 even for a single-axis tween. The mask decides what is written, so the zeros
// passed for the other axes never reach the object, and an x tween and a y tween can run on it
// side by side.
TweenHandle Vector(SceneObject& o, TweenProperty p, Vec3 to, float duration, uint8_t mask = 0xf) {
  return HandleOf(o, Make(o, p, 3, ToTweenValue(to), duration, mask));
}

TweenHandle Anchored(SceneObject& o, Vec2 to, float duration, uint8_t mask) {
  // Only a warning: the tween is still made, so the caller gets a handle to chain on either way.
  if (!o.IsRect()) Log::Warning("Tweens: " + o.Path() + " has no rectangle fields to move its anchored position");
  return HandleOf(o, Make(o, TweenProperty::AnchoredPosition, 2, ToTweenValue(to), duration, mask));
}

TweenHandle Angle(SceneObject& o, TweenProperty p, float degrees, float duration, RotateMode mode) {
  Tween* t = Make(o, p, 1, ToTweenValue(degrees), duration);
  // Only a flag here, because the shorter way depends on the start angle, which CaptureStart reads
  // later.
  t->shortestTurn = mode == RotateMode::Fast;
  return HandleOf(o, t);
}

// The end value stays empty because OffsetValue works from the start and the points alone. The
// object settles on the value it had when the tween first started.
TweenHandle Offsets(SceneObject& o, TweenProperty p, uint8_t components, std::vector<Vec3> offsets, float duration) {
  Tween* t = Make(o, p, components, {}, duration);
  t->motion = TweenMotion::Offsets;
  t->points = std::move(offsets);
  return HandleOf(o, t);
}

// Swings of falling size, each followed by one back past the start scaled by the elasticity.
std::vector<Vec3> PunchOffsets(Vec3 punch, int vibrato, float elasticity) {
  // At least one swing, which also keeps the division by n below valid.
  const int n = std::max(1, vibrato);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  std::vector<Vec3> out;
  out.reserve(n + 1);
  for (int i = 0; i < n; ++i) {
    // With vibrato 4 and elasticity 0.5 the factors are 1, -0.375, 0.5, -0.125, and then the
    // closing zero.
    const float size = static_cast<float>(n - i) / n;
    out.push_back(punch * (size * (i % 2 == 0 ? 1.f : -elasticity)));
  }
  // Gives the last swing a leg back to the start; without it the value would jump there at the
  // end.
  out.push_back({});
  return out;
}

// Each swing points roughly opposite to the one before it. The offsets are drawn once, when the
// tween is made, so every loop repeats the same shake.
std::vector<Vec3> ShakeOffsets(Random& random, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  const int n = std::max(1, vibrato);
  const float spread = std::clamp(randomness, 0.f, 180.f);
  std::vector<Vec3> out;
  out.reserve(n + 1);
  float angle = random.Range(0.f, 360.f);
  for (int i = 0; i < n; ++i) {
    const float size = fadeOut ? static_cast<float>(n - i) / n : 1.f;
    // With randomness 0 the swings alternate along one line; with 180 the next one may point
    // anywhere.
    if (i > 0) angle += 180.f + random.Range(-spread, spread);
    const float r = angle * kDeg2Rad;
    // z has no part in the random angle and simply changes sides on each swing.
    const float zSign = i % 2 == 0 ? 1.f : -1.f;
    out.push_back({std::cos(r) * strength.x * size, std::sin(r) * strength.y * size, zSign * strength.z * size});
  }
  out.push_back({});
  return out;
}

// One axis: alternating sides, each swing shortened by up to `randomness` / 180 of its size.
std::vector<Vec3> ShakeOffsets1D(Random& random, float strength, int vibrato, float randomness, bool fadeOut) {
  const int n = std::max(1, vibrato);
  const float spread = std::clamp(randomness, 0.f, 180.f) / 180.f;
  std::vector<Vec3> out;
  out.reserve(n + 1);
  for (int i = 0; i < n; ++i) {
    // Randomness 90 gives a spread of 0.5, so a swing keeps between half and all of its size.
    const float size = (fadeOut ? static_cast<float>(n - i) / n : 1.f) * (1 - spread * random.Value());
    // The swing goes into x because a rotation tween uses only the first float.
    out.push_back({(i % 2 == 0 ? 1.f : -1.f) * strength * size, 0, 0});
  }
  out.push_back({});
  return out;
}

TweenHandle Path(SceneObject& o, TweenProperty p, std::vector<Vec3> waypoints, float duration, PathType type,
                 int subdivisions) {
  // The last waypoint has to be copied before the list is moved away below. An empty list is
  // allowed: the start captured later is then the only point, and the object stays there.
  Tween* t = Make(o, p, 3, waypoints.empty() ? TweenValue{} : ToTweenValue(waypoints.back()), duration);
  t->motion = TweenMotion::Path;
  t->pathType = type;
  // PathValue divides by this number, so it must not be zero.
  t->subdivisions = std::max(1, subdivisions);
  t->points = std::move(waypoints);
  t->points.reserve(t->points.size() + 1);  // the start joins the front when the tween starts
  return HandleOf(o, t);
}

}  // namespace

TweenHandle TweenMove(SceneObject& o, Vec3 to, float d) { return Vector(o, TweenProperty::Position, to, d, kXYZ); }
TweenHandle TweenMoveX(SceneObject& o, float x, float d) { return Vector(o, TweenProperty::Position, {x, 0, 0}, d, kX); }
TweenHandle TweenMoveY(SceneObject& o, float y, float d) { return Vector(o, TweenProperty::Position, {0, y, 0}, d, kY); }
TweenHandle TweenLocalMove(SceneObject& o, Vec3 to, float d) {
  return Vector(o, TweenProperty::LocalPosition, to, d, kXYZ);
}
TweenHandle TweenLocalMoveX(SceneObject& o, float x, float d) {
  return Vector(o, TweenProperty::LocalPosition, {x, 0, 0}, d, kX);
}
TweenHandle TweenLocalMoveY(SceneObject& o, float y, float d) {
  return Vector(o, TweenProperty::LocalPosition, {0, y, 0}, d, kY);
}
TweenHandle TweenAnchorPos(SceneObject& o, Vec2 to, float d) { return Anchored(o, to, d, kX | kY); }
TweenHandle TweenAnchorPosX(SceneObject& o, float x, float d) { return Anchored(o, {x, 0}, d, kX); }
TweenHandle TweenAnchorPosY(SceneObject& o, float y, float d) { return Anchored(o, {0, y}, d, kY); }

TweenHandle TweenScale(SceneObject& o, Vec3 to, float d) { return Vector(o, TweenProperty::LocalScale, to, d, kXYZ); }
TweenHandle TweenScale(SceneObject& o, float s, float d) {
  return Vector(o, TweenProperty::LocalScale, {s, s, s}, d, kXYZ);
}
TweenHandle TweenScaleX(SceneObject& o, float x, float d) {
  return Vector(o, TweenProperty::LocalScale, {x, 0, 0}, d, kX);
}
TweenHandle TweenScaleY(SceneObject& o, float y, float d) {
  return Vector(o, TweenProperty::LocalScale, {0, y, 0}, d, kY);
}

TweenHandle TweenRotate(SceneObject& o, float degrees, float d, RotateMode mode) {
  return Angle(o, TweenProperty::Rotation, degrees, d, mode);
}
TweenHandle TweenLocalRotate(SceneObject& o, float degrees, float d, RotateMode mode) {
  return Angle(o, TweenProperty::LocalRotation, degrees, d, mode);
}

TweenHandle TweenPunchPosition(SceneObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  return Offsets(o, TweenProperty::LocalPosition, 3, PunchOffsets(punch, vibrato, elasticity), d);
}
TweenHandle TweenPunchScale(SceneObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  return Offsets(o, TweenProperty::LocalScale, 3, PunchOffsets(punch, vibrato, elasticity), d);
}
TweenHandle TweenPunchRotation(SceneObject& o, float degrees, float d, int vibrato, float elasticity) {
  return Offsets(o, TweenProperty::LocalRotation, 1, PunchOffsets({degrees, 0, 0}, vibrato, elasticity), d);
}

TweenHandle TweenShakePosition(SceneObject& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return TweenShakePosition(o, d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
TweenHandle TweenShakePosition(SceneObject& o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  auto offsets = ShakeOffsets(o.GetEngine().GetRandom(), strength, vibrato, randomness, fadeOut);
  return Offsets(o, TweenProperty::LocalPosition, 3, std::move(offsets), d);
}
// z gets no strength but is still written, with its start value, on each step.
TweenHandle TweenShakeScale(SceneObject& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  auto offsets = ShakeOffsets(o.GetEngine().GetRandom(), {strength, strength, 0}, vibrato, randomness, fadeOut);
  return Offsets(o, TweenProperty::LocalScale, 3, std::move(offsets), d);
}
// An angle has a single axis, so randomness varies the size of the swings here and not their
// direction.
TweenHandle TweenShakeRotation(SceneObject& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  auto offsets = ShakeOffsets1D(o.GetEngine().GetRandom(), strength, vibrato, randomness, fadeOut);
  return Offsets(o, TweenProperty::LocalRotation, 1, std::move(offsets), d);
}

// On a relative tween the waypoints count from the start: CaptureStart adds the start value to
// each of them before the curve is measured.
TweenHandle TweenPath(SceneObject& o, std::vector<Vec3> waypoints, float d, PathType type, int subdivisions) {
  return Path(o, TweenProperty::Position, std::move(waypoints), d, type, subdivisions);
}
TweenHandle TweenLocalPath(SceneObject& o, std::vector<Vec3> waypoints, float d, PathType type, int subdivisions) {
  return Path(o, TweenProperty::LocalPosition, std::move(waypoints), d, type, subdivisions);
}

}  // namespace engine
