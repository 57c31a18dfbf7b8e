#pragma once
#include <cstdint>
#include <vector>

// Small building blocks for the game's sounds: band-limited oscillators, FM, envelopes, filtered
// noise, all mixed sample by sample into a Track. Everything is deterministic: noise comes from a
// seeded generator of our own, so a recipe renders to the same samples on every run.
namespace tess::synth {

using Samples = std::vector<double>;

enum class Wave { Sine, Triangle, Square, Saw };

// Linear attack, exponential decay towards the sustain level, linear release over the last
// `release` seconds of the note.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.0;
  double release = 0.02;
};

struct Tone {
  double start = 0;    // seconds
  double length = 0.1; // seconds, release included
  double freq = 440;
  double freqEnd = 0;  // glide target (exponential); 0 keeps the pitch
  double gain = 1;
  Wave wave = Wave::Sine;
  Envelope env;
  double fmRatio = 0;  // modulator frequency / carrier frequency; 0 switches FM off
  double fmIndex = 0;  // modulation index at the note's start
  double fmDecay = 0.2;  // seconds for the index to fall to 1/e
  double vibratoHz = 0;
  double vibratoCents = 0;
  double detuneCents = 0;  // a second, detuned oscillator for width; 0 for none
};

struct NoiseHit {
  double start = 0;
  double length = 0.2;
  double gain = 1;
  Envelope env;
  double lowpassHz = 8000;  // one-pole low-pass, swept to lowpassEndHz
  double lowpassEndHz = 0;  // 0 keeps lowpassHz
  double highpassHz = 0;    // 0 for none
  uint32_t seed = 1;
};

// A deterministic white-noise source (xorshift32) in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next();

 private:
  uint32_t state_;
};

double EnvelopeAt(const Envelope& env, double t, double length);
double MidiToHz(double note);

// A mono buffer that voices are mixed into. A wrapping track folds everything that sounds past
// its end back onto its start, which is what makes a music loop seamless.
class Track {
 public:
  Track(int rate, double seconds, bool wrap = false);

  void Add(const Tone& tone);
  void Add(const NoiseHit& hit);

  int Rate() const { return rate_; }
  const Samples& Data() const { return data_; }
  Samples& Data() { return data_; }

 private:
  void Mix(long index, double value);
  int rate_;
  bool wrap_;
  Samples data_;
};

struct Levels {
  double peakDb = -120;
  double rmsDb = -120;
};

Levels Measure(const Samples& s);
Levels Measure(const std::vector<int16_t>& pcm);
// Scales so that the loudest sample sits at `peakDb` dBFS.
void NormalizePeak(Samples& s, double peakDb);
// Short fades at both ends so a one-shot never starts or stops with a click.
void FadeEdges(Samples& s, int rate, double inSeconds, double outSeconds);
// Rounds to 16 bits, clamping (never wrapping) anything out of range.
std::vector<int16_t> ToPcm16(const Samples& s);

}  // namespace tess::synth
