// The sixteen files of the preloading player's fixed list (SoundManager). Nothing in the game's
// flow plays them today, but a screen that asks for one gets a sound that fits its name, in the
// same voice and at the same level as the game's own effects.
#include <functional>

#include "tools/synth/Sounds.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Voices.h"

namespace tess::synth {
namespace {

constexpr int R = kEffectRate;

// Pieces that match: two bells a major third apart over a soft pluck.
Samples Match() {
  Track t(R, 0.45);
  t.Add(Tone{.length = 0.2, .freq = MidiToHz(72), .gain = 0.4, .wave = Wave::Triangle, .env = Pluck(0.06)});
  Bell(t, 0.0, 88, 0.5, 0.35);
  Bell(t, 0.06, 92, 0.45, 0.38);
  return t.Data();
}

// Something picked up: a light, rising pop.
Samples Pickup() {
  Track t(R, 0.14);
  t.Add(Tone{.length = 0.12, .freq = 480, .freqEnd = 1100, .gain = 0.8, .env = Pluck(0.035), .fmRatio = 1.5, .fmIndex = 0.5,
             .fmDecay = 0.02});
  t.Add(NoiseHit{.length = 0.02, .gain = 0.2, .env = Pluck(0.005, 0.005), .lowpassHz = 6000, .highpassHz = 1200, .seed = 101});
  return t.Data();
}

// A block animates into place: a bright shimmer that glides up.
Samples BlockAni() {
  Track t(R, 0.4);
  t.Add(NoiseHit{.length = 0.3, .gain = 0.35, .env = {.attack = 0.04, .decay = 0.1, .sustain = 0, .release = 0.08},
                 .lowpassHz = 3000, .lowpassEndHz = 9000, .highpassHz = 1500, .seed = 111});
  for (int i = 0; i < 3; ++i)
    t.Add(Tone{.start = i * 0.05, .length = 0.2, .freq = MidiToHz(84 + 4 * i), .gain = 0.25, .env = Pluck(0.06)});
  return t.Data();
}

// A block set down: a rounded knock, lower and softer than a placed piece.
Samples BlockDown() {
  Track t(R, 0.2);
  t.Add(Tone{.length = 0.18, .freq = 240, .freqEnd = 120, .gain = 1.0, .env = Pluck(0.05, 0.05)});
  t.Add(NoiseHit{.length = 0.04, .gain = 0.3, .env = Pluck(0.01, 0.01), .lowpassHz = 1800, .seed = 121});
  return t.Data();
}

// A block slides back: a short downward swish.
Samples BlockReset() {
  Track t(R, 0.26);
  t.Add(NoiseHit{.length = 0.22, .gain = 0.55, .env = {.attack = 0.03, .decay = 0.08, .sustain = 0, .release = 0.06},
                 .lowpassHz = 5000, .lowpassEndHz = 800, .highpassHz = 300, .seed = 131});
  t.Add(Tone{.start = 0.02, .length = 0.16, .freq = MidiToHz(79), .freqEnd = MidiToHz(72), .gain = 0.25, .env = Pluck(0.05)});
  return t.Data();
}

// A block lifted: a quick upward blip.
Samples BlockUp() {
  Track t(R, 0.13);
  t.Add(Tone{.length = 0.11, .freq = 700, .freqEnd = 1250, .gain = 0.75, .wave = Wave::Triangle, .env = Pluck(0.03)});
  t.Add(NoiseHit{.length = 0.015, .gain = 0.2, .env = Pluck(0.004, 0.004), .lowpassHz = 7000, .highpassHz = 2000, .seed = 141});
  return t.Data();
}

// A block that does not fit: a soft, low double buzz, never harsh.
Samples BlockWrong() {
  Track t(R, 0.32);
  for (int i = 0; i < 2; ++i)
    t.Add(Tone{.start = i * 0.13, .length = 0.15, .freq = 150, .freqEnd = 135, .gain = 0.5, .wave = Wave::Triangle,
               .env = {.attack = 0.005, .decay = 0.05, .sustain = 0.15, .release = 0.04}, .fmRatio = 1, .fmIndex = 0.8,
               .fmDecay = 0.05, .detuneCents = 18});
  return t.Data();
}

// A button: a crisp tick, a shade rounder than the game's own button click.
Samples BtnClick() {
  Track t(R, 0.08);
  t.Add(Tone{.length = 0.07, .freq = 1000, .freqEnd = 1300, .gain = 0.7, .env = Pluck(0.014), .fmRatio = 1, .fmIndex = 0.4,
             .fmDecay = 0.01});
  t.Add(NoiseHit{.length = 0.01, .gain = 0.2, .env = Pluck(0.003, 0.003), .lowpassHz = 7000, .highpassHz = 2000, .seed = 151});
  return t.Data();
}

// A window pops up: a rising two-note chime.
Samples ClearPopup() {
  Track t(R, 0.5);
  t.Add(NoiseHit{.length = 0.12, .gain = 0.2, .env = Pluck(0.04, 0.04), .lowpassHz = 2000, .lowpassEndHz = 7000,
                 .highpassHz = 600, .seed = 161});
  Bell(t, 0.03, 84, 0.45, 0.3);
  Bell(t, 0.11, 91, 0.45, 0.38);
  return t.Data();
}

// The daily reward: a bright arpeggio landing on a held, shining chord.
Samples DailyReward() {
  Track t(R, 0.95);
  const double notes[] = {76, 79, 84, 88};
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.08, notes[i], 0.38, 0.4);
  for (double n : {76.0, 79.0, 84.0})
    t.Add(Tone{.start = 0.32, .length = 0.6, .freq = MidiToHz(n), .gain = 0.16, .wave = Wave::Triangle,
               .env = {.attack = 0.02, .decay = 0.25, .sustain = 0.4, .release = 0.25}, .vibratoHz = 5, .vibratoCents = 6});
  for (int i = 0; i < 4; ++i)
    t.Add(Tone{.start = 0.4 + i * 0.06, .length = 0.1, .freq = MidiToHz(100 + 2 * i), .gain = 0.1, .env = Pluck(0.03)});
  return t.Data();
}

// A hint gained: one clear bell with a sparkle.
Samples GetHint() {
  Track t(R, 0.55);
  Bell(t, 0.0, 93, 0.55, 0.5);
  t.Add(Tone{.start = 0.08, .length = 0.12, .freq = MidiToHz(105), .gain = 0.12, .env = Pluck(0.03)});
  return t.Data();
}

// A hint appears: a soft swell of air with a gentle glide.
Samples HintIn() {
  Track t(R, 0.45);
  t.Add(NoiseHit{.length = 0.4, .gain = 0.3, .env = {.attack = 0.15, .decay = 0.1, .sustain = 0, .release = 0.12},
                 .lowpassHz = 1500, .lowpassEndHz = 5000, .highpassHz = 500, .seed = 171});
  t.Add(Tone{.start = 0.05, .length = 0.35, .freq = MidiToHz(81), .freqEnd = MidiToHz(88), .gain = 0.3,
             .env = {.attack = 0.08, .decay = 0.12, .sustain = 0, .release = 0.1}});
  return t.Data();
}

// A pack of levels cleared: a short fanfare of three chords.
Samples PackageClear() {
  Track t(R, 0.98);
  const double chords[3][3] = {{72, 76, 79}, {74, 77, 81}, {76, 79, 84}};
  const double starts[] = {0.0, 0.14, 0.28};
  for (int c = 0; c < 3; ++c)
    for (double n : chords[c])
      t.Add(Tone{.start = starts[c], .length = c == 2 ? 0.66 : 0.16, .freq = MidiToHz(n), .gain = 0.18, .wave = Wave::Saw,
                 .env = {.attack = 0.008, .decay = 0.12, .sustain = c == 2 ? 0.35 : 0.0, .release = 0.2},
                 .vibratoHz = c == 2 ? 5.5 : 0.0, .vibratoCents = 7, .detuneCents = 6});
  Bell(t, 0.28, 96, 0.3, 0.6);
  return t.Data();
}

// A quest completed: a climbing bell phrase.
Samples QuestComp() {
  Track t(R, 0.8);
  const double notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.09, notes[i], 0.42, 0.8 - i * 0.09);
  return t.Data();
}

// A quest's reward: a shower of small coins.
Samples QuestReward() {
  Track t(R, 0.7);
  const double times[] = {0.0, 0.07, 0.12, 0.2, 0.26, 0.35};
  const double notes[] = {96, 100, 98, 103, 101, 105};
  for (int i = 0; i < 6; ++i) {
    t.Add(Tone{.start = times[i], .length = 0.25, .freq = MidiToHz(notes[i]), .gain = 0.28, .env = Pluck(0.07, 0.05),
               .fmRatio = 2.76, .fmIndex = 1.2, .fmDecay = 0.04});
    t.Add(NoiseHit{.start = times[i], .length = 0.02, .gain = 0.15, .env = Pluck(0.005, 0.005), .lowpassHz = 9000,
                   .highpassHz = 3000, .seed = 181u + static_cast<uint32_t>(i)});
  }
  return t.Data();
}

// A hint used: a magic swish that rises into a bell.
Samples UseHint() {
  Track t(R, 0.6);
  t.Add(NoiseHit{.length = 0.3, .gain = 0.4, .env = {.attack = 0.1, .decay = 0.1, .sustain = 0, .release = 0.08},
                 .lowpassHz = 1200, .lowpassEndHz = 8000, .highpassHz = 500, .seed = 191});
  t.Add(Tone{.length = 0.3, .freq = MidiToHz(72), .freqEnd = MidiToHz(84), .gain = 0.25, .wave = Wave::Triangle,
             .env = Pluck(0.1, 0.08)});
  Bell(t, 0.22, 91, 0.45, 0.36);
  return t.Data();
}

}  // namespace

std::vector<std::pair<std::string, std::function<Samples()>>> ListEffectRecipes() {
  return {
      {"match", Match},
      {"pickup", Pickup},
      {"se_blockani", BlockAni},
      {"se_blockdown", BlockDown},
      {"se_blockreset", BlockReset},
      {"se_blockup", BlockUp},
      {"se_blockwrong", BlockWrong},
      {"se_btnclick", BtnClick},
      {"se_clearpopup", ClearPopup},
      {"se_dailyreward", DailyReward},
      {"se_gethint", GetHint},
      {"se_hintin", HintIn},
      {"se_packageclear", PackageClear},
      {"se_questcomp", QuestComp},
      {"se_questreward", QuestReward},
      {"se_usehint", UseHint},
  };
}

std::vector<std::pair<std::string, Samples>> MakeListEffects() {
  std::vector<std::pair<std::string, Samples>> out;
  for (const auto& [name, make] : ListEffectRecipes()) out.emplace_back(name, make());
  return out;
}

}  // namespace tess::synth
