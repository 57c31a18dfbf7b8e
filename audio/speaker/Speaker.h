#pragma once

#include "engine/audio/AudioClip.h"
#include "sdk/util/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tess {

// The game's music and named sound effects. It owns two audio sources, one for the music loop and
// one for effects, and a clip per effect. The player's switches (DataSetting) gate them: sound
// silences every effect, music plays or pauses the loop. Effects are one-shots at full volume,
// so they overlap freely.
class Speaker : public KV::Singleton<Speaker> {
 public:
  void SetGameMusic(bool isOn);
  void SetGameSound(bool isOn);
  bool mMusicIsOn() const { return musicIsOn_; }
  bool mSoundIsOn() const { return soundIsOn_; }

  void PlayClickBlock() { Play(mAudioClickBlock); }
  void PlayRotate() { Play(mAudioRotate); }
  void PlayPutOnBoard() { Play(mAudioPutOnBoard); }
  void PlayGetStar() { Play(mAudioGetStar); }
  void PlayStart() { Play(mAudioStart); }
  void PlayTimer() { Play(mAudioTimer); }
  void PlayNewBest() { Play(mAudioNewBest); }
  void PlayRemoveBlock() { Play(mAudioRemoveBlock); }
  void PlayGameLose() { Play(mAudioGameLose); }
  void PlayNewCheckPoint() { Play(mAudioNewCheckPoint); }
  void PlayBomb() { Play(mAudioBomb); }

  engine::AudioSource* mMusic = nullptr;
  engine::AudioSource* mSound = nullptr;
  engine::AudioClipPtr mAudioClickBlock, mAudioRotate, mAudioPutOnBoard, mAudioGetStar, mAudioStart, mAudioTimer,
      mAudioNewBest, mAudioRemoveBlock, mAudioGameLose, mAudioNewCheckPoint, mAudioBomb;

 protected:
  void Awake() override;

 private:
  void Play(const engine::AudioClipPtr& clip);
  bool musicIsOn_ = false;
  bool soundIsOn_ = true;
};

}  // namespace tess
