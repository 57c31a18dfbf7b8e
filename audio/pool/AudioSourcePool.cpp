/*
 * Loads the clip for a path at the time of each play, then hands it to an idle source as a
 * one-shot. The sound switch is tested first, so a silenced play loads nothing.
 */
#include "audio/pool/AudioSourcePool.h"

#include "data/player/DataSetting.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"

namespace tess {

namespace {
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "Sound/click.mp3" loses its ending,
  // "a.b/click" stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}
}  // namespace

void AudioSourcePool::PlaySound(const std::string& filePath) {
  DataSetting* setting = DataSetting::Instance();
  if (setting && !setting->GetGameSound()) return;
  engine::AudioClipPtr clip = GetEngine().Get<engine::Audio>().LoadClip(WithoutExtension(defaultPath + filePath));
  if (!clip) return;
  std::lock_guard lock(listLock_);
  if (engine::AudioSource* source = IdleSource()) source->PlayOneShot(clip, 1);
}

// The caller holds listLock_, since the search may grow the list; locking it again here would
// deadlock.
engine::AudioSource* AudioSourcePool::IdleSource() {
  for (engine::AudioSource* source : mAudioSourceList)
    if (!source->isPlaying()) return source;
  engine::AudioSource* added = AddComponent<engine::AudioSource>();
  mAudioSourceList.push_back(added);
  return added;
}

}  // namespace tess
