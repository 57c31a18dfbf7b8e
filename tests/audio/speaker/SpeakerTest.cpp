/*
 * Drives the speaker inside a running engine and judges it by the calls that reach a recording
 * null audio back-end. A test fetches the speaker's instance, plays effects or flips a switch,
 * then counts recorded calls by kind and clip name. The switches are also read back from the
 * stored settings, since the speaker has to both act on a change and keep it.
 */
#include <gtest/gtest.h>

#include "audio/speaker/Speaker.h"
#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestDataFolder.h"

namespace {

using engine::AudioCall;

class SpeakerTest : public ::testing::Test {
 protected:
  // A folder per test: ctest runs these side by side, and the switches are stored.
  engine::Engine e{engine::EngineConfig{.dataDir = test_support::TestDataFolder("audio-speaker")}};
  engine::NullAudioBackend& Recorder() { return *e.Get<engine::Audio>().Recorder(); }
  int Count(AudioCall::Kind kind, const std::string& clip) {
    int n = 0;
    // Each comparison adds 0 or 1, and the clip matches on any part of its name, so "music" is
    // found whatever folder or extension surrounds it.
    for (const auto& c : Recorder().CallsOf(kind)) n += c.clip.find(clip) != std::string::npos;
    return n;
  }
};

TEST_F(SpeakerTest, EffectsPlayAsOneShotsUntilTheSoundSwitchSilencesThem) {
  tess::Speaker* speaker = tess::Speaker::Instance();
  ASSERT_NE(speaker, nullptr);
  ASSERT_TRUE(speaker->mAudioRemoveBlock) << "the shipped clip loads";
  speaker->PlayRemoveBlock();
  speaker->PlayRemoveBlock();  // overlapping, on the same effects source
  EXPECT_EQ(Count(AudioCall::Kind::PlayOneShot, "remove_block"), 2);

  speaker->SetGameSound(false);
  speaker->PlayBomb();
  EXPECT_EQ(Count(AudioCall::Kind::PlayOneShot, "bomb"), 0);
  EXPECT_FALSE(tess::DataSetting::Instance()->GetGameSound()) << "the switch is stored";
}

TEST_F(SpeakerTest, MusicSwitchPlaysPausesAndResumesTheLoop) {
  tess::Speaker* speaker = tess::Speaker::Instance();
  e.StepFrames(2);
  EXPECT_EQ(Count(AudioCall::Kind::Play, "music"), 1) << "the stored switch of a new player is on";
  // Calls recorded so far are the baseline, so the later checks ask only that each switch adds at
  // least one pause or resume.
  const auto pauses = Recorder().CallsOf(AudioCall::Kind::Pause).size();
  const auto resumes = Recorder().CallsOf(AudioCall::Kind::Resume).size();
  speaker->SetGameMusic(false);
  e.StepFrames(2);
  EXPECT_GT(Recorder().CallsOf(AudioCall::Kind::Pause).size(), pauses);
  EXPECT_FALSE(tess::DataSetting::Instance()->GetGameMusic()) << "the switch is stored";
  speaker->SetGameMusic(true);
  e.StepFrames(2);
  EXPECT_GT(Recorder().CallsOf(AudioCall::Kind::Resume).size(), resumes) << "resumes where it stopped";
  // The count is still the 1 from the first frames: a restart would record a second Play and make
  // it 2.
  EXPECT_EQ(Count(AudioCall::Kind::Play, "music"), 1) << "never restarted from the top";
  EXPECT_TRUE(tess::DataSetting::Instance()->GetGameMusic());
}

}  // namespace
