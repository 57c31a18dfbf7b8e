#pragma once
#include "tools/synth/Synth.h"

namespace tess::synth {

// A plucked envelope: an instant attack that dies away to nothing.
inline Envelope Pluck(double decay, double release = 0.03) {
  return {.attack = 0.002, .decay = decay, .sustain = 0, .release = release};
}

// A soft bell: FM with a non-integer ratio that dies away, over a plain sine body.
inline void Bell(Track& t, double start, double note, double gain, double length = 0.5) {
  t.Add(Tone{.start = start, .length = length, .freq = MidiToHz(note), .gain = gain, .env = Pluck(length * 0.35, 0.08),
             .fmRatio = 3.5, .fmIndex = 1.6, .fmDecay = 0.08});
  t.Add(Tone{.start = start, .length = length, .freq = MidiToHz(note + 12), .gain = gain * 0.25,
             .env = Pluck(length * 0.2, 0.05)});
}

}  // namespace tess::synth
