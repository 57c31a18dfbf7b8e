// tess-synth [OUT_DIR]
// Renders every sound of the game into OUT_DIR (by default the repository's assets/Sound) as
// 16-bit PCM WAV and prints each file's length and levels. The output is the same byte for byte
// on every run, so the committed files can be checked against it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/synth/Sounds.h"
#include "tools/synth/Synth.h"

int main(int argc, char** argv) {
  using namespace tess::synth;
  const std::string out = argc > 1 ? argv[1] : TESS_SYNTH_DEFAULT_OUT;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failed = 0;
  std::printf("%-16s %7s %6s %9s %9s\n", "file", "seconds", "rate", "peak dBFS", "rms dBFS");
  for (const auto& sound : MakeAllSounds()) {
    const std::string file = out + "/" + sound.name + ".wav";
    const Levels l = Measure(sound.pcm.samples);
    std::printf("%-16s %7.3f %6d %9.2f %9.2f\n", (sound.name + ".wav").c_str(), sound.pcm.Seconds(), sound.pcm.rate,
                l.peakDb, l.rmsDb);
    if (!WriteFile(file, EncodeWav(sound.pcm))) {
      std::fprintf(stderr, "tess-synth: cannot write %s\n", file.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
