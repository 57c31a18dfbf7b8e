/*
 * Clips are looked up through a cache keyed by path, and a key that failed goes into a second set,
 * so a bad path is searched and logged once. Sources register themselves here as raw pointers, and
 * this class reaches into their ids and flags when the backend changes or the service goes away.
 * Each frame end collects the sources' volume changes before the backend gets its update.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

Audio::Audio(Engine& engine) : Audio(engine, std::make_unique<NullAudioBackend>(engine.GetClock())) {}

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(engine.GetClock());
}

Audio::~Audio() {
  // Sources can outlive the service. With the pointer cleared, their later Detach returns at once
  // instead of calling into a destroyed object.
  for (AudioSource* s : sources_) {
    s->audio_ = nullptr;
    s->id_ = -1;
  }
}

AudioClipPtr Audio::LoadClip(std::string_view resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  const std::string key(resourcePath);
  if (reported_.count(key)) return nullptr;
  auto file = engine_.GetResources().Locate(resourcePath, {".ogg", ".wav", ".mp3", ""});
  // Clips are named by the file they were made as ("btn_click.mp3"); the shipped file may be
  // another encoding of the same sound, so a name with an extension also finds its siblings.
  const size_t dot = resourcePath.rfind('.');
  // "Sound/btn_click.mp3" is retried as "Sound/btn_click". In "v1.2/click" a slash follows the
  // dot, so the dot belongs to a folder and is not cut.
  if (!file && dot != std::string_view::npos && resourcePath.find('/', dot) == std::string_view::npos)
    file = engine_.GetResources().Locate(resourcePath.substr(0, dot), {".ogg", ".wav", ".mp3"});
  if (!file) {
    LogOnce(key, "Audio: no clip \"" + key + "\" (looked for .ogg, .wav and .mp3); it plays nothing", false);
    return nullptr;
  }
  return Load(key, *file, key);
}

AudioClipPtr Audio::LoadClipFile(const std::string& file, std::string name) {
  // The prefix keeps file keys apart from resource paths in the shared maps. A cached clip keeps
  // the name given at its first load.
  const std::string key = "file:" + file;
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  if (reported_.count(key)) return nullptr;
  return Load(key, file, name.empty() ? file : std::move(name));
}

AudioClipPtr Audio::Load(const std::string& key, const std::string& file, std::string name) {
  const auto length = backend_->LoadClip(file);
  // Only an empty result is a failure; a length of 0 means unknown and still makes a clip.
  if (!length) {
    LogOnce(key, "Audio: cannot read clip \"" + file + "\"; it plays nothing", true);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(AudioClip{std::move(name), file, *length});
  clips_.emplace(key, clip);
  return clip;
}

void Audio::LogOnce(const std::string& key, const std::string& line, bool error) {
  if (!reported_.insert(key).second) return;
  if (error)
    Log::Error(line);
  else
    Log::Warning(line);
}

NullAudioBackend* Audio::Recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  backend_ = std::move(backend);
  clips_.clear();
  reported_.clear();
  backend_->SetMasterVolume(volume_);
  // Old ids mean nothing to the new backend, so each source gets a fresh one. Resetting the sent
  // volume to 1 makes the next frame end push any other volume.
  for (AudioSource* s : sources_) {
    s->id_ = backend_->CreateSource();
    s->paused_ = false;
    s->sentVolume_ = 1;
  }
}

void Audio::SetVolume(float masterVolume) {
  volume_ = masterVolume >= 0 ? std::min(masterVolume, 1.f) : 0.f;  // NaN reads as silence
  backend_->SetMasterVolume(volume_);
}

void Audio::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Audio::Unregister(AudioSource* source) { std::erase(sources_, source); }

void Audio::OnFrameEnd() {
  // Volumes go first, so a voice that starts inside Update already has the current one.
  for (AudioSource* s : sources_) s->SyncVolume();
  backend_->Update();
}

}  // namespace engine
