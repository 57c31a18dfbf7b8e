/*
 * Moves one tween or sequence to a given time, writes the result and runs the callbacks crossed on
 * the way. MoveTo is the centre: it clamps the time, starts the tween on first use, then renders a
 * value through RenderLeaf or hands the step to MoveSequence. A sequence cuts the step at loop
 * ends, SweepChildren cuts it again at event times, and RenderChildrenAt sends each child back
 * through MoveToSpan into MoveTo. A callback may kill the tween in the middle of a move, so alive
 * is tested again before the work goes on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Frame deltas summed in binary never land exactly on a duration; this much short of the end
// counts as the end, so "after 0.5 s" completes on the 30th frame of 1/60 s.
constexpr double kEndTolerance = 1e-6;

// Runs from p1 at u = 0 to p2 at u = 1, so neighbouring segments meet; p0 and p3 only shape the
// bend.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

Vec3 Merge(Vec3 current, const TweenValue& v, uint8_t mask) {
  if (mask & 1) current.x = v.v[0];
  if (mask & 2) current.y = v.v[1];
  if (mask & 4) current.z = v.v[2];
  return current;
}

// Looks at the low three bits only, so the default mask 0xf counts as all axes too.
bool AllAxes(uint8_t mask) { return (mask & 7) == 7; }

Vec2 Merge(Vec2 current, const TweenValue& v, uint8_t mask) {
  if (mask & 1) current.x = v.v[0];
  if (mask & 2) current.y = v.v[1];
  return current;
}

}  // namespace

// Agrees with FullDuration: a loop count of 0 still plays once.
int Tween::LoopCount() const { return loops < 0 ? INT_MAX : std::max(loops, 1); }

bool Tween::ChildTargetDead() const {
  for (const Child& c : children)
    if (c.tween->TargetDead()) return true;
  return false;
}

// owner and generation belong to the slot, not to the tween in it, so they survive the wipe;
// generation would otherwise fall back to 1 on each reuse.
void Tween::Reset() {
  Tweens* o = owner;
  uint32_t g = generation;
  *this = Tween();
  owner = o;
  generation = g;
}

// Starting and announcing are separate flags, so a tween started by a silent move still runs
// onStart on its first firing move.
void Tween::EnsureStarted(bool fire) {
  if (!started) {
    started = true;
    if (!isSequence) CaptureStart();
    // Must follow CaptureStart, which may turn a speed into a duration.
    invDuration = duration > 0 ? 1 / duration : 0;
  }
  if (fire && !startNotified) {
    startNotified = true;
    if (onStart) onStart();
  }
}

void Tween::CaptureStart() {
  // Skipped when ApplyStart has already fixed the start value.
  if (!startCaptured) {
    ReadValue(start);
    // An end of 3 from a start of 10 becomes 13. Path points shift the same way, but offsets do
    // not, as OffsetValue adds the start itself.
    if (relative) {
      for (int i = 0; i < components; ++i) end.v[i] += start.v[i];
      for (Vec3& p : points)
        if (motion == TweenMotion::Path) p += Vec3{start.v[0], start.v[1], start.v[2]};
    }
    startCaptured = true;
  }
  for (int i = 0; i < 4; ++i) change.v[i] = end.v[i] - start.v[i];
  // From 350 to 10 the difference of -340 folds to 20, so the angle climbs towards 370 and the
  // final step writes 10. Relative rotations keep their full amount.
  if (shortestTurn && !relative) {
    // Into [-180, 180): exactly half a turn keeps going the negative (clockwise) way.
    change.v[0] = std::fmod(change.v[0], 360.f);
    if (change.v[0] >= 180) change.v[0] -= 360;
    if (change.v[0] < -180) change.v[0] += 360;
  }
  // The start becomes the first path point. This must run once per tween, which the started flag
  // ensures, or the start would be inserted twice.
  if (motion == TweenMotion::Path) {
    points.insert(points.begin(), Vec3{start.v[0], start.v[1], start.v[2]});
    BuildPathLengths();
  }
  // Until now duration held units per second: a distance of 10 at speed 5 gives 2 seconds. It
  // comes last because it needs the folded angle and the measured path.
  if (speedBased) {
    double distance = 0;
    if (motion == TweenMotion::Path) {
      distance = lengths.empty() ? 0 : lengths.back();
    } else {
      for (int i = 0; i < components; ++i) distance += double(change.v[i]) * change.v[i];
      distance = std::sqrt(distance);
    }
    duration = duration > 0 ? distance / duration : 0;
    speedBased = false;
  }
}

// Swaps the ends: with the object at 5 and a given value of 2, a relative From runs from 7 to 5, a
// plain one from 2 to 5.
void Tween::ApplyFrom(bool relativeFrom) {
  TweenValue current;
  ReadValue(current);
  TweenValue from = end;
  if (relativeFrom || relative)
    for (int i = 0; i < components; ++i) from.v[i] += current.v[i];
  // Cleared before ApplyStart, which would otherwise add the start to an end that is already
  // absolute.
  relative = false;
  end = current;
  ApplyStart(from);
}

void Tween::ApplyStart(const TweenValue& from) {
  start = from;
  if (relative)
    for (int i = 0; i < components; ++i) end.v[i] += start.v[i];
  relative = false;
  // Keeps CaptureStart from reading the object again, whatever moves it before the tween starts.
  startCaptured = true;
  for (int i = 0; i < 4; ++i) change.v[i] = end.v[i] - start.v[i];
  ApplyValue(start);
}

void Tween::CompleteNow() {
  // A tween that loops forever has no end to jump to, so nothing changes.
  if (loops < 0) return;
  backwards = false;
  delayElapsed = delay;
  MoveTo(FullDuration(), true);
  playing = false;
}

// With a delay of 1, a span of 0.4 only records the waiting and a span of 1.5 moves to position
// 0.5. A tween that had already started is put back to 0 when the span falls inside the delay.
void Tween::MoveToSpan(double span, bool fire) {
  if (span < delay) {
    delayElapsed = std::max(0.0, span);
    if (started) MoveTo(0, fire);
    return;
  }
  delayElapsed = delay;
  MoveTo(span - delay, fire);
}

void Tween::MoveTo(double target, bool fire) {
  const double full = FullDuration();
  target = std::clamp(target, 0.0, full);
  if (full - target < kEndTolerance) target = full;
  if (!started || (fire && !startNotified)) {
    EnsureStarted(fire);
    if (!alive) return;
  }
  const double from = position;
  // A move to the same place does nothing, not even onUpdate. The first move is exempt: a
  // zero-length tween has target and position both 0 and must still write its value.
  if (rendered && target == from) return;
  position = target;
  if (isSequence) {
    MoveSequence(from, target, fire);
  } else {
    if (fire && onStepComplete && duration > 0 && target > from) {
      // Counts loop ends crossed going forwards: with a duration of 1, a move from 0.5 to 2.2
      // crosses two. The full duration returns the loop count directly, so rounding cannot lose
      // the last one. One move makes at most 1000 calls, all before the new value is written.
      auto done = [&](double p) { return p >= full ? LoopCount() : static_cast<int>(std::floor(p / duration)); };
      for (int n = std::min(done(target) - done(from), 1000); n > 0 && alive; --n) onStepComplete();
      if (!alive) return;
    }
    RenderLeaf();
  }
  rendered = true;
  if (!alive) return;
  if (fire && onUpdate) onUpdate();
  if (!alive) return;
  const bool atEnd = position >= full;
  // onComplete runs once per arrival and is armed again when the position leaves the end. A silent
  // arrival sets the flag as well, so it uses up that completion.
  if (atEnd && !reachedEnd) {
    reachedEnd = true;
    if (fire && onComplete) onComplete();
  } else if (!atEnd) {
    reachedEnd = false;
  }
}

// Splits a position into a loop index and the time inside that loop. With a duration of 2 and 3
// loops, position 4 is loop 2 at 0, while the very end, 6, is loop 2 at 2 and not the start of a
// fourth loop.
void Tween::LoopAt(double pos, int& loop, double& local) const {
  if (duration <= 0) {
    loop = LoopCount() == INT_MAX ? 0 : LoopCount() - 1;
    local = 0;
    return;
  }
  if (pos >= FullDuration()) {
    loop = LoopCount() - 1;
    local = duration;
    return;
  }
  // Positions are never negative, so truncation is the floor; the product spares a division in
  // the per-frame path.
  const int64_t k = static_cast<int64_t>(pos * invDuration);
  loop = static_cast<int>(std::min<int64_t>(k, INT_MAX - 1));
  // The product above may round across a loop boundary, which would leave the remainder slightly
  // below 0 or above duration.
  local = std::clamp(pos - static_cast<double>(k) * duration, 0.0, duration);
}

// Custom without a curve falls through to EaseValue, so an empty function is never called.
float Tween::Eased(float t) const {
  if (ease == Ease::Custom && customEase) return customEase(t);
  return EaseValue(ease, t, easeParams);
}

void Tween::RenderLeaf() {
  int loop;
  double local;
  LoopAt(position, loop, local);
  float t = duration > 0 ? static_cast<float>(local * invDuration) : 1.f;
  // Time is mirrored before easing, so the way back retraces the same curve. A Yoyo tween with two
  // loops therefore ends on its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  const float e = Eased(t);
  TweenValue out;
  switch (motion) {
    case TweenMotion::Lerp: {
      // Whole changes already made are added on top: halfway through the third loop, with e at
      // 0.5, the value is start + 2.5 * change.
      const float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
      if (e == 1.f && k == 0) {
        out = end;  // exactly, where start + change might miss it by a rounding
        break;
      }
      for (int i = 0; i < components; ++i) out.v[i] = start.v[i] + change.v[i] * (e + k);
      break;
    }
    case TweenMotion::Offsets: out = OffsetValue(e); break;
    case TweenMotion::Path: out = PathValue(e); break;
  }
  ApplyValue(out);
}

// The first leg runs from zero to points[0]. With 4 points, e = 0.375 gives pos 1.5, halfway
// between points[0] and points[1]. An eased value outside 0..1 shows the plain start.
TweenValue Tween::OffsetValue(float e) const {
  TweenValue out = start;
  const int n = static_cast<int>(points.size());
  if (n == 0 || e >= 1 || e <= 0) return out;
  const float pos = e * n;
  // e * n can round up to n when e is just below 1.
  const int i = std::min(static_cast<int>(pos), n - 1);
  const Vec3 a = i == 0 ? Vec3{} : points[i - 1];
  const Vec3 o = Lerp(a, points[i], pos - i);
  out.v[0] += o.x;
  out.v[1] += o.y;
  out.v[2] += o.z;
  return out;
}

// Builds a running total of chord lengths that PathValue searches to turn distance into a place on
// the curve. Three curved segments with 10 subdivisions give 31 entries; a straight segment needs
// just one piece.
void Tween::BuildPathLengths() {
  lengths.clear();
  const int segments = static_cast<int>(points.size()) - 1;
  if (segments <= 0) return;
  const int sub = pathType == PathType::Linear ? 1 : std::max(1, subdivisions);
  lengths.reserve(segments * sub + 1);
  lengths.push_back(0);
  auto at = [&](int s, float u) {
    const int last = segments;
    const Vec3 p1 = points[s], p2 = points[s + 1];
    if (pathType == PathType::Linear) return Lerp(p1, p2, u);
    // The end segments lack an outer neighbour, so one is made by extending the segment in a
    // straight line.
    const Vec3 p0 = s > 0 ? points[s - 1] : p1 * 2 - p2;
    const Vec3 p3 = s + 2 <= last ? points[s + 2] : p2 * 2 - p1;
    return CatmullRom(p0, p1, p2, p3, u);
  };
  Vec3 prev = points[0];
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= sub; ++k) {
      const Vec3 p = at(s, static_cast<float>(k) / sub);
      lengths.push_back(lengths.back() + (p - prev).Length());
      prev = p;
    }
}

TweenValue Tween::PathValue(float e) const {
  TweenValue out;
  const int segments = static_cast<int>(points.size()) - 1;
  Vec3 p = points.empty() ? Vec3{start.v[0], start.v[1], start.v[2]} : points.back();
  // Eased values of 1 or more rest on the last point, as does a path whose points all coincide.
  // Testing segments first ensures that lengths is not empty.
  if (segments > 0 && e < 1 && lengths.back() > 0) {
    const int sub = pathType == PathType::Linear ? 1 : std::max(1, subdivisions);
    // For linear points at 0, 1 and 4 on one axis, e = 0.5 gives distance 2. That falls in the
    // piece from 1 to 4, a third of the way along, so the result is 2.
    const float distance = std::max(0.f, e) * lengths.back();
    const auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
    const int index = std::clamp(static_cast<int>(it - lengths.begin()) - 1, 0, segments * sub - 1);
    const float piece = lengths[index + 1] - lengths[index];
    const float frac = piece > 0 ? (distance - lengths[index]) / piece : 0;
    const int s = index / sub;
    const float u = (static_cast<float>(index % sub) + frac) / sub;
    const Vec3 p1 = points[s], p2 = points[s + 1];
    if (pathType == PathType::Linear) {
      p = Lerp(p1, p2, u);
    } else {
      // The outer points must be chosen exactly as in BuildPathLengths, or the curve drawn would
      // differ from the one measured.
      const Vec3 p0 = s > 0 ? points[s - 1] : p1 * 2 - p2;
      const Vec3 p3 = s + 2 <= segments ? points[s + 2] : p2 * 2 - p1;
      p = CatmullRom(p0, p1, p2, p3, u);
    }
  }
  out.v[0] = p.x;
  out.v[1] = p.y;
  out.v[2] = p.z;
  return out;
}

// object is used without a check, so the caller must have ruled out a dead target first. A Custom
// tween without a getter leaves v as it was passed in.
void Tween::ReadValue(TweenValue& v) const {
  switch (property) {
    case TweenProperty::Custom:
      if (getter) getter(v);
      break;
    case TweenProperty::Position: v = ToTweenValue(object->Position()); break;
    case TweenProperty::LocalPosition: v = ToTweenValue(object->LocalPosition()); break;
    case TweenProperty::AnchoredPosition: v = ToTweenValue(object->AnchoredPosition()); break;
    case TweenProperty::LocalScale: v = ToTweenValue(object->LocalScale()); break;
    case TweenProperty::Rotation: v = ToTweenValue(object->Rotation()); break;
    case TweenProperty::LocalRotation: v = ToTweenValue(object->LocalRotation()); break;
  }
}

void Tween::ApplyValue(const TweenValue& v) {
  switch (property) {
    case TweenProperty::Custom:
      if (setter) setter(v);
      break;
    // A tween of every axis need not read the old value (a world position costs a matrix walk).
    case TweenProperty::Position:
      object->SetPosition(AllAxes(axisMask) ? Vec3{v.v[0], v.v[1], v.v[2]} : Merge(object->Position(), v, axisMask));
      break;
    case TweenProperty::LocalPosition:
      object->SetLocalPosition(AllAxes(axisMask) ? Vec3{v.v[0], v.v[1], v.v[2]}
                                                 : Merge(object->LocalPosition(), v, axisMask));
      break;
    case TweenProperty::AnchoredPosition:
      object->SetAnchoredPosition(Merge(object->AnchoredPosition(), v, axisMask));
      break;
    case TweenProperty::LocalScale:
      object->SetLocalScale(AllAxes(axisMask) ? Vec3{v.v[0], v.v[1], v.v[2]} : Merge(object->LocalScale(), v, axisMask));
      break;
    case TweenProperty::Rotation: object->SetRotation(v.v[0]); break;
    case TweenProperty::LocalRotation: object->SetLocalRotation(v.v[0]); break;
  }
}

// --- sequences

double Tween::LocalIn(int loop, double pos) const {
  // With a duration of 2 under Yoyo, position 2.5 is 0.5 into loop 1, which plays backwards, so
  // the local time is 1.5.
  const double local = pos - loop * duration;
  return loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
}

// Cuts the step at loop ends so that each loop is swept in full. With a duration of 2 and Restart,
// a move from 1.5 to 4.5 sweeps 1.5 to 2, then a whole loop, then the next one up to 0.5.
void Tween::MoveSequence(double from, double to, bool fire) {
  if (duration <= 0) {
    SweepChildren(sequenceLocal, 0, fire);
    sequenceLocal = 0;
    return;
  }
  const int lastLoop = LoopCount() - 1;
  if (to >= from) {
    while (alive) {
      const double loopEnd = (currentLoop + 1) * duration;
      const double localTarget = LocalIn(currentLoop, std::min(to, loopEnd));
      SweepChildren(sequenceLocal, localTarget, fire);
      sequenceLocal = localTarget;
      if (!alive || to < loopEnd) return;
      if (fire && onStepComplete) onStepComplete();
      if (currentLoop >= lastLoop || !alive) return;
      ++currentLoop;
      // A Yoyo loop begins where the last one ended, so its children stay as they are.
      if (loopType != LoopType::Yoyo) {
        ResetChildren();
        // A sweep leaves out its starting time, so starting below 0 lets cues at 0 run again in
        // the new loop.
        sequenceLocal = -1;
      }
    }
  } else {
    while (alive) {
      const double loopStart = currentLoop * duration;
      const double localTarget = LocalIn(currentLoop, std::max(to, loopStart));
      SweepChildren(sequenceLocal, localTarget, fire);
      sequenceLocal = localTarget;
      if (!alive || to >= loopStart || currentLoop == 0) return;
      --currentLoop;
      if (loopType != LoopType::Yoyo) {
        // Enters the earlier loop from its end, silently, so that the next sweep has something to
        // play back from.
        RenderChildrenAt(duration, true, false);
        sequenceLocal = duration;
      }
    }
  }
}

// The starting time is left out and the target included, in both directions, so two moves that
// meet at a cue run it once. With events at 1 and 2, going from 1 to 2 stops at 2 only, and going
// back stops at 1 only.
void Tween::SweepChildren(double from, double to, bool fire) {
  if (from == to) return;
  if (to > from) {
    for (auto it = std::upper_bound(events.begin(), events.end(), from); it != events.end() && *it <= to; ++it) {
      const double at = *it;
      // Children are brought to the event's time before its cues run, so a callback sees the state
      // of that moment.
      RenderChildrenAt(at, true, fire);
      if (!alive) return;
      if (fire) FireCues(at);
      if (!alive) return;
    }
    RenderChildrenAt(to, true, fire);
  } else {
    for (auto it = std::lower_bound(events.begin(), events.end(), from); it != events.begin();) {
      --it;
      const double at = *it;
      if (at < to) break;
      RenderChildrenAt(at, false, fire);
      if (!alive) return;
      if (fire) FireCues(at);
      if (!alive) return;
    }
    RenderChildrenAt(to, false, fire);
  }
}

// Times are compared exactly, so `at` must be the stored value and not one computed again.
void Tween::FireCues(double at) {
  auto first = std::lower_bound(cues.begin(), cues.end(), at, [](const Cue& c, double t) { return c.at < t; });
  // By index: a cue may add tweens elsewhere, never to this locked sequence.
  for (size_t i = first - cues.begin(); i < cues.size() && cues[i].at == at; ++i) {
    if (cues[i].callback) cues[i].callback();
    if (!alive) return;
  }
}

void Tween::RenderChildrenAt(double local, bool forward, bool fire) {
  const int n = static_cast<int>(children.size());
  for (int k = 0; k < n; ++k) {
    // Backwards, the earliest child is written last, so where several children drive the same
    // property its value is the one that stays.
    const Child& c = children[forward ? k : n - 1 - k];
    Tween* t = c.tween;
    double childLocal = local - c.at;
    if (childLocal < 0) {
      // A child not yet reached is left unstarted, or it would read its start value too early.
      if (!t->started) continue;
      childLocal = 0;
    }
    // A child that has ended is held at its span, where repeated moves do nothing.
    t->MoveToSpan(std::min(childLocal, t->Span()), fire);
    if (!alive) return;
  }
}

// Runs in reverse for the same reason as backward rendering. Children stay started, so the next
// loop replays from the start values first captured.
void Tween::ResetChildren() {
  for (int k = static_cast<int>(children.size()) - 1; k >= 0; --k) {
    Tween* t = children[k].tween;
    if (t->started) t->MoveToSpan(0, false);
  }
}

}  // namespace engine
