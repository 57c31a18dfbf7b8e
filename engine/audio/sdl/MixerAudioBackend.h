#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SoftLimiter.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: every source plays on mixer channels of its own (one for its voice,
// others for overlapping one-shots), mixed in float and brought under full scale by a limiter.
// When the device cannot be opened (a machine without sound), it logs once and plays nothing;
// the game runs the same.
class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the audio device; Available() tells whether that worked.
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  bool Available() const { return open_; }

  std::optional<float> LoadClip(const std::string& file) override;
  int CreateSource() override;
  void DestroySource(int source) override;
  void Play(int source, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(int source, const AudioClip& clip, float volume) override;
  void Stop(int source) override;
  void Pause(int source) override;
  void Resume(int source) override;
  void SetVolume(int source, float volume) override;
  void SetMasterVolume(float volume) override;
  bool IsPlaying(int source) const override;

 private:
  struct Source {
    int voice = -1;              // channel of the source's own voice
    std::vector<int> oneShots;   // channels of its one-shots
    float volume = 1;
  };
  Mix_Chunk* Chunk(const std::string& file);
  int FreeChannel();
  void ApplyVolume(int channel, float volume) const;

  bool open_ = false;
  SoftLimiter limiter_;  // runs on SDL's audio thread, inside the mixer's callback
  float master_ = 1;
  int nextSource_ = 1;
  std::map<int, Source> sources_;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
