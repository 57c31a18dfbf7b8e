// The preloading player and the pool: every listed file ships and plays by its name, the sound
// switch silences them, overlapping plays take more sources, and a missing file costs one log
// line and plays nothing.
#include <gtest/gtest.h>

#include <string>

#include "audio/manager/SoundManager.h"
#include "audio/pool/AudioSourcePool.h"
#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestDataFolder.h"

namespace {

using engine::AudioCall;

class SoundManagerTest : public ::testing::Test {
 protected:
  // A folder per test: ctest runs these side by side, and the sound switch is stored.
  engine::Engine e{engine::EngineConfig{.dataDir = test_support::TestDataFolder("audio-manager")}};
  engine::NullAudioBackend& Recorder() { return *e.Get<engine::Audio>().Recorder(); }
  int OneShots(const std::string& clip = "") {
    int n = 0;
    for (const auto& c : Recorder().CallsOf(AudioCall::Kind::PlayOneShot)) n += c.clip.find(clip) != std::string::npos;
    return n;
  }
};

TEST_F(SoundManagerTest, EveryListedFileShipsAndPlaysByItsNameWithoutExtension) {
  engine::LogCapture log;
  tess::SoundManager* manager = tess::SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  e.StepFrames(1);
  EXPECT_EQ(manager->cachedAudiosEditor.size(), 16u);
  EXPECT_EQ(manager->cachedAudiosEditor.at("se_btnclick"), "Sound/se_btnclick.wav");
  for (std::string_view file : tess::SoundManager::FILES) {
    const std::string name(file.substr(0, file.rfind('.')));
    SCOPED_TRACE(name);
    const int before = OneShots(name);
    manager->PlaySound(name);
    EXPECT_EQ(OneShots(name), before + 1);
  }
  EXPECT_EQ(log.Count("no clip"), 0) << "all sixteen files ship";
}

TEST_F(SoundManagerTest, TheSoundSwitchAndNamesOutsideTheListPlayNothing) {
  tess::SoundManager* manager = tess::SoundManager::Instance();
  manager->PlaySound("match");  // before the first frame: the list is ready all the same
  EXPECT_EQ(OneShots(), 1);
  for (const char* name : {"match.mp3", "btn_click", "", "../music"}) manager->PlaySound(name);
  EXPECT_EQ(OneShots(), 1) << "only a listed name without its extension plays";
  tess::DataSetting::Instance()->SetGameSound(false);
  manager->PlaySound("match");
  tess::AudioSourcePool::Instance()->PlaySound("btn_click.mp3");
  EXPECT_EQ(OneShots(), 1) << "the sound switch silences both";
}

TEST_F(SoundManagerTest, OverlappingPlaysTakeMoreSourcesAndLaterOnesReuseIdleOnes) {
  tess::SoundManager* manager = tess::SoundManager::Instance();
  e.StepFrames(1);
  for (int i = 0; i < 5; ++i) manager->PlaySound("se_dailyreward");  // 0.95 s each
  EXPECT_EQ(manager->sourceList.size(), 4u) << "its own source and four more";
  e.StepSeconds(1.2);
  for (int i = 0; i < 3; ++i) manager->PlaySound("se_gethint");
  EXPECT_EQ(manager->sourceList.size(), 4u);
  EXPECT_EQ(OneShots(), 8);
}

TEST_F(SoundManagerTest, AMissingSoundFileIsLoggedOnceAndPlaysSilence) {
  engine::LogCapture log;
  tess::AudioSourcePool* pool = tess::AudioSourcePool::Instance();
  for (int i = 0; i < 3; ++i) pool->PlaySound("no_such_sound.mp3");
  EXPECT_EQ(log.Count("no_such_sound"), 1);
  EXPECT_EQ(OneShots(), 0);
  EXPECT_TRUE(pool->mAudioSourceList.empty()) << "no source is taken for silence";
}

}  // namespace
