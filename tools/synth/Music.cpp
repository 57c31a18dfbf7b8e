// The background loop: six bars at 90 beats a minute (16 s), a soft pad, a round bass, a bell
// arpeggio and a sparse lead over a gentle progression that leads back into its own start. The
// track wraps, so the pad's and the bells' tails ring over the loop point as they would in a
// repeat, and the loop has no seam.
#include "tools/synth/Sounds.h"
#include "tools/synth/Synth.h"

namespace tess::synth {
namespace {

constexpr double kBeat = 60.0 / 90.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 6;

struct Bar {
  double bass[2];    // roots on beats 1 and 3
  double chord[4];   // pad voicing, also the arpeggio's notes an octave up
  double lead[4][3]; // up to four lead notes: note (0 for none), start beat, beats
};

// Cmaj9 | Am7 | Fmaj7 | G6 | Em7 | Dm7 - G7, then back to C.
constexpr Bar kSong[kBars] = {
    {{48, 43}, {64, 67, 71, 74}, {{79, 0, 2}, {76, 2, 1}, {74, 3, 1}}},
    {{45, 40}, {64, 67, 69, 72}, {{76, 0, 2}, {72, 2, 1}, {76, 3, 1}}},
    {{41, 48}, {65, 69, 72, 76}, {{81, 0, 3}, {79, 3, 1}}},
    {{43, 38}, {64, 67, 71, 74}, {{76, 0, 2}, {74, 2, 2}}},
    {{40, 47}, {62, 67, 71, 76}, {{71, 0, 2}, {74, 2, 1}, {76, 3, 1}}},
    {{38, 43}, {65, 69, 72, 74}, {{74, 0, 2}, {71, 2, 2}}},
};

constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};

void Pad(Track& t, double start, const double (&chord)[4]) {
  for (double n : chord) {
    t.Add(Tone{.start = start, .length = kBar + 0.9, .freq = MidiToHz(n), .gain = 0.07,
               .env = {.attack = 0.7, .decay = 1.5, .sustain = 0.7, .release = 1.0}, .vibratoHz = 0.3,
               .vibratoCents = 4, .detuneCents = 9});
    t.Add(Tone{.start = start, .length = kBar + 0.9, .freq = MidiToHz(n + 12), .gain = 0.015,
               .env = {.attack = 0.9, .decay = 1.5, .sustain = 0.6, .release = 1.0}});
  }
}

void Bass(Track& t, double start, double note) {
  t.Add(Tone{.start = start, .length = 2 * kBeat - 0.05, .freq = MidiToHz(note), .gain = 0.26,
             .env = {.attack = 0.02, .decay = 0.6, .sustain = 0.5, .release = 0.25}});
  t.Add(Tone{.start = start, .length = 2 * kBeat - 0.05, .freq = MidiToHz(note + 12), .gain = 0.05,
             .wave = Wave::Triangle, .env = {.attack = 0.02, .decay = 0.3, .sustain = 0.2, .release = 0.2}});
}

void Arpeggio(Track& t, double start, const double (&chord)[4]) {
  for (int i = 0; i < 8; ++i) {
    const double note = chord[kArpeggio[i]] + 12;
    t.Add(Tone{.start = start + i * kBeat / 2, .length = 0.9, .freq = MidiToHz(note), .gain = i % 2 ? 0.045 : 0.06,
               .env = {.attack = 0.004, .decay = 0.22, .sustain = 0, .release = 0.3}, .fmRatio = 3, .fmIndex = 1.2,
               .fmDecay = 0.06});
  }
}

void Lead(Track& t, double start, const double (&notes)[4][3]) {
  for (const auto& n : notes) {
    if (n[0] == 0) continue;
    t.Add(Tone{.start = start + n[1] * kBeat, .length = n[2] * kBeat + 0.15, .freq = MidiToHz(n[0]), .gain = 0.11,
               .wave = Wave::Triangle, .env = {.attack = 0.05, .decay = 0.5, .sustain = 0.55, .release = 0.25},
               .vibratoHz = 5, .vibratoCents = 6});
  }
}

// A faint brush on the off-beats keeps the pulse without drums.
void Brush(Track& t, double start, int bar) {
  for (int i = 0; i < 4; ++i) {
    t.Add(NoiseHit{.start = start + (i + 0.5) * kBeat, .length = 0.09, .gain = 0.05,
                   .env = {.attack = 0.01, .decay = 0.03, .sustain = 0, .release = 0.03}, .lowpassHz = 9000,
                   .highpassHz = 4000, .seed = uint32_t(1000 + bar * 4 + i)});
  }
}

}  // namespace

SoundFile MakeMusicLoop() {
  Track t(kMusicRate, kBars * kBar, /*wrap=*/true);
  for (int b = 0; b < kBars; ++b) {
    const Bar& bar = kSong[b];
    const double start = b * kBar;
    Pad(t, start, bar.chord);
    Bass(t, start, bar.bass[0]);
    Bass(t, start + 2 * kBeat, bar.bass[1]);
    Arpeggio(t, start, bar.chord);
    Lead(t, start, bar.lead);
    Brush(t, start, b);
  }
  Samples s = t.Data();
  NormalizePeak(s, kMusicPeakDb);
  return SoundFile{"music", Pcm{kMusicRate, 1, ToPcm16(s)}, true};
}

}  // namespace tess::synth
