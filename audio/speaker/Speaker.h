#pragma once
#include <string>
#include <vector>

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

  void PlayClickBlock() { Play(mAudioClickBlock, "PlayClickBlock"); }
  void PlayRotate() { Play(mAudioRotate, "PlayRotate"); }
  void PlayPutOnBoard() { Play(mAudioPutOnBoard, "PlayPutOnBoard"); }
  void PlayGetStar() { Play(mAudioGetStar, "PlayGetStar"); }
  void PlayStart() { Play(mAudioStart, "PlayStart"); }
  void PlayTimer() { Play(mAudioTimer, "PlayTimer"); }
  void PlayNewBest() { Play(mAudioNewBest, "PlayNewBest"); }
  void PlayRemoveBlock() { Play(mAudioRemoveBlock, "PlayRemoveBlock"); }
  void PlayGameLose() { Play(mAudioGameLose, "PlayGameLose"); }
  void PlayNewCheckPoint() { Play(mAudioNewCheckPoint, "PlayNewCheckPoint"); }
  void PlayBomb() { Play(mAudioBomb, "PlayBomb"); }

  // Effects asked for, oldest first, played or silenced.
  const std::vector<std::string>& Requested() const { return requested_; }

  engine::AudioSource* mMusic = nullptr;
  engine::AudioSource* mSound = nullptr;
  engine::AudioClipPtr mAudioClickBlock, mAudioRotate, mAudioPutOnBoard, mAudioGetStar, mAudioStart, mAudioTimer,
      mAudioNewBest, mAudioRemoveBlock, mAudioGameLose, mAudioNewCheckPoint, mAudioBomb;

 protected:
  void Awake() override;

 private:
  void Play(const engine::AudioClipPtr& clip, const char* effect);
  bool musicIsOn_ = false;
  bool soundIsOn_ = true;
  std::vector<std::string> requested_;
};

}  // namespace tess
