// The desktop mixer as a listener hears it: SDL's disk audio driver writes the device's samples
// to a file, and the file is measured. Overlapping effects must never reach full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/audio/sdl/SoftLimiter.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Levels {
  float peak = 0;
  size_t atFullScale = 0;  // samples at or beyond 0 dBFS, what a 16-bit device clips
  size_t samples = 0;
};

Levels Measure(const std::vector<float>& samples) {
  Levels l;
  l.samples = samples.size();
  for (float s : samples) {
    l.peak = std::max(l.peak, std::fabs(s));
    if (std::fabs(s) >= 1.f) ++l.atFullScale;
  }
  return l;
}

std::string Sound(const char* name) { return std::string(TESS_ASSET_DIR) + "/Sound/" + name + ".wav"; }

// Plays `files` at the same instant on the real mixer, over the music loop when `music` is set,
// and records until the effects have all ended.
std::vector<float> Record(const std::vector<std::string>& files, const fs::path& out, bool music = false) {
  fs::remove(out);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    MixerAudioBackend mixer;
    if (!mixer.Available()) return {};
    const int source = mixer.CreateSource();
    const int musicSource = mixer.CreateSource();
    if (music) mixer.Play(musicSource, AudioClip{"music", Sound("music"), 0}, true, 1.f);
    // The music is decoded off the thread that asked for it; the frame's update starts it.
    const auto decoded = std::chrono::steady_clock::now() + 10s;
    while (mixer.Busy() && std::chrono::steady_clock::now() < decoded) {
      std::this_thread::sleep_for(2ms);
      mixer.Update();
    }
    for (const std::string& file : files) mixer.PlayOneShot(source, AudioClip{file, file, 0}, 1.f);
    // The disk driver takes the samples at the device's own pace, so the sounds last as long
    // here as they do in the game.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (mixer.IsPlaying(source) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(100ms);  // the last buffer reaches the file
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples(fs::file_size(out) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return samples;
}

struct MixCase {
  const char* name;
  std::vector<const char*> sounds;
  bool music;
};

TEST(MixerRecordingTest, NoCombinationOfTheGamesSoundsReachesFullScale) {
  const fs::path dir = fs::path(TESS_BINARY_DIR) / "test-data/engine/audio/sdl";
  fs::create_directories(dir);
  // The effects a move can start together, mastered like every effect to -3 dBFS.
  const MixCase cases[] = {
      {"a drop that clears a line and collects a star", {"put_on_board", "remove_block", "get_star"}, false},
      {"the same clear over the music, making a new best", {"put_on_board", "remove_block", "get_star", "new_best"}, true},
      {"every effect at once over the music",
       {"bomb", "btn_click", "click_block", "game_lose", "get_star", "new_best", "new_checkpoint", "put_on_board",
        "remove_block", "rotate", "start", "timer"},
       true},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> files;
    for (const char* s : c.sounds) files.push_back(Sound(s));
    const std::vector<float> recorded = Record(files, dir / "mix.f32", c.music);
    if (recorded.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";
    const Levels l = Measure(recorded);
    std::printf("%s: peak %.3f (%.1f dBFS), %zu of %zu samples at full scale\n", c.name, l.peak,
                20 * std::log10(std::max(l.peak, 1e-6f)), l.atFullScale, l.samples);
    EXPECT_EQ(l.atFullScale, 0u);
    EXPECT_LE(l.peak, SoftLimiter::kCeiling + 1e-4f);
    EXPECT_GE(l.peak, 0.5f) << "the recording is not silence";
  }
}

TEST(MixerRecordingTest, ASingleEffectPassesWithOnlyTheFixedHeadroom) {
  const fs::path dir = fs::path(TESS_BINARY_DIR) / "test-data/engine/audio/sdl";
  fs::create_directories(dir);
  const std::vector<float> recorded = Record({Sound("remove_block")}, dir / "single.f32");
  if (recorded.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  // Every effect is mastered to -3 dBFS (0.708); alone it comes out 3 dB lower, undistorted.
  EXPECT_NEAR(Measure(recorded).peak, 0.708f * SoftLimiter::kHeadroom, 0.01f);
}

// The limiter on its own, on signals made here: loud sums are held under the ceiling at once and
// the gain comes back afterwards, so a quiet sound after a loud one is not left ducked.
TEST(SoftLimiterTest, HoldsLoudSumsUnderTheCeilingAndRecoversAfterwards) {
  constexpr int kRate = 44100;
  SoftLimiter limiter(kRate);
  std::vector<float> loud(kRate / 10), quiet(kRate / 2);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = 2.5f * std::sin(static_cast<float>(i) * 0.06f);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
  limiter.Process(loud.data(), loud.size());
  EXPECT_LE(Measure(loud).peak, SoftLimiter::kCeiling);
  EXPECT_GT(Measure(loud).peak, 0.8f * SoftLimiter::kCeiling) << "limited, not muted";
  limiter.Process(quiet.data(), quiet.size());
  EXPECT_GT(limiter.Gain(), 0.99f);
  const std::vector<float> tail(quiet.end() - kRate / 10, quiet.end());
  EXPECT_NEAR(Measure(tail).peak, 0.5f * SoftLimiter::kHeadroom, 0.01f);
}

}  // namespace
}  // namespace engine::testing
