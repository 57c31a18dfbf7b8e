/*
 * Sets up the music loop and the effect clips in Awake, then plays effects through one shared
 * source. The switches are copied into musicIsOn_ and soundIsOn_, and Play reads only the copy, so
 * a change must come through the setters, which update both the copy and DataSetting.
 */
#include "audio/speaker/Speaker.h"

#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace tess {

void Speaker::Awake() {
  mMusic = AddComponent<engine::AudioSource>();
  mSound = AddComponent<engine::AudioSource>();
  mMusic->SetClip("Sound/music");
  mMusic->loop = true;
  auto& audio = GetEngine().Get<engine::Audio>();
  auto clip = [&audio](const char* name) { return audio.LoadClip(std::string("Sound/") + name); };
  mAudioClickBlock = clip("click_block");
  mAudioRotate = clip("rotate");
  mAudioPutOnBoard = clip("put_on_board");
  mAudioGetStar = clip("get_star");
  mAudioStart = clip("start");
  mAudioTimer = clip("timer");
  mAudioNewBest = clip("new_best");
  mAudioRemoveBlock = clip("remove_block");
  mAudioGameLose = clip("game_lose");
  mAudioNewCheckPoint = clip("new_checkpoint");
  mAudioBomb = clip("bomb");
  // With no DataSetting the defaults stand: music off, sound on.
  if (DataSetting* setting = DataSetting::Instance()) {
    musicIsOn_ = setting->GetGameMusic();
    soundIsOn_ = setting->GetGameSound();
  }
  // Comes last, as the source needs its clip and loop flag first. If music is off here the loop is
  // not started, and a later switch-on reaches Play instead of UnPause.
  if (musicIsOn_) mMusic->Play();
}

void Speaker::SetGameMusic(bool isOn) {
  musicIsOn_ = isOn;
  if (mMusic) {
    // Pausing keeps the loop's place, so switching the music on again resumes where it stopped.
    if (!isOn) mMusic->Pause();
    else if (mMusic->isPaused()) mMusic->UnPause();
    else mMusic->Play();
  }
  // Stored even when there is no music source yet.
  if (DataSetting* setting = DataSetting::Instance()) setting->SetGameMusic(isOn);
}

void Speaker::SetGameSound(bool isOn) {
  soundIsOn_ = isOn;
  if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(isOn);
}

void Speaker::Play(const engine::AudioClipPtr& clip) {
  // mSound is null until Awake has run, so an earlier effect is dropped.
  if (!soundIsOn_ || !mSound) return;
  mSound->PlayOneShot(clip, 1);
}

}  // namespace tess
