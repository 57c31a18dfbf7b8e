#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "sdk/util/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tess {

// Plays sound files by name ("btn_click.mp3") on a pool of audio sources on its own object: the
// first idle source, or a new one when all are sounding, so quick clicks overlap. Every play
// is silenced by the player's sound switch.
class AudioSourcePool : public KV::Singleton<AudioSourcePool> {
 public:
  std::string defaultPath = "Sound/";
  std::vector<engine::AudioSource*> mAudioSourceList;

  // Plays defaultPath + filePath as a one-shot at full volume. The extension only names the
  // file: the clip is looked up by its path without one, so whichever encoding ships is found.
  void PlaySound(const std::string& filePath);

 private:
  engine::AudioSource* IdleSource();
  std::mutex listLock_;
};

}  // namespace tess
