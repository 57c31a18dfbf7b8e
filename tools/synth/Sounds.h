#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace tess::synth {

// One file of assets/Sound/: `name` is the base name the game asks for ("Sound/<name>").
struct SoundFile {
  std::string name;
  Pcm pcm;
  bool loop = false;
};

// Effects peak here; the music sits lower so that effects stay on top of it.
constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -6.0;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// One sound, made on its own: a page makes its sounds one at a time, between frames.
struct SoundRecipe {
  std::string name;
  std::function<SoundFile()> make;
};

// Every sound the game plays, in file-name order: the recipes, and all of them made.
std::vector<SoundRecipe> SoundRecipes();
std::vector<SoundFile> MakeAllSounds();
std::vector<SoundFile> MakeEffects();
// The preloading player's sixteen files, by base name, before levelling (MakeEffects levels them).
std::vector<std::pair<std::string, Samples>> MakeListEffects();
std::vector<std::pair<std::string, std::function<Samples()>>> ListEffectRecipes();
SoundFile MakeMusicLoop();

}  // namespace tess::synth
