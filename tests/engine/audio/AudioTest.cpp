/*
 * Plays sounds through the engine's audio without a device: the recording backend notes every call
 * with its clip, volume, frame and time, and the tests read those notes back. Sources on scene
 * objects send their calls through Audio to that backend, and playback time moves only when the
 * engine is stepped. That makes clip ends, pauses and loops exact enough to assert.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLength.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = AudioCall::Kind;

// The sound files are written once for the whole suite, while every test gets its own engine. The
// folder must exist before the engine is built, since Config reads root_ from the member
// initializer; SetUpTestSuite runs ahead of the first fixture and sees to that. The process id in
// the folder name keeps test processes running side by side apart.
class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("tess-audio-" + std::to_string(getpid())));
    fs::create_directories(*root_ / "Sound");
    Write("Sound/btn_click.wav", testing::Wav(0.25));
    Write("Sound/bgm.ogg", testing::Ogg(3));
    Write("Sound/pickup.mp3", testing::Mp3(1));
  }
  static void TearDownTestSuite() {
    // Taking an error code keeps a failed clean-up from throwing out of the tear-down.
    std::error_code ec;
    fs::remove_all(*root_, ec);
    delete root_;
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(*root_ / name, std::ios::binary) << bytes;
  }
  static EngineConfig Config() {
    EngineConfig c;
    c.assetRoot = root_->string();
    return c;
  }

  AudioSource* Source(const char* name) { return e.GetScene().CreateObject(name)->AddComponent<AudioSource>(); }
  NullAudioBackend& Recorder() { return *e.Get<Audio>().Recorder(); }

  static fs::path* root_;
  Engine e{Config()};
};

fs::path* AudioTest::root_ = nullptr;

// Input without a usable length gives 0 rather than an error. The shortened wav keeps its 44-byte
// header and 4000 bytes of sound, which is 0.5 s at 8000 bytes a second, although the header still
// promises 1 s. The RIFF string needs its explicit length of 24, or it would end at the first zero
// byte.
TEST(ClipLength, FromHeaders) {
  struct Case {
    const char* name;
    std::string bytes;
    float seconds;
  } cases[] = {
      {"wav", testing::Wav(0.25), 0.25f},
      {"wav cut short plays what it holds", testing::Wav(1).substr(0, 44 + 4000), 0.5f},
      {"ogg vorbis", testing::Ogg(3), 3.f},
      {"mp3 behind an ID3 tag", testing::Mp3(1), 1.f},
      {"not audio", "hello, this is text", 0.f},
      {"empty", "", 0.f},
      {"riff without a format chunk", std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24), 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.seconds, ClipLengthFromHeaders(c.bytes), 1e-3f) << c.name;
}

TEST_F(AudioTest, OneShotsAreRecordedWithTheirVolumeAndTheMasterVolume) {
  AudioSource* effects = Source("Effects");
  const AudioClipPtr click = e.Get<Audio>().LoadClip("Sound/btn_click");
  ASSERT_TRUE(click);
  EXPECT_NEAR(0.25f, click->length, 1e-4f);
  EXPECT_EQ(click, e.Get<Audio>().LoadClip("Sound/btn_click")) << "loaded once, shared";
  EXPECT_TRUE(e.Get<Audio>().LoadClip("Sound/btn_click.wav")) << "a path with its extension";
  EXPECT_TRUE(e.Get<Audio>().LoadClip("Sound/btn_click.mp3")) << "a name made for another encoding";

  // Moves off frame 0, so that the frame and time recorded below are known to come from the clock.
  e.StepFrames(3);
  e.Get<Audio>().SetVolume(0.5f);
  effects->volume = 0.8f;
  effects->PlayOneShot(click, 0.5f);
  effects->PlayOneShot(click);
  effects->mute = true;
  effects->PlayOneShot(click);

  const auto played = Recorder().Played();
  ASSERT_EQ(3u, played.size());
  struct Expect {
    float volume, effective;
  } expected[] = {{0.4f, 0.2f}, {0.8f, 0.4f}, {0.f, 0.f}};
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Kind::PlayOneShot, played[i].kind);
    EXPECT_EQ("Sound/btn_click", played[i].clip);
    EXPECT_FLOAT_EQ(expected[i].volume, played[i].volume);
    EXPECT_FLOAT_EQ(0.5f, played[i].masterVolume);
    EXPECT_FLOAT_EQ(expected[i].effective, played[i].EffectiveVolume());
    EXPECT_EQ(3, played[i].frame);
    EXPECT_NEAR(3.0 / 60, played[i].time, 1e-9);
  }

  e.Get<Audio>().SetVolume(7);
  EXPECT_FLOAT_EQ(1.f, e.Get<Audio>().volume()) << "the master volume stays within 0..1";
  EXPECT_FLOAT_EQ(1.f, Recorder().MasterVolume());
}

// Three lookups of one path, two direct and one through SetClip, leave a single log line. Playing
// without a clip does nothing and records nothing.
TEST_F(AudioTest, MissingClipLogsOnceAndPlaysNothing) {
  LogCapture log;
  AudioSource* s = Source("Effects");
  EXPECT_FALSE(e.Get<Audio>().LoadClip("Sound/no_such_sound"));
  EXPECT_FALSE(e.Get<Audio>().LoadClip("Sound/no_such_sound"));
  s->SetClip("Sound/no_such_sound");
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(1, log.Count("Sound/no_such_sound"));
  EXPECT_TRUE(Recorder().Played().empty());

  EXPECT_FALSE(e.Get<Audio>().LoadClip("Sound/other_missing"));
  EXPECT_EQ(1, log.Count("Sound/other_missing")) << "each missing path gets its own line";
}

TEST_F(AudioTest, ClipThatCannotBeDecodedLogsOnce) {
  // A backend that refuses every clip. The file itself exists, so this reaches the decoding
  // failure and not the missing-file path, and the log line names the file with its extension.
  struct Refusing : NullAudioBackend {
    using NullAudioBackend::NullAudioBackend;
    std::optional<float> LoadClip(const std::string&) override { return std::nullopt; }
  };
  e.Get<Audio>().SetBackend(std::make_unique<Refusing>(e.GetClock()));
  LogCapture log;
  EXPECT_FALSE(e.Get<Audio>().LoadClip("Sound/bgm"));
  EXPECT_FALSE(e.Get<Audio>().LoadClip("Sound/bgm"));
  EXPECT_EQ(1, log.Count("bgm.ogg"));
  EXPECT_EQ(LogLevel::Error, log.Lines().at(0).level);
}

// A one-shot keeps its source busy for the clip's length, which is what lets a pool pick a free
// source by asking isPlaying.
TEST_F(AudioTest, OneShotsPlayForTheirClipsLengthSoIdleSourcesCanBeReused) {
  const AudioClipPtr click = e.Get<Audio>().LoadClip("Sound/btn_click");  // 0.25 s
  std::vector<AudioSource*> pool;
  // Returns the first source that is silent, or adds a new one to the pool when all are busy.
  auto firstIdle = [&] {
    for (AudioSource* s : pool)
      if (!s->isPlaying()) return s;
    pool.push_back(Source("Pooled"));
    return pool.back();
  };
  for (int click_ = 0; click_ < 5; ++click_) {
    firstIdle()->PlayOneShot(click);
    e.StepFrames(2);
  }
  EXPECT_EQ(5u, pool.size()) << "five quick clicks while the first still sounds";
  // The clicks start two frames, about 0.033 s, apart, so the fifth starts at 0.133 s. This step
  // brings the time to about 0.367 s: the first click ended at 0.25 s, while the fifth sounds
  // until 0.383 s.
  e.StepSeconds(0.2);
  EXPECT_FALSE(pool[0]->isPlaying());
  EXPECT_TRUE(pool[4]->isPlaying());
  EXPECT_EQ(pool[0], firstIdle()) << "a finished source is taken again";
  EXPECT_EQ(5u, pool.size());

  // A clip whose file gives no length sounds for the backend's default.
  AudioSource* s = Source("Plain");
  s->PlayOneShot(std::make_shared<AudioClip>(AudioClip{"raw", "", 0}));
  e.StepSeconds(Recorder().defaultClipLength - 0.05);
  EXPECT_TRUE(s->isPlaying());
  e.StepSeconds(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MusicPausesAndResumesWhereItStopped) {
  AudioSource* music = Source("Music");
  music->SetClip("Sound/bgm");  // 3 s
  music->loop = true;
  music->Play();
  e.StepSeconds(1);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  // The latest call is the Pause just made, so it carries the backend's id for this source.
  const int id = Recorder().Calls().back().source;
  const double at = Recorder().Position(id);
  EXPECT_NEAR(1.0, at, 0.02);
  e.StepSeconds(2);
  EXPECT_NEAR(at, Recorder().Position(id), 1e-9) << "paused time does not count";

  music->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Kind::Resume, Recorder().Calls().back().kind) << "Play on a paused source resumes";
  e.StepSeconds(2.5);
  EXPECT_TRUE(music->isPlaying()) << "a looping track goes on past its length";
  // One second before the pause and 2.5 s after it make 3.5 s, which wraps round the 3 s track to
  // 0.5 s.
  EXPECT_NEAR(0.5, Recorder().Position(id), 0.05);

  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // The second Play was recorded as Resume, so exactly one Play remains.
  const auto plays = Recorder().CallsOf(Kind::Play);
  ASSERT_EQ(1u, plays.size());
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ("Sound/bgm", plays[0].clip);
}

// Two pauses overlap here: the app's, which holds whatever is sounding, and the game's own on one
// source. Coming back must lift the first without touching the second, or music the player
// switched off would start again.
TEST_F(AudioTest, AppPauseHoldsWhatPlaysAndKeepsTheGamesOwnPause) {
  AudioSource* music = Source("Music");
  music->SetClip("Sound/bgm");
  music->loop = true;
  AudioSource* switchedOff = Source("Jingle");
  switchedOff->SetClip("Sound/bgm");
  switchedOff->loop = true;
  music->Play();
  switchedOff->Play();
  switchedOff->Pause();  // the player's music switch

  e.ApplicationPause(true);
  EXPECT_FALSE(music->isPlaying());
  e.ApplicationPause(false);
  EXPECT_TRUE(music->isPlaying()) << "carries on when the app comes back";
  EXPECT_FALSE(switchedOff->isPlaying()) << "the game's own pause is not lifted by the app";
  EXPECT_TRUE(switchedOff->isPaused());
}

TEST_F(AudioTest, VolumeChangesReachTheOutputAtFrameEndAndDisablingStops) {
  AudioSource* music = Source("Music");
  music->SetClip("Sound/pickup");
  music->loop = true;
  music->Play();
  // Drops the calls made while starting, so that what follows counts volume pushes alone.
  Recorder().ClearCalls();
  music->volume = 0.3f;
  music->mute = true;
  // Volume and mute both changed before this frame, yet one push goes out, with the resulting
  // volume 0. Unmuting gives the second push at 0.3, and the extra frame after it shows that an
  // unchanged volume is not sent again.
  e.StepFrames(1);
  music->mute = false;
  e.StepFrames(2);
  const auto changes = Recorder().CallsOf(Kind::SetVolume);
  ASSERT_EQ(2u, changes.size()) << "one push per frame with a change";
  EXPECT_FLOAT_EQ(0.f, changes[0].volume);
  EXPECT_FLOAT_EQ(0.3f, changes[1].volume);

  // Deactivating the object stops the sound at once, with no frame stepped in between.
  music->GetSceneObject()->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Kind::Stop, Recorder().Calls().back().kind);
  music->Play();
  EXPECT_FALSE(music->isPlaying()) << "a hidden source does not play";
}

// The flag and the clip are set after the component was added, so playing has to wait for the next
// frame; starting inside AddComponent would find neither.
TEST_F(AudioTest, PlayOnAwakeWaitsForTheClipTheBuilderSets) {
  AudioSource* s = Source("Jingle");
  s->playOnAwake = true;
  s->SetClip("Sound/pickup");
  EXPECT_TRUE(Recorder().Played().empty());
  e.StepFrames(1);
  ASSERT_EQ(1u, Recorder().Played().size());
  EXPECT_EQ("Sound/pickup", Recorder().Played()[0].clip);
}

// Sources created under the old backend must be registered with the new one, or they would fall
// silent after the switch.
TEST_F(AudioTest, SwitchingBackendMovesTheSources) {
  AudioSource* s = Source("Effects");
  const int before = Recorder().SourceCount();
  auto next = std::make_unique<NullAudioBackend>(e.GetClock());
  // Kept because ownership moves into SetBackend below; the pointer stays usable while Audio holds
  // the backend.
  NullAudioBackend* fresh = next.get();
  e.Get<Audio>().SetVolume(0.25f);
  e.Get<Audio>().SetBackend(std::move(next));
  EXPECT_EQ(before, fresh->SourceCount());
  EXPECT_FLOAT_EQ(0.25f, fresh->MasterVolume()) << "the master volume carries over";
  s->PlayOneShot(e.Get<Audio>().LoadClip("Sound/btn_click"));
  EXPECT_EQ(1u, fresh->Played().size());
  e.GetScene().Destroy(s->GetSceneObject());
  // The release is checked after a frame has been stepped, which gives the scene time to carry out
  // the destruction.
  e.StepFrames(1);
  EXPECT_EQ(before - 1, fresh->SourceCount()) << "a destroyed source is released";
}

}  // namespace
}  // namespace engine
