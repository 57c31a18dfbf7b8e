/*
 * Builds a sequence's timeline from child tweens, callbacks and gaps. The editing calls pass
 * through Editable, so a started or nested sequence is left as it is, with a warning, and chaining
 * still works. Place and InsertCallback keep their lists sorted by time, then Relayout rebuilds
 * the event times.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween* Sequence::Editable() const {
  Tween* s = Get();
  if (!s || !s->isSequence) return nullptr;
  if (s->started || s->parent) {
    Log::Warning("Tweens: a sequence cannot change once it has started playing or joined another");
    return nullptr;
  }
  return s;
}

void Sequence::Place(double at, const TweenHandleBase& tween) {
  Tween* s = Editable();
  Tween* child = tween.Get();
  if (!s) return;
  if (!child || child == s || child->parent || child->started) {
    Log::Warning("Tweens: only a live tween that has not started and is in no sequence can join one");
    return;
  }
  // Both adjustments come before Relayout, which reads the child's Span().
  if (child->loops < 0) {
    Log::Warning("Tweens: a tween looping forever plays once inside a sequence");
    child->loops = 1;
  }
  if (child->speedBased) {
    Log::Warning("Tweens: a speed-based tween inside a sequence takes its speed as its duration");
    child->speedBased = false;
  }
  at = std::max(0.0, at);
  // upper_bound puts a child after those with the same start, so ties keep the order they were
  // added in.
  auto pos = std::upper_bound(s->children.begin(), s->children.end(), at,
                              [](double t, const Tween::Child& c) { return t < c.at; });
  s->children.insert(pos, Tween::Child{at, child});
  s->owner->Adopt(s, child);
  s->lastInsertAt = at;
  Relayout(*s);
}

void Sequence::Relayout(Tween& s) {
  s.events.clear();
  for (const Tween::Child& c : s.children) {
    s.duration = std::max(s.duration, c.at + c.tween->Span());
    s.events.push_back(c.at);
    s.events.push_back(c.at + c.tween->Span());
  }
  for (const Tween::Cue& c : s.cues) {
    s.duration = std::max(s.duration, c.at);
    s.events.push_back(c.at);
  }
  std::sort(s.events.begin(), s.events.end());
  s.events.erase(std::unique(s.events.begin(), s.events.end()), s.events.end());
}

Sequence& Sequence::Append(const TweenHandleBase& tween) {
  if (Tween* s = Editable()) Place(s->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandleBase& tween) {
  if (Tween* s = Editable()) Place(s->lastInsertAt, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandleBase& tween) {
  Place(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (Tween* s = Editable(); s && seconds > 0) s->duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  Tween* s = Editable();
  if (!s || seconds <= 0) return *this;
  // An equal shift keeps both lists sorted. The duration is shifted too, or a gap at the end would
  // shrink.
  for (Tween::Child& c : s->children) c.at += seconds;
  for (Tween::Cue& c : s->cues) c.at += seconds;
  s->lastInsertAt += seconds;
  s->duration += seconds;
  Relayout(*s);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback<> callback) {
  if (Tween* s = Editable()) InsertCallback(static_cast<float>(s->duration), std::move(callback));
  return *this;
}

// lastInsertAt is left alone, so a Join after a callback still lines up with the last tween
// placed.
Sequence& Sequence::InsertCallback(float at, Callback<> callback) {
  Tween* s = Editable();
  if (!s) return *this;
  const double t = std::max(0.f, at);
  auto pos = std::upper_bound(s->cues.begin(), s->cues.end(), t,
                              [](double v, const Tween::Cue& c) { return v < c.at; });
  s->cues.insert(pos, Tween::Cue{t, std::move(callback)});
  Relayout(*s);
  return *this;
}

}  // namespace engine
