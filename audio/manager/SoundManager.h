#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "sdk/util/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tess {

// A preloading player for a fixed list of sixteen sound files, asked for by name without its
// extension ("se_btnclick"). Each file is loaded once, when the manager starts, so a missing one
// is reported then, once, and plays nothing; a name outside the list plays nothing either. Plays
// overlap on a list of sources that grows when all are sounding. The player's sound switch
// silences it.
class SoundManager : public KV::Singleton<SoundManager> {
 public:
  static constexpr std::array<std::string_view, 16> FILES = {
      "match.mp3",         "pickup.mp3",        "se_blockani.wav",    "se_blockdown.wav",
      "se_blockreset.wav", "se_blockup.wav",    "se_blockwrong.wav",  "se_btnclick.wav",
      "se_clearpopup.wav", "se_dailyreward.wav", "se_gethint.wav",    "se_hintin.wav",
      "se_packageclear.wav", "se_questcomp.wav", "se_questreward.wav", "se_usehint.wav"};

  void PlaySound(const std::string& audioFileName);

  std::vector<std::string> audioFileList;
  // The manager's own source, tried first; the list holds the ones added for overlapping plays.
  engine::AudioSource* audioSource = nullptr;
  std::vector<engine::AudioSource*> sourceList;
  // Name without extension -> "Sound/" + file name.
  std::map<std::string, std::string, std::less<>> cachedAudiosEditor;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The sources and the name map, once; PlaySound before the first frame still finds them.
  void Prepare();
  engine::AudioSource* IdleSource();
  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
  bool prepared_ = false;
};

}  // namespace tess
