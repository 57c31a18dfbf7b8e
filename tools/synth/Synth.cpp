/*
 * Builds sound as mono samples in doubles by summing voices into a Track and then shaping the
 * finished buffer. Each Add computes its voice sample by sample, scales it by gain and EnvelopeAt,
 * and hands it to Mix, which sums it into the shared buffer. Nothing is limited while mixing, so
 * sums may pass 1.0. NormalizePeak therefore belongs before ToPcm16, which clips whatever is still
 * too loud.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace tess::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Additive, so the brighter waves stay free of aliasing at any pitch we use.
double WaveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    // Sums harmonics 1, 3, 5 and 7 with alternating signs and 1/n² weights. The divisor equals pi
    // squared, so the scale is 8/pi², and four terms peak near 0.95.
    case Wave::Triangle: {
      double v = 0;
      for (int k = 0; k < 4; ++k) {
        int n = 2 * k + 1;
        v += ((k % 2) ? -1.0 : 1.0) * std::sin(n * phase) / (n * n);
      }
      return v * 8 / (kTwoPi * kTwoPi / 4);
    }
    case Wave::Square: {
      double v = 0;
      for (int n = 1; n <= 7; n += 2) v += std::sin(n * phase) / n;
      return v * 0.8;
    }
    case Wave::Saw: {
      double v = 0;
      for (int n = 1; n <= 6; ++n) v += std::sin(n * phase) / n;
      return v * 0.55;
    }
  }
  return 0;
}

double CentsToRatio(double cents) { return std::pow(2.0, cents / 1200.0); }

}  // namespace

double Noise::Next() {
  // A state of zero maps to itself, which would make every draw -1, so the generator needs a
  // nonzero state.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return double(state_) / 2147483648.0 - 1.0;
}

double EnvelopeAt(const Envelope& env, double t, double length) {
  if (t < 0 || t >= length) return 0;
  double level;
  if (t < env.attack) {
    level = t / env.attack;
  } else {
    double d = env.decay > 0 ? std::exp(-(t - env.attack) / env.decay) : 0;
    level = env.sustain + (1 - env.sustain) * d;
  }
  double untilEnd = length - t;
  // The release is a linear ramp laid over the decay, inside the length rather than after it. With
  // length 0.2 and release 0.12, the level at 0.14 s is halved.
  if (env.release > 0 && untilEnd < env.release) level *= untilEnd / env.release;
  return level;
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Track::Track(int rate, double seconds, bool wrap)
    : rate_(rate), wrap_(wrap), data_(size_t(std::lround(seconds * rate)), 0.0) {}

void Track::Mix(long index, double value) {
  const long n = long(data_.size());
  if (n == 0) return;
  // The remainder of a negative index is negative in C++, hence the second step: with n = 10, -3
  // becomes 7 and 13 becomes 3.
  if (wrap_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) data_[size_t(index)] += value;
}

void Track::Add(const Tone& tone) {
  const long first = std::lround(tone.start * rate_);
  const long count = std::lround(tone.length * rate_);
  const double dt = 1.0 / rate_;
  // The glide is even in pitch, not in hertz: 190 to 95 passes about 134 halfway. A freqEnd of 0
  // holds the pitch.
  const double glide = tone.freqEnd > 0 ? std::log(tone.freqEnd / tone.freq) : 0;
  const double detune = tone.detuneCents != 0 ? CentsToRatio(tone.detuneCents) : 0;
  double phase = 0, phase2 = 0, modPhase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = i * dt;
    double f = tone.freq * std::exp(glide * t / tone.length);
    if (tone.vibratoHz > 0) f *= CentsToRatio(tone.vibratoCents * std::sin(kTwoPi * tone.vibratoHz * t));
    double mod = 0;
    if (tone.fmRatio > 0) {
      // fmDecay is a divisor, so it must be above zero whenever fmRatio is set.
      mod = tone.fmIndex * std::exp(-t / tone.fmDecay) * std::sin(modPhase);
      modPhase += kTwoPi * f * tone.fmRatio * dt;
    }
    double v = WaveAt(tone.wave, phase + mod);
    if (detune > 0) {
      v = 0.5 * (v + WaveAt(tone.wave, phase2 + mod));
      phase2 += kTwoPi * f * detune * dt;
    }
    // Phase is accumulated because the frequency changes per sample; computing it as frequency
    // times time would distort glides and vibrato.
    phase += kTwoPi * f * dt;
    Mix(first + i, v * tone.gain * EnvelopeAt(tone.env, t, tone.length));
  }
}

void Track::Add(const NoiseHit& hit) {
  const long first = std::lround(hit.start * rate_);
  const long count = std::lround(hit.length * rate_);
  const double dt = 1.0 / rate_;
  Noise noise(hit.seed);
  double low = 0, lowIn = 0, high = 0;
  for (long i = 0; i < count; ++i) {
    const double t = i * dt;
    double fc = hit.lowpassHz;
    if (hit.lowpassEndHz > 0) fc = hit.lowpassHz * std::pow(hit.lowpassEndHz / hit.lowpassHz, t / hit.length);
    // Recomputed for each sample because the cut-off may sweep.
    const double a = 1 - std::exp(-kTwoPi * fc * dt);
    low += a * (noise.Next() - low);
    // A one-pole low-pass keeps a/(2-a) of white noise's power: undo that so a recipe's gain
    // means the same loudness whatever the cut-off.
    double v = low * std::sqrt((2 - a) / a);
    if (hit.highpassHz > 0) {
      const double b = std::exp(-kTwoPi * hit.highpassHz * dt);
      high = b * (high + v - lowIn);
      // Holds the previous input of the high-pass, which passes on only changes between samples.
      lowIn = v;
      v = high;
    }
    Mix(first + i, v * hit.gain * EnvelopeAt(hit.env, t, hit.length));
  }
}

Levels Measure(const Samples& s) {
  Levels l;
  if (s.empty()) return l;
  double peak = 0, sum = 0;
  for (double v : s) {
    peak = std::max(peak, std::abs(v));
    sum += v * v;
  }
  const double rms = std::sqrt(sum / double(s.size()));
  if (peak > 0) l.peakDb = 20 * std::log10(peak);
  if (rms > 0) l.rmsDb = 20 * std::log10(rms);
  return l;
}

Levels Measure(const std::vector<int16_t>& pcm) {
  Samples s(pcm.size());
  std::transform(pcm.begin(), pcm.end(), s.begin(), [](int16_t v) { return v / 32768.0; });
  return Measure(s);
}

void NormalizePeak(Samples& s, double peakDb) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  // Silence has no peak to divide by and stays as it is.
  if (peak <= 0) return;
  const double gain = std::pow(10.0, peakDb / 20) / peak;
  for (double& v : s) v *= gain;
}

void FadeEdges(Samples& s, int rate, double inSeconds, double outSeconds) {
  const size_t in = std::min(s.size(), size_t(inSeconds * rate));
  const size_t out = std::min(s.size(), size_t(outSeconds * rate));
  // At 44100 Hz, 0.001 s gives 44 samples, with gains from 0 to 43/44.
  for (size_t i = 0; i < in; ++i) s[i] *= double(i) / double(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= double(i) / double(out);
}

std::vector<int16_t> ToPcm16(const Samples& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Clamping comes before the cast because converting an out-of-range double to int16_t is
    // undefined.
    const double v = std::clamp(std::round(s[i] * 32767.0), -32768.0, 32767.0);
    out[i] = int16_t(v);
  }
  return out;
}

}  // namespace tess::synth
