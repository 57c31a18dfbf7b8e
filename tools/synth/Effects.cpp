// The game's one-shot effects. Each recipe is a few voices on a Track; MakeEffects levels them
// all to the same peak so that no effect is louder than another by accident.
#include <algorithm>
#include <functional>

#include "tools/synth/Sounds.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Voices.h"

namespace tess::synth {
namespace {

constexpr int R = kEffectRate;

// Tray piece picked up: a short wooden "tok" that rises a little.
Samples ClickBlock() {
  Track t(R, 0.12);
  t.Add(Tone{.length = 0.12, .freq = 620, .freqEnd = 900, .gain = 0.9, .env = Pluck(0.03), .fmRatio = 2, .fmIndex = 0.8,
             .fmDecay = 0.02});
  t.Add(NoiseHit{.length = 0.02, .gain = 0.25, .env = Pluck(0.006, 0.005), .lowpassHz = 5000, .highpassHz = 900, .seed = 11});
  return t.Data();
}

// A quarter turn: a quick upward swish with two soft blips.
Samples Rotate() {
  Track t(R, 0.32);
  t.Add(NoiseHit{.length = 0.28, .gain = 0.6, .env = {.attack = 0.08, .decay = 0.12, .sustain = 0, .release = 0.08},
                 .lowpassHz = 900, .lowpassEndHz = 6000, .highpassHz = 400, .seed = 21});
  t.Add(Tone{.start = 0.02, .length = 0.14, .freq = MidiToHz(76), .freqEnd = MidiToHz(81), .gain = 0.35, .env = Pluck(0.05)});
  t.Add(Tone{.start = 0.12, .length = 0.18, .freq = MidiToHz(81), .freqEnd = MidiToHz(88), .gain = 0.3, .env = Pluck(0.06)});
  return t.Data();
}

// A piece settles on the board: a soft, solid thud with a woody knock.
Samples PutOnBoard() {
  Track t(R, 0.22);
  t.Add(Tone{.length = 0.2, .freq = 190, .freqEnd = 95, .gain = 1.0, .env = Pluck(0.06, 0.05)});
  t.Add(Tone{.length = 0.08, .freq = 560, .freqEnd = 420, .gain = 0.35, .wave = Wave::Triangle, .env = Pluck(0.02)});
  t.Add(NoiseHit{.length = 0.05, .gain = 0.35, .env = Pluck(0.012, 0.01), .lowpassHz = 2200, .seed = 31});
  return t.Data();
}

// A star reaches its counter: two bright bell notes a fifth apart.
Samples GetStar() {
  Track t(R, 0.5);
  Bell(t, 0.0, 91, 0.6, 0.32);  // G6
  Bell(t, 0.07, 96, 0.55, 0.43);  // C7
  return t.Data();
}

// A game starts: a bright rising arpeggio.
Samples Start() {
  Track t(R, 0.75);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    t.Add(Tone{.start = i * 0.09, .length = 0.75 - i * 0.09, .freq = MidiToHz(notes[i]), .gain = 0.38,
               .wave = Wave::Triangle, .env = Pluck(0.18, 0.12)});
  }
  Bell(t, 0.27, 96, 0.3, 0.45);
  return t.Data();
}

// A clock tick.
Samples Timer() {
  Track t(R, 0.1);
  t.Add(Tone{.length = 0.08, .freq = 1760, .gain = 0.6, .env = Pluck(0.015), .fmRatio = 1.5, .fmIndex = 1.0, .fmDecay = 0.01});
  t.Add(NoiseHit{.length = 0.015, .gain = 0.3, .env = Pluck(0.004, 0.004), .lowpassHz = 9000, .highpassHz = 2000, .seed = 41});
  return t.Data();
}

// The score passes the best: a short major fanfare that ends on a held chord.
Samples NewBest() {
  Track t(R, 0.95);
  const double run[] = {79, 83, 86};
  for (int i = 0; i < 3; ++i) {
    t.Add(Tone{.start = i * 0.08, .length = 0.16, .freq = MidiToHz(run[i]), .gain = 0.35, .wave = Wave::Square,
               .env = Pluck(0.06, 0.04)});
  }
  for (double n : {79.0, 83.0, 86.0, 91.0}) {
    t.Add(Tone{.start = 0.24, .length = 0.7, .freq = MidiToHz(n), .gain = 0.22, .wave = Wave::Saw,
               .env = {.attack = 0.01, .decay = 0.25, .sustain = 0.35, .release = 0.3}, .vibratoHz = 5.5,
               .vibratoCents = 8, .detuneCents = 7});
  }
  Bell(t, 0.24, 98, 0.25, 0.6);
  return t.Data();
}

// Lines clear: a sweep of air under a shimmering chord.
Samples RemoveBlock() {
  Track t(R, 0.6);
  t.Add(NoiseHit{.length = 0.45, .gain = 0.45, .env = {.attack = 0.01, .decay = 0.15, .sustain = 0, .release = 0.1},
                 .lowpassHz = 7000, .lowpassEndHz = 900, .highpassHz = 300, .seed = 51});
  const double chord[] = {88, 92, 95};  // E6, G#6, B6
  for (int i = 0; i < 3; ++i) Bell(t, 0.02 + i * 0.04, chord[i], 0.35, 0.5);
  t.Add(Tone{.length = 0.3, .freq = MidiToHz(64), .freqEnd = MidiToHz(76), .gain = 0.3, .wave = Wave::Triangle,
             .env = Pluck(0.1, 0.1)});
  return t.Data();
}

// The game is lost: four falling notes, slow and soft.
Samples GameLose() {
  Track t(R, 0.98);
  const double notes[] = {67, 65, 63, 60};
  const double starts[] = {0.0, 0.16, 0.32, 0.5};
  for (int i = 0; i < 4; ++i) {
    const double len = i == 3 ? 0.48 : 0.2;
    t.Add(Tone{.start = starts[i], .length = len, .freq = MidiToHz(notes[i]), .freqEnd = i == 3 ? MidiToHz(59.5) : 0,
               .gain = 0.5, .wave = Wave::Triangle, .env = {.attack = 0.01, .decay = 0.2, .sustain = 0.4, .release = 0.12},
               .vibratoHz = i == 3 ? 5.0 : 0.0, .vibratoCents = 15});
  }
  return t.Data();
}

// The board is empty (and a gift opens): a quick climbing chime with a sparkle on top.
Samples NewCheckPoint() {
  Track t(R, 0.85);
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.07, notes[i], 0.4, 0.85 - i * 0.07);
  for (int i = 0; i < 3; ++i) {
    t.Add(Tone{.start = 0.3 + i * 0.05, .length = 0.12, .freq = MidiToHz(100 + 3 * i), .gain = 0.12, .env = Pluck(0.03)});
  }
  return t.Data();
}

// A prop blows cells away: a low boom with a burst of rubble.
Samples Bomb() {
  Track t(R, 0.85);
  t.Add(Tone{.length = 0.7, .freq = 130, .freqEnd = 38, .gain = 1.0, .env = {.attack = 0.003, .decay = 0.18, .sustain = 0, .release = 0.2}});
  t.Add(NoiseHit{.length = 0.8, .gain = 1.4, .env = {.attack = 0.002, .decay = 0.16, .sustain = 0, .release = 0.25},
                 .lowpassHz = 4000, .lowpassEndHz = 250, .seed = 61});
  t.Add(NoiseHit{.start = 0.05, .length = 0.25, .gain = 0.25, .env = Pluck(0.05, 0.05), .lowpassHz = 6000, .highpassHz = 1500,
                 .seed = 62});
  return t.Data();
}

// Every UI button: a crisp, quiet tick.
Samples ButtonClick() {
  Track t(R, 0.07);
  t.Add(Tone{.length = 0.06, .freq = 1200, .freqEnd = 1500, .gain = 0.7, .env = Pluck(0.012), .fmRatio = 1, .fmIndex = 0.6,
             .fmDecay = 0.01});
  t.Add(NoiseHit{.length = 0.012, .gain = 0.25, .env = Pluck(0.003, 0.003), .lowpassHz = 8000, .highpassHz = 2500, .seed = 71});
  return t.Data();
}

SoundFile Finish(std::string name, Samples s) {
  FadeEdges(s, R, 0.001, 0.006);
  NormalizePeak(s, kEffectPeakDb);
  return SoundFile{std::move(name), Pcm{R, 1, ToPcm16(s)}, false};
}

}  // namespace

std::vector<SoundRecipe> SoundRecipes() {
  const std::pair<const char*, Samples (*)()> effects[] = {
      {"bomb", Bomb},
      {"btn_click", ButtonClick},
      {"click_block", ClickBlock},
      {"game_lose", GameLose},
      {"get_star", GetStar},
      {"new_best", NewBest},
      {"new_checkpoint", NewCheckPoint},
      {"put_on_board", PutOnBoard},
      {"remove_block", RemoveBlock},
      {"rotate", Rotate},
      {"start", Start},
      {"timer", Timer},
  };
  std::vector<SoundRecipe> out;
  // Plain copies for the closures: clang 14 cannot capture structured bindings.
  for (const auto& effect : effects) {
    const std::string name = effect.first;
    Samples (*make)() = effect.second;
    out.push_back({name, [name, make] { return Finish(name, make()); }});
  }
  for (auto& effect : ListEffectRecipes()) {
    const std::string name = effect.first;
    std::function<Samples()> make = std::move(effect.second);
    out.push_back({name, [name, make] { return Finish(name, make()); }});
  }
  out.push_back({"music", MakeMusicLoop});
  std::sort(out.begin(), out.end(), [](const SoundRecipe& a, const SoundRecipe& b) { return a.name < b.name; });
  return out;
}

std::vector<SoundFile> MakeEffects() {
  std::vector<SoundFile> out;
  for (const SoundRecipe& recipe : SoundRecipes())
    if (recipe.name != "music") out.push_back(recipe.make());
  return out;
}

std::vector<SoundFile> MakeAllSounds() {
  std::vector<SoundFile> all;
  for (const SoundRecipe& recipe : SoundRecipes()) all.push_back(recipe.make());
  return all;
}

}  // namespace tess::synth
