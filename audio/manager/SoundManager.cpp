/*
 * Turns a sound name into a one-shot at full volume by looking it up in a map of clips loaded
 * ahead. Start and PlaySound both go through Prepare, which fills that map once from the list
 * Awake copied. The sound switch is read at every play, so a change takes effect with the next
 * sound.
 */
#include "audio/manager/SoundManager.h"

#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"

namespace tess {

void SoundManager::Awake() { audioFileList.assign(FILES.begin(), FILES.end()); }

void SoundManager::Start() { Prepare(); }

void SoundManager::Prepare() {
  // Awake must have filled audioFileList by now: the flag stays set, so names added later are
  // never loaded.
  if (prepared_) return;
  prepared_ = true;
  audioSource = AddComponent<engine::AudioSource>();
  sourceList.clear();
  engine::Audio& audio = GetEngine().Get<engine::Audio>();
  for (const std::string& file : audioFileList) {
    // "se_btnclick.wav" is keyed as "se_btnclick".
    const std::string key = file.substr(0, file.rfind('.'));
    const std::string path = "Sound/" + file;
    cachedAudiosEditor[key] = path;
    // Loaded now, once: the engine keeps the clip, and a file that is not there is logged here.
    clips_[key] = audio.LoadClip(path);
  }
}

void SoundManager::PlaySound(const std::string& audioFileName) {
  Prepare();
  DataSetting* setting = DataSetting::Instance();
  if (setting && !setting->GetGameSound()) return;
  auto clip = clips_.find(audioFileName);
  // A failed load leaves its key with a null clip, so both cases are tested.
  if (clip == clips_.end() || !clip->second) return;
  if (engine::AudioSource* source = IdleSource()) source->PlayOneShot(clip->second, 1);
}

engine::AudioSource* SoundManager::IdleSource() {
  if (audioSource && !audioSource->isPlaying()) return audioSource;
  for (engine::AudioSource* source : sourceList)
    if (!source->isPlaying()) return source;
  engine::AudioSource* added = AddComponent<engine::AudioSource>();
  sourceList.push_back(added);
  return added;
}

}  // namespace tess
