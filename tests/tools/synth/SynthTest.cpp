#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tools/synth/Sounds.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace tess::synth {
namespace {

const std::vector<SoundFile>& Sounds() {
  static const std::vector<SoundFile> sounds = MakeAllSounds();
  return sounds;
}

// The game plays the committed files, not the tool: a recipe changed without regenerating (or a
// file edited by hand) shows up here.
TEST(SynthOutput, CommittedFilesAreExactlyWhatTheToolWrites) {
  std::set<std::string> expected;
  for (const auto& sound : Sounds()) {
    const std::string file = std::string(TESS_SOUND_DIR) + "/" + sound.name + ".wav";
    expected.insert(sound.name + ".wav");
    auto bytes = ReadFile(file);
    ASSERT_TRUE(bytes) << file << " is missing: run tess-synth";
    EXPECT_TRUE(*bytes == EncodeWav(sound.pcm)) << file << " differs from the tool's output: run tess-synth";
  }
  for (const auto& entry : std::filesystem::directory_iterator(TESS_SOUND_DIR)) {
    if (entry.path().extension() != ".wav") continue;
    EXPECT_TRUE(expected.count(entry.path().filename().string())) << entry.path() << " is made by no recipe";
  }
}

TEST(SynthOutput, RendersTheSameSamplesEveryRun) {
  auto again = MakeAllSounds();
  ASSERT_EQ(again.size(), Sounds().size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, Sounds()[i].name);
    EXPECT_TRUE(again[i].pcm.samples == Sounds()[i].pcm.samples) << again[i].name;
  }
}

bool Clips(const Pcm& pcm) {
  return std::any_of(pcm.samples.begin(), pcm.samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
}

TEST(SynthOutput, EffectsAreShortMonoAndLevelledWithoutClipping) {
  for (const auto& sound : Sounds()) {
    if (sound.loop) continue;
    SCOPED_TRACE(sound.name);
    EXPECT_EQ(sound.pcm.rate, kEffectRate);
    EXPECT_EQ(sound.pcm.channels, 1);
    EXPECT_GT(sound.pcm.Seconds(), 0.03);
    EXPECT_LT(sound.pcm.Seconds(), 1.0);
    EXPECT_NEAR(Measure(sound.pcm.samples).peakDb, kEffectPeakDb, 0.05);
    EXPECT_FALSE(Clips(sound.pcm));
    // A one-shot that starts or stops away from zero clicks.
    EXPECT_LT(std::abs(sound.pcm.samples.front()), 330);
    EXPECT_LT(std::abs(sound.pcm.samples.back()), 330);
  }
}

TEST(SynthOutput, MusicIsOneQuieterLoopWithoutASeam) {
  auto music = std::find_if(Sounds().begin(), Sounds().end(), [](const SoundFile& s) { return s.loop; });
  ASSERT_NE(music, Sounds().end());
  EXPECT_EQ(std::count_if(Sounds().begin(), Sounds().end(), [](const SoundFile& s) { return s.loop; }), 1);
  const auto& s = music->pcm.samples;
  EXPECT_EQ(music->pcm.rate, kMusicRate);
  EXPECT_GE(music->pcm.Seconds(), 10.0);
  EXPECT_LE(music->pcm.Seconds(), 20.0);
  EXPECT_LE(Measure(s).peakDb, kMusicPeakDb + 0.05);
  EXPECT_FALSE(Clips(music->pcm));

  // Played in a loop, the step from the last sample back to the first must look like any other.
  double sumSquares = 0;
  for (size_t i = 1; i < s.size(); ++i) sumSquares += std::pow(double(s[i]) - s[i - 1], 2);
  const double rmsStep = std::sqrt(sumSquares / double(s.size() - 1));
  EXPECT_LE(std::abs(double(s.front()) - s.back()), 4 * rmsStep);
  // And it does not fade to silence at either end, which would be a gap instead of a seam.
  EXPECT_GT(Measure(std::vector<int16_t>(s.begin(), s.begin() + kMusicRate / 4)).rmsDb, -40);
  EXPECT_GT(Measure(std::vector<int16_t>(s.end() - kMusicRate / 4, s.end())).rmsDb, -40);
}

TEST(SynthTrack, WrappingFoldsATailOntoTheStartAndPlainTracksDropIt) {
  const Tone late{.start = 0.09, .length = 0.05, .freq = 200, .env = {.attack = 0.001, .decay = 1, .sustain = 1, .release = 0}};
  Track wrapped(1000, 0.1, true), plain(1000, 0.1, false);
  wrapped.Add(late);
  plain.Add(late);
  auto energy = [](const Samples& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += s[i] * s[i];
    return e;
  };
  EXPECT_GT(energy(wrapped.Data(), 0, 40), 1.0);
  EXPECT_EQ(energy(plain.Data(), 0, 90), 0.0);
  EXPECT_GT(energy(plain.Data(), 90, 100), 0.0);
}

TEST(SynthEnvelope, ShapesANoteOverItsLength) {
  const Envelope env{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.1};
  struct Case {
    double t, expected;
  } cases[] = {
      {-0.01, 0},                               // before the note
      {0.05, 0.5},                              // halfway up the attack
      {0.1, 1.0},                               // top of the attack
      {0.3, 0.5 + 0.5 * std::exp(-1.0)},        // one decay constant later
      {0.95, (0.5 + 0.5 * std::exp(-4.25)) / 2},  // halfway through the release
      {1.0, 0},                                 // the note is over
  };
  for (const auto& c : cases) EXPECT_NEAR(EnvelopeAt(env, c.t, 1.0), c.expected, 1e-9) << "t = " << c.t;
}

TEST(SynthWav, WritesTheCanonicalHeaderAndReadsItBack) {
  const Pcm pcm{.rate = 22050, .channels = 1, .samples = {0, -1, 32767}};
  const auto bytes = EncodeWav(pcm);
  const std::vector<uint8_t> expected = {
      'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
      0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 6, 0, 0, 0,
      0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(bytes, expected);
  auto back = DecodeWav(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 22050);
  EXPECT_EQ(back->samples, pcm.samples);
}

TEST(SynthWav, RejectsFilesThatAreNotWholePcm) {
  auto good = EncodeWav(Pcm{.rate = 44100, .channels = 1, .samples = {1, 2, 3, 4}});
  auto truncated = good;
  truncated.resize(truncated.size() - 3);  // the data chunk claims more than is there
  auto notPcm = good;
  notPcm[20] = 3;  // IEEE float
  EXPECT_FALSE(DecodeWav(truncated));
  EXPECT_FALSE(DecodeWav(notPcm));
  EXPECT_FALSE(DecodeWav({'R', 'I', 'F', 'F'}));
}

TEST(SynthPcm16, RoundsAndClampsInsteadOfWrapping) {
  EXPECT_EQ(ToPcm16({0.0, 0.5, -0.5, 1.5, -1.5}), (std::vector<int16_t>{0, 16384, -16384, 32767, -32768}));
}

}  // namespace
}  // namespace tess::synth
