#pragma once
#include <future>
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
  // Starts the voices whose clips have been decoded since.
  void Update() override;
  bool Busy() const override;

 private:
  // A voice asked for before its clip was decoded: it starts at the Update after that.
  struct Waiting {
    std::string file;
    bool loop = false;
    bool paused = false;
  };
  struct Source {
    int voice = -1;              // channel of the source's own voice
    std::vector<int> oneShots;   // channels of its one-shots
    float volume = 1;
    std::optional<Waiting> waiting;
  };
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  static Decoded Decode(const std::string& file);  // on any thread
  // The decoded clip, decoding it now (or waiting for its decoding) if need be.
  Mix_Chunk* Chunk(const std::string& file);
  // The clip when it is decoded; else starts decoding it on another thread and answers none.
  Mix_Chunk* ChunkIfReady(const std::string& file, bool& failed);
  void StartVoice(Source& s, Mix_Chunk* chunk, bool loop);
  int FreeChannel();
  void ApplyVolume(int channel, float volume) const;

  bool open_ = false;
  SoftLimiter limiter_;  // runs on SDL's audio thread, inside the mixer's callback
  float master_ = 1;
  int nextSource_ = 1;
  std::map<int, Source> sources_;
  std::map<std::string, Mix_Chunk*> chunks_;
  // Clips being decoded off the main thread: a music loop takes a few megabytes of samples and
  // tens of milliseconds, which the first frame would otherwise wait for.
  std::map<std::string, std::future<Decoded>> decoding_;
};

}  // namespace engine
