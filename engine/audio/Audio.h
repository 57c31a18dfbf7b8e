#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class AudioSource;
class Engine;
class NullAudioBackend;

// The engine's sound: the backend in use (the recording null backend unless the app installs
// another), the clips loaded so far, every audio source, and the master volume. An app that
// installs its own Audio service does so before the scene makes sources; later, SetBackend
// switches the output and keeps the sources.
class Audio : public EngineService {
 public:
  explicit Audio(Engine& engine);
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;

  // A clip by resource path ("Sound/btn_click", or with its extension), found under the assets
  // folder as .ogg, .wav or .mp3, loaded once and shared. A clip that is missing or cannot be
  // decoded logs one line per path and answers none; playing none plays nothing.
  AudioClipPtr LoadClip(std::string_view resourcePath);
  // A clip from a file outside the assets (a download, a cache), under the same rules.
  AudioClipPtr LoadClipFile(const std::string& file, std::string name = {});

  // Switches the sound output; the existing sources move to the new backend (what they were
  // playing stops) and clips are read again on next use.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // The null backend when it is the one in use, for tests that check what played.
  NullAudioBackend* Recorder();

  // The master volume, 0..1, over every source.
  float volume() const { return volume_; }
  void SetVolume(float masterVolume);

  // Pushes volume and mute changes of the sources to the backend, then lets it keep time.
  void OnFrameEnd() override;
  // A sound waits to start: the frames go on until it has.
  bool Busy() const override { return backend_ && backend_->Busy(); }

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  AudioClipPtr Load(const std::string& key, const std::string& file, std::string name);
  void LogOnce(const std::string& key, const std::string& line, bool error);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> reported_;
  std::vector<AudioSource*> sources_;
  float volume_ = 1;
};

}  // namespace engine
